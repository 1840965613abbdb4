// The data grid control; see ucGrid.h. The busy flag keeps the grid's own moves (a new source,
// the re-selection on focus, the row set by a sort or a host's move) from reaching the host as
// GridReposition or GridRowColChange; a host's move and a sort then report once themselves.
#include "ucGrid.h"

#include "GridModel.h"
#include "GridTitel.h"
#include "GridViewHulp.h"
#include "KolomBreedte.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "TekstHulp.h"

#include "ui/Help.h"
#include "ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace kpw {

namespace {

const QString kToonKolom = QStringLiteral("Toon kolom '");

bool isTekstType(int daoType)
{
    return daoType == dao::dbText || daoType == dao::dbMemo || daoType == dao::dbChar || daoType == dao::dbTime;
}

} // namespace

ucGrid::ucGrid(QWidget* parent)
    : QWidget(parent)
{
    m_caption = new GridTitel(QStringLiteral("dgDataCaption"), this);

    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("dgData"));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTabKeyNavigation(false);
    // A column wider than the grid (a name never cut off) is reached by scrolling through it,
    // not past it.
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // One model for the grid's life: a new source is a reset of it. The view's headers come
    // with it.
    m_model = GridViewHulp::vastModel(m_view);
    QHeaderView* kop = m_view->horizontalHeader();
    kop->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    kop->setFixedHeight(2 * kop->fontMetrics().lineSpacing() + 8);
    m_view->hide();
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    kop->viewport()->installEventFilter(this);
    setFocusProxy(m_view);

    connect(kop, &QHeaderView::sectionPressed, this, [this](int kolom) {
        m_kopGeklikt = true;
        if ((QApplication::keyboardModifiers() & Qt::ShiftModifier) && m_selectieAnker >= 0)
            selecteerKoppen(m_selectieAnker, kolom);
        else {
            m_selectieAnker = kolom;
            selecteerKoppen(kolom, kolom);
        }
    });
    connect(kop, &QHeaderView::sectionEntered, this, [this](int kolom) {
        if (m_selectieAnker >= 0)
            selecteerKoppen(m_selectieAnker, kolom);
    });
    connect(kop, &QHeaderView::sectionDoubleClicked, this, [this](int) { kopDubbelklik(); });
    // Wider row numbers (more rows learned) take room from the scaled columns.
    connect(m_view->verticalHeader(), &QHeaderView::geometriesChanged, this, &ucGrid::ScaleColumnsToSize);
    // Scaled columns widen when rows scrolled into view hold longer texts.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_scaleToSize && meetInhoudInBeeld())
            ScaleColumnsToSize();
    });
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { rijDubbelklik(); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& nu, const QModelIndex& vorige) {
                if (m_bezig)
                    return;
                if (nu.row() != vorige.row())
                    emit GridReposition();
                emit GridRowColChange(vorige.isValid() ? QVariant(vorige.row()) : QVariant(), vorige.column());
            });

    bouwMenu();
    connect(&GedeeldeVerbinding::instantie(), &GedeeldeVerbinding::sluitWeldra, this, &ucGrid::laatLosVan);
}

ucGrid::~ucGrid()
{
    // The view outlives this part of the grid while it is taken down: its headers and bars
    // must not reach the grid's members any more.
    disconnect(m_view->verticalHeader(), nullptr, this, nullptr);
    disconnect(m_view->verticalScrollBar(), nullptr, this, nullptr);
    // The rows go before the connection the grid may have opened for them.
    sluitEigen();
}

void ucGrid::bouwMenu()
{
    m_menu = new QMenu(QStringLiteral("Kolommen"), this);
    m_menu->setObjectName(QStringLiteral("mnuKolommen"));
    m_verbergKolom = m_menu->addAction(QStringLiteral("Kolom verbergen"));
    m_verbergKolom->setObjectName(QStringLiteral("mnuVerbergKolom"));
    // Nothing is selected yet.
    m_verbergKolom->setEnabled(false);
    QAction* streep = m_menu->addSeparator();
    streep->setObjectName(QStringLiteral("mnuStreep1"));
    m_allesTonen = m_menu->addAction(QStringLiteral("Toon alle kolommen"));
    m_allesTonen->setObjectName(QStringLiteral("mnuAllesTonen"));
    QAction* dummy = m_menu->addAction(QStringLiteral("dummy"));
    dummy->setObjectName(QStringLiteral("mnuToonKolom"));
    dummy->setVisible(false);
    m_toonKolom.push_back(dummy);

    connect(m_verbergKolom, &QAction::triggered, this, &ucGrid::verbergSelectie);
    connect(m_allesTonen, &QAction::triggered, this, &ucGrid::toonAlleKolommen);
    connect(dummy, &QAction::triggered, this, [this, dummy] { toonKolom(dummy->text()); });
    connect(m_menu, &QMenu::aboutToShow, this, &ucGrid::werkKolomMenuBij);
}

