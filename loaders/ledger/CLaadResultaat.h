// The outcome of the ledger loader's last call, read back through the four accessor exports:
// error count and text, warning count and text. Reset at the start of every load and header
// read.
#pragma once

#include "WaarschuwingTekst.h"
#include "WaarschuwingTelling.h"

#include <string>
#include <string_view>

// Result codes of a load and a header read, as the exports return them.
enum XafCode : int {
    kXafGeladen = 0,
    kXafGeenBron = 101,             // no ledger file named
    kXafGeenDoel = 102,             // no database named
    kXafBronOntbreekt = 103,
    kXafDoelOntbreekt = 104,
    kXafBronNietTeOpenen = 105,
    kXafGeheugenTekort = 106,
    kXafLeesFout = 107,
    kXafHakenOngelijk = 108,        // the counts of '<' and '>' differ
    kXafGeenVonkelier = 109,        // no root tag (load) or no header (header read)
    kXafMetFouten = 299,            // written, but lines name accounts or relations that are missing
    kXafSchrijfFout = 300,          // the database refused a write; everything rolled back
};

class CLaadResultaat {
public:
    void Wis()
    {
        m_fouten = 0;
        m_waarschuwingen = 0;
        m_fouttekst.clear();
        m_waarschuwingentekst.clear();
        m_onbekend.Wis();
    }

    // An element the model does not know: its name and three blanks, and one more of its name.
    void Waarschuwing(std::string_view naam)
    {
        voegWaarschuwingToe(m_waarschuwingentekst, ++m_waarschuwingen, {naam, "   "});
        m_onbekend.Tel(naam);
    }

    int m_fouten = 0;
    std::string m_fouttekst;
    int m_waarschuwingen = 0;
    std::string m_waarschuwingentekst;
    WaarschuwingTelling m_onbekend;
};
