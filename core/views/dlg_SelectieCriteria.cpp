// The query builder; see dlg_SelectieCriteria.h. Geometry in pixels (15 twips each); the
// criteria panel's arithmetic runs in twips through CriteriaPaneelMaat.
#include "dlg_SelectieCriteria.h"

#include "Algemeen.h"
#include "CriteriaPaneelMaat.h"
#include "SelectieQuery.h"
#include "SqlNaam.h"
#include "TekstHulp.h"
#include "ucSelectie.h"

#include <ui/OverrideCursor.h>
#include <ui/TabOrder.h>
#include <ui/Twips.h>

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include <map>

namespace kpw {
namespace {

using K = ucSelectie::Kolommen;

constexpr const char* kTitel = "Selectie";
constexpr const char* kAlleGegevens = "Toon alle gegevens";
constexpr const char* kKiesVeld = "Kies een te tonen veld";
constexpr int kBalkBreedte = 16;
constexpr int kRand = 1;                                              // the frame's line
// Inner height of the criteria frame: the visible rows at row height, plus 8 pixels.
constexpr int kKaderBinnenHoogte = CriteriaPaneelMaat::kZichtbareRijen * K::hoogte + 8;
// Inner width of the criteria frame: a row's width plus the scroll bar beside it.
constexpr int kKaderBinnenBreedte = K::breedte + kBalkBreedte;
// Tab indices in the order bouwScherm adds the pages; tabGewijzigd and zetTabStops compare against
// them.
constexpr int kTabSelectie = 0;
constexpr int kTabSortering = 1;
constexpr int kTabVelden = 2;

// Fields with these names, compared in ASCII lower case, are dropped from the rows and lists in
// Init.
bool isIdVeld(const std::string& naam)
{
    const std::string n = asciiKleineLetters(naam);
    return n == "inhoudingsplichtigeid" || n == "inkvv" || n == "looncomponentid" || n == "werknemerid";
}

// Compared case-insensitively with the two KladTabel names. For these tables setTabelNaam keeps a
// saved selection only for the same gInhoudingsplichtigeId.
bool isLoonTabel(const QString& tabel)
{
    const QString t = tabel.toLower();
    return t == QString::fromLatin1(KladTabel::uitbetalingen).toLower()
        || t == QString::fromLatin1(KladTabel::werknemers).toLower();
}

// CriteriaPaneelMaat computes in twips, so pixel sizes are converted before each call and
// converted back afterwards.
int twips(int pixels) { return ui::pixelsToTwips(pixels); }

QToolButton* maakKnop(QWidget* ouder, const char* naam, QStyle::StandardPixmap beeld, const QString& tip)
{
    auto* knop = new QToolButton(ouder);
    knop->setObjectName(QString::fromLatin1(naam));
    knop->setIcon(ouder->style()->standardIcon(beeld));
    knop->setToolTip(tip);
    return knop;
}

// ExtendedSelection lets several fields be selected and moved together by VerplaatsGeselecteerd.
QListWidget* maakLijst(QWidget* ouder, const char* naam, const QRect& plaats)
{
    auto* lijst = new QListWidget(ouder);
    lijst->setObjectName(QString::fromLatin1(naam));
    lijst->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lijst->setGeometry(plaats);
    return lijst;
}

QLabel* maakKop(QWidget* ouder, const QString& tekst, int x, int y, int breedte)
{
    auto* kop = new QLabel(tekst, ouder);
    kop->setGeometry(x, y, breedte, 18);
    return kop;
}

// ClickFocus keeps a control out of the Tab chain while leaving it usable by mouse; zetTabStops
// uses this for the controls of tabs not shown.
void zetTabStop(QWidget* w, bool aan)
{
    w->setFocusPolicy(aan ? Qt::StrongFocus : Qt::ClickFocus);
}

// The list's texts in row order, as SelectieQuery::Maak takes the shown and sorted fields.
std::vector<std::string> teksten(const QListWidget* lijst)
{
    std::vector<std::string> uit;
    for (int i = 0; i < lijst->count(); ++i)
        uit.push_back(lijst->item(i)->text().toStdString());
    return uit;
}

// Empty names are skipped: the place vectors built in HerstelSelectie leave empty slots where no
// field holds a place.
void zetLijst(QListWidget* lijst, const std::vector<std::string>& namen)
{
    for (const std::string& naam : namen) {
        if (!naam.empty())
            lijst->addItem(QString::fromStdString(naam));
    }
}

} // namespace

dlg_SelectieCriteria::dlg_SelectieCriteria(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("dlg_SelectieCriteria"));
    setWindowTitle(QString::fromLatin1(kTitel));
    setModal(true);
    bouwScherm();
    // focusChanged is application-wide. focusGewijzigd acts only while the form is loaded and only
    // on widgets inside a row.
    connect(qApp, &QApplication::focusChanged, this, &dlg_SelectieCriteria::focusGewijzigd);
}

dlg_SelectieCriteria::~dlg_SelectieCriteria()
{
    // QDialog's destructor hides the dialog, which moves the focus: the slot must not run then.
    disconnect(qApp, &QApplication::focusChanged, this, &dlg_SelectieCriteria::focusGewijzigd);
}

