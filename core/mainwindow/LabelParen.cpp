// Label-pair lists of the header panel and the card; see LabelParen.h.
#include "LabelParen.h"

#include "ui/Twips.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace kpw {

// Element 0 holds the templates. With no template to copy, they start left and top aligned with no
// text.
LabelParen::LabelParen(QWidget* container, const QString& naamArray, const QString& waardeArray,
                       const QRect& naamSjabloonTw, const QRect& waardeSjabloonTw)
    : m_container(container)
    , m_naamArray(naamArray)
    , m_waardeArray(waardeArray)
{
    Element sjabloon;
    sjabloon.naam = maakLabel(naamArray, 0, nullptr);
    sjabloon.waarde = maakLabel(waardeArray, 0, nullptr);
    sjabloon.naamTw = naamSjabloonTw;
    sjabloon.waardeTw = waardeSjabloonTw;
    // The templates are placed even though they are hidden, so their pixel geometry matches their
    // places in twips.
    plaats(sjabloon.naam, naamSjabloonTw);
    plaats(sjabloon.waarde, waardeSjabloonTw);
    m_elementen.push_back(sjabloon);
}

LabelParen::~LabelParen() = default;

// Every label starts hidden. Given a template, it copies the template's alignment, text and font,
// so a font set on the templates reaches pairs loaded later.
QLabel* LabelParen::maakLabel(const QString& array, int index, const QLabel* sjabloon) const
{
    auto* label = new QLabel(m_container);
    label->setObjectName(array);
    label->setProperty("Index", index);
    // Plain text, so a field value is never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(sjabloon ? sjabloon->alignment() : Qt::AlignLeft | Qt::AlignTop);
    if (sjabloon) {
        label->setText(sjabloon->text());
        label->setFont(sjabloon->font());
    }
    label->hide();
    return label;
}

void LabelParen::plaats(QLabel* label, const QRect& twips)
{
    // Both edges rounded on their own, so that labels that touch in twips touch on screen.
    const int links = ui::twipsToPixels(twips.x());
    const int boven = ui::twipsToPixels(twips.y());
    label->setGeometry(links, boven, ui::twipsToPixels(twips.x() + twips.width()) - links,
                       ui::twipsToPixels(twips.y() + twips.height()) - boven);
}

QLabel* LabelParen::naam(int i) const
{
    return geladen(i) ? m_elementen[static_cast<size_t>(i)].naam : nullptr;
}

QLabel* LabelParen::waarde(int i) const
{
    return geladen(i) ? m_elementen[static_cast<size_t>(i)].waarde : nullptr;
}

bool LabelParen::laad(int i)
{
    // Only the next index is accepted: with just the templates aantal() is 1, so laad(1) succeeds
    // and laad(2) fails until pair 1 exists.
    if (i != aantal())
        return false;
    // A copy: the push_back below may move the vector and leave a reference dangling.
    const Element sjabloon = m_elementen.front();
    Element nieuw;
    nieuw.naam = maakLabel(m_naamArray, i, sjabloon.naam);
    nieuw.waarde = maakLabel(m_waardeArray, i, sjabloon.waarde);
    m_elementen.push_back(nieuw);
    // A new pair starts on the template places; callers then move it, as
    // KopVelden::plaatsOnderVorige does.
    zetNaamPlaats(i, sjabloon.naamTw);
    zetWaardePlaats(i, sjabloon.waardeTw);
    return true;
}

void LabelParen::zetLettertype(const QFont& font)
{
    // Only the elements loaded now are changed; later ones get the font by copying element 0.
    for (const Element& e : m_elementen) {
        e.naam->setFont(font);
        e.waarde->setFont(font);
    }
}

void LabelParen::ontlaadAlles()
{
    // Stops at one element so the templates survive; each removed pair's labels are deleted.
    while (aantal() > 1) {
        delete m_elementen.back().naam;
        delete m_elementen.back().waarde;
        m_elementen.pop_back();
    }
}

QRect LabelParen::naamPlaats(int i) const
{
    // Index 0 gives the template places; an index out of range gives a null rect instead of
    // failing.
    return geladen(i) ? m_elementen[static_cast<size_t>(i)].naamTw : QRect();
}

QRect LabelParen::waardePlaats(int i) const
{
    return geladen(i) ? m_elementen[static_cast<size_t>(i)].waardeTw : QRect();
}

void LabelParen::zetNaamPlaats(int i, const QRect& twips)
{
    // An index that is not loaded is ignored without notice.
    if (!geladen(i))
        return;
    Element& e = m_elementen[static_cast<size_t>(i)];
    e.naamTw = twips;
    plaats(e.naam, twips);
}

void LabelParen::zetWaardePlaats(int i, const QRect& twips)
{
    if (!geladen(i))
        return;
    Element& e = m_elementen[static_cast<size_t>(i)];
    e.waardeTw = twips;
    plaats(e.waarde, twips);
}

void LabelParen::pasNaamBreedteAan(int i)
{
    if (!geladen(i))
        return;
    QRect r = naamPlaats(i);
    const QLabel* label = naam(i);
    // Two pixels are added to the caption's advance before it is converted back to twips.
    r.setWidth(ui::pixelsToTwips(label->fontMetrics().horizontalAdvance(label->text()) + 2));
    zetNaamPlaats(i, r);
}

int LabelParen::onderkant() const
{
    // With only the templates, their top is returned, not a bottom.
    if (aantal() == 1)
        return m_elementen.front().naamTw.y();
    int laagste = 0;
    for (size_t i = 1; i < m_elementen.size(); ++i) {
        const Element& e = m_elementen[i];
        // Bottom here means y + height. For example, a value at 535 with height 510 gives 1045,
        // even when its name ends at 790.
        laagste = std::max({laagste, e.naamTw.y() + e.naamTw.height(), e.waardeTw.y() + e.waardeTw.height()});
    }
    return laagste;
}

} // namespace kpw
