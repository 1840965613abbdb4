// The record navigator of the data control dtConnectie: its four arrow buttons move the ledger
// grid's current row to the first, the previous, the next and the last row. The previous of
// the first row and the next of the last row stay where they are. The card follows the grid's
// current row by itself.
#pragma once

#include <QObject>

class QTableView;
class QWidget;

namespace kpw {

class RecordNavigatie : public QObject {
    Q_OBJECT

public:
    enum class Stap { Eerste, Vorige, Volgende, Laatste };

    // The row a step leads to from `huidig` among `aantal` rows; -1 when there are none. A grid
    // without a current row stands on its first row, as the data control does.
    static int doelRij(Stap stap, int huidig, int aantal);

    // Connects the arrow buttons of dtConnectie to the grid.
    RecordNavigatie(QWidget* dtConnectie, QTableView* grid);

    // Moves the grid's current row (the last step first learns the exact number of rows).
    void ga(Stap stap);

private:
    QTableView* m_grid;
};

} // namespace kpw
