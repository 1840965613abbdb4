// The payroll loader bridge. The library is opened from the program folder by its full path,
// so the current folder never matters and is left alone; RTLD_LOCAL keeps its exports apart
// from the ledger loader's, which carry the same names.
#include "LeesLoonXml.h"

#include "Melding.h"

#include <ui/UserFolders.h>

#include <dlfcn.h>

#include <array>

namespace kpw {
namespace {

using VoortgangCallback = void (*)(int);
using LaadFunctie = int (*)(const char*, const char*, VoortgangCallback);
using TekstFunctie = const char* (*)();

struct Salvorix {
    LaadFunctie laad = nullptr;
    TekstFunctie fouttekst = nullptr;
};

// Binds the library on first use; a failure is reported with the loader's reason and tried
// again at the next call.
const Salvorix* salvorix(std::string& reden)
{
    static Salvorix bibliotheek;
    if (bibliotheek.laad)
        return &bibliotheek;

    const std::string pad = ui::programFolder() + "/libsalvorix.so";
    void* handle = dlopen(pad.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* fout = dlerror();
        reden = fout ? fout : pad;
        return nullptr;
    }
    auto laad = reinterpret_cast<LaadFunctie>(dlsym(handle, "zkmLeesVonkelierXmlCallback"));
    auto fouttekst = reinterpret_cast<TekstFunctie>(dlsym(handle, "zkmGeefVonkelierXmlFouttekst"));
    if (!laad || !fouttekst) {
        const char* fout = dlerror();
        reden = fout ? fout : "zkmLeesVonkelierXmlCallback";
        dlclose(handle);
        return nullptr;
    }
    bibliotheek = {laad, fouttekst};
    return &bibliotheek;
}

void voortgang(int stap)
{
    MeldVoortgang(stap);
}

} // namespace

const char* VoortgangsTekst(std::int32_t lStap)
{
    static constexpr std::array<const char*, 10> teksten = {
        "Uitvoeren XML controles ...",
        "Inlezen objecten ...",
        "Controle gegevens ...",
        "Opslaan inhoudingsplichtige ...",
        "Opslaan looncomponenten ...",
        "Opslaan werknemers 0 - 20 % ...",
        "Opslaan werknemers 20 - 40 % ...",
        "Opslaan werknemers 40 - 60 % ...",
        "Opslaan werknemers 60 - 80 % ...",
        "Opslaan werknemers 80 - 100 % ...",
    };
    if (lStap >= 0 && lStap <= 90 && lStap % 10 == 0)
        return teksten[static_cast<std::size_t>(lStap / 10)];
    return "Inlezen van de XML gegevens: Gereed!";
}

void MeldVoortgang(std::int32_t lStap)
{
    // Called from inside the loader: nothing may escape back into it.
    try {
        ToonVoortgang(QString::fromUtf8(VoortgangsTekst(lStap)), QString());
    } catch (...) {
    }
}

bool LeesLoonXml(const std::string& sDatabasePad, const std::string& sXmlPad)
{
    std::string reden;
    const Salvorix* loader = salvorix(reden);
    if (!loader) {
        ToonMelding("Er heeft zich een fout voorgedaan in de verwerking van " + sXmlPad + ":\r\n" + reden, vbOKOnly);
        return false;
    }
    const auto resultaat = static_cast<std::int16_t>(loader->laad(sXmlPad.c_str(), sDatabasePad.c_str(), &voortgang));
    if (resultaat == 0)
        return true;

    const char* tekst = loader->fouttekst();
    const std::string fouttekst = tekst ? tekst : "";
    ToonMelding("Foutnummer: " + std::to_string(resultaat) + "  " + fouttekst, vbOKOnly | vbCritical);
    return false;
}

} // namespace kpw
