// The ledger loader's tag scanner: finds tags, element text and element ends by plain
// character searches in the one normalised text buffer (blanks collapsed, zero-terminated).
// Tag names keep the case the file writes them in and are recognised without regard to it. It builds no tree and keeps no state.
//
// Design notes. A position is a pointer into the buffer, or nullptr for "none"; every
// operation given none returns none (or false), and a search that finds nothing returns none.
// At a '<' the scanner tells four kinds of markup apart:
//   closing tag      "</name>"
//   empty element    a start tag whose '>' directly follows a '/', attributes or not
//   start tag        any other "<name ...>"
//   no element       comments, processing instructions, <!DOCTYPE ...> and CDATA sections;
//                    element searches pass over them, and CDATA content counts as text.
// Passing over an element counts depth, so an element is always left at its own closing tag.
#pragma once

#include <string_view>

namespace tagscanner {

// The next tag that begins with "<" + naam (lower case) at or after pos, in any case: a prefix
// search, so "line" also finds "<Lines>". With an empty name: the next '<' of any kind.
char* ZoekTag(std::string_view naam, char* pos);
// The next start, empty-element or closing tag at or after pos; passes over markup that is no
// element.
char* VolgendeTag(char* pos);
// The tag's name: the characters behind '<' up to a blank, '/', '>' or the end; a closing tag
// keeps its leading '/'.
std::string_view TagNaam(const char* pos);
bool IsSluitTag(const char* pos);
// True for a closing tag or an empty-element tag ("/>" at its end).
bool IsSluitOfLeegTag(const char* pos);
// The position behind the '>' of the tag at pos; pos itself when it is no '<'.
char* VoorbijTag(char* pos);
// The position behind the element whose tag is at pos: behind the tag itself for a closing
// or empty tag, else behind its own matching closing tag. None when the text runs out first.
char* SlaElementOver(char* pos);
// The same for the first tag found with ZoekTag(naam, pos).
char* SlaElementOver(std::string_view naam, char* pos);

// Text of the element whose start tag is at pos, and the position behind the element.
struct Inhoud {
    std::string_view tekst;     // trimmed of blanks; points into the buffer
    char* verder = nullptr;     // none when the text runs out before the element's end
};
// The element's own character data (CDATA content included, child elements, comments and
// processing instructions left out), with the five predefined entities and numeric character
// references decoded. The decoded text is written over the element's content in the buffer,
// which is never longer than the encoded form; the buffer behind the element is not touched.
Inhoud TagInhoud(char* pos);

} // namespace tagscanner
