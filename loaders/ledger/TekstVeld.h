// A text field of the ledger document: a zero-terminated text inside the load's text buffer,
// or, for a whole load, copied into the document's memory (VeldTekstOpslag.h). In the buffer
// the scanner ends each decoded element text with a zero byte written over markup it has
// already passed; either way a field costs one pointer.
#pragma once

#include <ostream>
#include <string_view>

class TekstVeld {
public:
    TekstVeld() = default;
    // tekst must stay valid and zero-terminated as long as the field is used.
    TekstVeld(const char* tekst) : m_tekst(tekst ? tekst : "") {}

    operator std::string_view() const { return m_tekst; }
    std::string_view view() const { return m_tekst; }
    bool empty() const { return *m_tekst == '\0'; }

    friend bool operator==(const TekstVeld& a, std::string_view b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& uit, const TekstVeld& t) { return uit << t.m_tekst; }

private:
    const char* m_tekst = "";
};
