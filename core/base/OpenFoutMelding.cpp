// Telling a full disk and a folder without write access from a database that cannot be used.
#include "OpenFoutMelding.h"

namespace kpw {

OpenOorzaak OorzaakVan(const dao::Error& fout)
{
    switch (fout.Number) {
    case dao::errDiskFull: return OpenOorzaak::GeenRuimte;
    case dao::errNoWriteAccess: return OpenOorzaak::GeenSchrijfrecht;
    default: return OpenOorzaak::Anders;
    }
}

QString OpenFoutMelding(const dao::Error& fout, const std::string& naam, const std::string& map,
                        const QString& anders)
{
    const QString database = QStringLiteral("De database ") + QString::fromStdString(naam)
                           + QStringLiteral(" kan niet worden geopend: ");
    const QString qmap = QString::fromStdString(map);
    switch (OorzaakVan(fout)) {
    case OpenOorzaak::GeenRuimte:
        return database + QStringLiteral("er is geen ruimte meer op de schijf.\r\nMaak ruimte vrij op de schijf van de map ")
             + qmap + QStringLiteral(" en start de applicatie opnieuw.");
    case OpenOorzaak::GeenSchrijfrecht:
        return database + QStringLiteral("in de map ") + qmap
             + QStringLiteral(" kan niet worden geschreven.\r\nZorg dat in deze map geschreven mag worden en start de "
                              "applicatie opnieuw.");
    case OpenOorzaak::Anders:
        break;
    }
    return anders;
}

} // namespace kpw
