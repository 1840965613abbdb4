// Input bytes to UTF-8: UTF-8 passes (invalid bytes fall back to Windows-1252 one by one,
// so nothing is ever lost), ISO-8859-1 and Windows-1252 are mapped byte by byte.
#include "TextDecoder.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Windows-1252 0x80..0x9F; the five unassigned bytes keep their C1 code points.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Encodes a code point of at most 0xFFFF; its callers pass only single bytes and the char16_t
// table values, so the three-byte form is the largest needed.
void appendCodePoint(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

enum class Sequence { Valid, Invalid, Incomplete };

// Checks the UTF-8 character at p (n bytes available); on Valid, length is its byte count.
Sequence checkUtf8(const unsigned char* p, std::size_t n, std::size_t& length)
{
    const unsigned char c = p[0];
    // The lead byte fixes the length and the allowed range of the second byte; C0, C1 and F5..FF
    // are never leads. E0 needs A0..BF to refuse overlong forms, ED needs 80..9F to refuse
    // surrogates, F0 needs 90..BF, and F4 needs 80..8F to stay at or below U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return Sequence::Invalid;
    }
    for (std::size_t i = 1; i < length; ++i) {
        // Running out of bytes before any byte proves wrong gives Incomplete, so a character split
        // between chunks is not taken for an invalid one.
        if (i >= n)
            return Sequence::Incomplete;
        const unsigned char lo = i == 1 ? low : 0x80;
        const unsigned char hi = i == 1 ? high : 0xBF;
        if (p[i] < lo || p[i] > hi)
            return Sequence::Invalid;
    }
    return Sequence::Valid;
}

// True when the bytes are UTF-8, allowing a character cut at their end.
bool isUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        switch (checkUtf8(p + i, bytes.size() - i, length)) {
        case Sequence::Valid: i += length; break;
        case Sequence::Incomplete: return true;
        case Sequence::Invalid: return false;
        }
    }
    return true;
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerText(std::string_view text)
{
    // Only A..Z are lowered, byte by byte and without the locale, which is all that comparing the
    // declaration's names needs.
    std::string out(text);
    for (char& c : out)
        c = lower(c);
    return out;
}

bool hasUtf8Bom(std::string_view bytes)
{
    return bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF";
}

} // namespace

void appendWindows1252(std::string& out, unsigned char byte)
{
    // 0x80..0x9F come from the table; every other byte is its own code point, since ASCII and
    // 0xA0..0xFF match Unicode there.
    if (byte >= 0x80 && byte <= 0x9F)
        appendCodePoint(out, kWindows1252High[byte - 0x80]);
    else
        appendCodePoint(out, byte);
}

const std::array<Utf8VanByte, 128>& windows1252HogeBytes()
{
    // Built once on first use as a function-local static, holding the UTF-8 bytes and byte count
    // for each byte 0x80..0xFF; entry b - 0x80 serves byte b.
    static const std::array<Utf8VanByte, 128> tabel = [] {
        std::array<Utf8VanByte, 128> t{};
        for (int b = 0x80; b <= 0xFF; ++b) {
            std::string utf8;
            appendWindows1252(utf8, static_cast<unsigned char>(b));
            auto& teken = t[static_cast<std::size_t>(b - 0x80)];
            std::copy(utf8.begin(), utf8.end(), teken.bytes.begin());
            teken.lengte = static_cast<unsigned char>(utf8.size());
        }
        return t;
    }();
    return tabel;
}

namespace {

// Windows-1252 to UTF-8 for a whole chunk: slice by slice through a small buffer written by
// pointer and appended whole, so a million accented lines cost no append per byte.
void appendWindows1252Chunk(std::string& out, std::string_view bytes)
{
    constexpr std::size_t kSnede = 16 * 1024;
    const auto& hoog = windows1252HogeBytes();
    // Each input byte becomes at most three output bytes, so a buffer three times the slice size
    // holds any converted slice.
    std::array<char, 3 * kSnede> buffer;
    while (!bytes.empty()) {
        const std::string_view snede = bytes.substr(0, kSnede);
        bytes.remove_prefix(snede.size());
        char* w = buffer.data();
        for (const char c : snede) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                *w++ = c;
                continue;
            }
            const Utf8VanByte& teken = hoog[byte - 0x80];
            std::copy(teken.bytes.begin(), teken.bytes.end(), w);
            w += teken.lengte;
        }
        out.append(buffer.data(), static_cast<std::size_t>(w - buffer.data()));
    }
}

} // namespace

TextEncoding encodingFromXmlDeclaration(std::string_view head)
{
    // Only the start of the input counts, and the declaration ends at its first ">" even when
    // "?>" is missing: however the input is cut, every reader sees the same declaration.
    head = head.substr(0, kDeclarationWindow);
    if (hasUtf8Bom(head))
        head.remove_prefix(3);
    const std::size_t start = head.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || head.substr(start, 5) != "<?xml")
        return TextEncoding::Auto;
    const std::size_t end = head.find('>', start);
    // Lowered so that Encoding and UTF-8 match too; without a ">" the rest of the window is taken.
    const std::string declaration = lowerText(head.substr(start, end == std::string_view::npos ? head.npos : end - start));
    std::size_t at = declaration.find("encoding");
    if (at == std::string::npos)
        return TextEncoding::Auto;
    // The value's opening quote is the first quote of either kind after the word, and the closing
    // one must be of the same kind. Example: <?xml version="1.0" encoding='ISO-8859-1'?> yields
    // iso-8859-1 between the single quotes, giving Latin1.
    at = declaration.find_first_of("\"'", at);
    if (at == std::string::npos)
        return TextEncoding::Auto;
    const std::size_t close = declaration.find(declaration[at], at + 1);
    if (close == std::string::npos)
        return TextEncoding::Auto;
    const std::string name = declaration.substr(at + 1, close - at - 1);
    if (name == "utf-8" || name == "utf8")
        return TextEncoding::Utf8;
    if (name == "iso-8859-1" || name == "iso8859-1" || name == "iso_8859-1" || name == "latin1"
        || name == "latin-1" || name == "l1")
        return TextEncoding::Latin1;
    if (name == "windows-1252" || name == "cp1252" || name == "x-cp1252")
        return TextEncoding::Windows1252;
    // An unknown name leaves the choice to the byte test in begin.
    return TextEncoding::Auto;
}

