// The main window's start-up, shutdown, change of tab and node clicks; see wnd_Hoofdscherm.h.
#include "wnd_Hoofdscherm.h"

#include "Bedrijfsgegevens.h"
#include "DataPaneel.h"
#include "DataSetBomen.h"
#include "GegevensOpdrachten.h"
#include "GrootboekGrid.h"
#include "HoofdschermOpdrachten.h"
#include "HulpOpdrachten.h"
#include "RecordKaart.h"
#include "KnoopSleutel.h"
#include "KnoppenPaneel.h"
#include "KopVelden.h"
#include "LoonKnoopScherm.h"
#include "OpdrachtUitvoerder.h"
#include "RecordNavigatie.h"
#include "KolomMenuPlaats.h"
#include "SelectieOpdrachten.h"
#include "VensterIndeling.h"
#include "VensterMaat.h"
#include "SchermStand.h"
#include "WerkgeverVelden.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "GemeldeWeigeringen.h"
#include "import/VerzamelLoonstaatQuery.h"
#include "import/dlg_ImportExport.h"
#include "views/ucGrid.h"
#include "views/ucVerkenner.h"
#include "OpenFoutMelding.h"
#include "OpenTabDatabase.h"

#include "ui/MessageBox.h"
#include "ui/OverrideCursor.h"
#include "ui/Twips.h"
#include "ui/UserFolders.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace kpw {
namespace {

const QString kTitel = QString::fromLatin1(kApplicatieTitel);
const QString kHelpdesk = HelpdeskTekst();
const QString kReedsGestart = QStringLiteral("De applicatie Kalpawerk is reeds gestart.");
const QString kStartFout = QStringLiteral("Er is een fout opgetreden. De applicatie kan niet worden gestart.\r\n") + kHelpdesk;
constexpr const char* kHistorie = "Historie";

std::string tekst(const QString& s)
{
    return s.toStdString();
}

void meldMapNietGevonden(const std::string& map)
{
    ui::showMessageBox(QStringLiteral("Map ") + QString::fromStdString(map) + QStringLiteral(" niet gevonden."),
                       QStringLiteral("Fout"), vbCritical);
}

// Makes the folder stand: used as written when it exists, else created without one trailing
// separator. False after showing which folder could not be made.
bool zorgVoorMap(std::string& map)
{
    if (MapBestaat(map))
        return true;
    map = ZonderSlotStreep(map);
    if (MaakMap(map))
        return true;
    meldMapNietGevonden(map);
    return false;
}

} // namespace

QPointer<wnd_Hoofdscherm> wnd_Hoofdscherm::s_instantie;

wnd_Hoofdscherm* wnd_Hoofdscherm::instantie()
{
    if (!s_instantie || s_instantie->m_ontladen)
        s_instantie = new wnd_Hoofdscherm();
    return s_instantie;
}

wnd_Hoofdscherm::wnd_Hoofdscherm()
{
    setObjectName(QStringLiteral("wnd_Hoofdscherm"));
    setWindowTitle(kTitel);
    bouwVenster();
    verbind();
}

wnd_Hoofdscherm::~wnd_Hoofdscherm()
{
    if (!m_ontladen && m_geladen)
        Ontladen();
}

