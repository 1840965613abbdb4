// Field rules of the flat ledger file (ADF): cutting a fixed column out of a line by byte
// position, decoding it from Windows-1252, and turning it into the value the import stores.
// Used by the flat-file reader and by the header preview, so both read a field the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kpw {

class AdfVelden {
public:
    // Bytes [positie, positie + lengte) of the line, 1-based; what a short line holds of it.
    static std::string_view knip(std::string_view regel, int positie, int lengte);
    // Windows-1252 bytes as UTF-8 (ASCII is copied as it stands).
    static std::string decodeer(std::string_view bytes);

    // Leading and trailing spaces removed, decoded.
    static std::string tekst(std::string_view veld);
    // As tekst; an empty result becomes "<geen>".
    static std::string code(std::string_view veld);
    // Points and commas removed, read as a number, divided by 100. A minus sign before or
    // directly behind the digits makes it negative. Empty gives 0.
    static double bedrag(std::string_view veld);
    // As bedrag, divided by one million.
    static double koers(std::string_view veld);
    // A sum of amounts as the double nearest its value in cents, so 0.1 + 0.2 is stored as 0.3.
    static double opCenten(double som);
    // The number of a non-blank field; nothing for a blank one.
    static std::optional<double> geheelGetal(std::string_view veld);
    // The field read as a number and written as its shortest decimal text ("0" when blank).
    static std::string telling(std::string_view veld);
    // DDMMYYYY (no hyphen) is rebuilt as DD-MM-YYYY, a text with a hyphen is taken as it
    // stands; the ISO date of a valid day-month-year, else nothing. trimmen removes the
    // surrounding spaces before the rebuild.
    static std::optional<std::string> datum(std::string_view veld, bool trimmen);

    // Reads a number the way the classic Val does: blanks, tabs and line feeds are skipped
    // anywhere, then a sign, digits with one point and an exponent (E or D); &H and &O give
    // hexadecimal and octal whole numbers; no digits give 0. eindPositie receives the offset
    // behind the last character read.
    static double leesGetal(std::string_view tekst, std::size_t* eindPositie = nullptr);
    // The ISO text of a day-month-year text ("31-12-2005", "1-2-05"), or nothing.
    static std::optional<std::string> dagMaandJaar(std::string_view tekst);
    // True when the field holds digits and otherwise only signs, separators and blanks.
    static bool isGetal(std::string_view veld);
};

} // namespace kpw
