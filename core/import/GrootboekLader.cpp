// Binding to the ledger loader library by dlopen/dlsym.
#include "GrootboekLader.h"

#include "LaderBibliotheek.h"

namespace kpw {

namespace {

using ViewerFunctie = int (*)(const char*, const char*, const char*);
using HeaderFunctie = int (*)(const char*);
using ItemFunctie = const char* (*)(const char*);
using AantalFunctie = int (*)();
using TekstFunctie = const char* (*)();

// Each instantiation, one per function type, has its own static LaderBibliotheek, made at its
// first call and kept for the process; the symbol is cast to F, so a failed lookup gives a null F
// that the callers test.
template <typename F>
F functie(const char* naam, std::string& fout)
{
    static LaderBibliotheek finvorix("libfinvorix.so");
    return reinterpret_cast<F>(finvorix.functie(naam, fout));
}

} // namespace

std::optional<int> GrootboekLader::leesViewer(const std::string& bron, const std::string& database,
                                              const std::string& prefix, std::string& fout)
{
    const auto f = functie<ViewerFunctie>("zkmLeesVonkelierXmlViewer", fout);
    if (!f)
        return std::nullopt;
    return f(bron.c_str(), database.c_str(), prefix.c_str());
}

std::string GrootboekLader::onbekendeElementen()
{
    std::string fout;
    // Both lookups write any error to a local text that is dropped, since this method reports
    // failure only as an empty result.
    const auto aantal = functie<AantalFunctie>("zkmGeefVonkelierXmlWaarschuwingen", fout);
    const auto tekst = functie<TekstFunctie>("zkmGeefVonkelierXmlOnbekendeElementen", fout);
    if (!aantal || !tekst || aantal() <= 0)
        return {};
    const char* t = tekst();
    // A null text from the library gives an empty string; the copy is made before any further
    // loader call.
    return t ? std::string(t) : std::string();
}

std::optional<int> GrootboekLader::leesHeader(const std::string& bron, std::string& fout)
{
    const auto f = functie<HeaderFunctie>("zkmLeesVonkelierXmlHeader", fout);
    if (!f)
        return std::nullopt;
    return f(bron.c_str());
}

std::optional<std::string> GrootboekLader::headerItem(const std::string& naam, std::string& fout)
{
    const auto f = functie<ItemFunctie>("zkmGeefVonkelierXmlHeaderItem", fout);
    if (!f)
        return std::nullopt;
    const char* tekst = f(naam.c_str());
    // A null item text becomes an empty string, so nullopt means only that the export could not be
    // reached.
    return std::string(tekst ? tekst : "");
}

} // namespace kpw
