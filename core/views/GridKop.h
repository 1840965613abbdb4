// The headers of the grids: captions above the columns, row numbers beside the rows. The table
// view lays itself out again at every new source and asks both headers for their size, which
// measures the text of every caption and of up to two hundred row numbers; the same texts come
// back at every refill, so each text's size is measured once per font and style.
#pragma once

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QSize>
#include <QString>

namespace kpw {

class GridKop : public QHeaderView {
    Q_OBJECT

public:
    GridKop(Qt::Orientation richting, QWidget* ouder);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    // Sizes by the text of the section, in the font and style they were measured in.
    mutable QHash<QString, QSize> m_maten;
    mutable QFont m_lettertype;
    mutable const QStyle* m_stijl = nullptr;
    mutable bool m_metSorteerteken = false;
};

} // namespace kpw
