// Binding to the ledger loader library by dlopen/dlsym.
#include "GrootboekLader.h"

#include "ui/UserFolders.h"

#include <dlfcn.h>

namespace kpw {

namespace {

using ViewerFunctie = int (*)(const char*, const char*, const char*);
using HeaderFunctie = int (*)(const char*);
using ItemFunctie = const char* (*)(const char*);

std::string& gekozenPad()
{
    static std::string pad;
    return pad;
}

// The handle of the library, opened once; nullptr (with fout) when it cannot be loaded.
void* bibliotheek(std::string& fout)
{
    static void* handle = nullptr;
    if (!handle) {
        const std::string pad = GrootboekLader::bibliotheekPad();
        handle = dlopen(pad.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* reden = dlerror();
            fout = "De bibliotheek " + pad + " kan niet geladen worden: " + (reden ? reden : "");
        }
    }
    return handle;
}

template <typename F>
F functie(const char* naam, std::string& fout)
{
    void* handle = bibliotheek(fout);
    if (!handle)
        return nullptr;
    void* symbool = dlsym(handle, naam);
    if (!symbool)
        fout = std::string("De functie ") + naam + " ontbreekt in " + GrootboekLader::bibliotheekPad();
    return reinterpret_cast<F>(symbool);
}

} // namespace

std::string GrootboekLader::bibliotheekPad()
{
    return gekozenPad().empty() ? ui::programFolder() + "/libfinvorix.so" : gekozenPad();
}

void GrootboekLader::zetBibliotheekPad(std::string pad)
{
    gekozenPad() = std::move(pad);
}

std::optional<int> GrootboekLader::leesViewer(const std::string& bron, const std::string& database,
                                              const std::string& prefix, std::string& fout)
{
    const auto f = functie<ViewerFunctie>("zkmLeesVonkelierXmlViewer", fout);
    if (!f)
        return std::nullopt;
    return f(bron.c_str(), database.c_str(), prefix.c_str());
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
    return std::string(tekst ? tekst : "");
}

} // namespace kpw
