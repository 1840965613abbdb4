// Columns of an exported grid; see ExportKolom.h.
#include "ExportKolom.h"

#include "views/GridModel.h"

#include <QHeaderView>
#include <QTableView>

namespace kpw {

std::vector<ExportKolom> ExportKolom::uitGrid(const QTableView* grid)
{
    std::vector<ExportKolom> kolommen;
    const QAbstractItemModel* model = grid != nullptr ? grid->model() : nullptr;
    // A null grid or a grid without a model gives an empty list.
    if (model == nullptr)
        return kolommen;
    const auto* gridModel = qobject_cast<const GridModel*>(model);
    const QHeaderView* kop = grid->horizontalHeader();
    for (int plaats = 0; plaats < model->columnCount(); ++plaats) {
        // Columns go by visual position, mapped to the logical index, so they come out in the
        // order shown after header moves.
        const int k = kop->logicalIndex(plaats);
        ExportKolom kolom;
        kolom.kop = model->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
        // Without a GridModel, the field name is the header text and the number notation keeps its
        // default.
        kolom.veld = (gridModel != nullptr ? gridModel->veldNaam(k) : kolom.kop).toStdString();
        if (gridModel != nullptr)
            kolom.notatie = gridModel->kolomOpmaak(k).getalNotatie;
        // Hidden columns are still listed, marked as not visible.
        kolom.zichtbaar = !grid->isColumnHidden(k);
        kolommen.push_back(std::move(kolom));
    }
    return kolommen;
}

} // namespace kpw