void dlg_SelectieCriteria::bouwScherm()
{
    // The pages get no parent here; addTab reparents them into the tab widget.
    m_sstOverzichten = new QTabWidget(this);
    m_sstOverzichten->setObjectName(QStringLiteral("sstOverzichten"));
    auto* selectie = new QWidget;
    auto* sortering = new QWidget;
    auto* velden = new QWidget;
    m_sstOverzichten->addTab(selectie, QStringLiteral("&Selectie"));
    m_sstOverzichten->addTab(sortering, QStringLiteral("Sor&tering"));
    m_sstOverzichten->addTab(velden, QStringLiteral("&Velden"));
    bouwSelectieTab(selectie);
    bouwLijstTab(sortering, true);
    bouwLijstTab(velden, false);
    // Tab width: the framed panel plus 16 and 8 pixels of margin.
    const int breedte = kKaderBinnenBreedte + 2 * kRand + 16 + 8;
    m_sstOverzichten->setGeometry(8, 8, breedte, kKaderBinnenHoogte + 2 * kRand + 80);

    m_cmdUitvoeren = new QPushButton(QStringLiteral("Uitvoeren"), this);
    m_cmdUitvoeren->setObjectName(QStringLiteral("cmdUitvoeren"));
    m_cmdAnnuleer = new QPushButton(QStringLiteral("&Annuleren"), this);
    m_cmdAnnuleer->setObjectName(QStringLiteral("cmdAnnuleer"));
    // Both buttons sit right-aligned under the tab widget, and the fixed size encloses the tabs
    // plus a 9-pixel right margin and the button row.
    const int knopTop = m_sstOverzichten->geometry().bottom() + 10;
    m_cmdAnnuleer->setGeometry(m_sstOverzichten->geometry().right() - 100, knopTop, 100, 28);
    m_cmdUitvoeren->setGeometry(m_sstOverzichten->geometry().right() - 208, knopTop, 100, 28);
    setFixedSize(m_sstOverzichten->geometry().right() + 9, knopTop + 38);
    // With autoDefault off, neither button becomes the default when it gets the focus.
    m_cmdUitvoeren->setAutoDefault(false);
    m_cmdAnnuleer->setAutoDefault(false);
    connect(m_cmdUitvoeren, &QPushButton::clicked, this, &dlg_SelectieCriteria::cmdUitvoeren_Click);
    connect(m_cmdAnnuleer, &QPushButton::clicked, this, &dlg_SelectieCriteria::cmdAnnuleer_Click);
    // The event filter puts the focus back on the tabs when Annuleren loses it.
    m_cmdAnnuleer->installEventFilter(this);
    // tabGewijzigd saves and rebuilds the rows when the Velden tab is left.
    connect(m_sstOverzichten, &QTabWidget::currentChanged, this, &dlg_SelectieCriteria::tabGewijzigd);
}

void dlg_SelectieCriteria::bouwSelectieTab(QWidget* tab)
{
    m_frame2 = new QFrame(tab);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    // The header strip lines up with the frame's inner left edge: 8 plus the frame line.
    m_frame2->setGeometry(8 + kRand, 8, kKaderBinnenBreedte, 20);
    struct Kop {
        const char* tekst;
        int x;
    };
    const Kop koppen[] = {
        {"Omschrijving", K::omschrijving + 4},   {"=", K::items + 1 * K::optieStap + 3},
        {">", K::items + 2 * K::optieStap + 3},  {"<", K::items + 3 * K::optieStap + 3},
        {"<>", K::items + 4 * K::optieStap + 1}, {"{}", K::items + 5 * K::optieStap + 2},
        {"?", K::items + 6 * K::optieStap + 4},  {"1e criterium", K::minGrens},
        {"2e criterium", K::maxGrens},           {"Zoek", K::zoek},
    };
    // Headers whose x lies between K::items and K::minGrens are the operator headers and get 22
    // pixels; every other header gets 100.
    for (const Kop& k : koppen)
        maakKop(m_frame2, QString::fromLatin1(k.tekst), k.x, 1, k.x < K::minGrens && k.x > K::items ? 22 : 100);

    m_pKaderUCSelectie = new QFrame(tab);
    m_pKaderUCSelectie->setObjectName(QStringLiteral("pKaderUCSelectie"));
    m_pKaderUCSelectie->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_pKaderUCSelectie->setLineWidth(kRand);
    // The frame holds a clipping viewport. The panel inside it may be taller than the viewport,
    // and scrolling moves the panel up within it.
    m_pKaderUCSelectie->setGeometry(8, 30, kKaderBinnenBreedte + 2 * kRand, kKaderBinnenHoogte + 2 * kRand);
    // The panel is clipped by a viewport inside the frame's line.
    auto* venster = new QWidget(m_pKaderUCSelectie);
    venster->setGeometry(kRand, kRand, kKaderBinnenBreedte, kKaderBinnenHoogte);
    m_pUCSelectie = new QWidget(venster);
    m_pUCSelectie->setObjectName(QStringLiteral("pUCSelectie"));
    m_pUCSelectie->setGeometry(0, 0, K::breedte, kKaderBinnenHoogte);
    m_vScroll = new QScrollBar(Qt::Vertical, venster);
    m_vScroll->setObjectName(QStringLiteral("VScrollUCSelectie"));
    // Each bar value moves the panel through VScrollUCSelectie_Change.
    connect(m_vScroll, &QScrollBar::valueChanged, this, &dlg_SelectieCriteria::VScrollUCSelectie_Change);
}

