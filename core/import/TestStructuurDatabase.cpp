// The data-set tables of a ledger import, made from the rows of the structure database.
//
// The rows are read ordered by soort, table name and position: every "tabel" row (which makes
// a table with its first field) comes before every "veld" row, so a field always finds its
// table, and within a table the fields follow their position.
#include "TestStructuurDatabase.h"

#include "Algemeen.h"
#include "TekstHulp.h"
#include "TestTabel.h"

#include <ui/UserFolders.h>

#include <charconv>
#include <cmath>
#include <optional>

namespace kpw {
namespace {

const char* const kBron = "dlg_ImportExport.TestStructuurDatabase";

// Empty until a test sets a path through ZetStructuurPad; StructuurPad then falls back to the
// program folder.
std::string gStructuurPad;

Fout ongeldigNull()
{
    return Fout(94, "Ongeldig gebruik van Null", kBron);
}

Fout typeFout()
{
    return Fout(dao::errTypeConversion, "Typen komen niet overeen", kBron);
}

// Accepts what kaleTekst leaves only when from_chars reads all of it; "12abc" or an empty text
// gives nullopt.
std::optional<double> tekstAlsGetal(std::string_view tekst)
{
    tekst = kaleTekst(tekst);
    if (tekst.empty())
        return std::nullopt;
    double getal = 0;
    const auto [einde, fout] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), getal);
    if (fout != std::errc() || einde != tekst.data() + tekst.size())
        return std::nullopt;
    return getal;
}

// A whole number as a Long column is read: Null and text that is no number fail; a fraction
// rounds half to even.
bool leesGetal(const dao::Value& waarde, long& getal, Fout& fout)
{
    if (waarde.IsNull()) {
        fout = ongeldigNull();
        return false;
    }
    // Integers pass straight through; reals and text go through a double.
    if (waarde.IsInteger()) {
        getal = waarde.AsLong();
        return true;
    }
    const std::optional<double> reeel = waarde.IsReal() ? waarde.AsDouble() : tekstAlsGetal(waarde.AsText());
    // A value that is not finite or lies outside the 32-bit Long range fails as a type mismatch
    // instead of wrapping.
    if (!reeel || !std::isfinite(*reeel) || std::fabs(*reeel) > 2147483647.0) {
        fout = typeFout();
        return false;
    }
    // nearbyint in the default rounding mode rounds half to even: 2.5 gives 2 and 3.5 gives 4.
    getal = static_cast<long>(std::nearbyint(*reeel));
    return true;
}

bool leesMarkering(const dao::Value& waarde, bool& markering, Fout& fout)
{
    if (waarde.IsNull()) {
        fout = ongeldigNull();
        return false;
    }
    // Text marks accept True or False in two spellings, or else any number, where non-zero is
    // true; "ja" fails as a type mismatch.
    if (waarde.IsText()) {
        const std::string tekst = waarde.AsText();
        if (tekst == "True" || tekst == "true") {
            markering = true;
            return true;
        }
        if (tekst == "False" || tekst == "false") {
            markering = false;
            return true;
        }
        const std::optional<double> getal = tekstAlsGetal(tekst);
        if (!getal) {
            fout = typeFout();
            return false;
        }
        markering = *getal != 0;
        return true;
    }
    // Any value that is neither Null nor text is read as a number, where non-zero is true.
    markering = waarde.AsDouble() != 0;
    return true;
}

bool leesWaarde(const dao::Recordset& rs, const char* kolom, dao::Value& waarde, Fout& fout)
{
    // A column the row lacks gives nullopt, and the database layer's last error becomes the
    // failure.
    std::optional<dao::Value> gelezen = rs.GetValue(kolom);
    if (!gelezen) {
        fout = Fout(dao::LastError());
        return false;
    }
    waarde = std::move(*gelezen);
    return true;
}

