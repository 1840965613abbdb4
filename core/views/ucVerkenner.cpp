// The payroll explorer; see ucVerkenner.h. The grids show the rows of the kept database through
// ucGrid's Recordset (database and SELECT); ids for the next grid's SQL come from the current
// row, a missing row or a Null counting as 0.
#include "ucVerkenner.h"

#include "GridModel.h"
#include "SelectieVoorwaarde.h"
#include "TijdelijkeKladTabel.h"
#include "VerkennerKop.h"
#include "VerkennerSql.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "SqlNaam.h"
#include "SqlTekst.h"

#include "ui/OverrideCursor.h"

#include <dao/Cursor.h>
#include "ui/Twips.h"

#include <QEvent>
#include <QFocusEvent>
#include <QResizeEvent>
#include <QSplitter>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace kpw {

namespace {

constexpr const char* kNummerNotatie = "###,###,##0.00";

const GridModel* modelVan(const ucGrid& grid)
{
    return qobject_cast<const GridModel*>(grid.GridObject()->model());
}

bool heeftRijen(const ucGrid& grid)
{
    const GridModel* m = modelVan(grid);
    return m != nullptr && m->rowCount() > 0;
}

// The current row; the first when the view has none, -1 without rows.
int huidigeRij(const ucGrid& grid)
{
    if (!heeftRijen(grid))
        return -1;
    const int rij = grid.GridObject()->currentIndex().row();
    return rij < 0 ? 0 : rij;
}

// The field's value in the current row; nullptr without rows or without that field.
const dao::Value* waarde(const ucGrid& grid, const char* veld)
{
    const GridModel* m = modelVan(grid);
    const int rij = huidigeRij(grid);
    if (m == nullptr || rij < 0)
        return nullptr;
    return m->waarde(rij, m->kolomVan(QString::fromLatin1(veld)));
}

// An id of the current row: 0 without a row, for Null and for a value that is no number.
std::int64_t id(const ucGrid& grid, const char* veld)
{
    const dao::Value* w = waarde(grid, veld);
    return w != nullptr ? NullNaarGetal(*w).value_or(0) : 0;
}

// A value of the current row as text: empty without a row and for Null.
std::string tekst(const ucGrid& grid, const char* veld)
{
    const dao::Value* w = waarde(grid, veld);
    return w != nullptr ? NullNaarTekst(*w) : std::string();
}

QString qtekst(const ucGrid& grid, const char* veld)
{
    return QString::fromStdString(tekst(grid, veld));
}

// What the grid shows for the field in the current row.
QString getoond(const ucGrid& grid, const char* veld)
{
    const GridModel* m = modelVan(grid);
    const int rij = huidigeRij(grid);
    if (m == nullptr || rij < 0)
        return QString();
    const int kolom = m->kolomVan(QString::fromLatin1(veld));
    return kolom < 0 ? QString() : m->data(m->index(rij, kolom), Qt::DisplayRole).toString();
}

void leeg(ucGrid& grid)
{
    grid.setDatabaseName(QString());
    grid.setRecordset(GridRecordset());
}

// The captions the grid shows now, by column.
QStringList koppen(const ucGrid& grid)
{
    QStringList uit;
    const GridModel* m = modelVan(grid);
    for (int k = 0; m != nullptr && k < m->columnCount(); ++k)
        uit << m->headerData(k, Qt::Horizontal).toString();
    return uit;
}

// A selection names its columns as the scratch tables do ("sofi-nummer", "bedrag"): each
// column that the grid showed before under the same name, in another case, keeps that caption.
void houdKoppen(ucGrid& grid, const QStringList& voorheen)
{
    GridModel* m = qobject_cast<GridModel*>(grid.GridObject()->model());
    for (int k = 0; m != nullptr && k < m->columnCount(); ++k) {
        for (const QString& kop : voorheen) {
            if (kop.compare(m->veldNaam(k), Qt::CaseInsensitive) == 0) {
                m->setHeaderData(k, Qt::Horizontal, kop);
                break;
            }
        }
    }
}

void verberg(ucGrid& grid, const std::vector<const char*>& velden)
{
    for (const char* veld : velden)
        grid.Columns(QString::fromLatin1(veld)).setVisible(false);
    grid.setVerborgenKolommen(static_cast<int>(velden.size()));
}

void pasAan(ucGrid& grid)
{
    grid.MaakKolommenPassend(true, true, true);
}

int pixels(double twips)
{
    return ui::twipsToPixels(static_cast<int>(twips));
}

} // namespace