// ---- source -------------------------------------------------------------------------------

GridModel* ucGrid::model() const
{
    return m_model->database() ? m_model : nullptr;
}

void ucGrid::ZetHelpContextId(int id)
{
    ui::setHelpContext(m_view, id);
}

QString ucGrid::DatabaseName() const
{
    return m_vastgehouden ? QString::fromStdString(m_vastgehouden->Name()) : QString();
}

std::shared_ptr<dao::Database> ucGrid::databaseVoor(const QString& pad)
{
    if (gDatabase && gDatabase->IsOpen() && zelfdeDatabaseBestand(gDatabase->Name(), pad))
        return gDatabase;
    dao::Workspace* workspace = GedeeldeVerbinding::instantie().workspace();
    if (pad.isEmpty() || workspace == nullptr)
        return nullptr;
    m_eigen = workspace->OpenDatabase(QDir::cleanPath(pad).toStdString());
    return m_eigen;
}

void ucGrid::setRecordSource(const QString& sql)
{
    const QScopedValueRollback bezig(m_bezig, true);
    m_originalQuery.clear();
    sluitEigen();
    m_recordSource = sql;
    auto db = sql.trimmed().isEmpty() ? nullptr : databaseVoor(m_databaseNaam);
    if (db)
        toon(std::move(db), sql.toStdString());
    else
        laatRijenLos();
    zetZichtbaarheid();
}

GridRecordset ucGrid::Recordset() const
{
    const GridModel* m = model();
    return m != nullptr ? GridRecordset(m->database(), m->huidigeQuery(), m->parameters()) : GridRecordset();
}

void ucGrid::setRecordset(const GridRecordset& bron)
{
    const QScopedValueRollback bezig(m_bezig, true);
    m_originalQuery.clear();
    sluitEigen();
    if (bron)
        toon(bron.Database(), bron.SQL(), bron.Parameters());
    else
        laatRijenLos();
    zetZichtbaarheid();
}

void ucGrid::toon(std::shared_ptr<dao::Database> db, const std::string& sql, std::vector<dao::Value> parameters)
{
    m_selectieAnker = m_selectieVan = m_selectieTot = -1;
    m_inhoud.clear();
    std::vector<QString> voorheen;
    for (int k = 0; k < m_model->columnCount(); ++k)
        voorheen.push_back(m_model->veldNaam(k));
    // On failure the model shows nothing.
    if (!m_model->setQuery(std::move(db), sql, std::move(parameters)))
        return;
    // A new source is unsorted, its first header double-click sorting ascending, and its
    // columns start shown at the default width: the header keeps both across a reset. A grid
    // refilled with the same columns, as a grid that follows another grid's current row is,
    // keeps its leading record ids hidden (the host hides them, the user cannot show them);
    // scaled, it also keeps its widths, which the scaling sets afresh from its texts.
    m_laatsteSorteerVeld.clear();
    m_laatsteAflopend = false;
    bool zelfde = static_cast<int>(voorheen.size()) == m_model->columnCount();
    for (int k = 0; zelfde && k < m_model->columnCount(); ++k)
        zelfde = voorheen[static_cast<size_t>(k)] == m_model->veldNaam(k);
    QHeaderView* kop = m_view->horizontalHeader();
    for (int k = 0; k < m_model->columnCount(); ++k) {
        if (kop->isSectionHidden(k) && !(zelfde && k < m_verborgen))
            kop->showSection(k);
        if (!(zelfde && m_scaleToSize) && kop->sectionSize(k) != kop->defaultSectionSize())
            kop->resizeSection(k, kop->defaultSectionSize());
    }
    // Like a recordset, the rows start on their first one.
    if (m_model->rowCount() > 0)
        m_view->setCurrentIndex(m_model->index(0, 0));
}

void ucGrid::laatRijenLos()
{
    m_inhoud.clear();
    m_selectieAnker = m_selectieVan = m_selectieTot = -1;
    if (m_model->database())
        m_model->leeg();
}