void wnd_Hoofdscherm::bouwVenster()
{
    m_opdrachten = new HoofdschermOpdrachten(this);

    auto* centraal = new QWidget(this);
    auto* lay = new QVBoxLayout(centraal);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    auto* splitter = new QSplitter(Qt::Horizontal, centraal);
    m_splitter = splitter;
    splitter->setObjectName(QStringLiteral("imgSplitter"));
    splitter->setHandleWidth(ui::twipsToPixels(VensterIndeling::kSplitserBreedte));
    splitter->setChildrenCollapsible(false);
    m_bomen = new DataSetBomen(splitter);
    // The area behind the data panel shows the window background while the panel is hidden.
    m_achtergrond = new QWidget(splitter);
    m_achtergrond->setObjectName(QStringLiteral("achtergrond"));
    auto* achtergrondLay = new QVBoxLayout(m_achtergrond);
    achtergrondLay->setContentsMargins(0, 0, 0, 0);
    m_data = new DataPaneel(m_achtergrond);
    m_data->hide();
    achtergrondLay->addWidget(m_data);
    // The bar keeps 1500 twips from either edge of the client area: the handle's right side
    // is part of that margin on the right.
    m_bomen->setMinimumWidth(ui::twipsToPixels(VensterIndeling::kSplitserMarge));
    m_achtergrond->setMinimumWidth(
        ui::twipsToPixels(VensterIndeling::kSplitserMarge - VensterIndeling::kSplitserBreedte));
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    lay->addWidget(splitter, 1);

    m_knoppen = new KnoppenPaneel(centraal);
    lay->addWidget(m_knoppen);
    setCentralWidget(centraal);

    m_kaart = new RecordKaart(*m_data, m_knoppen->knpKaart());
    m_weergave = std::make_unique<SchermStand>(*m_bomen, *m_data, *m_knoppen, *m_kaart, *m_opdrachten, *m_achtergrond);
    m_weergave->ZetGegevensKnoppen(false);
    m_weergave->ZetWeergave(-1);
    m_loonScherm = new LoonKnoopScherm(*m_data);
    m_kopVelden = new KopVelden(m_data->picBedrijfsInfo());
    m_bedrijfsgegevens = std::make_unique<Bedrijfsgegevens>(*m_kopVelden);
    m_werkgeverVelden = new WerkgeverVelden(*m_kopVelden);
    m_navigatie = new RecordNavigatie(m_knoppen->dtConnectie(), m_data->DGridOverzicht());
    m_grootboekGrid = new GrootboekGrid(*m_data, *m_knoppen, *m_weergave, *m_kaart, *m_bedrijfsgegevens, this);
    m_uitvoerder = new OpdrachtUitvoerder(this);
    m_gegevens = new GegevensOpdrachten(*this, *m_bomen, *m_weergave, *m_knoppen, *m_grootboekGrid, *m_loonScherm,
                                        *m_uitvoerder);
    m_selectie = new SelectieOpdrachten(*this, *m_bomen, *m_grootboekGrid, *m_data->DGridOverzicht(), *m_kaart,
                                        *m_weergave, *m_knoppen, *m_data->ucVerkenner1(), *m_uitvoerder);
    m_hulp = new HulpOpdrachten(*this, *m_uitvoerder);
}

void wnd_Hoofdscherm::verbind()
{
    connect(m_opdrachten->mSluiten(), &QAction::triggered, this, &wnd_Hoofdscherm::mSluiten_Click);
    connect(m_bomen->tabs(), &QTabBar::currentChanged, this, &wnd_Hoofdscherm::TabSelectieBoom_Click);
    connect(m_bomen, &DataSetBomen::knoopGeklikt, this, &wnd_Hoofdscherm::knoopGeklikt);
    connect(m_opdrachten->mImporteren(), &QAction::triggered, m_gegevens, &GegevensOpdrachten::mImporteren_Click);
    connect(m_opdrachten->mBestandVerwijderen(), &QAction::triggered, m_gegevens,
            &GegevensOpdrachten::mBestandVerwijderen_Click);
    connect(m_opdrachten->mHelpBestand(), &QAction::triggered, m_hulp, &HulpOpdrachten::mHelpBestand_Click);
    connect(m_opdrachten->mInfo(), &QAction::triggered, m_hulp, &HulpOpdrachten::mInfo_Click);
    connect(m_knoppen->knpExporteren(), &QPushButton::clicked, m_selectie, &SelectieOpdrachten::knpExporteren_Click);
    connect(m_knoppen->knpToelichting(), &QPushButton::clicked, m_selectie, &SelectieOpdrachten::knpToelichting_Click);
    connect(m_knoppen->knpNieuweSelectie(), &QPushButton::clicked, m_selectie,
            &SelectieOpdrachten::knpNieuweSelectie_Click);
    connect(m_grootboekGrid, &GrootboekGrid::alleGegevensGetoond, m_selectie,
            &SelectieOpdrachten::toonAlleGegevens);
    // A payroll grid refilled with all its rows no longer shows the selection: neither the
    // explanation nor an export heading may still describe it.
    connect(m_data->ucVerkenner1(), &ucVerkenner::SelectieVervallen, m_selectie, &SelectieOpdrachten::toonAlleGegevens);
    // Export of the payments follows whether there are any.
    connect(m_data->ucVerkenner1(), &ucVerkenner::RowCountChanged, this,
            [this](long aantal) { m_weergave->BetalingenGeteld(aantal); });
    connect(m_uitvoerder, &OpdrachtUitvoerder::opdrachtKlaar, this, [this] {
        if (m_uitvoerder->sluitenGevraagd())
            close();
    });
    connect(m_knoppen->knpKaart(), &QPushButton::clicked, m_kaart, &RecordKaart::knpKaart_Click);
    connect(m_data->knpAnnuleren(), &QPushButton::clicked, m_kaart, &RecordKaart::knpKaart_Click);
    // The column menu of the grid in use joins the menu bar.
    (new KolomMenuPlaats(menuBar(), this))->volgAlle(this);
    // Escape presses the cancel button, which only counts while the card that holds it shows.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_data->knpAnnuleren()->isVisible())
            m_data->knpAnnuleren()->click();
    });
}

