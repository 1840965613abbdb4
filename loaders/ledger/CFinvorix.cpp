// The ledger loader's load driver and header preview.
#include "CFinvorix.h"

#include "CXafStroom.h"
#include "CXafTekst.h"
#include "CXafVenster.h"
#include "InvoerHulp.h"
#include "SchrijfCasusTabellen.h"
#include "SchrijfFinTabellen.h"

#include <charconv>
#include <cstdio>
#include <memory>

namespace {

// Marker texts that HeaderItem returns instead of an item: one when no header read has succeeded,
// one for a name it does not know. The third is the error text a call ends with when memory runs
// out.
constexpr const char* kGeenHeader = "<<<geen header ingelezen>>>";
constexpr const char* kOnbekendElement = "<<<onbekend element>>>";
constexpr const char* kGeheugenTekort = "Onvoldoende geheugen voor inlezen XML-bestand";

// A null pointer from an export becomes an empty text, so every later check can test for empty
// instead of null.
std::string tekstVan(const char* tekst)
{
    return tekst ? tekst : "";
}

// Writes day, month and year as "dd-mm-yyyy", each part zero-padded.
std::string datumTekst(const CDatum& datum)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", datum.Dag(), datum.Maand(), datum.Jaar());
    return buffer;
}

// Formats an amount in fixed notation with two decimals, so 1234.5 gives "1234.50". The buffer has
// room for the largest finite double written out in full. If to_chars still fails, the text is
// "0.00".
std::string bedragTekst(double bedrag)
{
    // Room for the largest double written out in full.
    char buffer[400];
    const auto uit = std::to_chars(buffer, buffer + sizeof buffer, bedrag, std::chars_format::fixed, 2);
    return uit.ec == std::errc() ? std::string(buffer, uit.ptr) : std::string("0.00");
}

} // namespace

// Sets the error text and hands back the code, so a refusal can be written as one return
// statement.
int CFinvorix::weiger(int code, const char* tekst)
{
    m_resultaat.m_fouttekst = tekst;
    return code;
}

// The results are cleared before the work runs, so each call reports only its own outcome. When an
// exception is caught, the error count is set to 0 and the error text is replaced. Assigning that
// text can itself throw, and the text is then left empty. Every code other than kXafGeladen,
// including kXafMetFouten, replaces the warning text gathered during the work with the call
// description.
template <class Werk, class Beschrijving>
int CFinvorix::zonderUitzondering(Werk&& werk, Beschrijving&& beschrijving) noexcept
{
    int code = kXafGeladen;
    try {
        m_resultaat.Wis();
        code = werk();
    } catch (...) {
        // Out of memory, wherever it happened; nothing has been committed.
        code = kXafGeheugenTekort;
        m_resultaat.m_fouten = 0;
        try {
            m_resultaat.m_fouttekst = kGeheugenTekort;
        } catch (...) {
            m_resultaat.m_fouttekst.clear();
        }
    }
    if (code != kXafGeladen) {
        try {
            m_resultaat.m_waarschuwingentekst = beschrijving();
        } catch (...) {
            m_resultaat.m_waarschuwingentekst.clear();
        }
    }
    return code;
}

int CFinvorix::VerwerkVonkelierXml(const char* bron, const char* database, const char* prefix) noexcept
{
    return zonderUitzondering([&] { return laad(tekstVan(bron), tekstVan(database), tekstVan(prefix)); },
                              [&] {
                                  return "Bronbestand:\n" + tekstVan(bron) + "\n\nDoelbestand:\n" + tekstVan(database)
                                      + "\n\nCasus-prefix:\n" + tekstVan(prefix) + "\n";
                              });
}

// The checks run in a fixed order: an empty source, an empty database, a missing source, then a
// missing database. The first check that fails gives the code.
int CFinvorix::laad(const std::string& bron, const std::string& database, const std::string& prefix)
{
    if (bron.empty())
        return weiger(kXafGeenBron, "Geen XML-vonkelier ingevuld!");
    if (database.empty())
        return weiger(kXafGeenDoel, "Geen VESPO-database ingevuld!");
    if (!BestaatBestand(bron))
        return weiger(kXafBronOntbreekt, "Opgegeven XML-vonkelier bestaat niet!");
    if (!BestaatBestand(database))
        return weiger(kXafDoelOntbreekt, "Opgegeven VESPO-database bestaat niet!");
    // Each attempt gets a new writer of the chosen kind, so the whole-text load does not start
    // from the writer that the windowed attempt used.
    const auto schrijver = [&]() -> std::unique_ptr<CXafSchrijver> {
        if (prefix.empty())
            return std::make_unique<FinTabellenSchrijver>(database, m_resultaat);
        return std::make_unique<CasusTabellenSchrijver>(database, prefix, m_resultaat);
    };
    // The windowed load runs first. If it throws NietPerVenster, its partial results are cleared
    // and the whole-text load takes over.
    try {
        return laadPerVenster(bron, *schrijver());
    } catch (const CXafStroom::NietPerVenster&) {
        // Nothing is committed; the window's writer has rolled back.
        m_resultaat.Wis();
    }
    return laadHeel(bron, *schrijver());
}