ucVerkenner::ucVerkenner(QWidget* parent)
    : QWidget(parent)
{
    // The control takes the focus only to hand it on to the tax authority's components.
    setFocusPolicy(Qt::ClickFocus);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("imgSplitter"));
    m_splitter->setHandleWidth(ui::twipsToPixels(VerkennerIndeling::handvatBreedte));
    m_splitter->setChildrenCollapsible(false);
    // The grids stay where they are while the bar is dragged; they move when it is let go.
    m_splitter->setOpaqueResize(false);
    m_links = new QWidget(m_splitter);
    m_rechts = new QWidget(m_splitter);
    m_links->setMinimumWidth(ui::twipsToPixels(VerkennerIndeling::sleepMarge));
    m_rechts->setMinimumWidth(ui::twipsToPixels(VerkennerIndeling::sleepMarge - VerkennerIndeling::handvatBreedte));
    m_links->installEventFilter(this);
    m_rechts->installEventFilter(this);

    const auto maakGrid = [](QWidget* ouder, const char* naam) {
        auto* grid = new ucGrid(ouder);
        grid->setObjectName(QString::fromLatin1(naam));
        return grid;
    };
    m_werknemer = maakGrid(m_links, "ucWerknemer");
    m_lcdv = maakGrid(m_rechts, "ucLCDV");
    m_lc = maakGrid(m_rechts, "ucLC");
    m_uitbetaling = maakGrid(m_rechts, "ucUitbetaling");

    connect(m_werknemer, &ucGrid::GridReposition, this, &ucVerkenner::stapWerknemer);
    connect(m_lcdv, &ucGrid::GridReposition, this, &ucVerkenner::stapLCDV);
    connect(m_lc, &ucGrid::GridReposition, this, &ucVerkenner::stapLC);
    connect(m_splitter, &QSplitter::splitterMoved, this, [this](int positie) {
        if (!m_zelfGezet)
            m_positie = VerkennerIndeling::sleepPositie(ui::pixelsToTwips(positie), ui::pixelsToTwips(width()));
    });
    // The grids let go of a closing file by themselves; the connection kept for them goes too.
    connect(&GedeeldeVerbinding::instantie(), &GedeeldeVerbinding::sluitWeldra, this, [this](const QString& bestand) {
        if (m_db && zelfdeDatabaseBestand(m_db->Name(), bestand))
            m_db.reset();
    });
}

ucVerkenner::~ucVerkenner() = default;

// ---- members of the host ------------------------------------------------------------------

void ucVerkenner::ZetHelpContextId(int index, int iId)
{
    ucGrid* grids[] = {m_uitbetaling, m_lc, m_lcdv, m_werknemer};
    if (index >= 0 && index < 4)
        grids[index]->ZetHelpContextId(iId);
}

GridRecordset ucVerkenner::UitbetalingsRecordset() const
{
    return m_uitbetaling->Recordset();
}

GridRecordset ucVerkenner::WerkenemerRecordset() const
{
    return m_werknemer->Recordset();
}

QTableView* ucVerkenner::WerknemerGridObject() const
{
    return m_werknemer->GridObject();
}

QTableView* ucVerkenner::GridObject() const
{
    return modus() == KnoopSoort::Onbekend ? nullptr : m_uitbetaling->GridObject();
}

GridRecordset ucVerkenner::Recordset() const
{
    return modus() == KnoopSoort::Onbekend ? GridRecordset() : m_uitbetaling->Recordset();
}

int ucVerkenner::SetDatabase(std::shared_ptr<dao::Database> db)
{
    if (!db)
        return -1;
    m_db = std::move(db);
    m_genummerd.clear();
    return 1;
}