void dlg_SelectieCriteria::bouwLijstTab(QWidget* tab, bool sortering)
{
    maakKop(tab, QStringLiteral("Te kiezen"), 8, 8, 200);
    maakKop(tab, QStringLiteral("Gekozen"), 300, 8, 200);
    // Both tabs share one layout; the controls land in the members of the tab being built.
    QListWidget*& kiezen = sortering ? m_lstTeKiezenSortering : m_lstKiezenItems;
    QListWidget*& gekozen = sortering ? m_lstGekSortering : m_lstGekozenItems;
    QToolButton*& voegtoe = sortering ? m_cmdVoegtoeSortering : m_cmdVoegtoeSelectie;
    QToolButton*& verwijder = sortering ? m_cmdVerwijderSortering : m_cmdVerwijderSelectie;
    QToolButton*& voegAlles = sortering ? m_cmdVoegToeAlleSortering : m_cmdVoegtoeAlles;
    QToolButton*& verwijderAlles = sortering ? m_cmdVerwijderAlleSortering : m_cmdVerwijderAlles;
    QToolButton*& omhoog = sortering ? m_cmdOmhoogSortering : m_cmdOmhoog;
    QToolButton*& omlaag = sortering ? m_cmdOmlaagSortering : m_cmdOmlaag;
    // The references assign the selected tab's members, so the lambdas below capture that tab's
    // list pointers by value.
    kiezen = maakLijst(tab, sortering ? "lstTeKiezenSortering" : "lstKiezenItems", {8, 28, 240, 220});
    gekozen = maakLijst(tab, sortering ? "lstGekSortering" : "lstGekozenItems", {300, 28, 240, 220});
    const QString kies = QStringLiteral("Geselecteerde velden kiezen");
    const QString weg = QStringLiteral("Geselecteerde velden verwijderen");
    const QString alles = QStringLiteral("Alle velden kiezen");
    const QString allesWeg = QStringLiteral("Alle velden verwijderen");
    voegtoe = maakKnop(tab, sortering ? "cmdVoegtoeSortering" : "cmdVoegtoeSelectie", QStyle::SP_ArrowRight, kies);
    verwijder = maakKnop(tab, sortering ? "cmdVerwijderSortering" : "cmdVerwijderSelectie", QStyle::SP_ArrowLeft, weg);
    voegAlles = maakKnop(tab, sortering ? "cmdVoegToeAlleSortering" : "cmdVoegtoeAlles", QStyle::SP_MediaSeekForward, alles);
    verwijderAlles = maakKnop(tab, sortering ? "cmdVerwijderAlleSortering" : "cmdVerwijderAlles", QStyle::SP_MediaSeekBackward, allesWeg);
    omhoog = maakKnop(tab, sortering ? "cmdOmhoogSortering" : "cmdOmhoog", QStyle::SP_ArrowUp, QStringLiteral("Gekozen veld omhoog"));
    omlaag = maakKnop(tab, sortering ? "cmdOmlaagSortering" : "cmdOmlaag", QStyle::SP_ArrowDown, QStringLiteral("Gekozen veld omlaag"));
    voegtoe->setGeometry(258, 60, 32, 28);
    verwijder->setGeometry(258, 96, 32, 28);
    voegAlles->setGeometry(258, 148, 32, 28);
    verwijderAlles->setGeometry(258, 184, 32, 28);
    omhoog->setGeometry(548, 90, 32, 28);
    omlaag->setGeometry(548, 126, 32, 28);

    // Each tab's buttons act only on that tab's own pair of lists.
    connect(voegtoe, &QToolButton::clicked, this, [this, kiezen, gekozen] { VerplaatsGeselecteerd(kiezen, gekozen); });
    connect(verwijder, &QToolButton::clicked, this, [this, kiezen, gekozen] { VerplaatsGeselecteerd(gekozen, kiezen); });
    connect(voegAlles, &QToolButton::clicked, this, [this, kiezen, gekozen] { VerplaatsAlles(kiezen, gekozen); });
    connect(verwijderAlles, &QToolButton::clicked, this, [this, kiezen, gekozen] { VerplaatsAlles(gekozen, kiezen); });
    // Queued: the move deletes the item that the list is still reporting.
    connect(kiezen, &QListWidget::itemDoubleClicked, this, [this, kiezen, gekozen] { VerplaatsGeselecteerd(kiezen, gekozen); },
            Qt::QueuedConnection);
    connect(gekozen, &QListWidget::itemDoubleClicked, this, [this, kiezen, gekozen] { VerplaatsGeselecteerd(gekozen, kiezen); },
            Qt::QueuedConnection);
    // Up and down act on the chosen list only, moving its current row.
    connect(omhoog, &QToolButton::clicked, this, [this, gekozen] { verschuif(gekozen, -1); });
    connect(omlaag, &QToolButton::clicked, this, [this, gekozen] { verschuif(gekozen, 1); });

    if (sortering) {
        m_optOplopend = new QRadioButton(QStringLiteral("Oplopend"), tab);
        m_optOplopend->setObjectName(QStringLiteral("optSorteerWijze_0"));
        m_optAflopend = new QRadioButton(QStringLiteral("Aflopend"), tab);
        m_optAflopend->setObjectName(QStringLiteral("optSorteerWijze_1"));
        m_optOplopend->setGeometry(548, 180, 100, 24);
        m_optAflopend->setGeometry(548, 206, 100, 24);
        // m_oplopend follows the clicks; zetTabStops sets the radio buttons back from it when the
        // Sortering tab is shown.
        connect(m_optOplopend, &QRadioButton::clicked, this, [this] { m_oplopend = true; });
        connect(m_optAflopend, &QRadioButton::clicked, this, [this] { m_oplopend = false; });
    }
}