QString wnd_Hoofdscherm::ActiefBestand() const
{
    return m_actiefBestand;
}

void wnd_Hoofdscherm::setActiefBestand(const QString& bestand)
{
    m_actiefBestand = bestand;
}

void wnd_Hoofdscherm::Tonen()
{
    if (!m_geladen) {
        m_geladen = true;
        if (!Laden()) {
            sluitVenster();
            return;
        }
        m_opgestart = true;
    }
    if (m_ontladen)
        return;
    const bool eersteKeer = !isVisible();
    if (m_gemaximaliseerd)
        showMaximized();
    else
        show();
    // Every start gives the left panel its design width; the splitter spreads sizes set before
    // it had a width of its own.
    if (eersteKeer) {
        const int links = ui::twipsToPixels(VensterIndeling::kLinksOntwerpBreedte);
        m_splitter->setSizes({links, std::max(0, m_splitter->width() - links - m_splitter->handleWidth())});
    }
}

bool wnd_Hoofdscherm::Laden()
{
    if (m_vorigeInstantie.andereActief()) {
        ui::showMessageBox(kReedsGestart, kTitel, vbOKOnly);
        return false;
    }
    const QStringList argumenten = QCoreApplication::arguments().mid(1);
    if (!argumenten.isEmpty())
        gOpdrachtRegel = tekst(argumenten.join(QLatin1Char(' ')));
    try {
        return ladenStappen();
    } catch (const std::exception& e) {
        ToonMelding(kStartFout, vbCritical, QStringLiteral("Probleem"), Fout(-1, e.what()));
    } catch (...) {
        ToonMelding(kStartFout, vbCritical, QStringLiteral("Probleem"));
    }
    return false;
}

bool wnd_Hoofdscherm::ladenStappen()
{
    const std::string programmaMap = ui::programFolder();
    gIniPad = programmaMap + "/" + kIniBestand;
    if (!MapBestaat(gIniPad)) {
        ui::showMessageBox(QStringLiteral("Het bestand 'KPWopts.ini' niet aangetroffen in ")
                               + QString::fromStdString(programmaMap),
                           QStringLiteral("Fout"), vbCritical);
        return false;
    }
    if (!LeesIni())
        return false;
    // A second copy started with another runtime folder passes the first check; the data
    // folder it would share is locked as well.
    if (m_vorigeInstantie.andereActiefInDataMap()) {
        ui::showMessageBox(kReedsGestart, kTitel, vbOKOnly);
        return false;
    }
    zetGrootte();

    GemeldeWeigeringen::wisAlles();
    if (!gDBEngine)
        gDBEngine = std::make_shared<dao::DBEngine>();
    GedeeldeVerbinding::instantie().zetWorkspace(gDBEngine->CreateWorkspace("Algemeen", "admin", ""));

    if (!vulBomenEnOpenTab())
        return false;
    if (!m_bomen->SelecteerEersteKnoop(m_huidigTab, m_onthoudenSleutel)) {
        ToonMelding(kStartFout, vbCritical, QStringLiteral("Probleem"));
        return false;
    }
    m_weergave->ZetWeergave(m_huidigTab);
    m_hulp->zetHelpBestand(QString::fromStdString(programmaMap) + QStringLiteral("/KPW.html"));
    return true;
}

