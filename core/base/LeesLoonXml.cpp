// The payroll loader bridge. The library is opened from the program folder by its full path,
// so the current folder never matters and is left alone.
#include "LeesLoonXml.h"

#include "GecomprimeerdLoonBestand.h"
#include "LaderBibliotheek.h"
#include "Melding.h"
#include "OpenFoutMelding.h"

#include <array>
#include <optional>

namespace kpw {
namespace {

using VoortgangCallback = void (*)(int);
using LaadFunctie = int (*)(const char*, const char*, VoortgangCallback);
using TekstFunctie = const char* (*)();
using AantalFunctie = int (*)();

struct Salvorix {
    LaadFunctie laad = nullptr;
    LaadFunctie laadGecomprimeerd = nullptr;
    TekstFunctie fouttekst = nullptr;
    AantalFunctie waarschuwingen = nullptr;
    TekstFunctie onbekendeElementen = nullptr;
};

template <typename F>
F zoek(LaderBibliotheek& bibliotheek, const char* naam, std::string& reden)
{
    return reinterpret_cast<F>(bibliotheek.functie(naam, reden));
}

// The exports the bridge calls; nothing (with the reason) when one cannot be reached.
std::optional<Salvorix> salvorix(std::string& reden)
{
    static LaderBibliotheek bibliotheek("libsalvorix.so");
    Salvorix exports{zoek<LaadFunctie>(bibliotheek, "zkmLeesVonkelierXmlCallback", reden),
                     zoek<LaadFunctie>(bibliotheek, "zkmLeesVonkelierXmlCallbackZip", reden),
                     zoek<TekstFunctie>(bibliotheek, "zkmGeefVonkelierXmlFouttekst", reden),
                     zoek<AantalFunctie>(bibliotheek, "zkmGeefVonkelierXmlWaarschuwingen", reden),
                     zoek<TekstFunctie>(bibliotheek, "zkmGeefVonkelierXmlOnbekendeElementen", reden)};
    if (!exports.laad || !exports.laadGecomprimeerd || !exports.fouttekst || !exports.waarschuwingen
        || !exports.onbekendeElementen)
        return std::nullopt;
    return exports;
}

// The loader's callback carries no context of its own: the display of the load under way.
const VoortgangsMelder* gLopendeMelder = nullptr;

void voortgang(int stap)
{
    if (gLopendeMelder)
        MeldVoortgang(stap, *gLopendeMelder);
}

// The display of one load, for the time of the loader's call.
class LopendeMelder {
public:
    explicit LopendeMelder(const VoortgangsMelder& weergave) : m_vorige(gLopendeMelder)
    {
        gLopendeMelder = &weergave;
    }
    ~LopendeMelder() { gLopendeMelder = m_vorige; }
    LopendeMelder(const LopendeMelder&) = delete;
    LopendeMelder& operator=(const LopendeMelder&) = delete;

private:
    const VoortgangsMelder* m_vorige;
};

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

void MeldVoortgang(std::int32_t lStap, const VoortgangsMelder& weergave)
{
    // Called from inside the loader: nothing may escape back into it.
    try {
        ToonVoortgang(weergave, QString::fromUtf8(VoortgangsTekst(lStap)), QString());
    } catch (...) {
    }
}

bool LeesLoonXml(const std::string& sDatabasePad, const std::string& sXmlPad, const VoortgangsMelder& weergave)
{
    std::string reden;
    const std::optional<Salvorix> loader = salvorix(reden);
    if (!loader) {
        ToonMelding("Er heeft zich een fout voorgedaan in de verwerking van " + sXmlPad + ":\r\n" + reden, vbOKOnly);
        return false;
    }
    // The compressed form (single or the first of its parts) goes through the loader's own
    // compressed input; the plain reader would take it for a message that fails validation.
    const LaadFunctie laad = IsGecomprimeerdLoonBestand(sXmlPad) ? loader->laadGecomprimeerd : loader->laad;
    std::int16_t resultaat = 0;
    const dao::FirstFailure laden;
    {
        const LopendeMelder lopend(weergave);
        resultaat = static_cast<std::int16_t>(laad(sXmlPad.c_str(), sDatabasePad.c_str(), &voortgang));
    }
    if (resultaat == 0)
        return true;
    if (SchrijfGeweigerd(laden.Failure().Number))
        return false;

    const char* tekst = loader->fouttekst();
    const std::string fouttekst = tekst ? tekst : "";
    ToonMelding("Foutnummer: " + std::to_string(resultaat) + "  " + fouttekst, vbOKOnly | vbCritical);
    return false;
}

std::string LoonWaarschuwingen()
{
    std::string reden;
    const std::optional<Salvorix> loader = salvorix(reden);
    if (!loader || loader->waarschuwingen() <= 0)
        return {};
    const char* tekst = loader->onbekendeElementen();
    return tekst ? tekst : "";
}

} // namespace kpw
