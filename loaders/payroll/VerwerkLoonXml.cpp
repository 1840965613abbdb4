// The payroll load pipeline and the texts of its outcomes.
#include "VerwerkLoonXml.h"

#include "CXasBericht.h"
#include "CXmlLezer.h"
#include "InvoerHulp.h"
#include "LaadStatus.h"
#include "SchrijfNaarDatabase.h"

#include <exception>
#include <new>
#include <stdexcept>

namespace {

// The reader throws nothing of its own; this carries an input failure to the one handler
// that reports failures while reading.
class LeesFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr std::size_t kMaxMeldingLengte = 350;

void meld(VoortgangCallback voortgang, int procent)
{
    if (voortgang)
        voortgang(procent);
}

std::string bronDoelTekst(const std::string& bron, const std::string& doel)
{
    return "Bronbestand:\n" + bron + "\n\nDoelbestand:\n" + doel + "\n\n";
}

int weiger(int resultaat, const char* melding, const std::string& bron, const std::string& doel)
{
    gFouttekst = melding;
    gWaarschuwingentekst = bronDoelTekst(bron, doel);
    return resultaat;
}

constexpr const char* kGeheugenTekort = "Onvoldoende geheugen voor inlezen XML-bestand";

// An exception's text for the user: want of memory in Dutch words, any other as it reads.
std::string uitzonderingsTekst(const std::exception& e)
{
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return kGeheugenTekort;
    return e.what();
}

int leesFaalt(int resultaat, const std::string& bron, const std::string& melding, CXmlLezer& lezer)
{
    const std::string kort = utf8Links(melding, kMaxMeldingLengte);
    gFoutcode = -1;
    gFouttekst = "Er heeft zich een fout voorgedaan in het lezen van bestand " + bron + ":\n" + kort;
    gWaarschuwingentekst = kort;
    lezer.Sluit();
    return resultaat;
}

// Pulls tokens until the input ends; every "Message" start tag parses into the one root.
void leesBericht(CXmlLezer& lezer, CXasBericht& bericht)
{
    int token = 0;
    while ((token = lezer.VolgendeToken()) > 0) {
        if (lezer.TokenSoort() == kStartTag && lezer.NaamKlein() == "message" && !bericht.Parse(lezer)
            && lezer.InvoerFout().empty())
            throw LeesFout("onverwacht einde van het bestand");
    }
    const std::string fout = lezer.InvoerFout();
    if (!fout.empty())
        throw LeesFout(fout);
}

int openInvoer(CXmlLezer& lezer, const std::string& bron, bool gecomprimeerd)
{
    return gecomprimeerd ? lezer.OpenGecomprimeerd(bron) : lezer.Open(bron);
}

} // namespace

int VerwerkLoonXml(const std::string& bron, const std::string& doel, bool gecomprimeerd,
                   VoortgangCallback voortgang)
{
    try {
        CXmlLezer lezer;
        CXasBericht bericht;
        resetLaadStatus();
        meld(voortgang, 0);

        if (bron.empty())
            return weiger(kGeenBron, "Geen XML-vonkelier ingevuld!", bron, doel);
        if (doel.empty())
            return weiger(kGeenDoel, "Geen VESPO-database ingevuld!", bron, doel);
        if (!BestaatBestand(bron))
            return weiger(kBronOntbreekt, "Opgegeven XML-vonkelier bestaat niet!", bron, doel);
        if (!BestaatBestand(doel))
            return weiger(kDoelOntbreekt, "Opgegeven VESPO-database bestaat niet!", bron, doel);

        try {
            if (openInvoer(lezer, bron, gecomprimeerd) != 0)
                return weiger(kBronNietTeOpenen, "Opgegeven XML-vonkelier kan niet geopend worden!", bron, doel);
        } catch (const std::exception& e) {
            return leesFaalt(kOpenUitzondering, bron, uitzonderingsTekst(e), lezer);
        }
        meld(voortgang, 10);

        try {
            leesBericht(lezer, bericht);
        } catch (const std::exception& e) {
            return leesFaalt(kLeesUitzondering, bron, uitzonderingsTekst(e), lezer);
        }
        lezer.Sluit();
        meld(voortgang, 20);

        gFouttekst.clear();
        if (!bericht.IsGeldig()) {
            gFouttekst = "Vonkelier voldoet niet aan de validatieregels!\n" + gFouttekst;
            gFoutcode = -1;
            gWaarschuwingentekst = bronDoelTekst(bron, doel);
            return kValidatieMislukt;
        }
        meld(voortgang, 30);

        try {
            return SchrijfNaarDatabase(bericht, doel, voortgang) ? kGeladen : gFoutcode;
        } catch (const std::exception& e) {
            gFoutcode = -1;
            gFouttekst = "Er heeft zich een fout voorgedaan met het verwerken van de gegevens naar de database: \n"
                + uitzonderingsTekst(e);
            gWaarschuwingentekst = uitzonderingsTekst(e);
            return kSchrijfUitzondering;
        }
    } catch (const std::bad_alloc&) {
        // Memory ran out where no step reports it, the report of a failed read among them: told
        // here, once the message's model is gone and its memory free again.
        gFoutcode = -1;
        try {
            gFouttekst = "Er heeft zich een fout voorgedaan in het lezen van bestand " + bron + ":\n" + kGeheugenTekort;
            gWaarschuwingentekst = kGeheugenTekort;
        } catch (...) {
            gFouttekst.clear();
        }
        return kLeesUitzondering;
    } catch (...) {
        // Nothing may cross the library boundary.
        gFoutcode = -1;
        gFouttekst = "Er heeft zich een onverwachte fout voorgedaan.";
        return kLeesUitzondering;
    }
}
