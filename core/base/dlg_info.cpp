// The About box of the component library.
#include "dlg_info.h"

#include "ModConstanten.h"

#include "ui/Twips.h"

#include <QBrush>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kpw {
namespace {

// Large enough to read the texts comfortably beside the picture's lettering.
constexpr int kBreedteTw = 7800;
// Both sizes are in twips and are converted to pixels in the constructor. The window is fixed to
// that size, and the background picture is drawn at the same size.
constexpr int kHoogteTw = 4800;

// Each label is created as a child of ouder, which deletes it with itself. naam becomes the object
// name, and the font is Arial at the given point size.
QLabel* maakLabel(QWidget* ouder, const char* naam, const QString& tekst, int punten, bool vet = false)
{
    auto* label = new QLabel(tekst, ouder);
    label->setObjectName(QString::fromLatin1(naam));
    QFont font(QStringLiteral("Arial"), punten);
    font.setBold(vet);
    label->setFont(font);
    return label;
}

// The background picture, drawn here rather than shipped: a light page with the ruled lines of
// an account book and the program's name, large and faint, along its foot.
QPixmap achtergrond(QSize maat)
{
    // The gradient fill below covers every pixel, so the pixmap's unset content never shows.
    QPixmap beeld(maat);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient verloop(0, 0, 0, maat.height());
    verloop.setColorAt(0.0, QColor(0xe8, 0xef, 0xf7));
    verloop.setColorAt(1.0, QColor(0xfb, 0xfc, 0xfe));
    p.fillRect(beeld.rect(), verloop);

    p.setPen(QPen(QColor(0xc6, 0xd4, 0xe6), 1));
    const int regel = 22;
    for (int y = maat.height() / 3; y < maat.height(); y += regel)
        p.drawLine(0, y, maat.width(), y);
    // Two red margin lines, 150 and 146 pixels from the right edge, run over the same lower two
    // thirds.
    p.setPen(QPen(QColor(0xe0, 0xa8, 0xa8), 1));
    p.drawLine(maat.width() - 150, maat.height() / 3, maat.width() - 150, maat.height());
    p.drawLine(maat.width() - 146, maat.height() / 3, maat.width() - 146, maat.height());

    QFont letters(QStringLiteral("Arial"));
    letters.setBold(true);
    // The lettering is a quarter of the picture's height in pixels. Alpha 40 out of 255 keeps it
    // faint.
    letters.setPixelSize(maat.height() / 4);
    p.setFont(letters);
    p.setPen(QColor(0x2a, 0x4d, 0x7a, 40));
    // The name is aligned right and bottom in the lower half, 12 pixels off the right edge and 8
    // off the foot.
    p.drawText(QRect(0, maat.height() / 2, maat.width() - 12, maat.height() / 2 - 8), Qt::AlignRight | Qt::AlignBottom,
               QString::fromLatin1(kApplicatieTitel));
    return beeld;
}

} // namespace

dlg_info::dlg_info(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg_info"));
    setWindowTitle(QStringLiteral("Info"));
    setModal(true);
    // The same size serves both the fixed window and the background picture, so the picture covers
    // the window exactly.
    const QSize maat(ui::twipsToPixels(kBreedteTw), ui::twipsToPixels(kHoogteTw));
    setFixedSize(maat);

    // The picture is the window's background: the labels draw over it.
    QPalette kleuren = palette();
    // A pixmap brush tiles, but at the window's own fixed size the picture is drawn only once.
    kleuren.setBrush(QPalette::Window, QBrush(achtergrond(maat)));
    setPalette(kleuren);
    setAutoFillBackground(true);

    m_titel = maakLabel(this, "LblTitel", QString::fromLatin1(kApplicatieTitel), 24, true);
    m_maker = maakLabel(this, "lblCompanyName", QStringLiteral("Kalpawerk ontwikkelteam"), 11);
    m_rechten = maakLabel(this, "lblCopyright", QStringLiteral("Alle rechten voorbehouden."), 9);
    m_versie = maakLabel(this, "LblVersie",
                         QStringLiteral("Versie %1.%2").arg(kVersieMajor).arg(kVersieMinor), 11);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("knpOK"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoppen = new QHBoxLayout;
    // The rights notice shares the button row, left of the stretch, so it lines up with OK at the
    // foot.
    knoppen->addWidget(m_rechten);
    knoppen->addStretch();
    knoppen->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(m_titel);
    layout->addSpacing(6);
    layout->addWidget(m_maker);
    layout->addWidget(m_versie);
    // This stretch takes the spare height, which keeps title, maker and version at the top and the
    // button row at the bottom.
    layout->addStretch();
    layout->addLayout(knoppen);
}

} // namespace kpw
