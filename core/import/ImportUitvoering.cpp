// The import runs; see ImportUitvoering.h.
#include "ImportUitvoering.h"

#include "AdfLezer.h"
#include "Algemeen.h"
#include "DataSetTabellen.h"
#include "GedeeldeVerbinding.h"
#include "GrootboekImport.h"
#include "ImportVoortgang.h"
#include "InGebruikMelding.h"
#include "Inhoudingsplichtige.h"
#include "LeesLoonXml.h"
#include "LogLegen.h"
#include "NaamRegels.h"
#include "OpenFoutMelding.h"
#include "OpenTabDatabase.h"
#include "VerwerkLoonGegevens.h"
#include "VerzamelLoonstaatQuery.h"
#include "ZonderEigenFout.h"

#include <QCoreApplication>

namespace kpw {
namespace {

const QString kRegelKop = QStringLiteral("Het aantal ingelezen regels: ");

// The progress labels are painted only when window messages run.
void verwerkGebeurtenissen()
{
    QCoreApplication::processEvents();
}

// The flat-file reader's line count on the progress display: the count beside its caption,
// with the wait text, until the import completes.
class RegelTeller : public AdfVoortgang {
public:
    explicit RegelTeller(ImportVoortgang* voortgang) : m_voortgang(voortgang) {}
    void begonnen() override
    {
        if (!m_voortgang)
            return;
        m_voortgang->toonRegelTekst(kRegelKop);
        m_voortgang->toonWachten(true);
        m_voortgang->toonRegelAantal(0);
    }
    void regelsGelezen(int aantal) override
    {
        if (m_voortgang)
            m_voortgang->toonRegelAantal(aantal);
        verwerkGebeurtenissen();
    }
    void voltooid() override
    {
        if (!m_voortgang)
            return;
        m_voortgang->verbergRegels();
        m_voortgang->toonWachten(false);
    }

private:
    ImportVoortgang* m_voortgang;
};

Fout geenDatabase(const char* bron)
{
    return Fout(dao::errNotOpen, "Geen database geopend", bron);
}

// A payroll run's failures that it does not show itself: the database refused its writes (no
// room, no write access), or another program held the file longer than the busy time. Either
// way the file is as before, and the caller tells why.
bool doorAanroeperTeMelden(long nummer)
{
    return SchrijfGeweigerd(nummer) || DoorAnderInGebruik(nummer);
}

// A database read as it is because its writes were refused (no room, no write access, at its
// open or by its upgrade): the run refuses with that cause before it writes anything.
Fout geweigerd(const GedeeldeVerbinding& verbinding, const char* bron)
{
    if (!verbinding.alleenLezen() || verbinding.schrijfWeigering().Number == 0)
        return {};
    const dao::Error& weigering = verbinding.schrijfWeigering();
    return Fout(weigering.Number, weigering.Description, bron);
}

} // namespace

ImportUitvoering::ImportUitvoering(GedeeldeVerbinding& verbinding, ImportVoortgang* voortgang)
    : m_verbinding(verbinding)
    , m_voortgang(voortgang)
{
}

QString ImportUitvoering::naamRegel(int type, const QString& naam)
{
    if (QString regel = NaamRegels::ControleerOpslaanAls(naam); !regel.isEmpty())
        return regel;
    // A ledger name whose tables the database layer would hide goes no further.
    return type == kAdf || type == kXaf ? NaamRegels::ControleerTabelVoorvoegsel(naam) : QString();
}

bool ImportUitvoering::kiesDatabase(int type)
{
    return ZorgVoorTabDatabase(static_cast<std::int16_t>(type));
}

bool ImportUitvoering::naamBezet(int type, const std::string& naam)
{
    return type != kXas && (!gDatabase || NaamBezet(*gDatabase, naam));
}

std::int32_t ImportUitvoering::rondLoonAf()
{
    // A grid that has not read all its rows keeps the connection on the file as it was before
    // the run wrote beside it: there the newest employer is an older one. Its readers let go,
    // and it reads the file anew.
    m_verbinding.laatLezersLos();
    std::int32_t id = 0;
    std::string tekst;
    if (GeefInhoudingsplichtige(gDatabase.get(), id, tekst, true) > 0)
        gInhoudingsplichtigeId = id;
    if (m_voortgang)
        m_voortgang->toonWachten(false);
    return id;
}

Fout ImportUitvoering::vulTabel(const std::string& naam, const std::string& pad)
{
    if (m_voortgang) {
        m_voortgang->toonPaneel();
        m_voortgang->toonRegelTekst(kRegelKop);
    }
    const std::shared_ptr<dao::Database> db = m_verbinding.database();
    if (!db || !m_verbinding.workspace())
        return geenDatabase("dlg_ImportExport.vulTabel");
    if (Fout f = geweigerd(m_verbinding, "dlg_ImportExport.vulTabel"); f.pending())
        return f;
    RegelTeller teller(m_voortgang);
    AdfLezer lezer(*db, naam, &teller);
    // Inside the reader's transaction: what an unfinished import of the name left goes first.
    const bool gelukt = lezer.vulTabel(*m_verbinding.workspace(), pad, [&](dao::Error& fout) {
        const Fout f = MaakDataSetTabellen(*db, naam, "ADF");
        fout = dao::Error{f.Number, f.Description, f.Source};
        return !f.pending();
    });
    if (gelukt)
        return {};
    const dao::Error& e = lezer.fout();
    if (SchrijfGeweigerd(e.Number))
        legLogLeeg();
    return Fout(e.Number ? e.Number : 1, e.Description, e.Source);
}

Fout ImportUitvoering::LeesXML(const std::string& naam, const std::string& soort, const std::string& pad)
{
    m_bestandOngeldig = false;
    if (m_voortgang) {
        m_voortgang->toonPaneel();
        m_voortgang->toonRegelTekst(QStringLiteral("Een ogenblik geduld a.u.b."));
    }
    verwerkGebeurtenissen();
    const std::shared_ptr<dao::Database> db = m_verbinding.database();
    if (!db || !m_verbinding.workspace())
        return geenDatabase("dlg_ImportExport.LeesXML");
    if (Fout f = geweigerd(m_verbinding, "dlg_ImportExport.LeesXML"); f.pending())
        return f;
    const GrootboekImport import(naam, soort, pad);
    if (Fout f = import.bereidVoor(*m_verbinding.workspace(), *db); f.pending()) {
        f.Source = "dlg_ImportExport.LeesXML";
        return f;
    }

    // The loader writes the file on a connection of its own.
    const std::string bestand = m_verbinding.bestand();
    m_verbinding.sluit();
    if (m_voortgang)
        m_voortgang->toonWachten(true);
    std::string reden;
    const dao::FirstFailure laden;
    const auto resultaat = import.laad(bestand, reden);
    if (m_voortgang)
        m_voortgang->toonWachten(false);
    Fout fout;
    if (!resultaat)
        fout = Fout(48, reden, "dlg_ImportExport.LeesXML");
    else if (*resultaat != 0 && SchrijfGeweigerd(laden.Failure().Number))
        fout = Fout(laden.Failure());
    else if (*resultaat != 0)
        m_bestandOngeldig = true;
    else
        fout = import.rondAf(*m_verbinding.workspace(), bestand);
    if (fout.pending())
        fout.Source = "dlg_ImportExport.LeesXML";
    (void)m_verbinding.open(bestand);
    if (SchrijfGeweigerd(fout.Number)) {
        ruimOnvoltooideOp();
        legLogLeeg();
    }
    verwerkGebeurtenissen();
    return fout;
}

Fout ImportUitvoering::LeesXASBestand(const std::string& naam, const std::string& xmlPad)
{
    if (Fout f = geweigerd(m_verbinding, "dlg_ImportExport.LeesXASBestand"); f.pending())
        return f;
    bool gelukt = false;
    try {
        if (m_voortgang) {
            m_voortgang->toonPaneel();
            m_voortgang->toonWachten(true);
            m_voortgang->toonLoonStap(
                QStringLiteral("Inlezen van de XML gegevens. Dit kan enige tijd in beslag nemen\r\n\r\n"
                               "Even geduld a.u.b.\r\nInitialiseren database stap %1 van %2")
                    .arg(3 * 0 + 1)
                    .arg(3 * 1));
        }
        verwerkGebeurtenissen();
        m_loonWaarschuwingen.clear();
        const dao::FirstFailure run;
        gelukt = laadEnVerwerk(naam, xmlPad);
        if (!gelukt && doorAanroeperTeMelden(run.Failure().Number)) {
            const Fout fout(run.Failure());
            if (SchrijfGeweigerd(fout.Number))
                legLogLeeg();
            stopLoonVoortgang();
            return fout;
        }
    } catch (const std::exception& e) {
        return Fout(kLoonOnderbroken, e.what(), "dlg_ImportExport.LeesXASBestand");
    } catch (...) {
        return Fout(kLoonOnderbroken, {}, "dlg_ImportExport.LeesXASBestand");
    }
    stopLoonVoortgang();
    return gelukt ? Fout() : Fout(1, {}, "dlg_ImportExport.LeesXASBestand");
}

// The loader commits its rows on a connection of its own, and the pipeline works on another:
// both join one transaction of the run, so that a failure at any step, a disk without room
// included, takes the loaded employer back with it and leaves nothing in the log. The run's
// transaction takes the file out of its log, which would hold every page the run adds until
// the commit copies it over, twice the room the employer takes: that needs the file to itself,
// so the window reads on a connection for reading only meanwhile.
bool ImportUitvoering::laadEnVerwerk(const std::string& naam, const std::string& xmlPad)
{
    const std::string bestand = m_verbinding.bestand();
    m_verbinding.sluit();
    bool gelukt = false;
    {
        dao::JoinedTransaction run(bestand, dao::JoinedTransaction::RollbackJournal);
        (void)m_verbinding.openOmTeLezen(bestand);
        gelukt = voerLoonRunUit(run, bestand, naam, xmlPad);
    }
    dao::FirstFailure heropenen;
    (void)m_verbinding.open(bestand);
    heropenen.Forget();
    return gelukt;
}

bool ImportUitvoering::voerLoonRunUit(dao::JoinedTransaction& run, const std::string& bestand,
                                      const std::string& naam, const std::string& xmlPad)
{
    if (!run.IsActive())
        return verwerkNietBegonnen();
    const VoortgangsMelder stap = loonStap();
    if (!LeesLoonXml(bestand, xmlPad, stap))
        return false;
    // Read before anything else calls the loader, which owns the text until then.
    m_loonWaarschuwingen = LoonWaarschuwingen();
    if (!VerwerkLoonGegevens(bestand, xmlPad, naam, 0, 1, stap))
        return false;
    const dao::FirstFailure afronden;
    if (schrijfLoonQuery(bestand)) {
        // A reader that has not finished its rows holds the file against the commit.
        m_verbinding.laatLezersLos();
        if (run.Commit())
            return true;
    }
    if (!doorAanroeperTeMelden(afronden.Failure().Number))
        ToonMelding("Initialiseren van de database is mislukt! Deze inhoudingsplichtige is niet geladen!", vbOKOnly);
    return false;
}

// The new employer's totals query is written inside the run, on its connection, which an open
// of the file borrows: a disk that refuses it takes the whole import back.
bool ImportUitvoering::schrijfLoonQuery(const std::string& bestand)
{
    dao::Workspace* workspace = m_verbinding.workspace();
    const std::shared_ptr<dao::Database> db = workspace ? workspace->OpenDatabase(bestand) : nullptr;
    if (!db)
        return false;
    std::int32_t id = 0;
    std::string tekst;
    // Without an employer to read there is no query to write, a failed read included.
    const bool gevonden = ZonderEigenFout([&] { return GeefInhoudingsplichtige(db.get(), id, tekst, true) > 0; });
    const bool gelukt = !gevonden || SchrijfVerzamelLoonstaatQuery(*db, id);
    db->Close();
    return gelukt;
}

// A run that cannot begin its transaction has written nothing: the engine's text, as when the
// pipeline cannot open the file; a refusal or a file held by another program is told by the
// caller.
bool ImportUitvoering::verwerkNietBegonnen()
{
    if (!doorAanroeperTeMelden(dao::LastError().Number))
        ToonDatabaseFout(dao::LastError().Description);
    return false;
}

// The payroll loader and pipeline show their steps on the display's step line.
VoortgangsMelder ImportUitvoering::loonStap() const
{
    if (!m_voortgang)
        return {};
    return [voortgang = m_voortgang](const QString& tekst) { voortgang->toonLoonStap(tekst); };
}

void ImportUitvoering::stopLoonVoortgang()
{
    gInhoudingsplichtigeId = 0;
    if (m_voortgang) {
        m_voortgang->toonWachten(false);
        m_voortgang->verbergLoonStap();
    }
}


// What a ledger XML run that the database refused had committed (its empty tables) goes while
// there is room for it; where there is none, it has no file-type row and goes at the next start.
void ImportUitvoering::ruimOnvoltooideOp()
{
    const std::shared_ptr<dao::Database> db = m_verbinding.database();
    if (db && m_verbinding.workspace())
        (void)ZonderEigenFout([&] { return !VerwijderOnvoltooideImports(*m_verbinding.workspace(), *db).pending(); });
}

void ImportUitvoering::legLogLeeg()
{
    if (const std::shared_ptr<dao::Database> db = m_verbinding.database())
        LegLogLeeg(*db);
}

} // namespace kpw
