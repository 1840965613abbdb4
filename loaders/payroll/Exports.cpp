// The C exports of the payroll loader: the load calls, the header preview of a compressed
// file, the four accessors of the last call's result and the count per skipped name. Nothing throws across them; the
// returned texts stay owned by the library until the next call that changes them. There is
// no viewer load under any name: a caller that binds one finds nothing, and none needs it.
#include "GecomprimeerdeKop.h"
#include "LaadStatus.h"
#include "LoaderExport.h"
#include "VerwerkLoonXml.h"

namespace {
std::string tekst(const char* waarde)
{
    return waarde ? waarde : "";
}

int laad(const char* bron, const char* doel, bool gecomprimeerd, VoortgangCallback voortgang)
{
    try {
        return VerwerkLoonXml(tekst(bron), tekst(doel), gecomprimeerd, voortgang);
    } catch (...) {
        gFoutcode = -1;
        return kLeesUitzondering;
    }
}
} // namespace

KPW_LOADER_EXPORT int zkmLeesVonkelierXml(const char* bron, const char* doel)
{
    return laad(bron, doel, false, nullptr);
}

KPW_LOADER_EXPORT int zkmLeesVonkelierXmlZip(const char* bron, const char* doel)
{
    return laad(bron, doel, true, nullptr);
}

KPW_LOADER_EXPORT int zkmLeesVonkelierXmlCallback(const char* bron, const char* doel, VoortgangCallback voortgang)
{
    return laad(bron, doel, false, voortgang);
}

KPW_LOADER_EXPORT int zkmLeesVonkelierXmlCallbackZip(const char* bron, const char* doel, VoortgangCallback voortgang)
{
    return laad(bron, doel, true, voortgang);
}

KPW_LOADER_EXPORT const char* zkmLeesHeaderGecomprimeerd(const char* pad, int aantalBytes)
{
    try {
        (void)LeesGecomprimeerdeKop(tekst(pad), aantalBytes);
    } catch (...) {
        // No preview, and never the previous file's.
        gKoptekst.clear();
    }
    return gKoptekst.c_str();
}

KPW_LOADER_EXPORT int zkmGeefVonkelierXmlFouten()
{
    return gFoutcode;
}

KPW_LOADER_EXPORT const char* zkmGeefVonkelierXmlFouttekst()
{
    return gFouttekst.c_str();
}

KPW_LOADER_EXPORT int zkmGeefVonkelierXmlWaarschuwingen()
{
    return gWaarschuwingen;
}

KPW_LOADER_EXPORT const char* zkmGeefVonkelierXmlWaarschuwingentekst()
{
    return gWaarschuwingentekst.c_str();
}

// Every skipped element name with how often it was skipped: one "count TAB name" line each.
KPW_LOADER_EXPORT const char* zkmGeefVonkelierXmlOnbekendeElementen()
{
    return gOnbekendeElementen.Tekst();
}

// The host's message box for a part of a split file that exists but cannot be opened.
KPW_LOADER_EXPORT void zkmZetVonkelierXmlMeldingCallback(MeldingCallback melding)
{
    gMeldingCallback = melding;
}
