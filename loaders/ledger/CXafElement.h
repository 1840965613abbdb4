// Base of the ledger document's element classes: the one child loop every element parse runs,
// and the readers that turn a child's text into a field. Text fields live in the load's text
// buffer, which therefore outlives the document's use.
#pragma once

#include "CDatum.h"
#include "CLaadResultaat.h"
#include "TagScanner.h"
#include "TekstVeld.h"

#include <string>
#include <string_view>

class CXafElement {
protected:
    // Runs over the children of the element whose start tag is at pos and returns the position
    // behind the element's closing tag, or none when the text runs out first. Empty children
    // are passed over; every other child goes to kind(name, position), which returns the
    // position behind the child (none ends the parse).
    template <class Kind>
    static char* ParseKinderen(char* pos, Kind&& kind)
    {
        char* g = tagscanner::VolgendeTag(tagscanner::VoorbijTag(pos));
        while (g) {
            if (tagscanner::IsSluitTag(g))
                return tagscanner::VoorbijTag(g);
            const std::string_view naam = tagscanner::TagNaam(g);
            // A name that runs up to the '>' ends a start tag; only other tags may be empty.
            if (naam.data()[naam.size()] != '>' && tagscanner::IsSluitOfLeegTag(g)) {
                g = tagscanner::VolgendeTag(tagscanner::VoorbijTag(g));
                continue;
            }
            g = tagscanner::VolgendeTag(kind(naam, g));
        }
        return nullptr;
    }

    // A child the class does not know: warned about by its name and passed over whole.
    static char* Onbekend(std::string_view naam, char* pos, CLaadResultaat& resultaat);

    static char* LeesTekst(char* pos, TekstVeld& veld);
    static char* LeesTekst(char* pos, std::string& veld);
    static char* LeesGeheel(char* pos, int& veld);
    // Amounts that are no finite number ("inf", "nan", 1e999) read as 0.
    static char* LeesBedrag(char* pos, double& veld);
    static char* LeesDatum(char* pos, CDatum& veld);
};
