// Dragging the floating card panel with the mouse: a press on the card or its content panel
// takes a grab point, every move with exactly the left button held moves the card by the
// mouse's displacement, within the data area's limits. The pointer is a grabbing hand while
// the left button alone is down, an open hand otherwise, and the plain arrow once the card's
// scroll bar has the focus. The limits are pure functions, in twips.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace kpw {

class KaartVerslepen : public QObject {
    Q_OBJECT

public:
    // The card's top stays below 0 and above the area's inner height minus this margin.
    static constexpr int ondermarge = 200;
    // The card's right edge stays more than this right of the area's left edge, its left edge
    // more than this left of the area's right edge.
    static constexpr int zijmarge = 255;

    // The card's new top-left after a move to `muis` (in the pressed panel's coordinates) with
    // the grab point `greep`: each direction moves only when the new place keeps within the
    // limits, else it stays; nothing moves unless exactly the left button is held.
    static QPoint nieuwePlaats(Qt::MouseButtons knoppen, QPoint muis, QPoint greep, const QRect& kaart,
                               const QSize& gebied);
    // The pointer over the card for the buttons held.
    static Qt::CursorShape cursorVoor(Qt::MouseButtons knoppen);

    // Watches the card panel and its content panel; the scroll bar's focus clears the pointer.
    KaartVerslepen(QWidget* kaart, QWidget* inhoud, QWidget* scrollBalk);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QWidget* m_kaart;
    QWidget* m_inhoud;
    QWidget* m_scrollBalk;
    QPoint m_greep;   // twips
};

} // namespace kpw