void ucVerkenner::closeDatabase()
{
    // The kept database is the program's shared connection: the explorer only lets go of it.
    for (ucGrid* grid : {m_werknemer, m_lcdv, m_lc, m_uitbetaling})
        leeg(*grid);
    m_db.reset();
}

QString ucVerkenner::Kop() const
{
    return kopGegevens().tekst(m_soort);
}

VerkennerKop ucVerkenner::kopGegevens() const
{
    VerkennerKop kop;
    kop.naam = getoond(*m_werknemer, "naam");
    kop.sofiNummer = getoond(*m_werknemer, "sofi-nummer");
    kop.ingangsdatum = getoond(*m_werknemer, "ingangsdatum");
    kop.einddatum = getoond(*m_werknemer, "Einddatum");
    kop.omschrijvingDV = getoond(*m_lcdv, "omschrijving");
    kop.identificatie = getoond(*m_lc, "Identificatie");
    kop.omschrijving = getoond(*m_lc, "omschrijving");
    kop.totaal = getoond(*m_lc, "totaal");
    return kop;
}

// ---- filling the grids --------------------------------------------------------------------

void ucVerkenner::vul(ucGrid& grid, const VerkennerQuery& query)
{
    laatSelectieVallen(grid);
    grid.setRecordset(m_db ? GridRecordset(m_db, query.sql, query.parameters) : GridRecordset());
    // Amounts are numbers: the grid writes them with the regional separators.
    for (const char* bedrag : {"Totaal", "Bedrag"}) {
        const GridKolom kolom = grid.Columns(QString::fromLatin1(bedrag));
        if (kolom.isValid())
            grid.UseNumberFormat4Column(kolom.Index(), QString::fromLatin1(kNummerNotatie));
    }
}

void ucVerkenner::vul(ucGrid& grid, const QString& sql)
{
    vul(grid, VerkennerQuery{sql.toStdString(), {}});
}

void ucVerkenner::laatSelectieVallen(const ucGrid& grid)
{
    if (&grid != m_selectieIn)
        return;
    m_selectieIn = nullptr;
    emit SelectieVervallen();
}

void ucVerkenner::leegMaken(ucGrid& grid)
{
    laatSelectieVallen(grid);
    leeg(grid);
}

void ucVerkenner::ToonData()
{
    const KnoopSoort m = modus();
    if (m == KnoopSoort::Onbekend)
        return;
    const ui::WaitCursor wacht;
    resizeLayout();
    // The grids below the first are not emptied first: each step refills them or, without a
    // row above them, empties them, and a grid emptied and refilled is hidden and shown again.
    if (m == KnoopSoort::Werknemer) {
        vul(*m_werknemer, VerkennerSql::werknemers(m_werkgever));
        m_werknemer->setCaption(QStringLiteral("Werknemer"));
        verberg(*m_werknemer, {"inhoudingsplichtigeid", "inkvv", "Werknemerid"});
        stapWerknemer();
        pasAan(*m_werknemer);
        m_werknemer->show();
    } else {
        leegMaken(*m_werknemer);
        m_werknemer->hide();
        m_lcdv->setCaption(QStringLiteral("Looncomponent Dravenhof"));
        vul(*m_lcdv, VerkennerSql::looncomponentenDV());
        // Ids hidden before the fit: only the columns that show are measured.
        verberg(*m_lcdv, {"LooncomponentDVID", "CodeLooncomponentDV"});
        pasAan(*m_lcdv);
        stapLCDV();
    }
}

void ucVerkenner::stapWerknemer()
{
    const ui::WaitCursor wacht;
    const QString naam = qtekst(*m_werknemer, "naam");
    const QString sofi = qtekst(*m_werknemer, "sofi-nummer");
    if (!heeftRijen(*m_werknemer)) {
        // Nothing of an earlier employee stays on screen, nor in what an export would read.
        leegMaken(*m_lcdv);
        leegMaken(*m_lc);
        leegMaken(*m_uitbetaling);
        return;
    }
    // A narrow caption shortens the name, never the sofi-nummer: the one unique key.
    m_lcdv->zetCaption(QStringLiteral("Detail looncomponent Dravenhof ") + naam + QLatin1Char(' ') + sofi,
                       sofi.isEmpty() ? 0 : sofi.size() + 1);
    vul(*m_lcdv, VerkennerSql::looncomponentenDVVanWerknemer(id(*m_werknemer, "WerknemerId"), id(*m_werknemer, "inkvv"),
                                                              m_werkgever));
    verberg(*m_lcdv, {"LoonComponentDVId", "CodeLoonComponentDV", "inhoudingsplichtigeid", "InkomstenVerhoudingVastId"});
    pasAan(*m_lcdv);
    stapLCDV();
}

