// The card drag; see KaartVerslepen.h.
#include "KaartVerslepen.h"

#include "ui/Twips.h"

#include <QMouseEvent>
#include <QWidget>

namespace kpw {
namespace {

// Converts a pixel point to twips one axis at a time, so every input to nieuwePlaats shares the
// unit of its margins.
QPoint inTwips(QPoint p)
{
    return {ui::pixelsToTwips(p.x()), ui::pixelsToTwips(p.y())};
}

} // namespace

QPoint KaartVerslepen::nieuwePlaats(Qt::MouseButtons knoppen, QPoint muis, QPoint greep, const QRect& kaart,
                                    const QSize& gebied)
{
    // Starting from the current place keeps any axis that fails its check where it is.
    QPoint plaats = kaart.topLeft();
    // Only the left button by itself counts: left plus right does not equal Qt::LeftButton, so
    // nothing moves.
    if (knoppen != Qt::LeftButton)
        return plaats;
    // The mouse and the grab point are both in the pressed panel's coordinates, so their
    // difference is the drag distance. With grab (100,50), mouse (160,80) and card at (1000,500):
    // top = 80−50+500 = 530 and left = 160−100+1000 = 1060.
    const int boven = muis.y() - greep.y() + kaart.y();
    if (boven > 0 && boven < gebied.height() - ondermarge)
        plaats.setY(boven);
    const int links = muis.x() - greep.x() + kaart.x();
    if (links + kaart.width() > zijmarge && links + zijmarge < gebied.width())
        plaats.setX(links);
    return plaats;
}

Qt::CursorShape KaartVerslepen::cursorVoor(Qt::MouseButtons knoppen)
{
    return knoppen == Qt::LeftButton ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
}

KaartVerslepen::KaartVerslepen(QWidget* kaart, QWidget* inhoud, QWidget* scrollBalk)
    : QObject(kaart)
    , m_kaart(kaart)
    , m_inhoud(inhoud)
    , m_scrollBalk(scrollBalk)
{
    m_kaart->setCursor(Qt::OpenHandCursor);
    for (QWidget* w : {m_kaart, m_inhoud, m_scrollBalk})
        w->installEventFilter(this);
}

bool KaartVerslepen::eventFilter(QObject* object, QEvent* event)
{
    // The scroll bar only sets the arrow pointer when it gains focus; all its events pass on
    // unchanged.
    if (object == m_scrollBalk) {
        if (event->type() == QEvent::FocusIn)
            m_kaart->setCursor(Qt::ArrowCursor);
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove)
        return false;
    const auto* muis = static_cast<QMouseEvent*>(event);
    // A press names the button that changed; the buttons held decide the icon.
    const Qt::MouseButtons knoppen = event->type() == QEvent::MouseButtonPress ? muis->button() : muis->buttons();
    m_kaart->setCursor(cursorVoor(knoppen));
    const QPoint plek = inTwips(muis->position().toPoint());
    // A press only records the grab point and is consumed, so the panel itself never gets the
    // press.
    if (event->type() == QEvent::MouseButtonPress) {
        m_greep = plek;
        return true;
    }
    // The area is the card's parent. Its size and the card's rectangle go to twips, like the mouse
    // point, before the limits are checked.
    const QWidget* gebied = m_kaart->parentWidget();
    const QRect kaart(inTwips(m_kaart->pos()), QSize(ui::pixelsToTwips(m_kaart->width()), ui::pixelsToTwips(m_kaart->height())));
    const QSize binnen(ui::pixelsToTwips(gebied->width()), ui::pixelsToTwips(gebied->height()));
    const QPoint nieuw = nieuwePlaats(knoppen, plek, m_greep, kaart, binnen);
    // The result goes back to pixels, because QWidget::move works in pixels.
    m_kaart->move(ui::twipsToPixels(nieuw.x()), ui::twipsToPixels(nieuw.y()));
    return true;
}

} // namespace kpw
