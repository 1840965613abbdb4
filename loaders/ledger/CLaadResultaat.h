// The outcome of the ledger loader's last call, read back through the four accessor exports:
// error count and text, warning count and text. Reset at the start of every load and header
// read.
#pragma once

#include "WaarschuwingTekst.h"

#include <string>
#include <string_view>

class CLaadResultaat {
public:
    void Wis()
    {
        m_fouten = 0;
        m_waarschuwingen = 0;
        m_fouttekst.clear();
        m_waarschuwingentekst.clear();
    }

    // An element the model does not know: its name and three blanks.
    void Waarschuwing(std::string_view naam)
    {
        voegWaarschuwingToe(m_waarschuwingentekst, ++m_waarschuwingen, {naam, "   "});
    }

    int m_fouten = 0;
    std::string m_fouttekst;
    int m_waarschuwingen = 0;
    std::string m_waarschuwingentekst;
};
