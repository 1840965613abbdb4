// Query rows in a QTableView; see GridViewHulp.h.
#include "GridViewHulp.h"

#include "GridKop.h"
#include "GridModel.h"
#include "KolomBreedte.h"

#include "ui/Twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kpw {

namespace {

// Replaces the view's model (and its selection model, which the view leaves behind, as do
// its headers: each makes one of its own at every new model before taking the view's).
void zetModel(QTableView* view, GridModel* model)
{
    QAbstractItemModel* oud = view->model();
    QItemSelectionModel* oudeSelectie = view->selectionModel();
    view->setModel(model);
    delete oudeSelectie;
    for (QHeaderView* kop : {view->horizontalHeader(), view->verticalHeader()}) {
        for (QItemSelectionModel* selectie : kop->findChildren<QItemSelectionModel*>(Qt::FindDirectChildrenOnly))
            if (selectie != kop->selectionModel())
                delete selectie;
    }
    if (oud != nullptr && oud->parent() == view)
        delete oud;
}

// Headers that measure each text once, clickable and highlighting as the view's own.
void zetKoppen(QTableView* view)
{
    for (const Qt::Orientation richting : {Qt::Horizontal, Qt::Vertical}) {
        auto* kop = new GridKop(richting, view);
        kop->setSectionsClickable(true);
        kop->setHighlightSections(true);
        if (richting == Qt::Horizontal)
            view->setHorizontalHeader(kop);
        else
            view->setVerticalHeader(kop);
    }
}

void richtIn(QTableView* view)
{
    zetKoppen(view);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows of one height: a million of them must not be measured one by one.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
}

} // namespace

GridModel* GridViewHulp::model(const QTableView* view)
{
    return view != nullptr ? qobject_cast<GridModel*>(view->model()) : nullptr;
}

GridModel* GridViewHulp::vastModel(QTableView* view)
{
    auto* model = new GridModel(view);
    richtIn(view);
    zetModel(view, model);
    return model;
}

void GridViewHulp::naarBegin(QTableView* view)
{
    view->verticalScrollBar()->setValue(0);
    view->horizontalScrollBar()->setValue(0);
}

int GridViewHulp::rijKopBreedte(const QTableView* view)
{
    const QHeaderView* koppen = view->verticalHeader();
    if (koppen->isHidden())
        return 0;
    // Laid out when they show; measured as the table view sizes them while they do not (the
    // measuring reads the headers' texts: a view that shows only corrects it by a resize).
    if (koppen->isVisible())
        return koppen->width();
    return std::min(std::max(koppen->minimumWidth(), koppen->sizeHint().width()), koppen->maximumWidth());
}

int GridViewHulp::kolomRuimte(const QTableView* view)
{
    const QScrollBar* schuif = view->verticalScrollBar();
    const int balk = schuif->isVisibleTo(view) ? schuif->sizeHint().width() : 0;
    return std::max(0, view->width() - 2 * view->frameWidth() - rijKopBreedte(view) - balk);
}

int GridViewHulp::inhoudBreedte(const QTableView* view, int kolom, int van, int tot, QHash<QString, int>* cache,
                                QHash<QString, int>* marges)
{
    const QAbstractItemModel* m = view->model();
    if (m == nullptr)
        return 0;
    // The delegate's margins, taken from one cell; the texts measured in the view's font alone
    // (what the delegate draws them in, at a fraction of asking it per cell), their fractional
    // advances rounded up as the delegate lays them out.
    const QFontMetricsF maat(view->font());
    const auto breedteVan = [&maat](const QString& tekst) {
        return static_cast<int>(std::ceil(maat.horizontalAdvance(tekst)));
    };
    const int lijn = view->showGrid() ? 1 : 0;
    int marge = -1;
    int breedte = 0;
    for (int r = std::max(0, van); r <= tot && r < m->rowCount(); ++r) {
        const QModelIndex cel = m->index(r, kolom);
        const QString waarde = cel.data().toString();
        int tekst = 0;
        if (cache != nullptr) {
            auto gemeten = cache->constFind(waarde);
            tekst = gemeten != cache->cend() ? *gemeten : *cache->insert(waarde, breedteVan(waarde));
        } else {
            tekst = breedteVan(waarde);
        }
        if (marge < 0) {
            // Asking the delegate lays the text out in full: a grid refilled at every click
            // mostly begins its columns with texts it asked about before.
            const auto bekend = marges != nullptr ? marges->constFind(waarde) : QHash<QString, int>::const_iterator();
            if (marges != nullptr && bekend != marges->cend()) {
                marge = *bekend;
            } else {
                QStyleOptionViewItem optie;
                optie.initFrom(view);
                marge = std::max(0, view->itemDelegateForIndex(cel)->sizeHint(optie, cel).width() - tekst);
                if (marges != nullptr)
                    marges->insert(waarde, marge);
            }
        }
        breedte = std::max(breedte, tekst + marge + lijn);
    }
    return breedte;
}