bool wnd_Hoofdscherm::vulBomenEnOpenTab()
{
    // A database that cannot be opened is told in one Dutch box, not first in the engine's
    // words in a box of its own. So is the first one that may only be read.
    const StilleDatabaseFouten stil;
    QString alleenLezen;
    dao::Error weigering;
    for (const char* type : {"ADF", "XAF", "XAS"}) {
        const char* db = type == std::string("XAS") ? kLoonDatabase : kGrootboekDatabase;
        if (m_bomen->VulBoom(QString::fromLatin1(type))) {
            // One box per cause: what the open told already (the payroll upgrade) is not told again.
            const GedeeldeVerbinding& verbinding = GedeeldeVerbinding::instantie();
            const OpenOorzaak oorzaak = OorzaakVan(verbinding.schrijfWeigering().Number);
            if (verbinding.alleenLezen() && oorzaak != OpenOorzaak::Anders) {
                if (alleenLezen.isEmpty() && !GemeldeWeigeringen::gemeld(db, oorzaak)) {
                    weigering = verbinding.schrijfWeigering();
                    alleenLezen = AlleenLezenMelding(weigering, db, gDataPad);
                }
                GemeldeWeigeringen::markeer(db, oorzaak);
            }
        } else {
            const dao::Error fout = dao::LastError();
            const QString onbruikbaar = QStringLiteral("De database ") + QString::fromLatin1(db)
                                      + QStringLiteral(" kan niet worden gebruikt. Verwijder deze of \r\n")
                                      + QStringLiteral("neem contact op met de helpdesk!");
            ToonMelding(OpenFoutMelding(fout, db, gDataPad, onbruikbaar), vbCritical, QStringLiteral("Probleem"),
                        Fout(fout));
            return false;
        }
    }
    if (!m_zelfstandig) {
        ui::showMessageBox(QStringLiteral("Aanroep via VEXAMO is niet mogelijk"), QStringLiteral("Info"), vbInformation);
        return false;
    }

    herstelTab();
    if (!OpenTabDatabase(static_cast<std::int16_t>(m_huidigTab))) {
        const dao::Error fout = dao::LastError();
        const QString corrupt = QStringLiteral("De database ")
                              + QString::fromStdString(TabDatabasePad(static_cast<std::int16_t>(m_huidigTab)))
                              + QStringLiteral(" is waarschijnlijk corrupt.\r\nneem contact op met de helpdesk!");
        const char* db = m_huidigTab == DataSetBomen::kTabXAS ? kLoonDatabase : kGrootboekDatabase;
        ToonMelding(OpenFoutMelding(fout, db, gDataPad, corrupt), vbCritical, QStringLiteral("Probleem"), Fout(fout));
        return false;
    }
    if (!alleenLezen.isEmpty())
        ToonMelding(alleenLezen, vbCritical, QStringLiteral("Probleem"), Fout(weigering));
    return true;
}

bool wnd_Hoofdscherm::LeesIni()
{
    try {
        gDossierPad = LeesInstelling(kHistorie, "Dossierpad");
        if (!MapBestaat(gDossierPad)) {
            gDossierPad = LeesIniWaarde("DOSSIERPAD", "");
            if (!zorgVoorMap(gDossierPad))
                return false;
        }
        gDataPad = LeesIniWaarde("DATAPAD", "");
        return zorgVoorMap(gDataPad);
    } catch (const std::exception& e) {
        ToonMelding(QStringLiteral("KPWOpts.Ini kan niet gelezen worden.\r\n") + kHelpdesk + QStringLiteral("\r\n-1:")
                        + QString::fromUtf8(e.what()),
                    vbCritical, QStringLiteral("Probleem"));
    }
    return false;
}