void dlg_SelectieCriteria::setSchermTitel(const QString& sTitel)
{
    // laadFormulier first, so the title is set on a loaded form. Its m_geladen guard makes a later
    // call from Init do nothing.
    laadFormulier();
    setWindowTitle(sTitel);
}

void dlg_SelectieCriteria::setTabelNaam(const QString& t)
{
    // fris starts anew: nothing to restore, only the "all data" description, and ascending order.
    const auto fris = [this] {
        m_herstellen = false;
        m_omschrijving = QStringList{QString::fromLatin1(kAlleGegevens)};
        m_oplopend = true;
    };
    // Another table, or no saved criteria, starts fresh. The same table restores the selection,
    // except for a payroll table when no inhoudingsplichtige was recorded or the global one has
    // changed; in that case the description is reset but the sort direction is kept.
    if (t != m_tabelNaam || gSelectieCriteria.IsEmpty()) {
        fris();
    } else {
        m_herstellen = true;
        if (isLoonTabel(t) && (m_inhoudingsplichtigeId == 0 || m_inhoudingsplichtigeId != gInhoudingsplichtigeId)) {
            m_herstellen = false;
            m_omschrijving = QStringList{QString::fromLatin1(kAlleGegevens)};
        }
    }
    // Stored after the comparison above, which needs the previous name.
    m_tabelNaam = t;
}

// The form's load: what each opening starts with.
void dlg_SelectieCriteria::laadFormulier()
{
    // Only the first call per opening loads; ontlaad clears the flag again.
    if (m_geladen)
        return;
    m_geladen = true;
    m_selectieAangepast = false;
    // With signals blocked, selecting the first tab does not run tabGewijzigd, which could save
    // and rebuild rows of a form still being loaded.
    const QSignalBlocker stil(m_sstOverzichten);
    m_sstOverzichten->setCurrentIndex(kTabSelectie);
    m_vorigeTab = kTabSelectie;
    m_cmdAnnuleer->setEnabled(true);
    leegRijenEnLijsten();
    // One empty row, so the panel is never without a row.
    maakRij(0);
}

void dlg_SelectieCriteria::ontlaad()
{
    m_geladen = false;
    // Called after accept and reject. m_geladen goes false first, so focus moves caused by
    // deleting rows are ignored by focusGewijzigd.
    leegRijenEnLijsten();
    setWindowTitle(QString::fromLatin1(kTitel));
}

void dlg_SelectieCriteria::leegRijenEnLijsten()
{
    // Out of the list before they go: a dying row that holds the focus moves it, and the focus
    // handler must not reach that row any more.
    std::vector<ucSelectie*> rijen;
    rijen.swap(m_rijen);
    for (ucSelectie* rij : rijen)
        delete rij;
    for (QListWidget* lijst : {m_lstTeKiezenSortering, m_lstGekSortering, m_lstKiezenItems, m_lstGekozenItems})
        lijst->clear();
}

ucSelectie* dlg_SelectieCriteria::maakRij(int r)
{
    // Rows are children of the scrolling panel, stacked at r times the row height.
    auto* rij = new ucSelectie(m_pUCSelectie);
    rij->setObjectName(QStringLiteral("ucQuerySelectie_%1").arg(r));
    rij->move(0, r * K::hoogte);
    rij->show();
    m_rijen.push_back(rij);
    return rij;
}

// Fills a row from its entry, in the order the row expects, and adapts it to the field type.
void dlg_SelectieCriteria::vulRij(ucSelectie* rij, const SelectieCriteria& e)
{
    rij->setOmschrijving(QString::fromStdString(e.Omschrijving()));
    rij->setVeldNaam(QString::fromStdString(e.Naam()));
    rij->setbFormat(e.GebruikFormat());
    rij->setsFormat(QString::fromStdString(e.DeFormat()));
    rij->setTabelNaam(QString::fromStdString(e.TabelNaam()));
    rij->setVeldType(e.DeType());
    rij->setVeldSize(e.DeSize());
    rij->setCriterium1(QString::fromStdString(e.Criterium1()));
    rij->setCriterium2(QString::fromStdString(e.Criterium2()));
    rij->setOperator(e.Operator());
    rij->Initialiseer();
}