// Reads the description of the current row into veld; tabelNaam gets the prefix.
bool leesBeschrijving(const dao::Recordset& rs, const std::string& voorvoegsel, VeldBeschrijving& veld, Fout& fout)
{
    dao::Value tabel, naam, type, lengte, sleutel, auto_, index;
    // All seven columns are read before anything is converted; the first one that cannot be read
    // stops the row.
    if (!leesWaarde(rs, "TabelNaam", tabel, fout) || !leesWaarde(rs, "VeldNaam", naam, fout)
        || !leesWaarde(rs, "VeldType", type, fout) || !leesWaarde(rs, "veldlengte", lengte, fout)
        || !leesWaarde(rs, "PrimaireSleutel", sleutel, fout) || !leesWaarde(rs, "Autonummering", auto_, fout)
        || !leesWaarde(rs, "Index", index, fout))
        return false;
    const std::string tabelNaam = NullNaarTekst(tabel);
    // With the prefix "Boek", a described table "Rekening" is made as "Boek_Rekening".
    veld.tabelNaam = voorvoegsel.empty() ? tabelNaam : voorvoegsel + "_" + tabelNaam;
    veld.veldNaam = NullNaarTekst(naam);
    // The numbers and marks are converted in this order; the first conversion that fails stops,
    // and the fields of veld set before it keep their values.
    return leesGetal(type, veld.veldType, fout) && leesGetal(lengte, veld.veldLengte, fout)
        && leesMarkering(sleutel, veld.primaireSleutel, fout) && leesMarkering(auto_, veld.autonummering, fout)
        && leesMarkering(index, veld.index, fout);
}

Fout metBron(Fout fout)
{
    // A failure that has no pending number gets errSql, so it still counts as a failure; the
    // source is set to kBron in every case.
    if (!fout.pending())
        fout.Number = dao::errSql;
    fout.Source = kBron;
    return fout;
}

Fout maakStructuur(dao::Database& structuur, dao::Database& doel, const std::string& typeBestand,
                   const std::string& voorvoegsel)
{
    // The comparison with "XAF" is case-sensitive, so "xaf" reads the structuur table.
    const std::string sql = typeBestand == "XAF"
        ? "select * from StructuurXML order by soort,tabelnaam, volgorde"
        : "select * from structuur order by soort,tabelnaam,volgorde";
    // Forward-only is enough, because the rows are walked once with MoveNext.
    std::unique_ptr<dao::Recordset> rs = structuur.OpenRecordset(sql, dao::dbOpenForwardOnly);
    if (!rs)
        return metBron(Fout(dao::LastError()));

    Fout fout;
    while (!rs->IsEOF()) {
        dao::Value soortWaarde;
        if (!leesWaarde(*rs, "soort", soortWaarde, fout))
            return metBron(fout);
        const std::string soort = NullNaarTekst(soortWaarde);
        // Rows of any other soort are passed over without their other columns being read.
        if (soort == "tabel" || soort == "veld") {
            VeldBeschrijving veld;
            if (!leesBeschrijving(*rs, voorvoegsel, veld, fout))
                return metBron(fout);
            // The first pending failure of TestTabel or TestVeld ends the walk, and the tables and
            // fields already made are kept.
            const StructuurUitkomst uitkomst = soort == "tabel" ? TestTabel(&doel, veld) : TestVeld(&doel, veld);
            if (uitkomst.fout.pending())
                return metBron(uitkomst.fout);
        }
        // A MoveNext that fails but reaches the end simply ends the loop; only a failure before
        // the end is reported.
        if (!rs->MoveNext() && !rs->IsEOF())
            return metBron(Fout(dao::LastError()));
    }
    return {};
}

} // namespace

Fout TestStructuurDatabase(dao::Database* dbTeTesten, const std::string& sTypeBestand, const std::string& sVoorvoegsel)
{
    // Without a target database, nothing is opened and the failure carries this function's source.
    if (!dbTeTesten)
        return Fout(dao::errNotOpen, "Object is ongeldig of niet meer ingesteld.", kBron);

    // Its own workspace, so the file is not drawn into a transaction of the shared one.
    const std::shared_ptr<dao::DBEngine> engine = gDBEngine ? gDBEngine : std::make_shared<dao::DBEngine>();
    // Uses the shared engine when one exists, or else a private one; the workspace is closed again
    // once the walk is done.
    const std::shared_ptr<dao::Workspace> workspace = engine->CreateWorkspace("Structuur", "admin", "");
    // Keeps the first failure of creating the workspace or opening the file, so the earliest cause
    // is the one returned.
    const dao::FirstFailure openen;
    const std::shared_ptr<dao::Database> structuur =
        workspace ? workspace->OpenDatabase(StructuurPad(), false, true) : nullptr;
    if (!structuur)
        return metBron(Fout(openen.Failure()));

    Fout fout = maakStructuur(*structuur, *dbTeTesten, sTypeBestand, sVoorvoegsel);
    // Both are closed whether the walk succeeded or failed, before its result is returned.
    structuur->Close();
    workspace->Close();
    return fout;
}

std::string StructuurPad()
{
    if (!gStructuurPad.empty())
        return gStructuurPad;
    // Used whenever no test path is set.
    return ui::programFolder() + "/KPW.001";
}

void ZetStructuurPad(std::string sPad)
{
    gStructuurPad = std::move(sPad);
}

} // namespace kpw
