// Opening, creating and version-checking the two working databases.
//
// A database is replaced only after its version was read and found to differ: a file that
// cannot be opened or read is reported and left as it is, so a locked or damaged file never
// costs the user the data sets in it. The global connection is closed before anything is
// deleted, and the database layer refuses to delete a file that is still open anyway.
#include "OpenTabDatabase.h"

#include "Algemeen.h"
#include "CDatabase.h"
#include "GedeeldeVerbinding.h"
#include "GemeldeWeigeringen.h"
#include "LogLegen.h"
#include "LoonDatabaseBijwerken.h"
#include "Melding.h"
#include "OpenFoutMelding.h"
#include "TekstHulp.h"
#include "TestTabel.h"
#include "VerwerkLoonGegevens.h"
#include "ZonderEigenFout.h"

#include <ui/UserFolders.h>

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

namespace kpw {
namespace {

std::string gSjabloonPad;

enum class LoonStaat { Actueel, Verouderd, Onleesbaar };

// The stored ledger version, or a failure to read the file at all.
struct VersieLezing {
    bool gelezen = true;
    std::string versie = "0";
};

bool bestaat(const std::string& pad)
{
    std::error_code fout;
    return std::filesystem::exists(pad, fout);
}

void toonDatabaseFout(const std::string& omschrijving)
{
    if (!StilleDatabaseFouten::actief())
        ToonMelding(omschrijving, vbCritical);
}

GedeeldeVerbinding& verbinding()
{
    return GedeeldeVerbinding::instantie();
}

void sluitGlobaleVerbinding()
{
    verbinding().sluit();
}

VersieLezing leesDbVersie(dao::Database& db)
{
    VersieLezing lezing;
    const dao::FirstFailure lezen;
    const std::vector<std::shared_ptr<dao::TableDef>> tabellen = db.TableDefs().All();
    if (lezen.Failed()) {
        toonDatabaseFout(lezen.Failure().Description);
        lezing.gelezen = false;
        return lezing;
    }
    bool gevonden = false;
    for (const auto& tabel : tabellen)
        gevonden = gevonden || (tabel && tabel->Name() == "Versie");
    if (!gevonden)
        return lezing;

    std::unique_ptr<dao::Recordset> rs = db.OpenRecordset("Versie", dao::dbOpenSnapshot);
    if (!rs) {
        toonDatabaseFout(dao::LastError().Description);
        lezing.gelezen = false;
        return lezing;
    }
    // An empty table or an empty value is a version that was read and is missing: the
    // failure is shown and the database counts as outdated. Any other failure is the file's.
    const bool opRij = rs->IsEOF() || rs->MoveFirst();
    const std::optional<dao::Value> waarde = opRij ? rs->GetValue("ApplicatieVersie") : std::nullopt;
    if (!waarde) {
        const dao::Error& fout = lezen.Failure();
        lezing.gelezen = fout.Number == dao::errNoCurrentRecord;
        toonDatabaseFout(fout.Description);
    } else if (waarde->IsNull()) {
        toonDatabaseFout("Ongeldig gebruik van Null");
    } else {
        lezing.versie = waarde->AsText();
    }
    rs->Close();
    return lezing;
}

// For the test of its version: a file whose writes are refused is opened for reading only.
bool openOmTeToetsen(CDatabase& database, const std::string& pad)
{
    dao::FirstFailure schrijven;
    {
        const StilleDatabaseFouten stil;
        if (database.Init(pad))
            return true;
    }
    const dao::Error fout = schrijven.Failure();
    if (!SchrijfGeweigerd(fout.Number)) {
        ToonDatabaseFout(fout.Description);
        return false;
    }
    schrijven.Forget();
    return database.Init(pad, false, true);
}

LoonStaat toetsLoonDatabase(const std::string& pad)
{
    if (pad.empty())
        return LoonStaat::Onleesbaar;
    CDatabase database;
    if (!openOmTeToetsen(database, pad))
        return LoonStaat::Onleesbaar;
    if (database.DatabaseObject()->TableDefs().Count() < 0) {
        if (!StilleDatabaseFouten::actief())
            ToonMelding("Het openen van database " + pad + " is mislukt!", vbOKOnly);
        return LoonStaat::Onleesbaar;
    }
    // What the check meets is told by its result alone.
    dao::FirstFailure toets;
    LoonStaat staat = LoonStaat::Verouderd;
    if (database.TestDatabase(kApplicatieVersie) == 2)
        staat = LoonStaat::Actueel;
    // A version that could not be read is no reason to throw the file away: only a table that
    // is missing or names another version is.
    else if (toets.Failed() && database.DatabaseObject()->TableDefs().Item("qs_Beheer"))
        staat = LoonStaat::Onleesbaar;
    toets.Forget();
    return staat;
}

bool openGlobaal(const std::string& pad)
{
    return verbinding().open(pad);
}

bool kopieerSjabloon(const std::string& pad)
{
    dao::FirstFailure kopie;
    if (dao::CopyDatabaseFile(SjabloonPad(), pad))
        return true;
    ToonMelding("Onderzoek " + pad + " kon niet worden aangemaakt!", vbCritical);
    kopie.Forget();
    return false;
}

bool openGrootboekDatabase()
{
    const std::string pad = DatabasePad(kGrootboekDatabase);
    // What a creation that was killed left beside the database goes; where it cannot go,
    // opening the database will say why.
    (void)ZonderEigenFout([&] { return dao::DeleteCompactLeftovers(pad); });
    if (!bestaat(pad))
        return MaakOnderzoekDatabase(pad);

    if (!openGlobaal(pad)) {
        toonDatabaseFout(dao::LastError().Description);
        return false;
    }
    const VersieLezing lezing = leesDbVersie(*gDatabase);
    if (!lezing.gelezen) {
        sluitGlobaleVerbinding();
        return false;
    }
    if (lezing.versie == kApplicatieVersie)
        return true;
    // A file of another version is replaced, which a file that may only be read cannot be.
    if (verbinding().alleenLezen()) {
        const dao::Error weigering = verbinding().schrijfWeigering();
        sluitGlobaleVerbinding();
        dao::RecordFailure(weigering);
        return false;
    }

    sluitGlobaleVerbinding();
    if (!dao::DeleteDatabaseFile(pad))
        return false;
    return MaakOnderzoekDatabase(pad);
}

// What opening the payroll database writes unasked: a disk without room or a file that may not
// be written is told once, in its own words, until the writes can run.
EenmaligeOpslagFout geenRuimteBijOpenen()
{
    return EenmaligeOpslagFout(kLoonDatabase, QStringLiteral("start de applicatie daarna opnieuw"));
}

// What the template gained since the database was made goes in before anything uses it. Where
// it cannot go for want of room or write access, the refusal is told once and returned: the
// database is then one to read only, tried again before the next write. Any other failure is
// told once, in the engine's words, and tried again at the next open.
std::optional<dao::Error> werkLoonDatabaseBij()
{
    dao::FirstFailure bijwerken;
    bool geschreven = false;
    if (WerkLoonDatabaseBij(*gDatabase, SjabloonPad(), &geschreven)) {
        if (geschreven)
            geenRuimteBijOpenen().gelukt();
        return std::nullopt;
    }
    const dao::Error fout = bijwerken.Failure();
    bijwerken.Forget();
    if (geenRuimteBijOpenen().meld(fout, gDataPad)) {
        LegLogLeeg(*gDatabase);
        return fout;
    }
    if (!GemeldeWeigeringen::gemeld(kLoonDatabase, OpenOorzaak::Anders)) {
        ToonMelding(fout.Description, vbCritical);
        GemeldeWeigeringen::markeer(kLoonDatabase, OpenOorzaak::Anders);
    }
    return std::nullopt;
}

// Unfinished loads go before anything reads the employers. Nobody asked for these deletes: any
// failure but room or write access tries again at the next open. The trees leave such employers
// out meanwhile.
void ruimOnvoltooideWerkgeversOp()
{
    dao::FirstFailure opruimen;
    if (!VerwijderOnvoltooideWerkgevers(*gDatabase))
        (void)geenRuimteBijOpenen().meld(opruimen.Failure(), gDataPad);
    opruimen.Forget();
}

bool openLoonDatabase()
{
    const std::string pad = DatabasePad(kLoonDatabase);
    // A copy of the template that was killed left its unfinished file beside the database;
    // where it cannot go, opening the database will say why.
    (void)ZonderEigenFout([&] { return dao::DeleteCompactLeftovers(pad); });
    if (!bestaat(pad))
        return kopieerSjabloon(pad) && openGlobaal(pad);

    switch (toetsLoonDatabase(pad)) {
    case LoonStaat::Actueel:
        if (!openGlobaal(pad))
            return false;
        // A file that may only be read is read as it is: the start has said why.
        if (verbinding().alleenLezen())
            return true;
        // One that cannot take the upgrade is read as it is as well: the writes that rely on
        // the upgrade refuse with its cause, and the next one tries it again.
        if (const std::optional<dao::Error> weigering = werkLoonDatabaseBij())
            return verbinding().openOmTeLezen(pad, *weigering);
        ruimOnvoltooideWerkgeversOp();
        return true;
    case LoonStaat::Onleesbaar:
        return false;
    case LoonStaat::Verouderd:
        break;
    }
    if (!dao::DeleteDatabaseFile(pad))
        return false;
    return kopieerSjabloon(pad) && openGlobaal(pad);
}

// The table Versie with the program's version, in the database just made.
bool vulVersie()
{
    const StructuurUitkomst tabel = TestTabel(gDatabase.get(), {"Versie", "RecID", dao::dbLong, 16, true, true, true});
    if (tabel.fout.pending()) {
        toonDatabaseFout(tabel.fout.Description);
        return false;
    }
    const StructuurUitkomst veld = TestVeld(gDatabase.get(), {"Versie", "ApplicatieVersie", dao::dbText, 50});
    if (veld.fout.pending()) {
        toonDatabaseFout(veld.fout.Description);
        return false;
    }
    std::unique_ptr<dao::Recordset> rs = gDatabase->OpenRecordset("Versie", dao::dbOpenDynaset);
    if (!rs || !rs->AddNew() || !rs->SetValue("ApplicatieVersie", kApplicatieVersie) || !rs->Update()) {
        toonDatabaseFout(dao::LastError().Description);
        return false;
    }
    rs->Close();
    return veld.gelukt();
}

} // namespace

bool OpenTabDatabase(std::int16_t iTab)
{
    if (iTab < 0 || iTab > 2)
        return true;
    if (!verbinding().workspace())
        return false;
    sluitGlobaleVerbinding();
    return iTab == 2 ? openLoonDatabase() : openGrootboekDatabase();
}

bool ZorgVoorTabDatabase(std::int16_t iTab)
{
    // One opened for reading only is opened again: writes refused then may be taken now.
    if (iTab >= 0 && iTab <= 2 && verbinding().isOpenOp(TabDatabasePad(iTab)) && !verbinding().alleenLezen())
        return true;
    return OpenTabDatabase(iTab);
}

std::string TabDatabasePad(std::int16_t iTab)
{
    return DatabasePad(iTab == 2 ? kLoonDatabase : kGrootboekDatabase);
}

bool MaakOnderzoekDatabase(const std::string& pad)
{
    if (!verbinding().workspace())
        return false;
    // Built beside its place and moved there whole: a start killed halfway leaves a leftover
    // that the next start clears, never a database without its version.
    const std::string opbouw = pad + ".copy-" + std::to_string(::getpid());
    if (!verbinding().maakNieuw(opbouw)) {
        toonDatabaseFout(dao::LastError().Description);
        return false;
    }
    const bool gevuld = vulVersie();
    verbinding().sluit();
    std::error_code fout;
    if (gevuld)
        std::filesystem::rename(opbouw, pad, fout);
    if (!gevuld || fout) {
        if (fout)
            toonDatabaseFout(pad + ": " + fout.message());
        std::filesystem::remove(opbouw, fout);
        return false;
    }
    if (!verbinding().open(pad)) {
        toonDatabaseFout(dao::LastError().Description);
        return false;
    }
    return true;
}


std::string GeefDbVersie(dao::Database* db)
{
    if (!db)
        return "0";
    return leesDbVersie(*db).versie;
}

bool TestLoonDatabase(std::string sPad)
{
    return toetsLoonDatabase(sPad) == LoonStaat::Actueel;
}

bool TabelBestaat(dao::Database* db, const std::string& sNaam)
{
    if (!db)
        return false;
    const QString naam = QString::fromStdString(sNaam);
    for (const auto& tabel : db->TableDefs().All()) {
        if (tabel && tabel->Attributes() == 0
            && QString::fromStdString(tabel->Name()).compare(naam, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TabelGevonden(dao::Database* db, const std::string& sNaam)
{
    return db && db->TableDefs().Item(sNaam) != nullptr;
}

std::string DatabasePad(const std::string& sBestand)
{
    const std::string map = zonderSpaties(gDataPad);
    if (map.empty())
        return sBestand;
    if (map.back() == '/' || map.back() == '\\')
        return map + sBestand;
    return map + "/" + sBestand;
}

std::string SjabloonPad()
{
    if (!gSjabloonPad.empty())
        return gSjabloonPad;
    return ui::programFolder() + "/" + kLoonSjabloon;
}

void ZetSjabloonPad(std::string sPad)
{
    gSjabloonPad = std::move(sPad);
}

} // namespace kpw