void dlg_SelectieCriteria::Init()
{
    laadFormulier();
    std::vector<dao::Field> velden;
    // Without a database or without that table, velden stays empty and the form ends with one
    // unfilled row.
    if (gDatabase) {
        if (auto def = gDatabase->TableDefs().Item(m_tabelNaam.toStdString()))
            velden = def->Fields();
    }
    std::erase_if(velden, [](const dao::Field& veld) { return isIdVeld(veld.Name()); });
    // A table of the same name may be another table now (a data set deleted and another
    // imported under its name): the kept selection fits only the fields it was made for.
    if (m_herstellen && !zelfdeVelden(velden)) {
        m_herstellen = false;
        m_omschrijving = QStringList{QString::fromLatin1(kAlleGegevens)};
    }
    if (m_herstellen) {
        HerstelSelectie();
    } else {
        leegRijenEnLijsten();
        // The global criteria are emptied before every field is added again.
        WisSelectieCriteria();
        int i = 0;
        for (const dao::Field& veld : velden) {
            // Each field starts as a shown entry whose place is its index among the entries added
            // so far.
            auto e = std::make_shared<SelectieCriteria>();
            e->SetTabelNaam(m_tabelNaam.toStdString());
            e->SetNaam(veld.Name());
            e->SetOmschrijving(veld.Name());
            e->SetDeType(veld.Type());
            e->SetDeSize(static_cast<std::int32_t>(veld.Size()));
            e->SetGeselecteerd(true);
            e->SetPosSelecteerd(static_cast<std::int16_t>(i));
            // When Add refuses the name, the field gets no row and i is not advanced, so places
            // stay contiguous.
            if (!gSelectieCriteria.Add(veld.Name(), e))
                continue;
            vulRij(maakRij(i), *e);
            const QString naam = QString::fromStdString(veld.Name());
            // A new field is shown and may be sorted on, but is not sorted yet.
            m_lstTeKiezenSortering->addItem(naam);
            m_lstGekozenItems->addItem(naam);
            ++i;
        }
        if (m_rijen.empty())
            maakRij(0);       // a table without fields keeps the unfilled row
    }
    // Every Init starts with ascending order.
    m_optOplopend->setChecked(true);
    m_oplopend = true;
    zetTabStops(m_sstOverzichten->currentIndex());
    if (m_lstTeKiezenSortering->count() > 0)
        m_lstTeKiezenSortering->setCurrentRow(0);
    if (m_lstKiezenItems->count() > 0)
        m_lstKiezenItems->setCurrentRow(0);
    // Lays out the panel and the bar for the row count, with the bar at the top.
    eersteIndeling();
    // The cursor is reset to the default at the end of Init.
    ui::restoreDefaultCursor();
}

bool dlg_SelectieCriteria::zelfdeVelden(const std::vector<dao::Field>& velden) const
{
    // The saved selection fits only if the count matches and each index holds the same table, name
    // and type; a different field order fails too.
    if (static_cast<int>(velden.size()) != gSelectieCriteria.Count())
        return false;
    for (int i = 0; i < gSelectieCriteria.Count(); ++i) {
        const SelectieCriteria& e = *gSelectieCriteria.At(i);
        const dao::Field& veld = velden[static_cast<std::size_t>(i)];
        if (e.TabelNaam() != m_tabelNaam.toStdString() || e.Naam() != veld.Name() || e.DeType() != veld.Type())
            return false;
    }
    return true;
}

void dlg_SelectieCriteria::BewaarCriteria()
{
    // Only the unfilled row of a table without fields is skipped, not a field called "label".
    if (m_rijen.size() == 1 && m_rijen[0]->VeldNaam().isEmpty())
        return;
    // Entries are found by the row's description; a row without an entry is left out.
    for (ucSelectie* rij : m_rijen) {
        if (auto e = gSelectieCriteria.Find(rij->Omschrijving().toStdString())) {
            e->SetCriterium1(rij->Criterium1().toStdString());
            e->SetCriterium2(rij->Criterium2().toStdString());
            e->SetOperator(static_cast<std::int16_t>(rij->Operator()));
        }
    }
}

void dlg_SelectieCriteria::HerstelSelectie()
{
    leegRijenEnLijsten();
    // Both vectors are indexed by place and start with one slot. zetOp grows them and clamps a
    // negative place to 0. With places 2 and 0 the size becomes 3, and slot 1 stays empty and is
    // skipped by zetLijst.
    std::vector<std::string> getoond(1);
    std::vector<std::string> gesorteerd(1);
    const auto zetOp = [](std::vector<std::string>& lijst, int plaats, const std::string& naam) {
        const auto p = static_cast<std::size_t>(std::max(plaats, 0));
        if (lijst.size() <= p)
            lijst.resize(p + 1);
        lijst[p] = naam;
    };
    int r = 0;
    for (int i = 0; i < gSelectieCriteria.Count(); ++i) {
        const SelectieCriteria& e = *gSelectieCriteria.At(i);
        const QString naam = QString::fromStdString(e.Omschrijving());
        // An unchosen field goes to the available list only and gets no row.
        if (!e.Geselecteerd()) {
            m_lstKiezenItems->addItem(naam);
            continue;
        }
        vulRij(maakRij(r), e);
        // A chosen field gets a row. A sorted one is put at its sort place; any other becomes a
        // sort candidate.
        if (e.OrderBy())
            zetOp(gesorteerd, e.PosOrderBy(), e.Omschrijving());
        else
            m_lstTeKiezenSortering->addItem(naam);
        zetOp(getoond, e.PosSelecteerd(), e.Omschrijving());
        ++r;
    }
    if (m_rijen.empty())
        maakRij(0);
    zetLijst(m_lstGekSortering, gesorteerd);
    zetLijst(m_lstGekozenItems, getoond);
    // Places are renumbered from the lists just built.
    nummerPlaatsen();
}

