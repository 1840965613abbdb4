// The bottom panel: data commands and progress labels; see KnoppenPaneel.h.
#include "KnoppenPaneel.h"

#include "ui/Twips.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kpw {
namespace {

constexpr int kHoogteTwips = 1035;
constexpr int kFrameTopTwips = 60;

} // namespace

KnoppenPaneel::KnoppenPaneel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlKnoppenOnderin"));
    setFixedHeight(ui::twipsToPixels(kHoogteTwips));

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frmKnoppen"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    auto* lay = new QVBoxLayout(m_frame);
    lay->setContentsMargins(6, 3, 6, 3);
    lay->setSpacing(3);
    m_dtConnectie = maakDataBesturing();
    lay->addWidget(m_dtConnectie);
    auto* knoppen = new QHBoxLayout;
    knoppen->setSpacing(4);
    m_knpNieuweSelectie = maakKnop("knpNieuweSelectie", QStringLiteral("&Selectie"));
    m_knpExporteren = maakKnop("knpExporteren", QStringLiteral("&Exporteren"));
    m_knpToelichting = maakKnop("knpToelichting", QStringLiteral("&Toelichting"));
    m_knpKaart = maakKnop("knpKaart", QStringLiteral("&Kaart"));
    for (QPushButton* k : {m_knpNieuweSelectie, m_knpExporteren, m_knpToelichting, m_knpKaart})
        knoppen->addWidget(k);
    lay->addLayout(knoppen);
    m_frame->adjustSize();
    m_frame->move(0, ui::twipsToPixels(kFrameTopTwips));

    // Design places and captions; only their writers move them.
    m_labelRegel = maakLabel("LabelRegel", QStringLiteral("Het aantal ingelezen regels: "), 90, 30, 2070, 195, true);
    m_lblRegels = maakLabel("lblRegels", QString(), 2250, 30, 2775, 225, false);
    m_lblEvengeduld = maakLabel("lblEvengeduld", QStringLiteral("Even geduld a.u.b."), 90, 300, 1350, 195, true);
    m_lblXASMelding = maakLabel("lblXASMelding", QStringLiteral("Label1"), 90, 600, 480, 195, true);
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
    const struct {
        const char* pijl;
        const char* naam;
    } pijlen[] = {{"|◀", "dtConnectieEerste"}, {"◀", "dtConnectieVorige"}, {"", "dtConnectieBijschrift"},
                  {"▶", "dtConnectieVolgende"}, {"▶|", "dtConnectieLaatste"}};
    for (const auto& pijl : pijlen) {
        if (*pijl.pijl == '\0') {
            auto* bijschrift = new QLabel(besturing);
            bijschrift->setObjectName(QString::fromLatin1(pijl.naam));
            lay->addWidget(bijschrift, 1);
            continue;
        }
        auto* knop = new QToolButton(besturing);
        knop->setObjectName(QString::fromLatin1(pijl.naam));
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

QLabel* KnoppenPaneel::maakLabel(const char* naam, const QString& tekst, int leftTw, int topTw, int widthTw,
                                 int heightTw, bool passend)
{
    auto* label = new QLabel(tekst, this);
    label->setObjectName(QString::fromLatin1(naam));
    label->setGeometry(ui::twipsToPixels(leftTw), ui::twipsToPixels(topTw), ui::twipsToPixels(widthTw),
                       ui::twipsToPixels(heightTw));
    if (passend)
        label->adjustSize();
    label->hide();
    return label;
}

void KnoppenPaneel::verbergVoortgang()
{
    m_labelRegel->hide();
    m_lblEvengeduld->hide();
    m_lblXASMelding->hide();
}

void KnoppenPaneel::resizeEvent(QResizeEvent* event)
{
    m_frame->move(event->size().width() / 2 - m_frame->width() / 2, m_frame->y());
    QWidget::resizeEvent(event);
}

} // namespace kpw
