// Opening the payroll loader library the way the program does.
#include "Salvorix.h"
#include "../../ProgrammaMap.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>

namespace salvorix {

namespace {

// Looks up one export by name and stores it, cast to the pointer type of the field it fills. A
// missing export only adds a non-fatal failure and leaves the field null, so every other export is
// still looked up and reported in the same run.
template <class F>
void zoek(void* bibliotheek, const char* naam, F& functie)
{
    functie = reinterpret_cast<F>(dlsym(bibliotheek, naam));
    if (!functie)
        ADD_FAILURE() << "export missing: " << naam;
}

// Opens the library once per process, because the handle is a function-local static. A failed open
// stays null, and every later call reports it again. RTLD_NOW resolves all of the library's
// symbols at open, so an unresolved one fails here and not in the middle of a load.
void* open()
{
    static void* const bibliotheek = dlopen((programmaMap() / "libsalvorix.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!bibliotheek)
        ADD_FAILURE() << dlerror();
    return bibliotheek;
}

Exports laad()
{
    // Value-initialised, so every pointer stays null when the library cannot be opened.
    Exports e{};
    void* bibliotheek = open();
    if (!bibliotheek)
        return e;
    zoek(bibliotheek, "zkmLeesVonkelierXml", e.LeesVonkelierXml);
    zoek(bibliotheek, "zkmLeesVonkelierXmlZip", e.LeesVonkelierXmlZip);
    zoek(bibliotheek, "zkmLeesVonkelierXmlCallback", e.LeesVonkelierXmlCallback);
    zoek(bibliotheek, "zkmLeesVonkelierXmlCallbackZip", e.LeesVonkelierXmlCallbackZip);
    zoek(bibliotheek, "zkmLeesHeaderGecomprimeerd", e.LeesHeaderGecomprimeerd);
    zoek(bibliotheek, "zkmGeefVonkelierXmlFouten", e.GeefFouten);
    zoek(bibliotheek, "zkmGeefVonkelierXmlFouttekst", e.GeefFouttekst);
    zoek(bibliotheek, "zkmGeefVonkelierXmlWaarschuwingen", e.GeefWaarschuwingen);
    zoek(bibliotheek, "zkmGeefVonkelierXmlWaarschuwingentekst", e.GeefWaarschuwingentekst);
    zoek(bibliotheek, "zkmGeefVonkelierXmlOnbekendeElementen", e.GeefOnbekendeElementen);
    zoek(bibliotheek, "zkmZetVonkelierXmlMeldingCallback", e.ZetMeldingCallback);
    return e;
}

} // namespace

// Built on first use, so missing exports are reported only in the first test that asks for them.
const Exports& bibliotheek()
{
    static const Exports exports = laad();
    return exports;
}

void* symbool(const char* naam)
{
    void* bibliotheek = open();
    return bibliotheek ? dlsym(bibliotheek, naam) : nullptr;
}

// Filled by volgVoortgang during a load. Laden::laad clears it first, so it holds the values of
// one load only.
std::vector<int>& voortgangen()
{
    static std::vector<int> waarden;
    return waarden;
}

void volgVoortgang(int procent)
{
    voortgangen().push_back(procent);
}

std::string kopieerSjabloon(const std::string& map)
{
    const auto doel = std::filesystem::path(map) / "KPWXAS.mdb";
    // overwrite_existing lets a second copy into the same folder replace the database, so the copy
    // always starts from the template.
    std::filesystem::copy_file(programmaMap() / "kpwqs_sjabloon.022", doel, std::filesystem::copy_options::overwrite_existing);
    return doel.string();
}

} // namespace salvorix
