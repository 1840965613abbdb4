// One column of a data grid as its host reaches it (ucGrid::Columns): caption, field, whether
// it shows, width and left edge in twips, alignment (0 left, 1 right) and number format. A
// small value that points into the grid: writes change the grid at once; a column that does
// not exist reads as empty and ignores writes.
#pragma once

#include <QMetaType>
#include <QPointer>
#include <QString>

namespace kpw {

class ucGrid;

class GridKolom {
    Q_GADGET
    Q_PROPERTY(int Index READ Index)
    Q_PROPERTY(QString Caption READ Caption)
    Q_PROPERTY(QString DataField READ DataField)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Left READ Left)
    Q_PROPERTY(int Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(QString NumberFormat READ NumberFormat WRITE setNumberFormat)

public:
    GridKolom() = default;
    GridKolom(ucGrid* grid, int index);

    bool isValid() const;
    int Index() const { return isValid() ? m_index : -1; }
    QString Caption() const;
    QString DataField() const;
    bool Visible() const;
    void setVisible(bool zichtbaar) const;
    // Twips.
    int Width() const;
    void setWidth(int twips) const;
    // Twips from the grid's left edge (row headers included); -1 for a hidden column.
    int Left() const;
    // 0 left, 1 right.
    int Alignment() const;
    void setAlignment(int uitlijning) const;
    QString NumberFormat() const;
    void setNumberFormat(const QString& notatie) const;

private:
    QPointer<ucGrid> m_grid;
    int m_index = -1;
};

} // namespace kpw