void ucGrid::sluitEigen()
{
    if (!m_eigen)
        return;
    laatRijenLos();
    m_eigen->Close();
    m_eigen.reset();
}

void ucGrid::laatLosVan(const QString& bestand)
{
    const GridModel* m = model();
    if (m != nullptr && m->database() && zelfdeDatabaseBestand(m->database()->Name(), bestand))
        setRecordset(GridRecordset());
    // Kept, not read: the reference goes, the connection is its owner's to close.
    if (m_vastgehouden && zelfdeDatabaseBestand(m_vastgehouden->Name(), bestand))
        m_vastgehouden.reset();
}

void ucGrid::zetZichtbaarheid()
{
    m_view->setVisible(model() != nullptr);
    zetCaptionZichtbaar();
}

void ucGrid::zetCaptionZichtbaar()
{
    // The caption belongs to the grid: it shows with it, also when a host shows the grid.
    const bool toon = !m_view->isHidden() && !m_caption->text().isEmpty();
    if (toon == m_caption->isHidden()) {
        m_caption->setVisible(toon);
        plaats();
    }
}

void ucGrid::plaats()
{
    const int balk = m_caption->isHidden() ? 0 : m_caption->balkHoogte();
    m_caption->setGeometry(0, 0, width(), balk);
    m_view->setGeometry(0, balk, width(), height() - balk);
}

QString ucGrid::Caption() const
{
    return m_caption->text();
}

void ucGrid::setCaption(const QString& caption)
{
    zetCaption(caption, 0);
}

void ucGrid::zetCaption(const QString& caption, qsizetype vasteStaart)
{
    // The same caption again changes nothing (a label announces every new text).
    if (caption == m_caption->text())
        return;
    m_caption->zetTekst(caption, vasteStaart);
    zetCaptionZichtbaar();
}

bool ucGrid::closeDb()
{
    GedeeldeVerbinding& verbinding = GedeeldeVerbinding::instantie();
    // The shared connection closes only through its owner, which announces it first.
    if (m_vastgehouden && m_vastgehouden == verbinding.database())
        verbinding.sluit();
    else if (m_vastgehouden)
        m_vastgehouden->Close();
    m_vastgehouden.reset();
    return true;
}

// ---- columns ------------------------------------------------------------------------------

int ucGrid::ColumnCount() const
{
    const GridModel* m = model();
    return m != nullptr ? m->columnCount() : 0;
}

int ucGrid::Col() const
{
    return m_view->currentIndex().isValid() ? m_view->currentIndex().column() : -1;
}

void ucGrid::setCol(int kolom)
{
    GridModel* m = model();
    if (m == nullptr || kolom < 0 || kolom >= m->columnCount() || m->rowCount() == 0)
        return;
    const int rij = std::max(0, m_view->currentIndex().row());
    m_view->setCurrentIndex(m->index(rij, kolom));
}

void ucGrid::setVerborgenKolommen(int aantal)
{
    m_verborgen = aantal;
    if (aantal >= 0 && aantal < ColumnCount()) {
        setCol(aantal);
        m_view->viewport()->update();
    }
}

GridKolom ucGrid::Columns(const QVariant& index)
{
    const GridModel* m = model();
    if (m == nullptr)
        return {};
    if (index.typeId() == QMetaType::QString)
        return GridKolom(this, m->kolomVan(index.toString()));
    bool getal = false;
    const int kolom = index.toInt(&getal);
    return getal ? GridKolom(this, kolom) : GridKolom();
}

void ucGrid::UseNumberFormat(int iSkipStartColumns, const QString& sFormat)
{
    for (int k = std::max(0, iSkipStartColumns); k < ColumnCount(); ++k)
        Columns(k).setNumberFormat(sFormat);
}

void ucGrid::UseNumberFormat4Column(int iColumn, const QString& sFormat)
{
    Columns(iColumn).setNumberFormat(sFormat);
}

void ucGrid::AlignColumn(int iIndex, bool bLeft)
{
    Columns(iIndex).setAlignment(bLeft ? 0 : 1);
}

void ucGrid::AlignColumns(bool bLeft)
{
    for (int k = std::max(0, m_verborgen); k < ColumnCount(); ++k)
        AlignColumn(k, bLeft);
}

