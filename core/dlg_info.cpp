// The About box of the component library.
#include "dlg_info.h"

#include "ModConstanten.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kpw {
namespace {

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

} // namespace

// No size or background is set, so the dialog takes the size its layout asks for.
dlg_info::dlg_info(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg_info"));
    setWindowTitle(QStringLiteral("Info"));
    setModal(true);

    m_titel = maakLabel(this, "LblTitel", QString::fromLatin1(kApplicatieTitel), 20, true);
    m_maker = maakLabel(this, "lblCompanyName", QStringLiteral("Kalpawerk ontwikkelteam"), 10);
    m_rechten = maakLabel(this, "lblCopyright", QStringLiteral("Alle rechten voorbehouden."), 8);
    m_versie = maakLabel(this, "LblVersie",
                         QStringLiteral("Versie %1.%2").arg(kVersieMajor).arg(kVersieMinor), 10);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("knpOK"));
    m_ok->setDefault(true);
    // OK accepts the dialog. As the default button it also answers Enter.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titel);
    layout->addWidget(m_maker);
    layout->addWidget(m_versie);
    // The stretch keeps title, maker and version at the top, and the rights notice with the OK row
    // at the bottom.
    layout->addStretch();
    layout->addWidget(m_rechten);
    layout->addLayout(knoppen);
}

} // namespace kpw
