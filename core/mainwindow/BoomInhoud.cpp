// Reading the trees' contents from the ledger and payroll databases.
#include "BoomInhoud.h"

#include <dao/Dao.h>

namespace kpw {

QString BoomInhoud::dataSetVanTabel(const QString& tabelNaam)
{
    const auto streep = tabelNaam.indexOf(QLatin1Char('_'));
    if (streep < 0 || tabelNaam.mid(streep + 1) != QLatin1String("vonkelier"))
        return {};
    return tabelNaam.left(streep);
}

std::optional<QStringList> BoomInhoud::dataSets(dao::Database& db, const QString& sType)
{
    const dao::FirstFailure lezen;
    const auto tabellen = db.TableDefs().All();
    if (lezen.Failed())
        return std::nullopt;
    QStringList namen;
    for (const auto& tabel : tabellen) {
        const QString naam = dataSetVanTabel(QString::fromStdString(tabel->Name()));
        if (naam.isEmpty())
            continue;
        auto rs = db.OpenRecordset(tabel->Name(), dao::dbOpenSnapshot);
        if (!rs)
            return std::nullopt;
        // A data set without its file-type row cannot be placed in a tree; it must not keep
        // the others from showing.
        if (rs->IsEOF())
            continue;
        const auto type = rs->GetValue("Type");
        if (!type)
            return std::nullopt;
        if (QString::fromStdString(type->AsText()) == sType)
            namen << naam;
    }
    return namen;
}

std::optional<std::vector<Werkgever>> BoomInhoud::werkgevers(dao::Database& db)
{
    auto rs = db.OpenRecordset("qs_InhoudingsPlichtige", dao::dbOpenSnapshot);
    if (!rs)
        return std::nullopt;
    std::vector<Werkgever> lijst;
    while (!rs->IsEOF()) {
        const auto id = rs->GetValue("InhoudingsPlichtigeId");
        const auto naam = rs->GetValue("NaamBeoordeling");
        if (!id || !naam)
            return std::nullopt;
        // An employer without investigation name is a load that never finished: it is no data
        // set, and goes once the payroll database has room to delete it.
        if (!naam->IsNull())
            lijst.push_back({static_cast<std::int32_t>(id->AsInt64()), QString::fromStdString(naam->AsText())});
        if (!rs->MoveNext())
            return std::nullopt;
    }
    return lijst;
}

} // namespace kpw