// Every entry's flags and places mirror the lists: a field's place is its index in the list
// that holds it, so places stay unique and a rebuild finds every field again.
void dlg_SelectieCriteria::nummerPlaatsen()
{
    // Keys are ASCII lower case, so matching ignores case. An entry absent from a list gets flag
    // false and place 0.
    std::map<std::string, int> getoond;
    std::map<std::string, int> gesorteerd;
    for (int i = 0; i < m_lstGekozenItems->count(); ++i)
        getoond[asciiKleineLetters(m_lstGekozenItems->item(i)->text().toStdString())] = i;
    for (int i = 0; i < m_lstGekSortering->count(); ++i)
        gesorteerd[asciiKleineLetters(m_lstGekSortering->item(i)->text().toStdString())] = i;
    for (int i = 0; i < gSelectieCriteria.Count(); ++i) {
        SelectieCriteria& e = *gSelectieCriteria.At(i);
        const std::string sleutel = asciiKleineLetters(e.Omschrijving());
        const auto g = getoond.find(sleutel);
        e.SetGeselecteerd(g != getoond.end());
        e.SetPosSelecteerd(static_cast<std::int16_t>(g != getoond.end() ? g->second : 0));
        const auto s = gesorteerd.find(sleutel);
        e.SetOrderBy(s != gesorteerd.end());
        e.SetPosOrderBy(static_cast<std::int16_t>(s != gesorteerd.end() ? s->second : 0));
    }
}

void dlg_SelectieCriteria::VerplaatsGeselecteerd(QListWidget* s, QListWidget* d)
{
    if (s->count() == 0)
        return;
    bool verplaatst = false;
    // The first pass only checks whether anything is selected; without a selection nothing
    // changes.
    for (int i = s->count() - 1; i >= 0; --i) {
        if (s->item(i)->isSelected())
            verplaatst = true;
    }
    if (!verplaatst)
        return;
    const int aantal = s->count();
    // Copies are added in source order, then removed from the back, so the indices still to be
    // visited stay valid.
    for (int i = 0; i < aantal; ++i) {
        if (s->item(i)->isSelected())
            d->addItem(s->item(i)->text());
    }
    for (int i = aantal - 1; i >= 0; --i) {
        if (s->item(i)->isSelected())
            delete s->takeItem(i);
    }
    // A move out of the Velden tab's available list re-enables Annuleren, which cmdUitvoeren
    // disables when no field is shown.
    if (s == m_lstKiezenItems)
        m_cmdAnnuleer->setEnabled(true);
    // Flags and places follow the lists after every move.
    nummerPlaatsen();
}

void dlg_SelectieCriteria::VerplaatsAlles(QListWidget* s, QListWidget* d)
{
    if (s->count() == 0)
        return;
    for (int i = 0; i < s->count(); ++i)
        d->addItem(s->item(i)->text());
    s->clear();
    nummerPlaatsen();
}

void dlg_SelectieCriteria::verschuif(QListWidget* lijst, int richting)
{
    const int i = lijst->currentRow();
    const int j = i + richting;
    // Nothing happens without a current row, or when the move would pass the first or last row.
    if (i < 0 || j < 0 || j >= lijst->count())
        return;
    // Only the texts swap. With current row 2 and direction -1, rows 1 and 2 exchange texts and
    // row 1 becomes current and the only row selected.
    const QString bewogen = lijst->item(i)->text();
    lijst->item(i)->setText(lijst->item(j)->text());
    lijst->item(j)->setText(bewogen);
    // NoUpdate keeps setCurrentRow from changing the selection, which the next two lines set
    // explicitly.
    lijst->setCurrentRow(j, QItemSelectionModel::NoUpdate);
    lijst->item(i)->setSelected(false);
    lijst->item(j)->setSelected(true);
    nummerPlaatsen();
}

void dlg_SelectieCriteria::zetTabStops(int tab)
{
    // Only the controls of the shown tab are Tab stops.
    const bool sortering = tab == kTabSortering;
    const bool velden = tab == kTabVelden;
    for (QWidget* w : std::initializer_list<QWidget*>{m_lstTeKiezenSortering, m_lstGekSortering, m_cmdOmhoogSortering,
                                                      m_cmdOmlaagSortering, m_cmdVerwijderSortering,
                                                      m_cmdVerwijderAlleSortering, m_cmdVoegtoeSortering,
                                                      m_optOplopend, m_optAflopend})
        zetTabStop(w, sortering);
    // This button stays out of the Tab chain on every tab.
    zetTabStop(m_cmdVoegToeAlleSortering, false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_lstKiezenItems, m_lstGekozenItems, m_cmdOmhoog, m_cmdOmlaag,
                                                      m_cmdVerwijderSelectie, m_cmdVerwijderAlles, m_cmdVoegtoeAlles,
                                                      m_cmdVoegtoeSelectie})
        zetTabStop(w, velden);
    // The Velden tab's up and down buttons are visible only while that tab is shown.
    m_cmdOmhoog->setVisible(velden);
    m_cmdOmlaag->setVisible(velden);
    if (sortering) {
        ui::chainTabOrder({m_lstTeKiezenSortering, m_cmdOmhoogSortering, m_cmdOmlaagSortering, m_cmdVerwijderSortering,
                           m_cmdVerwijderAlleSortering, m_cmdVoegtoeSortering, m_lstGekSortering, m_optOplopend,
                           m_optAflopend, m_cmdUitvoeren});
        // The radio buttons show m_oplopend each time the Sortering tab is entered.
        m_optOplopend->setChecked(m_oplopend);
        m_optAflopend->setChecked(!m_oplopend);
    } else if (velden) {
        ui::chainTabOrder({m_lstKiezenItems, m_cmdOmhoog, m_cmdOmlaag, m_cmdVerwijderSelectie, m_cmdVerwijderAlles,
                           m_cmdVoegtoeAlles, m_cmdVoegtoeSelectie, m_lstGekozenItems, m_cmdUitvoeren});
    } else {
        zetTabVolgordeRijen();
    }
    // On every tab Annuleren follows Uitvoeren.
    setTabOrder(m_cmdUitvoeren, m_cmdAnnuleer);
}

