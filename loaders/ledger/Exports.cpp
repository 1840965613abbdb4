// The C exports of the ledger loader: each forwards to the one library state, which never
// throws.
#include "Finvorix.h"

#include "CFinvorix.h"

namespace {

// This state is created on the first call of any export and shared by all of them; C++ makes that
// first construction happen only once.
CFinvorix& bibliotheek()
{
    static CFinvorix instantie;
    return instantie;
}

} // namespace

KPW_LOADER_EXPORT int zkmLeesVonkelierXmlViewer(const char* bron, const char* database, const char* prefix)
{
    return bibliotheek().VerwerkVonkelierXml(bron, database, prefix);
}

KPW_LOADER_EXPORT int zkmLeesVonkelierXml(const char* bron, const char* database)
{
    // An empty prefix sends the load to the financial tables.
    return bibliotheek().VerwerkVonkelierXml(bron, database, "");
}

KPW_LOADER_EXPORT int zkmGeefVonkelierXmlFouten()
{
    // These counts and texts belong to the last load or header read made through this same state.
    return bibliotheek().Fouten();
}

KPW_LOADER_EXPORT const char* zkmGeefVonkelierXmlFouttekst()
{
    return bibliotheek().Fouttekst();
}

KPW_LOADER_EXPORT int zkmGeefVonkelierXmlWaarschuwingen()
{
    return bibliotheek().Waarschuwingen();
}

KPW_LOADER_EXPORT const char* zkmGeefVonkelierXmlWaarschuwingentekst()
{
    return bibliotheek().Waarschuwingentekst();
}

KPW_LOADER_EXPORT const char* zkmGeefVonkelierXmlOnbekendeElementen()
{
    return bibliotheek().OnbekendeElementen();
}

KPW_LOADER_EXPORT int zkmLeesVonkelierXmlHeader(const char* bron)
{
    // Reads the header and the transaction totals; HeaderItem then gives the items of this read by
    // name.
    return bibliotheek().LeesVonkelierHeader(bron);
}

KPW_LOADER_EXPORT const char* zkmGeefVonkelierXmlHeaderItem(const char* naam)
{
    // The text returned belongs to the library and stays valid only until its next call.
    return bibliotheek().HeaderItem(naam);
}
