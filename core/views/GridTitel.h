// The caption bar above a grid: the caption centred on the mid-tone background, one text line
// high with a margin. The ledger grid and the data grid control each place one above their
// rows.
#pragma once

#include <QLabel>

namespace kpw {

class GridTitel : public QLabel {
    Q_OBJECT

public:
    // Hidden until its owner shows it.
    GridTitel(const QString& objectNaam, QWidget* ouder);

    // The height the bar takes above the grid: 0 while it has no caption.
    int balkHoogte() const;
};

} // namespace kpw
