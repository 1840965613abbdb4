// The caption bar above a grid: the caption centred on the mid-tone background, one text line
// high with a margin. The ledger grid and the data grid control each place one above their
// rows. A caption wider than the bar is shortened at the end of its head, with an ellipsis and
// the whole caption as tooltip; a fixed tail (a key such as a sofi-nummer) always stays whole.
#pragma once

#include <QLabel>

namespace kpw {

class GridTitel : public QLabel {
    Q_OBJECT

public:
    // Hidden until its owner shows it.
    GridTitel(const QString& objectNaam, QWidget* ouder);

    // The caption; its last vasteStaart characters are never shortened. text() stays whole.
    void zetTekst(const QString& tekst, qsizetype vasteStaart = 0);
    // What the bar shows at its present width.
    QString getoondeTekst() const;

    // The height the bar takes above the grid: 0 while it has no caption.
    int balkHoogte() const;

    // The bar's width is its owner's: a long caption asks for no more.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The whole caption as tooltip while the bar shows it shortened (getoond).
    void zetTooltip(const QString& getoond);

    qsizetype m_vasteStaart = 0;
};

} // namespace kpw
