// The import and deletion commands of the main window; see GegevensOpdrachten.h.
#include "GegevensOpdrachten.h"

#include "BoomInhoud.h"
#include "DataSetBomen.h"
#include "GrootboekGrid.h"
#include "KnoopSleutel.h"
#include "KnoppenPaneel.h"
#include "LoonKnoopScherm.h"
#include "OpdrachtUitvoerder.h"
#include "SchermStand.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "HerstelEnComprimeer.h"
#include "Inhoudingsplichtige.h"
#include "OpenFoutMelding.h"
#include "OpenTabDatabase.h"
#include "SqlTekst.h"
#include "TekstHulp.h"
#include "import/DataSetTabellen.h"
#include "import/dlg_ImportExport.h"

#include "ui/MessageBox.h"
#include "ui/OverrideCursor.h"

#include <QTabBar>
#include <QTreeWidget>

namespace kpw {
namespace {

const QString kTitel = QString::fromLatin1(kApplicatieTitel);
const QString kHelpdesk = HelpdeskTekst();
const QString kOnbekend = QStringLiteral("Er is een onbekende fout opgetreden.");

std::string tekst(const QString& s)
{
    return s.toStdString();
}

// True unless the payroll database holds an employer with this id under another name than the
// one the node shows (and the question named). Read on the connection that deletes, so both
// see the same rows.
bool geenAndereWerkgever(std::int32_t id, const QString& naam)
{
    if (!gDatabase)
        return true;
    const std::unique_ptr<dao::Recordset> rs = gDatabase->OpenRecordset(
        "SELECT NaamBeoordeling FROM qs_InhoudingsPlichtige WHERE InhoudingsPlichtigeId = " + std::to_string(id),
        dao::dbOpenSnapshot);
    if (!rs)
        return false;
    if (rs->IsEOF())
        return true;
    const std::optional<dao::Value> waarde = rs->GetValue("NaamBeoordeling");
    return waarde && QString::fromStdString(NullNaarTekst(*waarde)) == naam;
}

} // namespace

GegevensOpdrachten::GegevensOpdrachten(QWidget& venster, DataSetBomen& bomen, SchermStand& weergave,
                                       KnoppenPaneel& knoppen, GrootboekGrid& tabel, LoonKnoopScherm& loonScherm,
                                       OpdrachtUitvoerder& uitvoerder)
    : QObject(&venster)
    , m_venster(venster)
    , m_bomen(bomen)
    , m_weergave(weergave)
    , m_knoppen(knoppen)
    , m_tabel(tabel)
    , m_loonScherm(loonScherm)
    , m_uitvoerder(uitvoerder)
    , m_importDialoog(new dlg_ImportExport(&venster))
{
    setObjectName(QStringLiteral("GegevensOpdrachten"));
    m_importDialoog->zetVoortgang(&m_knoppen);
}

void GegevensOpdrachten::mImporteren_Click()
{
    m_uitvoerder.voerUit([this] { importeren(); }, QStringLiteral("Fout"), [this] { naOnverwachteFout(); });
}

void GegevensOpdrachten::mBestandVerwijderen_Click()
{
    m_uitvoerder.voerUit([this] { verwijderen(); }, QStringLiteral("Probleem"), [this] { naOnverwachteFout(); });
}

// After an unexpected failure the window is released again, so that the auditor can go on:
// the tree and the commands enabled, and the program no longer taken for importing.
void GegevensOpdrachten::naOnverwachteFout()
{
    m_knoppen.toonWachten(false);
    eindeOpdracht(m_bomen.huidigTab());
    m_importDialoog->setIsKlaar(true);
}

void GegevensOpdrachten::eindeOpdracht(int tab)
{
    m_weergave.ZetWeergave(tab);
    m_weergave.VrijgevenBediening(tab);
}

// ---- Import ---------------------------------------------------------------------------------

void GegevensOpdrachten::importeren()
{
    const int tab = m_bomen.huidigTab();
    m_weergave.ZetGegevensKnoppen(false);
    m_weergave.BlokkeerBediening(tab);

    dlg_ImportExport& dlg = *m_importDialoog;
    dlg.setIsKlaar(false);
    dlg.setDossierPad(QString::fromStdString(gDossierPad));
    dlg.setGeselecteerdeTabbladInHoofdscherm(tab);
    dlg.exec();

    // A close asked for meanwhile goes ahead now; the import stays unfinished in the window.
    if (m_uitvoerder.sluitenGevraagd())
        return;
    if (!dlg.IsGeannuleerd())
        verwerkImport(dlg);
    const int nu = m_bomen.huidigTab();
    // The dialog works on the database of the type it imports; the selected tab works on its own.
    (void)ZorgVoorTabDatabase(static_cast<std::int16_t>(nu));
    toonLosgelatenTabel(nu);
    if (nu == DataSetBomen::kTabXAS && (dlg.IsGeannuleerd() || dlg.XMLDLLFout()))
        m_loonScherm.leesOverzichtOpnieuw();
    eindeOpdracht(nu);
    dlg.setIsKlaar(true);
}

// A table on view whose grid let go of it while the dialog closed the connection shows again.
void GegevensOpdrachten::toonLosgelatenTabel(int tab)
{
    QTreeWidgetItem* knoop = m_bomen.gekozenKnoop(tab);
    if (m_tabel.losgelaten() && tab != DataSetBomen::kTabXAS && knoop != nullptr
        && DataSetBomen::soort(knoop) != KnoopSoort::Root)
        m_tabel.ToonKnoopGegevens(knoop);
}

// A failed ledger import let go of the grid; the node that was on view is shown again.
void GegevensOpdrachten::toonGekozenKnoopOpnieuw()
{
    const int tab = m_bomen.huidigTab();
    if (tab == DataSetBomen::kTabADF || tab == DataSetBomen::kTabXAF)
        m_tabel.ToonKnoopGegevens(m_bomen.gekozenKnoop(tab));
}

void GegevensOpdrachten::verwerkImport(dlg_ImportExport& dlg)
{
    const int tab = DataSetBomen::tabVanType(dlg.SoortImportBestand());
    if (tab < 0 || !openNaImport(tab))
        return;
    ui::WaitCursor wacht;
    gDossierPad = tekst(dlg.DossierPad());
    if (tab == DataSetBomen::kTabXAS) {
        if (!dlg.XMLDLLFout())
            voegWerkgeverToe(dlg.InhoudingsplichtigeId(), dlg.NaamBeoordeling());
    } else if (dlg.XMLDLLFout()) {
        // The dialog has said that what was read goes again.
        (void)VerwijderGegevensset(dlg.DossierNaam());
        toonGekozenKnoopOpnieuw();
    } else {
        voegGrootboekToe(tab, dlg.DossierNaam());
    }
    ui::restoreDefaultCursor();
}

// The database of the imported type, opened afresh after what a ledger run wrote into it. The
// payroll run has opened its connection again itself: opening the file once more would need
// room on the disk, which that run may just have found full.
bool GegevensOpdrachten::openNaImport(int tab)
{
    const auto iTab = static_cast<std::int16_t>(tab);
    return tab == DataSetBomen::kTabXAS ? ZorgVoorTabDatabase(iTab) : OpenTabDatabase(iTab);
}

void GegevensOpdrachten::voegGrootboekToe(int tab, const QString& naam)
{
    DataSetBomen& bomen = m_bomen;
    bomen.voegDataSetToe(tab, naam);
    QTreeWidgetItem* root = bomen.zoekKnoop(tab, KnoopSleutel::root(naam));
    bomen.kiesTab(tab);
    m_tabel.ToonKnoopGegevens(root);
}

void GegevensOpdrachten::voegWerkgeverToe(std::int32_t id, const QString& naam)
{
    DataSetBomen& bomen = m_bomen;
    bomen.voegWerkgeverToe(Werkgever{id, naam});
    bomen.kiesTab(DataSetBomen::kTabXAS);
    (void)bomen.SelecteerEersteKnoop(DataSetBomen::kTabXAS, KnoopSleutel::root(id));
}

// ---- Deletion -------------------------------------------------------------------------------

void GegevensOpdrachten::verwijderen()
{
    ui::WaitCursor wacht;
    m_knoppen.toonWachten(true);
    const int tab = m_bomen.huidigTab();
    m_weergave.BlokkeerBediening(tab);

    if (tab == DataSetBomen::kTabXAS)
        verwijderWerkgever();
    else if (tab == DataSetBomen::kTabADF || tab == DataSetBomen::kTabXAF)
        verwijderDataSet(tab);

    ui::restoreDefaultCursor();
    m_knoppen.toonWachten(false);
    eindeOpdracht(tab);
}

void GegevensOpdrachten::verwijderDataSet(int tab)
{
    DataSetBomen& bomen = m_bomen;
    const QTreeWidgetItem* knoop = bomen.gekozenKnoop(tab);
    if (knoop == nullptr)
        return;
    const QString naam = knoop->text(0);
    if (ui::showMessageBox(QStringLiteral("Weet u zeker dat u ") + naam + QStringLiteral(" wilt verwijderen?"),
                           QStringLiteral("Gegevens verwijderen"), vbOKCancel)
        != ui::Answer::Ok)
        return;
    // The data set's nodes go only with its tables.
    if (!VerwijderGegevensset(naam))
        return;
    // No node is current while nodes go, so that the selection below shows the node it picks.
    bomen.deselecteerAlles(tab);
    for (const QString& kind : KnoopSleutel::grootboekKinderen())
        bomen.verwijderKnoop(tab, KnoopSleutel::kind(kind, naam));
    bomen.verwijderKnoop(tab, KnoopSleutel::root(naam));
    if (!bomen.SelecteerEersteKnoop(tab, QString()))
        meldBoomFout(kOnbekend);
    bomen.tekenBoom(tab);
    ui::restoreDefaultCursor();
}

void GegevensOpdrachten::verwijderWerkgever()
{
    DataSetBomen& bomen = m_bomen;
    const QTreeWidgetItem* knoop = bomen.gekozenKnoop(DataSetBomen::kTabXAS);
    if (knoop == nullptr)
        return;
    const std::int32_t id = KnoopSleutel::werkgeverId(DataSetBomen::sleutel(knoop));
    if (ui::showMessageBox(QStringLiteral("Weet u zeker dat u ") + knoop->text(0) + QStringLiteral(" wilt verwijderen?"),
                           QStringLiteral("Gegevens verwijderen"), vbOKCancel)
        != ui::Answer::Ok)
        return;
    // Only the employer the question named goes, whatever an earlier failure left in the tree.
    if (!geenAndereWerkgever(id, knoop->text(0))) {
        ToonMelding("Verwijderen van deze inhoudingsplichtige is mislukt!", vbCritical);
        return;
    }
    // A database read as it is, its writes refused at the open or by its upgrade, is tried
    // again first: there may be room now. It has shown its own message when it failed, with
    // the cause the open recorded; the nodes stay.
    (void)ZorgVoorTabDatabase(DataSetBomen::kTabXAS);
    if (!VerwijderInhoudingsplichtige(gDatabase.get(), id))
        return;
    bomen.deselecteerAlles(DataSetBomen::kTabXAS);
    for (const QString& kind : KnoopSleutel::loonKinderen())
        bomen.verwijderKnoop(DataSetBomen::kTabXAS, KnoopSleutel::kind(kind, QString::number(id)));
    bomen.verwijderKnoop(DataSetBomen::kTabXAS, KnoopSleutel::root(id));
    if (!bomen.SelecteerEersteKnoop(DataSetBomen::kTabXAS, QString()))
        meldBoomFout(kOnbekend + QStringLiteral(" BOOM"));
    bomen.tekenBoom(DataSetBomen::kTabXAS);
}

void GegevensOpdrachten::meldBoomFout(const QString& eersteRegel)
{
    ui::restoreDefaultCursor();
    m_knoppen.toonWachten(false);
    ToonMelding(eersteRegel + QStringLiteral("\r\n") + kHelpdesk, vbCritical, QStringLiteral("Probleem"));
}

bool GegevensOpdrachten::VerwijderGegevensset(const QString& naam)
{
    // A fresh connection: nothing of the grids may hold the file while it is rewritten.
    GedeeldeVerbinding& verbinding = GedeeldeVerbinding::instantie();
    const std::string bestand = verbinding.bestand();
    (void)verbinding.open(bestand);

    // All of the data set's tables go, or none. From a database read as it is nothing goes:
    // the cause its open recorded is told.
    dao::Workspace* workspace = verbinding.workspace();
    dao::FirstFailure verwijderen;
    if (verbinding.alleenLezen() && verbinding.schrijfWeigering().Number != 0)
        dao::RecordFailure(verbinding.schrijfWeigering());
    const bool begonnen = gDatabase && !verbinding.alleenLezen() && workspace->BeginTrans();
    bool gelukt = begonnen;
    if (begonnen) {
        for (const std::string& tabel : DataSetTabellen(*gDatabase, tekst(naam))) {
            // A table without "_" belongs to no data set.
            if (tabel.find('_') != std::string::npos && !gDatabase->TableDefs().Delete(tabel)) {
                gelukt = false;
                break;
            }
        }
        if (gelukt)
            gelukt = workspace->CommitTrans();
        else
            (void)workspace->Rollback();
    }
    if (!gelukt) {
        const QString reden = OpslagFoutMelding(verwijderen.Failure(), kGrootboekDatabase, gDataPad,
                                                QStringLiteral("verwijder de gegevens daarna opnieuw"));
        ui::showMessageBox(QStringLiteral("Er treedt een fout bij het verwijderen van tabel ") + naam
                               + (reden.isEmpty() ? QString() : QStringLiteral("\r\n") + reden
                                                                    + QStringLiteral("\r\nEr is niets verwijderd.")),
                           kTitel, vbOKOnly);
        // The global connection is never left closed.
        if (!gDatabase || !gDatabase->IsOpen())
            (void)verbinding.open(bestand);
        return false;
    }

    verbinding.sluit();
    HerstelEnComprimeer(bestand);
    (void)verbinding.open(bestand);
    // A selection kept for one of its tables must not come back on a new table of that name.
    if (!gSelectieCriteria.IsEmpty()) {
        const std::string& tabel = gSelectieCriteria.At(0)->TabelNaam();
        if (gelijkeNaam(tabel.substr(0, tabel.find('_')), tekst(naam)))
            WisSelectieCriteria();
    }
    return true;
}

bool GegevensOpdrachten::VerwijderTabel(dao::Database* db, const QString& tabel)
{
    if (db == nullptr || !TabelBestaat(db, tekst(tabel)))
        return true;
    return db->TableDefs().Delete(tekst(tabel));
}

} // namespace kpw