int CFinvorix::laadPerVenster(const std::string& bron, CXafSchrijver& schrijver)
{
    // If the file cannot be opened, the result is reported with a bracket difference of 0.
    CXafVenster venster;
    if (const int code = venster.Open(bron))
        return MeldLeesUitkomst(code, 0, m_resultaat);
    CXafDocument document;
    CXafStroom stroom(venster, document, schrijver, m_resultaat);
    const bool gevonden = stroom.Parse();
    venster.LeesUit();
    // A file that cannot be read whole, or whose '<' and '>' do not pair, is refused as if the
    // parse had never begun.
    if (venster.Fout() || venster.Verschil() != 0) {
        m_resultaat.Wis();
        return MeldLeesUitkomst(venster.Fout(), venster.Verschil(), m_resultaat);
    }
    // The writer's closing step runs only when the root tag was found and the whole file was read
    // without a fault.
    if (gevonden)
        schrijver.Slot(document);
    return uitkomst(gevonden, schrijver);
}

// Reads the whole file, then parses and consumes the text. The document is written only when the
// root tag was found.
int CFinvorix::laadHeel(const std::string& bron, CXafSchrijver& schrijver)
{
    CXafTekst tekst;
    if (const int code = tekst.Lees(bron, m_resultaat))
        return code;
    CXafDocument document;
    const bool gevonden = document.ParseEnVerbruik(tekst, m_resultaat);
    if (gevonden)
        SchrijfDocument(document, schrijver);
    return uitkomst(gevonden, schrijver);
}

// A missing root outranks a write error, and a write error outranks line errors. Both refusals set
// the error count back to 0. Otherwise one or more unknown accounts gives kXafMetFouten.
int CFinvorix::uitkomst(bool rootGevonden, CXafSchrijver& schrijver)
{
    if (!rootGevonden) {
        m_resultaat.m_fouten = 0;
        return weiger(kXafGeenVonkelier, "Er is geen tag <Vonkelier> aangetroffen");
    }
    if (schrijver.Fout()) {
        m_resultaat.m_fouten = 0;
        m_resultaat.m_fouttekst = "Fout bij schrijven in de database: " + *schrijver.Fout();
        return kXafSchrijfFout;
    }
    return m_resultaat.m_fouten >= 1 ? kXafMetFouten : kXafGeladen;
}

// The flag is cleared first, so after a failed read HeaderItem returns the marker text instead of
// items from an earlier file.
int CFinvorix::LeesVonkelierHeader(const char* pad) noexcept
{
    m_headerIngelezen = false;
    const int code = zonderUitzondering([&] { return leesHeader(tekstVan(pad)); },
                                        [&] { return "Bronbestand:\n" + tekstVan(pad) + "\n"; });
    m_headerIngelezen = code == kXafGeladen;
    return code;
}

int CFinvorix::leesHeader(const std::string& pad)
{
    if (pad.empty())
        return weiger(kXafGeenBron, "Geen XML-vonkelier ingevuld!");
    if (!BestaatBestand(pad))
        return weiger(kXafBronOntbreekt, "Opgegeven XML-vonkelier bestaat niet!");
    CXafTekst tekst;
    if (const int code = tekst.Lees(pad, m_resultaat))
        return code;
    // Header and totals are reset before the read, so items the new file lacks do not keep the
    // previous file's values.
    m_headerDocument.header = CXafHeader();
    m_headerDocument.transactions = CXafTransactions();
    if (!m_headerDocument.LeesHeaderDeel(tekst.Begin(), m_resultaat))
        return weiger(kXafGeenVonkelier, "Er is geen tag <vonkelier><header> aangetroffen");
    return kXafGeladen;
}

// Text items point into the stored header and stay valid until the next header read. Formatted
// items are built in m_itemTekst, which the next call overwrites. If formatting throws, the result
// is an empty text.
const char* CFinvorix::HeaderItem(const char* naam) noexcept
{
    if (!m_headerIngelezen)
        return kGeenHeader;
    try {
        const CXafHeader& h = m_headerDocument.header;
        std::string item = tekstVan(naam);
        // Only ASCII letters are lowered, so "CompanyID" matches "companyid".
        for (char& c : item)
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (item == "vonkelierversion") return h.vonkelierVersion.c_str();
        if (item == "companyid") return h.companyID.c_str();
        if (item == "taxregistrationnr") return h.taxRegistrationNr.c_str();
        if (item == "companyname") return h.companyName.c_str();
        if (item == "companyaddress") return h.companyAddress.c_str();
        if (item == "companycity") return h.companyCity.c_str();
        if (item == "companypostalcode") return h.companyPostalCode.c_str();
        if (item == "currencycode") return h.currencyCode.c_str();
        if (item == "productid") return h.productID.c_str();
        if (item == "productversion") return h.productVersion.c_str();
        const auto& t = m_headerDocument.transactions;
        if (item == "fiscalyear") m_itemTekst = std::to_string(h.fiscalYear);
        else if (item == "startdate") m_itemTekst = datumTekst(h.startDate);
        else if (item == "enddate") m_itemTekst = datumTekst(h.endDate);
        else if (item == "datecreated") m_itemTekst = datumTekst(h.dateCreated);
        else if (item == "totaldebit") m_itemTekst = bedragTekst(t.totalDebit);
        else if (item == "totalcredit") m_itemTekst = bedragTekst(t.totalCredit);
        else if (item == "numberentries") m_itemTekst = std::to_string(t.numberEntries);
        else return kOnbekendElement;
        return m_itemTekst.c_str();
    } catch (...) {
        return "";
    }
}
