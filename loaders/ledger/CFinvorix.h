// The ledger loader library's state and operations behind its C exports: the load
// driver (read, parse, write into a data set or into the financial tables), the header
// preview and the results of the last call. One instance per process; calls must not overlap.
// No operation throws: every failure becomes a result code with its texts.
#pragma once

#include "CLaadResultaat.h"
#include "CXafDocument.h"
#include "CXafSchrijver.h"

#include <string>

class CFinvorix {
public:
    // Loads a ledger XML file into the data set named by prefix, or into the financial tables
    // when prefix is empty. Null arguments count as empty texts. Returns a XafCode
    // (CLaadResultaat.h): kXafGeladen, a refusal, kXafMetFouten or kXafSchrijfFout.
    int VerwerkVonkelierXml(const char* bron, const char* database, const char* prefix) noexcept;
    // Reads the header and the transaction totals of a file for the preview; kXafGeladen or a
    // refusal (kXafGeenBron, kXafBronOntbreekt, kXafBronNietTeOpenen .. kXafGeenVonkelier).
    int LeesVonkelierHeader(const char* pad) noexcept;
    // One item of the last successful header read, or a marker text. The text stays valid
    // until the next header read (text items) or the next item call (formatted items).
    const char* HeaderItem(const char* naam) noexcept;

    int Fouten() const { return m_resultaat.m_fouten; }
    const char* Fouttekst() const { return m_resultaat.m_fouttekst.c_str(); }
    int Waarschuwingen() const { return m_resultaat.m_waarschuwingen; }
    const char* Waarschuwingentekst() const { return m_resultaat.m_waarschuwingentekst.c_str(); }
    const char* OnbekendeElementen() { return m_resultaat.m_onbekend.Tekst(); }

private:
    int laad(const std::string& bron, const std::string& database, const std::string& prefix);
    // The load through a window over the file, rows written as their lines are read.
    int laadPerVenster(const std::string& bron, CXafSchrijver& schrijver);
    // The load of the whole text at once, for a file whose parts come in another order.
    int laadHeel(const std::string& bron, CXafSchrijver& schrijver);
    // The outcome once the whole text has been parsed.
    int uitkomst(bool rootGevonden, CXafSchrijver& schrijver);
    int leesHeader(const std::string& pad);
    int weiger(int code, const char* tekst);
    // Runs a load or header read with fresh results: any exception (memory running out) becomes
    // kXafGeheugenTekort, and every non-zero code gets the call description as warning text.
    template <class Werk, class Beschrijving>
    int zonderUitzondering(Werk&& werk, Beschrijving&& beschrijving) noexcept;

    CLaadResultaat m_resultaat;
    CXafDocument m_headerDocument;
    bool m_headerIngelezen = false;
    std::string m_itemTekst;
};
