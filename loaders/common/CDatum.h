// The loaders' date value: a day, month and year packed into 32 bits, read from the
// year-month-day texts of the export files. The value 0 means "no date". Shared by the
// ledger and the payroll loader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CDatum {
public:
    CDatum() = default;

    // Reads a text of the form yyyy?mm?dd (separators not examined, offsets fixed);
    // any text that is no calendar date from 1583 to 9999 gives the empty date.
    CDatum& LeesTekst(std::string_view tekst);
    // Sets the date to today in local time.
    CDatum& Vandaag();

    // "d-m-yyyy" without leading zeros; "0-0-0" for the empty date.
    std::string AlsTekst() const;
    // "yyyy-mm-dd" as stored in the databases; empty for the empty date.
    std::string AlsIso() const;

    bool IsLeeg() const { return m_dag == 0 && m_maand == 0 && m_jaar == 0; }
    int Dag() const { return m_dag; }
    int Maand() const { return m_maand; }
    int Jaar() const { return m_jaar; }
    bool operator==(const CDatum&) const = default;

private:
    friend void WisDatum(CDatum& datum);
    std::int8_t m_dag = 0;
    std::int8_t m_maand = 0;
    std::int16_t m_jaar = 0;
};

// The number to add to a two-digit year: the current century (for 0 .. 99).
int EeuwVoorJaar(int jaar);
void WisDatum(CDatum& datum);
CDatum DatumUitTekst(std::string_view tekst);
// Days in a month of a year (leap years by the Gregorian rule); 0 for a month outside 1..12.
int dagenInMaand(int maand, int jaar);
