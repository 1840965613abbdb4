// The row headers of the grids: the row numbers. The table view lays its rows out again at every
// new source and asks the headers for their width, which measures the text of up to two hundred
// numbers; the same numbers come back at every refill, so each number's size is measured once
// per font and style.
#pragma once

#include <QHash>
#include <QHeaderView>
#include <QSize>
#include <QString>

namespace kpw {

class RijNummerKop : public QHeaderView {
    Q_OBJECT

public:
    explicit RijNummerKop(QWidget* ouder);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    bool event(QEvent* event) override;

private:
    // Sizes by the text of the header, in the font and style they were measured in.
    mutable QHash<QString, QSize> m_maten;
};

} // namespace kpw