void ucVerkenner::stapLCDV()
{
    const ui::WaitCursor wacht;
    VerkennerQuery sql;
    std::vector<const char*> idKolommen;
    const KnoopSoort m = modus();
    if (m == KnoopSoort::Looncomponent && heeftRijen(*m_lcdv)) {
        sql = VerkennerSql::looncomponentenMetCode(tekst(*m_lcdv, "CodeLoonComponentDV"), m_werkgever);
        idKolommen = {"InhoudingsPlichtigeId", "CodelooncomponentDV", "looncomponentid"};
    } else if (m == KnoopSoort::Werknemer) {
        // Without a wage-statement row the component counts as 0: the grid shows no rows.
        sql = VerkennerSql::looncomponentenVanWerknemer(id(*m_werknemer, "WerknemerId"), id(*m_lcdv, "LoonComponentDVId"),
                                                        id(*m_werknemer, "inkvv"), m_werkgever);
        idKolommen = {"InhoudingsPlichtigeId", "InkomstenVerhoudingVastId", "looncomponentDVid", "looncomponentid"};
    } else {
        // No tax-authority component by wage component: nothing below it.
        if (m == KnoopSoort::Looncomponent) {
            leegMaken(*m_lc);
            leegMaken(*m_uitbetaling);
        }
        return;
    }
    m_lc->setCaption(QStringLiteral("Detail looncomponent ") + qtekst(*m_lcdv, "Omschrijving"));
    vul(*m_lc, sql);
    verberg(*m_lc, idKolommen);
    pasAan(*m_lc);
    stapLC();
}

void ucVerkenner::stapLC()
{
    const ui::WaitCursor wacht;
    const KnoopSoort m = modus();
    if (m != KnoopSoort::Onbekend) {
        // Without a wage component the payments of none: the empty grid keeps its column
        // headings. By wage component its caption then says so; by employee it stays.
        const bool perComponent = m == KnoopSoort::Looncomponent;
        const bool gekozen = heeftRijen(*m_lc);
        const std::int64_t looncomponent = gekozen ? id(*m_lc, "LoonComponentId") : 0;
        if (gekozen)
            m_uitbetaling->setCaption(QStringLiteral("Detail uitbetaling ") + qtekst(*m_lc, "Omschrijving"));
        else if (perComponent)
            m_uitbetaling->setCaption(QStringLiteral("Detail uitbetaling"));
        vul(*m_uitbetaling, perComponent ? betalingenVan(looncomponent)
                                         : VerkennerSql::uitbetalingenVanWerknemer(looncomponent, id(*m_werknemer, "WerknemerId"),
                                                                                   id(*m_werknemer, "inkvv"),
                                                                                   m_werkgever));
        verberg(*m_uitbetaling, perComponent ? std::vector<const char*>{"inhoudingsplichtigeid", "looncomponentid"}
                                             : std::vector<const char*>{"LoonComponentId", "naam", "Sofi-Nummer",
                                                                        "Inhoudingsplichtigeid"});
        pasAan(*m_uitbetaling);
        m_uitbetaling->GridObject()->show();
    }
    // The rows the payments' recordset has reached, as a recordset that read its first block
    // reports them: whether there are payments, without a pass over all of them at every click.
    // Whoever needs the exact count (an export) counts through the grid's Recordset.
    const auto* betalingen = qobject_cast<const GridModel*>(m_uitbetaling->GridObject()->model());
    emit RowCountChanged(betalingen != nullptr && betalingen->database() ? betalingen->rowCount() : 0L);
}

