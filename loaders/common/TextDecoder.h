// The one text decoder of the program: bytes of an input file in UTF-8, ISO-8859-1 or
// Windows-1252 become UTF-8. The XML readers take the encoding from the XML declaration;
// without one (and for the flat ledger files) the bytes are taken as UTF-8 when they are
// valid UTF-8, else as Windows-1252. Works on a stream of chunks of any size.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

enum class TextEncoding { Auto, Utf8, Latin1, Windows1252 };

// The bytes at the start of an input in which its XML declaration is looked for, and on
// which the decoder decides its encoding.
inline constexpr std::size_t kDeclarationWindow = 4096;

// The encoding that an XML declaration at the start of the bytes names; Auto when there is
// no declaration, it names none, or it names one that this decoder does not know. The
// declaration runs to its first ">" and is looked for in the first kDeclarationWindow bytes.
TextEncoding encodingFromXmlDeclaration(std::string_view head);

// Appends the UTF-8 form of one Windows-1252 byte.
void appendWindows1252(std::string& out, unsigned char byte);

// The UTF-8 form of a Windows-1252 byte from 0x80 up: one to three bytes.
struct Utf8VanByte {
    std::array<char, 3> bytes{};
    unsigned char lengte = 0;
};
// Those forms for the bytes 0x80..0xFF, indexed by byte - 0x80: for readers that decode and
// do other work in one pass over the bytes.
const std::array<Utf8VanByte, 128>& windows1252HogeBytes();

class TextDecoder {
public:
    explicit TextDecoder(TextEncoding encoding = TextEncoding::Auto) : m_encoding(encoding) {}

    // Appends the UTF-8 text of the next chunk of input to out. In Auto mode the start of
    // the input decides (its first 4 KB, held back until they are there or the input ends):
    // its XML declaration, else UTF-8 when it is valid UTF-8, else Windows-1252.
    // A multi-byte character cut by the chunk's end is completed by the next chunk.
    void decode(std::string_view bytes, std::string& out);
    // Ends the input: a character left incomplete is written as Windows-1252 bytes, or
    // dropped when the input was cut on purpose (a preview of a file's start).
    void finish(std::string& out, bool keepIncomplete = true);

    // The encoding in use (Auto until the first chunk has been seen).
    TextEncoding encoding() const { return m_encoding; }

    // Decodes one complete input.
    static std::string decodeAll(std::string_view bytes, TextEncoding encoding = TextEncoding::Auto);

private:
    static constexpr std::size_t kDecisionWindow = kDeclarationWindow;

    void begin(std::string_view bytes, std::string& out);
    void decodeBody(std::string_view bytes, std::string& out);
    void decodeUtf8(std::string_view bytes, std::string& out);

    TextEncoding m_encoding;
    bool m_started = false;
    std::string m_head;         // Auto mode: the start of the input until it decides
    std::string m_pending;      // start of a UTF-8 character cut by the previous chunk's end
};
