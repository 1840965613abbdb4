// File-type row and removal of a ledger data set's tables.
#include "DataSetTabellen.h"

#include "NaamRegels.h"
#include "TekstHulp.h"
#include "TestStructuurDatabase.h"

namespace kpw {

std::string SqlNaam(std::string_view naam)
{
    std::string uit = "\"";
    for (const char c : naam) {
        if (c == '"')
            uit.push_back('"');
        uit.push_back(c);
    }
    return uit + "\"";
}

Fout SchrijfVonkelierRij(dao::Database& db, const std::string& naam, const std::string& type, const std::string& pad)
{
    dao::ClearError();
    auto st = db.Prepare("INSERT INTO " + SqlNaam(naam + "_Vonkelier") + " (\"Type\", \"bestandsnaam\") VALUES (?, ?)");
    if (!st)
        return Fout(dao::LastError());
    st->BindText(1, type);
    st->BindText(2, pad);
    if (!st->Execute())
        return Fout(dao::LastError());
    return {};
}

std::vector<std::string> DataSetTabellen(dao::Database& db, const std::string& naam)
{
    std::vector<std::string> namen;
    const QString gezocht = QString::fromStdString(naam);
    for (const auto& def : db.TableDefs().All())
        if (def && NaamRegels::naamInGebruik({def->Name()}, gezocht))
            namen.push_back(def->Name());
    return namen;
}

Fout VerwijderDataSetTabellen(dao::Database& db, const std::string& naam)
{
    Fout eerste;
    for (const std::string& tabel : DataSetTabellen(db, naam)) {
        dao::ClearError();
        if (!db.TableDefs().Delete(tabel) && !eerste.pending())
            eerste = Fout(dao::LastError());
    }
    return eerste;
}

bool IsOnvoltooideImport(dao::Database& db, const std::string& naam)
{
    dao::ClearError();
    const std::vector<std::string> tabellen = DataSetTabellen(db, naam);
    if (tabellen.empty() || dao::LastError().Number != 0)
        return false;
    for (const std::string& tabel : tabellen) {
        const auto streep = tabel.find('_');
        if (streep == std::string::npos)
            return false;
        if (!gelijkeNaam(std::string_view(tabel).substr(streep + 1), "vonkelier"))
            continue;
        auto rs = db.OpenRecordset("SELECT count(*) FROM " + SqlNaam(tabel), dao::dbOpenForwardOnly);
        const auto aantal = rs ? rs->GetValue(0) : std::nullopt;
        if (!aantal || aantal->AsInt64() != 0)
            return false;
    }
    return true;
}

bool NaamBezet(dao::Database& db, const std::string& naam)
{
    return NaamRegels::naamInGebruik(db, QString::fromStdString(naam)) && !IsOnvoltooideImport(db, naam);
}

Fout MaakDataSetTabellen(dao::Database& db, const std::string& naam, const std::string& soort)
{
    if (IsOnvoltooideImport(db, naam)) {
        if (Fout f = VerwijderDataSetTabellen(db, naam); f.pending())
            return f;
    }
    return TestStructuurDatabase(&db, soort, naam);
}

} // namespace kpw