VerkennerQuery ucVerkenner::betalingenVan(std::int64_t looncomponent)
{
    const auto sleutel = std::make_pair(m_werkgever, looncomponent);
    auto bekendeUitkomst = m_genummerd.find(sleutel);
    if (bekendeUitkomst == m_genummerd.end()) {
        const VerkennerQuery bekend = VerkennerSql::betalingVolgordeBekend(looncomponent, m_werkgever);
        std::vector<dao::Value> rij;
        dao::FirstFailure opzoeken;
        const auto cursor = m_db ? dao::Cursor::Open(m_db, bekend.sql, bekend.parameters) : nullptr;
        const long gelezen = cursor ? cursor->Fetch(1, rij) : -1;
        // Sorted, the payments are the same rows in the same order: a look-up that failed is no
        // failure of the step, and is asked again at the next click.
        opzoeken.Forget();
        if (gelezen < 0)
            return VerkennerSql::uitbetalingenVanLooncomponent(looncomponent, m_werkgever);
        bekendeUitkomst = m_genummerd.emplace(sleutel, gelezen == 1).first;
    }
    const bool genummerd = bekendeUitkomst->second;
    return genummerd ? VerkennerSql::uitbetalingenVanLooncomponentOpVolgorde(looncomponent, m_werkgever)
                     : VerkennerSql::uitbetalingenVanLooncomponent(looncomponent, m_werkgever);
}

// ---- scratch tables and selections --------------------------------------------------------

bool ucVerkenner::VulWerknemersTabelKPW()
{
    return m_db && ZorgVoorTijdelijkeKladTabel(*m_db, KladTabel::werknemers)
        && m_db->Execute(std::string("Delete from ") + KladTabel::werknemers)
        && m_db->Execute(VerkennerSql::vulWerknemers(m_werkgever));
}

bool ucVerkenner::VulUitbetalingTabelKPW()
{
    if (!m_db || !ZorgVoorTijdelijkeKladTabel(*m_db, KladTabel::uitbetalingen)
        || !m_db->Execute(std::string("Delete from ") + KladTabel::uitbetalingen))
        return false;
    const dao::Value* looncomponent = waarde(*m_lc, "LoonComponentid");
    if (looncomponent == nullptr || looncomponent->IsNull())
        return false;
    const auto lcId = NullNaarGetal(*looncomponent);
    return lcId && m_db->Execute(VerkennerSql::vulUitbetalingen(*lcId, m_werkgever));
}

bool ucVerkenner::selectieLoopt(const QString& sql)
{
    const dao::FirstFailure lezen;
    std::vector<dao::Value> rij;
    auto cursor = m_db ? dao::Cursor::Open(m_db, sql.toStdString()) : nullptr;
    if (cursor && cursor->Fetch(1, rij) >= 0)
        return true;
    ToonMelding(QString::fromUtf8(kSelectieMislukt),
                vbExclamation, QString::fromLatin1(kApplicatieTitel), Fout(lezen.Failure()));
    return false;
}

bool ucVerkenner::SelectieUitbetalingTabelKPW(const QString& sTmpQuery)
{
    if (!selectieLoopt(sTmpQuery))
        return false;
    const QString omschrijving = heeftRijen(*m_lc) ? qtekst(*m_lc, "Omschrijving") : QString();
    m_uitbetaling->setCaption(QStringLiteral("Detail uitbetaling ") + omschrijving);
    const QStringList voorheen = koppen(*m_uitbetaling);
    vul(*m_uitbetaling, sTmpQuery);
    houdKoppen(*m_uitbetaling, voorheen);
    m_selectieIn = m_uitbetaling;
    m_uitbetaling->Columns(QStringLiteral("inhoudingsplichtigeid")).setVisible(false);
    if (sTmpQuery.contains(QLatin1String("looncomponentid"), Qt::CaseInsensitive))
        m_uitbetaling->Columns(QStringLiteral("looncomponentid")).setVisible(false);
    m_uitbetaling->setVerborgenKolommen(2);
    pasAan(*m_uitbetaling);
    return true;
}

