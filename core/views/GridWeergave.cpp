// Query rows in a QTableView; see GridWeergave.h.
#include "GridWeergave.h"

#include "GridModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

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

void richtIn(QTableView* view)
{
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows of one height: a million of them must not be measured one by one.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
}

} // namespace

GridModel* GridWeergave::toon(QTableView* view, std::shared_ptr<dao::Database> db, const std::string& sql)
{
    if (view == nullptr)
        return nullptr;
    auto* model = new GridModel(view);
    if (!model->setQuery(std::move(db), sql)) {
        delete model;
        leeg(view);
        return nullptr;
    }
    richtIn(view);
    zetModel(view, model);
    return model;
}

GridModel* GridWeergave::toonGrootboekTabel(QTableView* view, std::shared_ptr<dao::Database> db, const std::string& sql)
{
    GridModel* model = toon(view, std::move(db), sql);
    if (model != nullptr)
        model->zetGrootboekOpmaak();
    return model;
}

void GridWeergave::leeg(QTableView* view)
{
    if (view != nullptr)
        zetModel(view, nullptr);
}

GridModel* GridWeergave::model(const QTableView* view)
{
    return view != nullptr ? qobject_cast<GridModel*>(view->model()) : nullptr;
}

} // namespace kpw