// Rows in their order, then Uitvoeren and Annuleren.
void dlg_SelectieCriteria::zetTabVolgordeRijen()
{
    QWidget* vorige = nullptr;
    for (ucSelectie* rij : m_rijen) {
        for (QWidget* w : rij->findChildren<QWidget*>()) {
            // Only widgets that accept Tab focus are chained.
            if (!(w->focusPolicy() & Qt::TabFocus))
                continue;
            if (vorige)
                setTabOrder(vorige, w);
            vorige = w;
        }
    }
    // The last row widget leads to Uitvoeren; with no such widget nothing is chained.
    if (vorige)
        setTabOrder(vorige, m_cmdUitvoeren);
}

void dlg_SelectieCriteria::tabGewijzigd(int nieuw)
{
    ui::WaitCursor zandloper;
    // The previous tab is tracked here, because currentChanged passes only the new index.
    const int vorige = m_vorigeTab;
    m_vorigeTab = nieuw;
    zetTabStops(nieuw);
    // Leaving Velden saves the rows' criteria, rebuilds the rows from the lists and lays them out
    // again. With no shown field the tab is set back to Velden; that nested call has vorige not
    // equal to Velden, so it only sets Tab stops.
    if (vorige == kTabVelden && nieuw != kTabVelden) {
        if (m_lstGekozenItems->count() > 0) {
            // The rows are saved before HerstelSelectie, which deletes them and refills new rows
            // from the entries.
            BewaarCriteria();
            HerstelSelectie();
            SchikCriteriaRijen(static_cast<int>(m_rijen.size()));
            // Again, because the rebuilt rows are new widgets.
            zetTabStops(nieuw);
        } else {
            // The cursor is reset before the message, so the message is not shown under the wait
            // cursor.
            ui::restoreDefaultCursor();
            ToonMelding(kKiesVeld, vbExclamation);
            m_sstOverzichten->setCurrentIndex(kTabVelden);
        }
    }
}

void dlg_SelectieCriteria::cmdUitvoeren_Click()
{
    ui::WaitCursor zandloper;
    // With no shown field: a message, the Velden tab, and Annuleren disabled until a field is
    // chosen.
    if (m_lstGekozenItems->count() == 0) {
        ui::restoreDefaultCursor();
        ToonMelding(kKiesVeld, vbExclamation);
        m_sstOverzichten->setCurrentIndex(kTabVelden);
        m_cmdAnnuleer->setEnabled(false);
        return;
    }
    for (const ucSelectie* rij : m_rijen) {
        if (rij->AlleenWitruimte()) {
            // Read as no condition it would show every row, which the auditor did not ask for.
            ui::restoreDefaultCursor();
            ToonMelding(QStringLiteral("Bij het veld %1 staat alleen witruimte als waarde. Vul een waarde in, "
                                       "of kies geen voorwaarde.").arg(rij->Omschrijving()),
                        vbExclamation);
            m_sstOverzichten->setCurrentIndex(kTabSelectie);
            return;
        }
    }
    // Entries take the rows' criteria before the query is built from them.
    BewaarCriteria();
    const SelectieQuery q = SelectieQuery::Maak(m_tabelNaam.toStdString(), gSelectieCriteria, teksten(m_lstGekozenItems),
                                                teksten(m_lstGekSortering), m_optOplopend->isChecked());
    if (!q.fout.empty()) {
        // A value that is no value of its field never reaches the database.
        ToonMelding(q.fout, vbExclamation);
        m_sstOverzichten->setCurrentIndex(kTabSelectie);
        return;
    }
    // The direction is kept only when there is a sort field.
    if (m_lstGekSortering->count() > 0)
        m_oplopend = m_optOplopend->isChecked();
    m_queryResultaat = QString::fromStdString(q.sql);
    m_omschrijving.clear();
    for (const std::string& regel : q.omschrijvingRegels)
        m_omschrijving.push_back(QString::fromStdString(regel));
    m_selectieAangepast = true;
    // The id is recorded for setTabelNaam's restore check at the next opening.
    m_inhoudingsplichtigeId = gInhoudingsplichtigeId;
    accept();
    // ontlaad after accept clears the rows, so the next opening loads anew.
    ontlaad();
}

void dlg_SelectieCriteria::cmdAnnuleer_Click()
{
    reject();
}

void dlg_SelectieCriteria::reject()
{
    // The Annuleren click and QDialog's own reject paths such as Escape all come here and report
    // no change.
    m_selectieAangepast = false;
    QDialog::reject();
    ontlaad();
}

bool dlg_SelectieCriteria::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_cmdAnnuleer && event->type() == QEvent::FocusOut && isVisible())
        m_sstOverzichten->setFocus();
    return QDialog::eventFilter(object, event);
}

// ---- The criteria panel ----------------------------------------------------------------------

