// Telling a full disk and a folder or file without write access from a database that cannot be
// used.
#include "OpenFoutMelding.h"

#include "GemeldeWeigeringen.h"
#include "Melding.h"

#include <fcntl.h>
#include <unistd.h>

namespace kpw {
namespace {

// Asked with the effective rights, as the database layer opened the file.
bool schrijfbaar(const std::string& pad)
{
    // AT_EACCESS tests the effective user and group rather than the real ones; a path that does
    // not exist also gives false.
    return ::faccessat(AT_FDCWD, pad.c_str(), W_OK, AT_EACCESS) == 0;
}

// A database file that may not be written in a folder that may: the file is to be named.
bool bestandAlleenLezen(const std::string& naam, const std::string& map)
{
    // Both tests are needed. If /data is writable and /data/x is not, the file is named. For an
    // empty naam (KladFoutMelding) the second path is "/data/" itself, which is writable, so the
    // folder text is used.
    return schrijfbaar(map) && !schrijfbaar(map + "/" + naam);
}

// What stands in the way and what the auditor can do about it; then is what follows the
// remedy ("start de applicatie opnieuw", "importeer het bestand opnieuw").
QString oorzaakEnRemedie(OpenOorzaak oorzaak, const std::string& naam, const std::string& map, const QString& daarna)
{
    const QString qmap = QString::fromStdString(map);
    // Room is checked first, without asking the file system anything. Every other cause, even
    // Anders, reaches the write-access tests below.
    if (oorzaak == OpenOorzaak::GeenRuimte)
        return QStringLiteral("er is geen ruimte meer op de schijf.\r\nMaak ruimte vrij op de schijf van de map ") + qmap
             + QStringLiteral(" en ") + daarna + QLatin1Char('.');
    if (bestandAlleenLezen(naam, map))
        return QStringLiteral("het bestand ") + QString::fromStdString(map + "/" + naam)
             + QStringLiteral(" is alleen-lezen.\r\nZorg dat dit bestand gewijzigd mag worden en ") + daarna
             + QLatin1Char('.');
    return QStringLiteral("in de map ") + qmap
         + QStringLiteral(" kan niet worden geschreven.\r\nZorg dat in deze map geschreven mag worden en ") + daarna
         + QLatin1Char('.');
}

} // namespace

OpenOorzaak OorzaakVan(long nummer)
{
    // Only these two numbers count as refusals. Any other number, including zero, is Anders.
    switch (nummer) {
    case dao::errDiskFull: return OpenOorzaak::GeenRuimte;
    case dao::errNoWriteAccess: return OpenOorzaak::GeenSchrijfrecht;
    default: return OpenOorzaak::Anders;
    }
}

bool SchrijfGeweigerd(long nummer)
{
    return OorzaakVan(nummer) != OpenOorzaak::Anders;
}

QString OpenFoutMelding(const dao::Error& fout, const std::string& naam, const std::string& map,
                        const QString& anders)
{
    const OpenOorzaak oorzaak = OorzaakVan(fout.Number);
    // The caller's own text is passed back unchanged, so the file is blamed only by the caller.
    if (oorzaak == OpenOorzaak::Anders)
        return anders;
    return QStringLiteral("De database ") + QString::fromStdString(naam) + QStringLiteral(" kan niet worden geopend: ")
         + oorzaakEnRemedie(oorzaak, naam, map, QStringLiteral("start de applicatie opnieuw"));
}

QString AlleenLezenMelding(const dao::Error& fout, const std::string& naam, const std::string& map)
{
    // There is no Anders check here: the cause text is always built. An Anders number falls
    // through to the write-access wording.
    return QStringLiteral("De database ") + QString::fromStdString(naam) + QStringLiteral(" kan alleen worden gelezen: ")
         + oorzaakEnRemedie(OorzaakVan(fout.Number), naam, map, QStringLiteral("start de applicatie opnieuw"));
}

QString OpslagFoutMelding(const dao::Error& fout, const std::string& naam, const std::string& map,
                          const QString& daarna)
{
    const OpenOorzaak oorzaak = OorzaakVan(fout.Number);
    if (oorzaak == OpenOorzaak::Anders)
        return {};
    return QStringLiteral("De gegevens kunnen niet worden opgeslagen in de database ") + QString::fromStdString(naam)
         + QStringLiteral(": ") + oorzaakEnRemedie(oorzaak, naam, map, daarna);
}

QString KladFoutMelding(const dao::Error& fout, const QString& eerste, const std::string& map, const QString& daarna)
{
    const OpenOorzaak oorzaak = OorzaakVan(fout.Number);
    if (oorzaak == OpenOorzaak::Anders)
        return {};
    return eerste + QStringLiteral(": ") + oorzaakEnRemedie(oorzaak, std::string(), map, daarna);
}

QString ImportSchrijfFoutMelding(const dao::Error& fout, const std::string& naam, const std::string& map)
{
    const QString melding = OpslagFoutMelding(fout, naam, map, QStringLiteral("importeer het bestand opnieuw"));
    // An empty result from OpslagFoutMelding means the cause was not room or access, and it is
    // passed on so the caller keeps its own handling.
    if (melding.isEmpty())
        return {};
    return melding + QStringLiteral("\r\nEr is niets van dit bestand ingelezen.");
}

bool EenmaligeOpslagFout::meld(const dao::Error& fout, const std::string& map)
{
    const QString melding = OpslagFoutMelding(fout, m_naam, map, m_daarna);
    // Returns before GemeldeWeigeringen is consulted, so another failure leaves the record of
    // earlier refusals as it was.
    if (melding.isEmpty())
        return false;
    const OpenOorzaak oorzaak = OorzaakVan(fout.Number);
    // The record is kept per file name and cause. A refusal for room after one for write access is
    // still shown, and the same cause is marked after its first box so later ones stay silent.
    if (!GemeldeWeigeringen::gemeld(m_naam, oorzaak)) {
        // The Fout is passed so that an F on the command line adds the engine's number and text.
        ToonMelding(melding, vbCritical + vbOKOnly, QString::fromLatin1(kApplicatieTitel), Fout(fout));
        GemeldeWeigeringen::markeer(m_naam, oorzaak);
    }
    return true;
}

void EenmaligeOpslagFout::gelukt()
{
    // Forgetting the file's refusals lets the next refusal, of either cause, be shown again.
    GemeldeWeigeringen::wis(m_naam);
}

} // namespace kpw
