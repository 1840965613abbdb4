// The header of a grid's rows (or columns): a QHeaderView that measures each text once. The
// view asks its headers' size whenever their sections change, which for a grid of a few
// hundred rows is two hundred row numbers laid out anew at every refill; a refilled grid mostly
// brings the same numbers and captions. Sizes are kept by text for the font and style they were
// measured in; a section the model gives its own font, icon or size, and a header with a sort
// indicator, are measured as ever.
#pragma once

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QSize>
#include <QString>

class QStyle;

namespace kpw {

class GridKop : public QHeaderView {
    Q_OBJECT

public:
    explicit GridKop(Qt::Orientation richting, QWidget* ouder = nullptr);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    mutable QHash<QString, QSize> m_maten;
    mutable QFont m_lettertype;
    mutable const QStyle* m_stijl = nullptr;
    mutable bool m_ingeschakeld = true;
};

} // namespace kpw
