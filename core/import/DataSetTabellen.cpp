// File-type row and removal of a ledger data set's tables.
#include "DataSetTabellen.h"

#include "NaamRegels.h"
#include "SqlNaam.h"
#include "TekstHulp.h"
#include "TestStructuurDatabase.h"

#include <QStringList>

namespace kpw {

Fout SchrijfVonkelierRij(dao::Database& db, const std::string& naam, const std::string& type, const std::string& pad)
{
    // The table name is the data-set name plus "_Vonkelier", quoted by SqlNaam; a failed prepare
    // or execute returns the layer's last error.
    auto st = db.Prepare("INSERT INTO " + SqlNaam(naam + "_Vonkelier") + " (\"Type\", \"bestandsnaam\") VALUES (?, ?)");
    if (!st)
        return Fout(dao::LastError());
    st->BindText(1, type);
    st->BindText(2, pad);
    if (!st->Execute())
        return Fout(dao::LastError());
    return {};
}

namespace {

std::vector<std::string> tabelNamen(dao::Database& db)
{
    std::vector<std::string> namen;
    for (const auto& def : db.TableDefs().All())
        if (def)
            namen.push_back(def->Name());
    return namen;
}

std::vector<std::string> vanDataSet(const std::vector<std::string>& tabellen, const std::string& naam)
{
    std::vector<std::string> namen;
    const QString gezocht = QString::fromStdString(naam);
    for (const std::string& tabel : tabellen)
        if (NaamRegels::naamInGebruik({tabel}, gezocht))
            namen.push_back(tabel);
    return namen;
}

// The tables of one name are what an import that did not finish left behind: see
// IsOnvoltooideImport.
bool onvoltooid(dao::Database& db, const std::vector<std::string>& tabellen)
{
    // A name with no tables is not an unfinished import.
    if (tabellen.empty())
        return false;
    for (const std::string& tabel : tabellen) {
        const auto streep = tabel.find('_');
        // A single table without "_" makes the whole set count as finished.
        if (streep == std::string::npos)
            return false;
        // Only the file-type table is counted. {"X_Boekingen", "X_Vonkelier"} with 0 rows in
        // X_Vonkelier gives true; one row, or a count that cannot be read, gives false.
        if (!gelijkeNaam(std::string_view(tabel).substr(streep + 1), "vonkelier"))
            continue;
        auto rs = db.OpenRecordset("SELECT count(*) FROM " + SqlNaam(tabel), dao::dbOpenForwardOnly);
        const auto aantal = rs ? rs->GetValue(0) : std::nullopt;
        if (!aantal || aantal->AsInt64() != 0)
            return false;
    }
    return true;
}

// Every table that an unfinished import left behind, by data-set name in the order of the
// database's tables.
std::vector<std::string> onvoltooideTabellen(dao::Database& db, const std::vector<std::string>& alle)
{
    std::vector<std::string> weg;
    QStringList gezien;
    for (const std::string& tabel : alle) {
        const auto streep = tabel.find('_');
        if (streep == std::string::npos)
            continue;
        const std::string naam = tabel.substr(0, streep);
        // Prefixes are compared without regard to case, so "abc_x" and "ABC_y" are judged once, as
        // one data set.
        if (gezien.contains(QString::fromStdString(naam), Qt::CaseInsensitive))
            continue;
        gezien << QString::fromStdString(naam);
        const std::vector<std::string> tabellen = vanDataSet(alle, naam);
        if (onvoltooid(db, tabellen))
            weg.insert(weg.end(), tabellen.begin(), tabellen.end());
    }
    return weg;
}

} // namespace

std::vector<std::string> DataSetTabellen(dao::Database& db, const std::string& naam)
{
    return vanDataSet(tabelNamen(db), naam);
}

Fout VerwijderDataSetTabellen(dao::Database& db, const std::string& naam)
{
    // Only the first failure is kept; the loop goes on dropping the other tables.
    Fout eerste;
    for (const std::string& tabel : DataSetTabellen(db, naam)) {
        if (!db.TableDefs().Delete(tabel) && !eerste.pending())
            eerste = Fout(dao::LastError());
    }
    return eerste;
}

bool IsOnvoltooideImport(dao::Database& db, const std::string& naam)
{
    const dao::FirstFailure lezen;
    const std::vector<std::string> tabellen = DataSetTabellen(db, naam);
    // Table names that cannot be read give false, so nothing is treated as left behind.
    if (lezen.Failed())
        return false;
    return onvoltooid(db, tabellen);
}

Fout VerwijderOnvoltooideImports(dao::Workspace& workspace, dao::Database& db)
{
    const dao::FirstFailure lezen;
    const std::vector<std::string> alle = tabelNamen(db);
    if (lezen.Failed())
        return Fout(lezen.Failure());
    const std::vector<std::string> weg = onvoltooideTabellen(db, alle);
    // With nothing to drop, no transaction is begun.
    if (weg.empty())
        return {};
    if (!workspace.BeginTrans())
        return Fout(dao::LastError());
    for (const std::string& tabel : weg) {
        if (!db.TableDefs().Delete(tabel)) {
            const Fout f(dao::LastError());
            (void)workspace.Rollback();
            return f;
        }
    }
    if (!workspace.CommitTrans()) {
        const Fout f(dao::LastError());
        (void)workspace.Rollback();
        return f;
    }
    return {};
}

bool NaamBezet(dao::Database& db, const std::string& naam)
{
    // IsOnvoltooideImport gives false on a read failure, so a name whose tables cannot be read
    // stays taken.
    return NaamRegels::naamInGebruik(db, QString::fromStdString(naam)) && !IsOnvoltooideImport(db, naam);
}

Fout MaakDataSetTabellen(dao::Database& db, const std::string& naam, const std::string& soort)
{
    // Leftovers of the name are dropped first, so the tables are made from none of that name.
    if (IsOnvoltooideImport(db, naam)) {
        if (Fout f = VerwijderDataSetTabellen(db, naam); f.pending())
            return f;
    }
    return TestStructuurDatabase(&db, soort, naam);
}

} // namespace kpw