void wnd_Hoofdscherm::zetGrootte()
{
    const QScreen* scherm = screen();
    if (scherm == nullptr)
        return;
    const VensterMaat maat = VensterMaat::bereken(scherm->geometry(), geometry());
    m_gemaximaliseerd = maat.gemaximaliseerd;
    if (!maat.gemaximaliseerd)
        setGeometry(maat.geometrie);
}

void wnd_Hoofdscherm::herstelTab()
{
    const QString selectie = QString::fromStdString(LeesInstelling(kHistorie, "Selectie"));
    const int tab = std::max(0, DataSetBomen::tabVanType(selectie));
    // Start-up opens the restored tab's database and selects its node itself; the change of
    // tab must not run for it as well (it would also forget the remembered node).
    {
        const QSignalBlocker stil(m_bomen->tabs());
        m_bomen->tabs()->setCurrentIndex(tab);
    }
    m_onthoudenSleutel = QString::fromStdString(LeesInstelling(kHistorie, "ImportBestand"));
    m_huidigTab = m_bomen->tabs()->currentIndex();
}

void wnd_Hoofdscherm::closeEvent(QCloseEvent* event)
{
    // Nothing may run on a closed database: while a command is on the stack the close waits
    // for it, and an open import dialog is asked to close once its run has returned.
    if (m_uitvoerder->bezig()) {
        m_uitvoerder->vraagSluiten();
        event->ignore();
        dlg_ImportExport& dlg = m_gegevens->importDialoog();
        if (dlg.isVisible())
            dlg.reject();
        return;
    }
    event->accept();
    sluitVenster();
}

QMenu* wnd_Hoofdscherm::createPopupMenu()
{
    return nullptr;
}

void wnd_Hoofdscherm::sluitVenster()
{
    if (m_ontladen)
        return;
    Ontladen();
    hide();
    deleteLater();
}

void wnd_Hoofdscherm::Ontladen()
{
    m_ontladen = true;
    if (!IsKlaar())
        ui::showMessageBox(QStringLiteral("Importeren is afgebroken"), QStringLiteral("Foutmelding"), vbOKOnly);
    // A start-up that failed has not used the import folder; the saved one must survive it
    // (it may name a folder that is only missing for now, or not have been read at all).
    if (m_opgestart && !gDossierPad.empty())
        SchrijfInstelling(kHistorie, "Dossierpad", gDossierPad);
    GedeeldeVerbinding::instantie().sluitWorkspace();
    emit Unload();
}

bool wnd_Hoofdscherm::IsKlaar()
{
    return m_gegevens == nullptr || m_gegevens->importDialoog().IsKlaar();
}

void wnd_Hoofdscherm::mSluiten_Click()
{
    if (!IsKlaar()) {
        const auto antwoord = ui::showMessageBox(
            QStringLiteral("De applicatie is bezig met importeren, weet u zeker dat u wilt afsuilten?"), kTitel,
            vbOKCancel);
        if (antwoord != ui::Answer::Ok)
            return;
    }
    close();
}

void wnd_Hoofdscherm::TabSelectieBoom_Click(int tab)
{
    m_huidigTab = tab;
    const QString naam = DataSetBomen::tabNaam(tab);
    if (naam.isEmpty())
        return;
    m_bomen->deselecteerAlles(tab);
    m_bomen->toonAlleen(tab);
    m_bomen->tekenBoom(tab);
    // The grids let go of the connection as it closes; the new tab's node shows afresh.
    if (OpenTabDatabase(static_cast<std::int16_t>(tab))) {
        if (m_bomen->SelecteerEersteKnoop(tab, m_onthoudenSleutel)) {
            m_weergave->ZetWeergave(tab);
        } else {
            ui::showMessageBox(QStringLiteral("Er is een fout opgetreden bij het selecteren van het tabblad ") + naam,
                               kTitel, vbOKOnly);
        }
    }
    SchrijfInstelling(kHistorie, "Selectie", tekst(naam));
    SchrijfInstelling(kHistorie, "ImportBestand", "");
}

