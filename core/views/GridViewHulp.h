// Putting the rows of a query in a QTableView through a GridModel: a view is given a model of
// its own for good (the data grid control, the main window's ledger grid), and each query it
// shows is a reset of that model. The view owns the model. Also the measures the grids size
// their columns by.
#pragma once

#include <QFont>
#include <QHash>
#include <QString>

#include <optional>
#include <utility>

class QStyle;
class QTableView;

namespace kpw {

class GridModel;

class GridViewHulp {
public:
    // The model the view shows; nullptr when it shows none of ours.
    static GridModel* model(const QTableView* view);
    // Gives the view a model of its own for good, showing nothing yet: each query it shows
    // after that is a reset of this model, so the view keeps its selection model and its
    // headers keep their connections. The view gets headers that measure a text once (GridKop):
    // configure them after this. Returns the model.
    static GridModel* vastModel(QTableView* view);
    // Puts both scroll bars at their start. The view keeps them over a new source: other rows
    // would open where the rows before were left, far down and on their last columns.
    static void naarBegin(QTableView* view);

    // The width in pixels of the row headers as the view lays them out, also while it is
    // hidden; 0 when the row headers are hidden.
    static int rijKopBreedte(const QTableView* view);
    // The width in pixels that the columns have in sight: inside the frame, beside the row
    // headers and a vertical scroll bar that shows. Right also for a hidden view whose size
    // just changed, which lays out its parts only when it shows.
    static int kolomRuimte(const QTableView* view);

    // The width in pixels of the widest text in rows van to tot (inclusive) of a column, as
    // the view's delegate draws it with the grid line beside it; 0 for no rows. Given a cache,
    // texts measured before in the view's font are looked up there (and new ones kept); given
    // marges, so is what the delegate adds around the text it is asked about.
    static int inhoudBreedte(const QTableView* view, int kolom, int van, int tot,
                             QHash<QString, int>* cache = nullptr, QHash<QString, int>* marges = nullptr);
    // The rows the view has in sight (first, last); the first rows it would show when it is
    // not laid out yet. (0, -1) without rows.
    static std::pair<int, int> rijenInBeeld(const QTableView* view);

    // The width in pixels a column's caption needs on the header's two lines: the longer line
    // at the best break between its words, drawn bold, with the header's margins.
    static int kopBreedteOpTweeRegels(const QTableView* view, int kolom);

    // The width in twips that a column needs (KolomBreedte::gemeten) for the texts shown in its
    // first `rijen` rows and, with metKop, for its header, each text as wide as the view draws
    // it; at most `maximaal` twips when given.
    static int gemetenBreedte(const QTableView* view, int kolom, int rijen, bool metKop,
                              std::optional<int> maximaal = std::nullopt);
};

// The widths of texts a grid measured, kept between measurements for inhoudBreedte: texts
// measured in another font are measured again, and a long walk through many rows does not keep
// every text it met.
class TekstBreedtes {
public:
    // The cache for texts drawn in the view's font.
    QHash<QString, int>* voor(const QTableView* view);
    // What the view's delegate adds around a text, by text, in the view's font and style.
    QHash<QString, int>* margesVoor(const QTableView* view);

private:
    QHash<QString, int> m_breedtes;
    QFont m_lettertype;
    QHash<QString, int> m_marges;
    QFont m_margeLettertype;
    const QStyle* m_margeStijl = nullptr;
};

} // namespace kpw
