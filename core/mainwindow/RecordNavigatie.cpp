// The record navigator of the ledger grid; see RecordNavigatie.h.
#include "RecordNavigatie.h"

#include "views/GridModel.h"
#include "views/GridViewHulp.h"

#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace kpw {

// huidig is clamped first, so -1 (no current row) acts as row 0 and a value past the end acts as
// the last row. Example: aantal 5, huidig -1, Volgende gives 1.
int RecordNavigatie::doelRij(Stap stap, int huidig, int aantal)
{
    if (aantal <= 0)
        return -1;
    const int rij = std::clamp(huidig, 0, aantal - 1);
    switch (stap) {
    case Stap::Eerste:
        return 0;
    case Stap::Vorige:
        return std::max(rij - 1, 0);
    case Stap::Volgende:
        return std::min(rij + 1, aantal - 1);
    case Stap::Laatste:
        return aantal - 1;
    }
    // Reached only for a value outside the four steps.
    return rij;
}

RecordNavigatie::RecordNavigatie(QWidget* dtConnectie, QTableView* grid)
    : QObject(dtConnectie)
    , m_grid(grid)
{
    const struct {
        const char* naam;
        Stap stap;
    } knoppen[] = {{"dtConnectieEerste", Stap::Eerste},
                   {"dtConnectieVorige", Stap::Vorige},
                   {"dtConnectieVolgende", Stap::Volgende},
                   {"dtConnectieLaatste", Stap::Laatste}};
    for (const auto& k : knoppen) {
        // A button that is not found stays unconnected.
        if (auto* knop = dtConnectie->findChild<QToolButton*>(QString::fromLatin1(k.naam)))
            connect(knop, &QToolButton::clicked, this, [this, stap = k.stap] { ga(stap); });
    }
}

void RecordNavigatie::ga(Stap stap)
{
    QAbstractItemModel* model = m_grid->model();
    if (model == nullptr)
        return;
    if (stap == Stap::Laatste) {
        if (GridModel* grid = GridViewHulp::model(m_grid))
            (void)grid->aantalRijen();
        // Loads every remaining batch so that rowCount is the full count before the last row is
        // chosen.
        while (model->canFetchMore({}))
            model->fetchMore({});
    } else if (stap == Stap::Volgende && m_grid->currentIndex().row() + 1 >= model->rowCount()
               && model->canFetchMore({})) {
        model->fetchMore({});
    }
    const QModelIndex huidig = m_grid->currentIndex();
    const int rij = doelRij(stap, huidig.isValid() ? huidig.row() : -1, model->rowCount());
    if (rij < 0)
        return;
    // The new current cell keeps the column the cursor was in.
    const QModelIndex doel = model->index(rij, huidig.isValid() ? huidig.column() : 0);
    m_grid->setCurrentIndex(doel);
    m_grid->scrollTo(doel);
}

} // namespace kpw
