// The bottom panel: data commands and progress labels; see KnoppenPaneel.h.
#include "KnoppenPaneel.h"

#include "VensterIndeling.h"

#include "ui/Help.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kpw {
namespace {

// The panel's design height in twips; plaatsVoortgang never makes the panel lower than this.
constexpr int kHoogteTwips = 1035;
constexpr int kFrameTopTwips = 60;

} // namespace

KnoppenPaneel::KnoppenPaneel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlKnoppenOnderin"));
    // This is the only height the panel has until plaatsVoortgang changes it.
    setFixedHeight(ui::twipsToPixels(kHoogteTwips));

    // The frame must exist before the data control and the buttons, because maakDataBesturing and
    // maakKnop parent their widgets to m_frame.
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frmKnoppen"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    auto* lay = new QVBoxLayout(m_frame);
    // The layout margins and spacing are in pixels, unlike the twips sizes around them.
    lay->setContentsMargins(6, 3, 6, 3);
    lay->setSpacing(3);
    m_dtConnectie = maakDataBesturing();
    lay->addWidget(m_dtConnectie);
    auto* knoppen = new QHBoxLayout;
    knoppen->setSpacing(4);
    // Every button starts disabled (see maakKnop) until zetBediening enables it.
    m_knpNieuweSelectie = maakKnop("knpNieuweSelectie", QStringLiteral("&Selectie"));
    m_knpExporteren = maakKnop("knpExporteren", QStringLiteral("&Exporteren"));
    m_knpToelichting = maakKnop("knpToelichting", QStringLiteral("&Toelichting"));
    m_knpKaart = maakKnop("knpKaart", QStringLiteral("&Kaart"));
    for (QPushButton* k : {m_knpNieuweSelectie, m_knpExporteren, m_knpToelichting, m_knpKaart})
        knoppen->addWidget(k);
    ui::setHelpContext(m_knpNieuweSelectie, kSelectieContext);
    ui::setHelpContext(m_knpExporteren, kExporterenContext);
    ui::setHelpContext(m_knpToelichting, kToelichtingContext);
    ui::setHelpContext(m_knpKaart, kKaartContext);
    lay->addLayout(knoppen);
    // adjustSize sizes the frame to its layout now, so resizeEvent and plaatsVoortgang can use its
    // width before the panel is ever laid out.
    m_frame->adjustSize();
    // The frame starts at x 0; each resizeEvent places it horizontally, keeping this top.
    m_frame->move(0, ui::twipsToPixels(kFrameTopTwips));

    // Design captions; the places follow from the texts (plaatsVoortgang).
    m_labelRegel = maakLabel("LabelRegel", QStringLiteral("Het aantal ingelezen regels: "));
    m_lblRegels = maakLabel("lblRegels", QString());
    m_lblEvengeduld = maakLabel("lblEvengeduld", QStringLiteral("Even geduld a.u.b."));
    // The payroll label keeps this design caption until toonLoonStap gives it a text.
    m_lblXASMelding = maakLabel("lblXASMelding", QStringLiteral("Label1"));
    // All four labels are hidden, but they are placed now so the panel's height is right from the
    // start.
    plaatsVoortgang();
}