void dlg_SelectieCriteria::pasBalkToe(int maximum, int groteStap, int kleineStap)
{
    // m_maximum keeps its sign, but the bar gets the absolute range and balkWaarde restores the
    // sign. With maximum -300 the range is 0..300, and bar value 120 reads as -120.
    m_maximum = maximum;
    // Signals are blocked so that changing the range does not move the panel before the caller
    // does.
    const QSignalBlocker stil(m_vScroll);
    m_vScroll->setRange(0, std::abs(maximum));
    m_vScroll->setPageStep(groteStap);
    m_vScroll->setSingleStep(kleineStap);
}

void dlg_SelectieCriteria::eersteIndeling()
{
    const int n = static_cast<int>(m_rijen.size());
    const int h0 = twips(K::hoogte);
    // eerste derives panel height, bar visibility, maximum and steps, in twips, from the row
    // count, row height and frame heights.
    const auto i = CriteriaPaneelMaat::eerste(n, h0, twips(m_pKaderUCSelectie->height()), twips(kKaderBinnenHoogte));
    m_paneelHoogte = i.paneelHoogte;
    m_pUCSelectie->setGeometry(0, 0, K::breedte, ui::twipsToPixels(i.paneelHoogte));
    m_vScroll->setGeometry(kKaderBinnenBreedte - kBalkBreedte, 0, kBalkBreedte, kKaderBinnenHoogte);
    m_vScroll->setVisible(i.balkZichtbaar);
    // Without the bar, the header strip is widened over the bar column plus 30 twips.
    if (!i.balkZichtbaar)
        m_frame2->setFixedWidth(ui::twipsToPixels(twips(kKaderBinnenBreedte) - twips(kBalkBreedte) + 30));
    else
        m_frame2->setFixedWidth(kKaderBinnenBreedte);
    pasBalkToe(i.maximum, i.groteStap, i.kleineStap);
    m_vScroll->setValue(0);
    m_eersteZichtbaar = 0;
    m_vorigeRij = 0;
}

void dlg_SelectieCriteria::SchikCriteriaRijen(int n)
{
    const int h = twips(K::hoogte);
    const auto i = CriteriaPaneelMaat::herschikt(n, h, twips(m_pKaderUCSelectie->height()));
    m_paneelHoogte = i.paneelHoogte;
    m_pUCSelectie->resize(K::breedte, ui::twipsToPixels(i.paneelHoogte));
    // The bar stays as the first layout left it, unless rows no longer fit without it.
    if (m_vScroll->isHidden() && i.paneelHoogte > twips(kKaderBinnenHoogte)) {
        m_vScroll->show();
        m_frame2->setFixedWidth(kKaderBinnenBreedte);
    }
    pasBalkToe(i.maximum, i.groteStap, i.kleineStap);
    // Repositions the panel for the bar's present value under the new height.
    VScrollUCSelectie_Change();
}

int dlg_SelectieCriteria::balkWaarde() const
{
    return m_maximum < 0 ? -m_vScroll->value() : m_vScroll->value();
}

void dlg_SelectieCriteria::zetBalkWaarde(int waarde)
{
    // The change handler is called directly, because setValue emits valueChanged only when the
    // value actually changes.
    m_vScroll->setValue(std::abs(waarde));
    VScrollUCSelectie_Change();
}

void dlg_SelectieCriteria::VScrollUCSelectie_Change()
{
    const int kader = twips(m_pKaderUCSelectie->height());
    // The maximum is recomputed from the frame and panel heights at every change.
    m_maximum = CriteriaPaneelMaat::maximum(kader, m_paneelHoogte);
    const int top = CriteriaPaneelMaat::paneelTop(balkWaarde(), kader, m_paneelHoogte);
    m_pUCSelectie->move(0, ui::twipsToPixels(top));
    // The first visible row follows from the panel's top.
    m_eersteZichtbaar = CriteriaPaneelMaat::eersteZichtbareRij(top, twips(K::hoogte));
}

int dlg_SelectieCriteria::rijVan(QWidget* w) const
{
    // w may be a row or a descendant of one; a null w or an outside widget gives -1.
    for (std::size_t i = 0; w && i < m_rijen.size(); ++i) {
        if (m_rijen[i] == w || m_rijen[i]->isAncestorOf(w))
            return static_cast<int>(i);
    }
    return -1;
}

void dlg_SelectieCriteria::focusGewijzigd(QWidget* oud, QWidget* nieuw)
{
    if (!m_geladen)
        return;
    const int van = rijVan(oud);
    const int naar = rijVan(nieuw);
    // Focus moving within one row, or between widgets outside every row, changes nothing.
    if (van == naar)
        return;
    if (van >= 0)
        m_rijen[static_cast<std::size_t>(van)]->HighlightRow(false);
    if (naar < 0)
        return;
    m_rijen[static_cast<std::size_t>(naar)]->HighlightRow(true);
    const int h0 = twips(K::hoogte);
    const int top = twips(m_pUCSelectie->y());
    // focusOp decides whether the bar must move to bring the focused row into view, and returns a
    // bar value only in that case.
    const auto f = CriteriaPaneelMaat::focusOp(naar, static_cast<int>(m_rijen.size()), twips(m_rijen[static_cast<std::size_t>(naar)]->height()),
                                               balkWaarde(), m_maximum, top, h0, m_vorigeRij);
    m_eersteZichtbaar = f.eersteZichtbaar;
    m_vorigeRij = f.vorigeRij;
    if (f.waarde)
        zetBalkWaarde(*f.waarde);
}

} // namespace kpw