void ucGrid::MaakKolommenPassend(bool bAlign, bool bExcludeHeader, bool bScale)
{
    GridModel* m = model();
    if (m == nullptr || m->columnCount() == 0)
        return;
    const int kolommen = m->columnCount();
    if (m->rowCount() == 0) {
        for (int k = 0; k < kolommen && bAlign; ++k)
            if (!m_view->isColumnHidden(k))
                AlignColumn(k, true);
        return;
    }
    const int rij = std::max(0, m_view->currentIndex().row());
    for (int k = 0; k < kolommen; ++k) {
        if (m_view->isColumnHidden(k))
            continue;
        if (!bScale)
            m_view->setColumnWidth(k, ui::twipsToPixels(
                GridViewHulp::gemetenBreedte(m_view, k, KolomBreedte::gemetenRijen, !bExcludeHeader)));
        if (bAlign) {
            bool links = false;
            if (isTekstType(m->veldType(k))) {
                const dao::Value* w = m->waarde(rij, k);
                const QString tekst = w != nullptr && !w->IsNull() ? QString::fromStdString(w->AsText()) : QString();
                links = !tekst.isEmpty() && !isGetal(tekst);
            }
            AlignColumn(k, links);
        }
    }
    if (bScale) {
        m_scaleToSize = true;
        // Measured afresh: the texts may have changed their format since.
        m_inhoud.clear();
        ScaleColumnsToSize();
    }
}

void ucGrid::ScaleColumnsToSize()
{
    const int kolommen = ColumnCount();
    if (!m_scaleToSize || kolommen == 0)
        return;
    int links = 0;
    for (int k = 0; k < kolommen; ++k) {
        if (!m_view->isColumnHidden(k)) {
            links = Columns(k).Left();
            break;
        }
    }
    // The columns share the grid up to the right edge of the columns in sight (inside the
    // frame, right of the row headers, left of a vertical bar), in whole pixels downward, so
    // that they call up no horizontal bar. A column whose caption (on the header's two lines)
    // or widest text in view needs more than its share keeps what it needs: a name is never
    // cut off, and where the grid is too narrow for every column a horizontal bar shows.
    const int rechts = m_view->frameWidth() + GridViewHulp::rijKopBreedte(m_view) + GridViewHulp::kolomRuimte(m_view);
    const auto breedte = KolomBreedte::geschaald(ui::pixelsToTwips(rechts), links, kolommen, m_verborgen);
    if (!breedte)
        return;
    meetInhoudInBeeld();
    const int eerste = std::max(0, m_verborgen);
    std::vector<int> nodig;
    for (int k = eerste; k < kolommen; ++k)
        nodig.push_back(m_view->isColumnHidden(k) ? 0 : std::max(kopBreedte(k), m_inhoud.value(k)));
    const int deel = *breedte / ui::kTwipsPerPixel;
    const std::vector<int> breedtes = KolomBreedte::gedeeld(deel * static_cast<int>(nodig.size()), nodig);
    for (int k = eerste; k < kolommen; ++k)
        m_view->setColumnWidth(k, breedtes[static_cast<size_t>(k - eerste)]);
}

int ucGrid::passendeBreedte()
{
    const GridModel* m = model();
    if (m == nullptr)
        return 0;
    meetInhoudInBeeld();
    int breedte = 2 * m_view->frameWidth() + GridViewHulp::rijKopBreedte(m_view);
    if (m_view->verticalScrollBar()->isVisibleTo(m_view))
        breedte += m_view->verticalScrollBar()->sizeHint().width();
    for (int k = 0; k < m->columnCount(); ++k) {
        if (!m_view->isColumnHidden(k))
            breedte += std::max(kopBreedte(k), m_inhoud.value(k));
    }
    return breedte;
}

bool ucGrid::meetInhoudInBeeld()
{
    const GridModel* m = model();
    if (m == nullptr)
        return false;
    const auto [van, tot] = GridViewHulp::rijenInBeeld(m_view);
    // The rows just measured are not measured again: a fill scales the grid more than once.
    if (!m_inhoud.isEmpty() && van >= m_gemetenVan && tot <= m_gemetenTot)
        return false;
    m_gemetenVan = van;
    m_gemetenTot = tot;
    bool breder = false;
    QHash<QString, int>* cache = m_tekstBreedtes.voor(m_view);
    QHash<QString, int>* marges = m_tekstBreedtes.margesVoor(m_view);
    m_inhoud.resize(m->columnCount());
    for (int k = std::max(0, m_verborgen); k < m->columnCount(); ++k) {
        if (m_view->isColumnHidden(k))
            continue;
        const int gemeten = GridViewHulp::inhoudBreedte(m_view, k, van, tot, cache, marges);
        if (gemeten > m_inhoud[k]) {
            m_inhoud[k] = gemeten;
            breder = true;
        }
    }
    return breder;
}

