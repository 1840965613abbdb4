// A date of birth as the payroll files give it: a year, optionally followed by month and day
// digits, turned into a date-time value that may be invalid.
#pragma once

#include <string>
#include <string_view>

struct DatumTijd {
    int jaar = 1899;
    int maand = 12;
    int dag = 30;           // the zero day count of the date-time type
    bool geldig = true;

    // "yyyy-mm-dd"; empty when the value is invalid.
    std::string AlsIso() const;
};

// By the length of the text: 4 year, 5 year and month digit, 6 year and month, 7 and 8 add
// the day. Zero months and days count as 1, a month above 12 and a day above 31 are divided
// by 10. Other lengths give the zero value (30 December 1899); a combination that is still
// no calendar date gives an invalid value.
DatumTijd DatumUitDeeltekst(std::string_view tekst);