QWidget* KnoppenPaneel::maakDataBesturing()
{
    // The data control: record navigation around a caption; the ledger grid binds to it.
    auto* besturing = new QFrame(m_frame);
    besturing->setObjectName(QStringLiteral("dtConnectie"));
    besturing->setFrameShape(QFrame::Panel);
    besturing->setFrameShadow(QFrame::Sunken);
    auto* lay = new QHBoxLayout(besturing);
    lay->setContentsMargins(1, 1, 1, 1);
    lay->setSpacing(0);
    // The five slots, from left to right: first, previous, caption, next, last. An empty arrow
    // string marks the caption slot.
    const struct {
        const char* pijl;
        const char* naam;
    } pijlen[] = {{"|◀", "dtConnectieEerste"}, {"◀", "dtConnectieVorige"}, {"", "dtConnectieBijschrift"},
                  {"▶", "dtConnectieVolgende"}, {"▶|", "dtConnectieLaatste"}};
    for (const auto& pijl : pijlen) {
        if (*pijl.pijl == '\0') {
            auto* bijschrift = new QLabel(besturing);
            bijschrift->setObjectName(QString::fromLatin1(pijl.naam));
            // The caption gets stretch 1, so the arrows stay at both ends as the control widens.
            lay->addWidget(bijschrift, 1);
            continue;
        }
        auto* knop = new QToolButton(besturing);
        knop->setObjectName(QString::fromLatin1(pijl.naam));
        // The arrows are UTF-8 text and need fromUtf8; the names are plain ASCII.
        knop->setText(QString::fromUtf8(pijl.pijl));
        knop->setAutoRaise(true);
        lay->addWidget(knop);
    }
    return besturing;
}

QPushButton* KnoppenPaneel::maakKnop(const char* naam, const QString& tekst)
{
    auto* knop = new QPushButton(tekst, m_frame);
    knop->setObjectName(QString::fromLatin1(naam));
    knop->setEnabled(false);
    return knop;
}

QLabel* KnoppenPaneel::maakLabel(const char* naam, const QString& tekst)
{
    auto* label = new QLabel(tekst, this);
    label->setObjectName(QString::fromLatin1(naam));
    label->hide();
    return label;
}

// For example, gegevens and bladeren true but rijen false: Selectie and Toelichting are on, while
// dtConnectie, Exporteren and Kaart are off.
void KnoppenPaneel::zetBediening(bool gegevens, bool bladeren, bool rijen)
{
    m_knpNieuweSelectie->setEnabled(gegevens);
    m_knpToelichting->setEnabled(gegevens);
    m_dtConnectie->setEnabled(bladeren && rijen);
    m_knpExporteren->setEnabled(gegevens && rijen);
    m_knpKaart->setEnabled(bladeren && rijen);
}

void KnoppenPaneel::verbergVoortgang()
{
    // lblRegels keeps its state here; only verbergRegels hides it.
    m_labelRegel->hide();
    m_lblEvengeduld->hide();
    m_lblXASMelding->hide();
    // Hiding labels can let the rows move back beside the frame and the panel shrink to its design
    // height.
    plaatsVoortgang();
}

void KnoppenPaneel::resizeEvent(QResizeEvent* event)
{
    // The frame is placed before the labels, because plaatsVoortgang compares the labels' right
    // edge with the frame's x.
    m_frame->move(VensterIndeling::frameLeft(event->size().width(), m_frame->width()), m_frame->y());
    QWidget::resizeEvent(event);
    plaatsVoortgang();
}

// ---- Progress display -----------------------------------------------------------------------

void KnoppenPaneel::toonPaneel()
{
    show();
    // repaint paints at once instead of queuing an update, so the panel shows even while the
    // caller keeps the event loop busy.
    repaint();
}

void KnoppenPaneel::toonRegelTekst(const QString& tekst)
{
    m_labelRegel->setText(tekst);
    zetZichtbaar(m_labelRegel, true);
}

void KnoppenPaneel::toonRegelAantal(int aantal)
{
    m_lblRegels->setText(QString::number(aantal));
    zetZichtbaar(m_lblRegels, true);
}

void KnoppenPaneel::verbergRegels()
{
    m_labelRegel->hide();
    zetZichtbaar(m_lblRegels, false);
}

void KnoppenPaneel::toonWachten(bool zichtbaar)
{
    zetZichtbaar(m_lblEvengeduld, zichtbaar);
}

void KnoppenPaneel::toonLoonStap(const QString& tekst)
{
    m_lblXASMelding->setText(tekst);
    zetZichtbaar(m_lblXASMelding, true);
}