int ucGrid::kopBreedte(int kolom)
{
    // Measuring shapes the caption's text, and a new source mostly brings the same captions.
    const QHeaderView* kop = m_view->horizontalHeader();
    if (kop->font() != m_kopLettertype || kop->style() != m_kopStijl) {
        m_kopBreedtes.clear();
        m_kopLettertype = kop->font();
        m_kopStijl = kop->style();
    }
    const QString tekst = m_model->headerData(kolom, Qt::Horizontal).toString();
    auto gemeten = m_kopBreedtes.constFind(tekst);
    if (gemeten == m_kopBreedtes.cend())
        gemeten = m_kopBreedtes.insert(tekst, GridViewHulp::kopBreedteOpTweeRegels(m_view, kolom));
    return *gemeten;
}

// ---- rows ---------------------------------------------------------------------------------

bool ucGrid::isBOF() const
{
    const GridModel* m = model();
    return m == nullptr || m->rowCount() == 0;
}

bool ucGrid::isEOF() const
{
    return isBOF();
}

void ucGrid::gaNaarRij(long rij)
{
    GridModel* m = model();
    if (m == nullptr)
        return;
    while (rij >= m->rowCount() && m->canFetchMore({}))
        m->fetchMore({});
    if (m->rowCount() == 0)
        return;
    rij = std::clamp(rij, 0L, static_cast<long>(m->rowCount()) - 1);
    const QModelIndex vorige = m_view->currentIndex();
    const QModelIndex doel = m->index(static_cast<int>(rij), vorige.isValid() ? vorige.column() : 0);
    {
        const QScopedValueRollback bezig(m_bezig, true);
        m_view->setCurrentIndex(doel);
        m_view->scrollTo(doel);
    }
    emit GridReposition();
    if (doel != vorige)
        emit GridRowColChange(vorige.isValid() ? QVariant(vorige.row()) : QVariant(), vorige.column());
}

void ucGrid::MoveNext()
{
    gaNaarRij(m_view->currentIndex().row() + 1L);
}

void ucGrid::MovePrevious()
{
    gaNaarRij(std::max(0, m_view->currentIndex().row() - 1));
}

void ucGrid::MoveFirst()
{
    gaNaarRij(0);
}

void ucGrid::MoveLast()
{
    GridModel* m = model();
    if (m == nullptr)
        return;
    const long aantal = m->aantalRijen();
    gaNaarRij(aantal > 0 ? aantal - 1 : m->rowCount() - 1L);
}

// ---- sorting and clicks -------------------------------------------------------------------

void ucGrid::selecteerKoppen(int van, int tot)
{
    m_selectieVan = std::min(van, tot);
    m_selectieTot = std::max(van, tot);
}

void ucGrid::wisKolomSelectie()
{
    m_selectieAnker = m_selectieVan = m_selectieTot = -1;
    m_view->clearSelection();
}

void ucGrid::kopDubbelklik()
{
    if (m_kopGeklikt && m_useSort) {
        if (m_selectieVan >= 0)
            sorteerOp(m_selectieVan);
        wisKolomSelectie();
    } else if (m_selectieVan < 0)
        rijDubbelklik();
}

void ucGrid::rijDubbelklik()
{
    if (m_selectieVan >= 0)
        return;
    // Counted from the first row in sight, as the grid numbers its rows.
    const int rij = m_view->currentIndex().row();
    emit GridDoubleClicked(rij < 0 ? -1 : rij - std::max(0, m_view->rowAt(0)));
}

void ucGrid::sorteerOp(int kolom)
{
    GridModel* m = model();
    if (m == nullptr)
        return;
    const QString veld = m->veldNaam(kolom);
    const bool aflopend = veld == m_laatsteSorteerVeld && !m_laatsteAflopend;
    std::vector<int> verborgen;
    for (int k = 0; k < m->columnCount(); ++k)
        if (m_view->isColumnHidden(k))
            verborgen.push_back(k);
    if (!m->sorteer(kolom, aflopend))
        return;
    m_laatsteSorteerVeld = veld;
    m_laatsteAflopend = aflopend;
    for (const int k : verborgen)
        m_view->setColumnHidden(k, true);
    // The sorted rows start on their first one; the host hears of it once.
    gaNaarRij(0);
}