bool ucVerkenner::SelectieWerkenemersKPW(const QString& sTmpQuery)
{
    if (!selectieLoopt(sTmpQuery))
        return false;
    const QStringList voorheen = koppen(*m_werknemer);
    vul(*m_werknemer, sTmpQuery);
    houdKoppen(*m_werknemer, voorheen);
    m_selectieIn = m_werknemer;
    m_werknemer->setCaption(QStringLiteral("Werknemer"));
    verberg(*m_werknemer, {"inhoudingsplichtigeid", "inkvv", "Werknemerid"});
    stapWerknemer();
    pasAan(*m_werknemer);
    m_werknemer->show();
    return true;
}

// ---- layout -------------------------------------------------------------------------------

void ucVerkenner::resizeLayout()
{
    const KnoopSoort m = modus();
    if (m == KnoopSoort::Onbekend)
        return;
    // The tax authority's components stand left by wage component, top right by employee.
    QWidget* plaatsLCDV = m == KnoopSoort::Looncomponent ? m_links : m_rechts;
    if (m_lcdv->parentWidget() != plaatsLCDV) {
        m_lcdv->setParent(plaatsLCDV);
        m_lcdv->show();
    }
    if (m == KnoopSoort::Looncomponent)
        m_lcdv->show();
    zetSplitser(VerkennerIndeling::linkerBreedte(m));
}

void ucVerkenner::SizeVerkenner()
{
    if (modus() == KnoopSoort::Onbekend)
        return;
    zetSplitser(splitterPositie());
}

int ucVerkenner::splitterPositie() const
{
    if (m_positie >= 0)
        return m_positie;
    const int breedte = ui::pixelsToTwips(width());
    const int begin = VerkennerIndeling::beginPositie(modus(), breedte);
    if (modus() != KnoopSoort::Looncomponent)
        return begin;
    // The tax authority's components are chosen by their descriptions: until the user drags
    // the bar, it starts where they show whole, within a third of the explorer.
    const int nodig = ui::pixelsToTwips(m_lcdv->passendeBreedte()) + VerkennerIndeling::rand;
    return std::max(begin, std::min(nodig, breedte / 3));
}

void ucVerkenner::zetSplitser(int twips)
{
    const bool zelf = m_zelfGezet;
    m_zelfGezet = true;
    m_splitter->setGeometry(rect());
    const int links = ui::twipsToPixels(twips);
    m_splitter->setSizes({links, std::max(0, width() - links - m_splitter->handleWidth())});
    m_zelfGezet = zelf;
    plaatsGrids();
}

void ucVerkenner::plaatsGrids()
{
    const KnoopSoort m = modus();
    if (m == KnoopSoort::Onbekend)
        return;
    ucGrid* links = m == KnoopSoort::Werknemer ? m_werknemer : m_lcdv;
    const Strook l = VerkennerIndeling::links(ui::pixelsToTwips(m_links->height()));
    const int rand = ui::twipsToPixels(VerkennerIndeling::rand);
    links->setGeometry(rand, pixels(l.top), std::max(0, m_links->width() - rand), pixels(l.hoogte));

    const std::vector<Strook> stroken = VerkennerIndeling::rechts(m, ui::pixelsToTwips(m_rechts->height()));
    const std::vector<ucGrid*> rechts = m == KnoopSoort::Werknemer ? std::vector<ucGrid*>{m_lcdv, m_lc, m_uitbetaling}
                                                                       : std::vector<ucGrid*>{m_lc, m_uitbetaling};
    for (size_t i = 0; i < rechts.size() && i < stroken.size(); ++i)
        rechts[i]->setGeometry(0, pixels(stroken[i].top), m_rechts->width(), pixels(stroken[i].hoogte));
}

void ucVerkenner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_splitter->setGeometry(rect());
    resizeLayout();
}

void ucVerkenner::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_lcdv->isVisible())
        m_lcdv->setFocus();
}

bool ucVerkenner::eventFilter(QObject* object, QEvent* event)
{
    if ((object == m_links || object == m_rechts) && event->type() == QEvent::Resize)
        plaatsGrids();
    return QWidget::eventFilter(object, event);
}

} // namespace kpw
