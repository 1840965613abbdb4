// The caption bar of a grid; see GridTitel.h.
#include "GridTitel.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace kpw {

namespace {
constexpr int kMarge = 3;
}

GridTitel::GridTitel(const QString& objectNaam, QWidget* ouder)
    : QLabel(ouder)
{
    setObjectName(objectNaam);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
    hide();
}

void GridTitel::zetTekst(const QString& tekst, qsizetype vasteStaart)
{
    m_vasteStaart = std::clamp<qsizetype>(vasteStaart, 0, tekst.size());
    setText(tekst);
    // Whether it is cut off is learned when it is drawn: a grid refilled at every click would
    // measure its caption twice.
    update();
}

QString GridTitel::getoondeTekst() const
{
    const QString tekst = text();
    const QFontMetrics maat = fontMetrics();
    const int ruimte = std::max(0, width() - 2 * kMarge);
    if (maat.horizontalAdvance(tekst) <= ruimte)
        return tekst;
    const QString staart = tekst.right(m_vasteStaart);
    const QString kop = tekst.left(tekst.size() - m_vasteStaart);
    return maat.elidedText(kop, Qt::ElideRight, std::max(0, ruimte - maat.horizontalAdvance(staart))) + staart;
}

int GridTitel::balkHoogte() const
{
    return text().isEmpty() ? 0 : fontMetrics().height() + 6;
}

QSize GridTitel::minimumSizeHint() const
{
    return QSize(0, QLabel::minimumSizeHint().height());
}

void GridTitel::paintEvent(QPaintEvent*)
{
    // The background is filled by the widget itself (autoFillBackground).
    QPainter schilder(this);
    schilder.setPen(palette().color(foregroundRole()));
    const QString getoond = getoondeTekst();
    schilder.drawText(rect().adjusted(kMarge, 0, -kMarge, 0), static_cast<int>(alignment()), getoond);
    zetTooltip(getoond);
}

bool GridTitel::event(QEvent* event)
{
    // A bar hovered before it was drawn with its present text and width.
    if (event->type() == QEvent::ToolTip)
        zetTooltip(getoondeTekst());
    return QLabel::event(event);
}

void GridTitel::zetTooltip(const QString& getoond)
{
    const QString tip = getoond == text() ? QString() : text();
    if (tip != toolTip())
        setToolTip(tip);
}

} // namespace kpw