void KnoppenPaneel::verbergLoonStap()
{
    zetZichtbaar(m_lblXASMelding, false);
}

void KnoppenPaneel::zetZichtbaar(QLabel* label, bool zichtbaar)
{
    // The visibility changes first, because plaatsVoortgang only measures and stacks visible
    // labels; then the panel repaints at once.
    label->setVisible(zichtbaar);
    plaatsVoortgang();
    repaint();
}

// The labels' design places were made for another font: taken as they stand, the count is
// drawn over its caption and the payroll text over the buttons. Each label is as large as
// its text; the count starts right after the caption; a row starts below the row above it.
// The rows stay at their design tops left of the frame when they fit there, else they go
// below the frame; the panel grows to hold them and returns to its design height after.
void KnoppenPaneel::plaatsVoortgang()
{
    constexpr int kTussenruimte = 2;
    // Every label row starts 90 twips from the panel's left edge.
    const int links = ui::twipsToPixels(90);
    const struct Rij {
        QLabel* eerste;
        QLabel* tweede;
        int ontwerpTop;
    } rijen[] = {{m_labelRegel, m_lblRegels, ui::twipsToPixels(30)},
                 {m_lblEvengeduld, nullptr, ui::twipsToPixels(300)},
                 {m_lblXASMelding, nullptr, ui::twipsToPixels(600)}};

    int rechts = 0;
    // First pass: rechts is the right edge of the widest visible row. The count sits right after
    // its caption, so that row ends at links + caption + count. For example: links 6, caption 150,
    // count 30 gives 186.
    for (const Rij& rij : rijen) {
        rij.eerste->adjustSize();
        // isVisibleTo(this) ignores whether the panel itself is shown, so the measurement also
        // works before the panel appears.
        if (rij.eerste->isVisibleTo(this))
            rechts = std::max(rechts, links + rij.eerste->width());
        if (rij.tweede != nullptr) {
            rij.tweede->adjustSize();
            if (rij.tweede->isVisibleTo(this))
                rechts = std::max(rechts, links + rij.eerste->width() + rij.tweede->width());
        }
    }
    // The rows fit beside the frame only with a 2-pixel gap. With rechts 186 and the frame at x
    // 200, 188 ≤ 200, so the rows keep their design tops.
    const bool naastFrame = rechts + kTussenruimte <= m_frame->x();

    int onder = 0;
    for (const Rij& rij : rijen) {
        const bool zichtbaar = rij.eerste->isVisibleTo(this) || (rij.tweede && rij.tweede->isVisibleTo(this));
        const int hoogte = std::max(rij.eerste->height(), rij.tweede ? rij.tweede->height() : 0);
        // Otherwise each row's lowest allowed top is 2 pixels under the frame. geometry().bottom()
        // is the frame's last pixel row, hence the +1.
        const int minimum = naastFrame ? rij.ontwerpTop : m_frame->geometry().bottom() + 1 + kTussenruimte;
        // A row also starts at least 2 pixels under the last visible row; onder 0 means no visible
        // row has been placed yet.
        const int top = std::max(minimum, onder == 0 ? 0 : onder + kTussenruimte);
        rij.eerste->move(links, top);
        if (rij.tweede != nullptr)
            rij.tweede->move(links + rij.eerste->width(), top);
        // Hidden rows are still moved but never push later rows down.
        if (zichtbaar)
            onder = top + hoogte;
    }

    // The height is the design height or the bottom of the lowest visible row plus the gap,
    // whichever is larger. It changes only when it differs, so calls with nothing to change set
    // nothing.
    const int hoogte = std::max(ui::twipsToPixels(kHoogteTwips), onder + kTussenruimte);
    if (hoogte != height()) {
        setFixedHeight(hoogte);
        // activate makes the parent's layout apply the new fixed height right away.
        if (parentWidget() != nullptr && parentWidget()->layout() != nullptr)
            parentWidget()->layout()->activate();
    }
}

} // namespace kpw