std::pair<int, int> GridViewHulp::rijenInBeeld(const QTableView* view)
{
    const QAbstractItemModel* m = view->model();
    const int rijen = m != nullptr ? m->rowCount() : 0;
    if (rijen == 0)
        return {0, -1};
    const QHeaderView* koppen = view->verticalHeader();
    const int eerste = std::max(0, koppen->visualIndexAt(0));
    // A view that has not been laid out has no height yet: count the rows a grid shows first.
    const int hoogte = std::max(view->viewport()->height(), 16 * koppen->defaultSectionSize());
    const int laatste = koppen->visualIndexAt(hoogte - 1);
    return {eerste, laatste < 0 ? rijen - 1 : laatste};
}

int GridViewHulp::kopBreedteOpTweeRegels(const QTableView* view, int kolom)
{
    const QAbstractItemModel* m = view->model();
    if (m == nullptr)
        return 0;
    const QHeaderView* kop = view->horizontalHeader();
    const QString tekst = m->headerData(kolom, Qt::Horizontal).toString();
    // Styles draw captions bold or not; bold is the wider of the two.
    QFont vet = kop->font();
    vet.setBold(true);
    const QFontMetrics maat(vet);
    int beste = maat.horizontalAdvance(tekst);
    for (qsizetype i = tekst.indexOf(QLatin1Char(' ')); i > 0; i = tekst.indexOf(QLatin1Char(' '), i + 1)) {
        const int boven = maat.horizontalAdvance(tekst.left(i).trimmed());
        const int onder = maat.horizontalAdvance(tekst.mid(i).trimmed());
        beste = std::min(beste, std::max(boven, onder));
    }
    const int marges = std::max(0, kop->sectionSizeHint(kolom) - kop->fontMetrics().horizontalAdvance(tekst));
    return beste + marges;
}

int GridViewHulp::gemetenBreedte(const QTableView* view, int kolom, int rijen, bool metKop, std::optional<int> maximaal)
{
    const QAbstractItemModel* m = view->model();
    const int n = m != nullptr ? std::clamp(rijen, 0, m->rowCount()) : 0;
    // Each text as wide as the view's delegate draws it, with the grid line beside it.
    QStyleOptionViewItem optie;
    optie.initFrom(view);
    const int lijn = view->showGrid() ? 1 : 0;
    std::vector<int> teksten;
    teksten.reserve(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
        const QModelIndex cel = m->index(r, kolom);
        const int getekend = view->itemDelegateForIndex(cel)->sizeHint(optie, cel).width() + lijn;
        teksten.push_back(KolomBreedte::tekst(static_cast<int>(m->data(cel).toString().size()),
                                              ui::pixelsToTwips(getekend)));
    }
    std::optional<int> kop;
    if (metKop && m != nullptr) {
        kop = KolomBreedte::tekst(static_cast<int>(m->headerData(kolom, Qt::Horizontal).toString().size()),
                                  ui::pixelsToTwips(view->horizontalHeader()->sectionSizeHint(kolom)));
    }
    return KolomBreedte::gemeten(teksten, kop, maximaal);
}

QHash<QString, int>* TekstBreedtes::voor(const QTableView* view)
{
    if (view->font() != m_lettertype || m_breedtes.size() > 4096) {
        m_breedtes.clear();
        m_lettertype = view->font();
    }
    return &m_breedtes;
}

QHash<QString, int>* TekstBreedtes::margesVoor(const QTableView* view)
{
    if (view->font() != m_margeLettertype || view->style() != m_margeStijl || m_marges.size() > 4096) {
        m_marges.clear();
        m_margeLettertype = view->font();
        m_margeStijl = view->style();
    }
    return &m_marges;
}

} // namespace kpw