// ---- column menu --------------------------------------------------------------------------

void ucGrid::werkKolomMenuBij()
{
    while (m_toonKolom.size() > 1) {
        delete m_toonKolom.back();
        m_toonKolom.pop_back();
    }
    m_toonKolom.front()->setVisible(false);

    const GridModel* m = model();
    size_t k = 0;
    for (int i = std::max(0, m_verborgen); m != nullptr && i < m->columnCount(); ++i) {
        if (!m_view->isColumnHidden(i))
            continue;
        if (k > 0) {
            auto* item = new QAction(m_menu);
            item->setObjectName(QStringLiteral("mnuToonKolom"));
            m_menu->addAction(item);
            connect(item, &QAction::triggered, this, [this, item] { toonKolom(item->text()); });
            m_toonKolom.push_back(item);
        }
        m_toonKolom[k]->setText(kToonKolom + m->veldNaam(i) + QLatin1Char('\''));
        m_toonKolom[k]->setVisible(true);
        ++k;
    }
    m_allesTonen->setEnabled(k >= 2);
    const bool geselecteerd = m_selectieVan >= 0;
    if (geselecteerd || k > 0) {
        m_verbergKolom->setEnabled(geselecteerd);
        m_verbergKolom->setText(m_selectieTot > m_selectieVan ? QStringLiteral("Kolommen verbergen")
                                                              : QStringLiteral("Kolom verbergen"));
    }
}

void ucGrid::verbergSelectie()
{
    if (m_selectieVan < 0)
        return;
    for (int k = m_selectieVan; k <= m_selectieTot; ++k)
        if (k >= 0 && k < ColumnCount())
            m_view->setColumnHidden(k, true);
    wisKolomSelectie();
}

void ucGrid::toonKolom(const QString& itemTekst)
{
    if (!itemTekst.startsWith(kToonKolom))
        return;
    const QString caption = itemTekst.mid(kToonKolom.size()).chopped(1);
    const GridModel* m = model();
    for (int k = 0; m != nullptr && k < m->columnCount(); ++k) {
        if (m->veldNaam(k) == caption) {
            m_view->setColumnHidden(k, false);
            return;
        }
    }
}

void ucGrid::toonAlleKolommen()
{
    for (int k = std::max(0, m_verborgen); k < ColumnCount(); ++k)
        m_view->setColumnHidden(k, false);
}

// ---- events -------------------------------------------------------------------------------

void ucGrid::herselecteer()
{
    const QScopedValueRollback bezig(m_bezig, true);
    const GridModel* m = model();
    if (m == nullptr || m->rowCount() == 0 || m_view->currentIndex().isValid())
        return;
    const int kolom = std::clamp(m_verborgen, 0, m->columnCount() - 1);
    m_view->setCurrentIndex(m->index(0, kolom));
}

void ucGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    plaats();
    ScaleColumnsToSize();
}

bool ucGrid::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_view && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        zetCaptionZichtbaar();
    } else if (object == m_view->viewport() && event->type() == QEvent::Resize) {
        // A scroll bar or wider row headers took room from the columns.
        ScaleColumnsToSize();
    } else if (event->type() == QEvent::MouseButtonPress
        && (object == m_view->viewport() || object == m_view->horizontalHeader()->viewport())) {
        // The right button only brings the column menu up to date; the selection stays.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            werkKolomMenuBij();
            return true;
        }
        if (object == m_view->viewport()) {
            m_kopGeklikt = false;
            m_selectieAnker = m_selectieVan = m_selectieTot = -1;
        }
    } else if (object == m_view && event->type() == QEvent::FocusIn) {
        herselecteer();
        werkKolomMenuBij();
        emit KolommenMenuAangeboden(m_menu);
    } else if (object == m_view && event->type() == QEvent::FocusOut) {
        // Opening the menu itself takes the focus only for a moment.
        const auto reden = static_cast<QFocusEvent*>(event)->reason();
        if (reden != Qt::PopupFocusReason && reden != Qt::MenuBarFocusReason)
            emit KolommenMenuIngetrokken(m_menu);
    }
    return QWidget::eventFilter(object, event);
}

} // namespace kpw