void wnd_Hoofdscherm::knoopGeklikt(int tab, QTreeWidgetItem* knoop)
{
    if (knoop == nullptr)
        return;
    if (tab == DataSetBomen::kTabXAS)
        loonKnoopKlik(knoop);
    else
        grootboekKnoopKlik(tab, knoop);
}

void wnd_Hoofdscherm::grootboekKnoopKlik(int tab, QTreeWidgetItem* knoop)
{
    QTreeWidget* boom = m_bomen->boom(tab);
    gInhoudingsplichtigeId = 0;
    if (tab == DataSetBomen::kTabADF)
        m_onthoudenSleutel.clear();
    m_grootboekGrid->ToonKnoopGegevens(knoop);
    m_weergave->ZetWeergave(tab);
    m_weergave->VrijgevenBediening(tab);
    SchrijfInstelling(kHistorie, "ImportBestand", tekst(DataSetBomen::sleutel(knoop)));
    if (isVisible())
        boom->setFocus();
}

const QString& wnd_Hoofdscherm::selectieOmschrijving() const
{
    return m_selectie->selectieOmschrijving();
}

void wnd_Hoofdscherm::setSelectieOmschrijving(const QString& tekst)
{
    m_selectie->zetSelectieOmschrijving(tekst);
}

const QString& wnd_Hoofdscherm::bestandsType() const
{
    return m_grootboekGrid->bestandsType();
}

bool wnd_Hoofdscherm::VerwijderTabel(dao::Database* db, const QString& tabel)
{
    return GegevensOpdrachten::VerwijderTabel(db, tabel);
}

void wnd_Hoofdscherm::loonKnoopKlik(QTreeWidgetItem* knoop)
{
    const ui::WaitCursor wacht;
    const QString sleutel = DataSetBomen::sleutel(knoop);
    m_weergave->BlokkeerBediening(m_huidigTab);
    m_onthoudenSleutel.clear();
    // The selection dialog reads the employer of the node on view from the global.
    const std::int32_t werkgever = KnoopSleutel::werkgeverId(sleutel);
    gInhoudingsplichtigeId = werkgever;
    m_data->ucgDetail()->hide();
    // The display writes the employer's scratch tables and totals query: a view that has not
    // read all its rows would keep the connection on the file as it was when it began, where a
    // write is refused once a payroll run has written beside it.
    GedeeldeVerbinding::instantie().laatLezersLos();
    toonLoonKnoop(knoop, werkgever);
    m_weergave->ZetWeergave(DataSetBomen::kTabXAS);
    m_weergave->VrijgevenBediening(DataSetBomen::kTabXAS);
    WisSelectieCriteria();
    // A node shown afresh shows all its data, whatever an earlier node's selection chose.
    m_selectie->toonAlleGegevens();
    if (isVisible())
        m_bomen->boom(DataSetBomen::kTabXAS)->setFocus();
    SchrijfInstelling(kHistorie, "ImportBestand", tekst(sleutel));
}

void wnd_Hoofdscherm::toonLoonKnoop(QTreeWidgetItem* knoop, std::int32_t werkgever)
{
    // The employer's header and overview (root) or the payroll explorer (children) are shown
    // here by the payroll views.
    const KnoopSoort soort = DataSetBomen::soort(knoop);
    if (soort == KnoopSoort::Root) {
        m_werkgeverVelden->toon(werkgever);
        // Failures have been shown; the click goes on, so the tree is enabled again. Without
        // the employer's query the overview would total another employer's rows (or none).
        // The overview is made in the database: one that may only be read shows why in its place.
        if (GedeeldeVerbinding::instantie().alleenLezen())
            m_loonScherm->toonGeenOverzicht(GedeeldeVerbinding::instantie().schrijfWeigering());
        else if (MaakVerzamelLoonstaatQuery(gDatabase.get(), werkgever))
            (void)m_loonScherm->toonOverzicht(werkgever);
        m_weergave->ZetGegevensKnoppen(false);
        return;
    }
    if (soort != KnoopSoort::Looncomponent && soort != KnoopSoort::Werknemer)
        return;
    m_loonScherm->ToonVerkenner(soort, werkgever);
    m_weergave->ZetVerkennerKnoppen(true);
}

} // namespace kpw
