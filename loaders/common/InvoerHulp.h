// The input helpers of both loaders: the file test, blank trimming, number and date reading in
// the manner of the C conversions but without the process locale, and cutting UTF-8 text to a
// number of characters.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Opens a regular file for reading in byte mode; null for a missing or unreadable file and
// for anything that is not a regular file (folder, FIFO, device), which is never waited on.
std::FILE* OpenGewoonBestand(const std::string& pad);
// True for a regular file this process may read, found without opening it: folders, FIFOs and
// unreadable files count as missing.
bool BestaatBestand(const std::string& pad);
// Removes leading and trailing blanks (0x20 only) in place and returns the text.
std::string& TrimSpaties(std::string& tekst);
// "yyyymmdd" becomes "yyyy-mm-dd"; any text of another length is returned unchanged.
std::string DatumMetStreepjes(std::string_view tekst);

// Leading white space, an optional sign and digits, as atoi reads them: 0 when there are no
// digits; stops at the first other character; clamped to the int range.
int leesGeheel(std::string_view tekst);
// Leading white space and a decimal number with a point, as strtod reads it: 0 when none.
// Always finite: "inf", "nan" and numbers beyond the double range read as 0.
double leesReeel(std::string_view tekst);

// The first n characters (code points) of a UTF-8 text, as a part of it and as a copy.
std::string_view utf8LinkerDeel(std::string_view tekst, std::size_t n);
std::string utf8Links(std::string_view tekst, std::size_t n);
// "yyyy-mm-dd" with leading zeros.
std::string isoDatum(int jaar, int maand, int dag);
// The same written into uit; returns its length. Dates of four-digit years are written digit
// by digit: a million rows format two dates each.
std::size_t schrijfIsoDatum(int jaar, int maand, int dag, char (&uit)[16]);
