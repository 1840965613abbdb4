// The name rules of the import dialog.
#include "NaamRegels.h"

#include "TekstHulp.h"

namespace kpw {

namespace {
// Every message of both checks starts with this text, so the rule that failed follows one fixed
// phrase naming the "Opslaan als" field.
const QString kBegin = QStringLiteral("De omschrijving die is opgegeven onder 'Opslaan als' ");
}

QString NaamRegels::ControleerOpslaanAls(const QString& naam)
{
    // The checks run in this order and the first one that fails decides the message; a name
    // holding both an underscore and a space is reported for the underscore only.
    if (isGetal(naam))
        return kBegin + QStringLiteral("mag niet alleen uit cijfers bestaan");
    if (naam.contains(QLatin1Char('_')))
        return kBegin + QStringLiteral("mag geen underscore bevatten");
    for (const QChar c : naam) {
        if (c == QLatin1Char('!') || c == QLatin1Char('.') || c == QLatin1Char('[') || c == QLatin1Char(']')
            || c == QLatin1Char(' ') || c == QChar(96)) {
            return kBegin + QStringLiteral("bevat ongeldige tekens.\r\n"
                                           "Ongeldige tekens zijn: spaties, punten, uitroeptekens, accenttekens, haken e.d.");
        }
    }
    if (naam.trimmed().isEmpty())
        return kBegin + QStringLiteral("mag niet leeg zijn");
    return {};
}

QString NaamRegels::ControleerTabelVoorvoegsel(const QString& naam)
{
    // Compared without regard to case, so "msysTest" and "SQLITE_x" both fail.
    if (naam.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)
        || naam.startsWith(QLatin1String("sqlite"), Qt::CaseInsensitive))
        return kBegin + QStringLiteral("mag niet beginnen met 'MSys' of 'sqlite'");
    return {};
}

bool NaamRegels::naamInGebruik(const std::vector<std::string>& tabellen, const QString& naam)
{
    for (const std::string& tabel : tabellen) {
        const QString t = QString::fromStdString(tabel);
        // Only the part before the first underscore counts as the data-set name, and a table
        // without one is compared whole; "Boek_Rekening" is in use under "boek".
        const qsizetype streep = t.indexOf(QLatin1Char('_'));
        const QString voorvoegsel = streep < 0 ? t : t.left(streep);
        if (voorvoegsel.compare(naam, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool NaamRegels::naamInGebruik(dao::Database& db, const QString& naam)
{
    // Keeps the first database-layer failure while the table definitions are read; any failure
    // makes the name count as in use, and null definitions are skipped.
    const dao::FirstFailure lezen;
    std::vector<std::string> namen;
    for (const auto& def : db.TableDefs().All())
        if (def)
            namen.push_back(def->Name());
    if (lezen.Failed())
        return true;
    return naamInGebruik(namen, naam);
}

} // namespace kpw