void TextDecoder::decode(std::string_view bytes, std::string& out)
{
    // With Auto and no decision yet, chunks are gathered in m_head, and nothing is written to out
    // until kDecisionWindow bytes are in or finish is called.
    if (!m_started && m_encoding == TextEncoding::Auto) {
        // Gather enough of the start to see the whole declaration before deciding.
        m_head.append(bytes);
        if (m_head.size() < kDecisionWindow)
            return;
        const std::string head = std::move(m_head);
        // A moved-from string has an unspecified value, so it is cleared before it gathers again.
        m_head.clear();
        begin(head, out);
        return;
    }
    if (!m_started) {
        begin(bytes, out);
        return;
    }
    decodeBody(bytes, out);
}

// Decides the encoding once: a declared one wins; otherwise input that passes the UTF-8 test
// within the decision window is UTF-8, and any other input is Windows-1252.
void TextDecoder::begin(std::string_view bytes, std::string& out)
{
    m_started = true;
    if (m_encoding == TextEncoding::Auto)
        m_encoding = encodingFromXmlDeclaration(bytes);
    if (m_encoding == TextEncoding::Auto)
        m_encoding = isUtf8(bytes.substr(0, kDecisionWindow)) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    if (m_encoding == TextEncoding::Utf8 && hasUtf8Bom(bytes))
        bytes.remove_prefix(3);
    decodeBody(bytes, out);
}

void TextDecoder::decodeBody(std::string_view bytes, std::string& out)
{
    out.reserve(out.size() + bytes.size());
    if (m_encoding == TextEncoding::Utf8) {
        decodeUtf8(bytes, out);
        return;
    }
    // Files that declare ISO-8859-1 are written by Windows programs and carry Windows-1252
    // in 0x80..0x9F (the euro sign above all), as web browsers also read them.
    appendWindows1252Chunk(out, bytes);
}

void TextDecoder::decodeUtf8(std::string_view bytes, std::string& out)
{
    if (!m_pending.empty()) {
        // Complete the character cut by the previous chunk, then go on with the rest.
        const std::size_t take = std::min<std::size_t>(4 - m_pending.size(), bytes.size());
        std::string joined = m_pending + std::string(bytes.substr(0, take));
        std::size_t length = 0;
        const auto state = checkUtf8(reinterpret_cast<const unsigned char*>(joined.data()), joined.size(), length);
        // Incomplete here means the chunk ran out before the character did, so all of its bytes
        // are now held in m_pending.
        if (state == Sequence::Incomplete) {
            m_pending = joined;
            return;
        }
        if (state == Sequence::Valid) {
            out.append(joined, 0, length);
            bytes.remove_prefix(length - m_pending.size());
        } else {
            appendWindows1252(out, static_cast<unsigned char>(m_pending[0]));
            std::string rest = m_pending.substr(1);
            m_pending.clear();
            decodeUtf8(rest, out);
            decodeUtf8(bytes, out);
            return;
        }
        m_pending.clear();
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t run = i;
        while (run < bytes.size() && p[run] < 0x80)
            ++run;
        out.append(bytes.data() + i, run - i);
        i = run;
        if (i == bytes.size())
            break;
        std::size_t length = 0;
        switch (checkUtf8(p + i, bytes.size() - i, length)) {
        case Sequence::Valid:
            out.append(bytes.data() + i, length);
            i += length;
            break;
        case Sequence::Incomplete:
            // Incomplete can only arise at the end of the chunk, so at most three bytes wait here
            // for the next chunk.
            m_pending.assign(bytes.data() + i, bytes.size() - i);
            return;
        case Sequence::Invalid:
            // An invalid byte is read alone as Windows-1252 and decoding resumes at the very next
            // byte, so no byte is dropped.
            appendWindows1252(out, p[i]);
            ++i;
            break;
        }
    }
}

void TextDecoder::finish(std::string& out, bool keepIncomplete)
{
    // When decode never started the body, as for Auto input shorter than the decision window, the
    // gathered bytes are decoded now.
    if (!m_started) {
        const std::string head = std::move(m_head);
        m_head.clear();
        begin(head, out);
    }
    // A character still cut at the end is written byte by byte as Windows-1252 when keepIncomplete
    // is set, and dropped otherwise.
    if (keepIncomplete) {
        for (char c : m_pending)
            appendWindows1252(out, static_cast<unsigned char>(c));
    }
    m_pending.clear();
}

std::string TextDecoder::decodeAll(std::string_view bytes, TextEncoding encoding)
{
    // A fresh decoder for each call, so one input's pending bytes and encoding choice never reach
    // another's.
    TextDecoder decoder(encoding);
    std::string out;
    decoder.decode(bytes, out);
    decoder.finish(out);
    return out;
}
