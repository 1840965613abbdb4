// The shared form of the export dialogs; see ExportDialoog.h.
#include "ExportDialoog.h"

#include "GedeeldeVerbinding.h"

#include "ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace kpw {

ExportDialoog::ExportDialoog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Exporteren"));
    setModal(true);
    // 4800 twips converted to pixels for the current screen.
    setMinimumWidth(ui::twipsToPixels(4800));

    m_plaatje = new QLabel(this);
    m_plaatje->setObjectName(QStringLiteral("Picture1"));
    m_plaatje->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));
    m_label = new QLabel(QStringLiteral("Naar klembord exporteren?"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("knpOK"));
    m_ok->setDefault(true);
    m_annuleren = new QPushButton(QStringLiteral("&Annuleren"), this);
    m_annuleren->setObjectName(QStringLiteral("knpAnnuleren"));
    m_voortgang = new QProgressBar(this);
    m_voortgang->setObjectName(QStringLiteral("prgVoortgang"));
    m_voortgang->setTextVisible(false);
    // The bar's place is kept while it is hidden, so the dialog does not jump when it shows.
    QSizePolicy plaats = m_voortgang->sizePolicy();
    plaats.setRetainSizeWhenHidden(true);
    m_voortgang->setSizePolicy(plaats);
    m_voortgang->hide();

    auto* vraag = new QHBoxLayout;
    vraag->addWidget(m_plaatje);
    vraag->addWidget(m_label, 1);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(m_ok);
    knoppen->addWidget(m_annuleren);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(vraag);
    lay->addWidget(m_voortgang);
    lay->addLayout(knoppen);

    connect(m_ok, &QPushButton::clicked, this, [this] { knpOK_Click(); });
    connect(m_annuleren, &QPushButton::clicked, this, [this] { knpAnnuleren_Click(); });
    // sluitWeldra announces that a database file is about to close; laatLosVan lets go of the rows
    // if they come from that file.
    connect(&GedeeldeVerbinding::instantie(), &GedeeldeVerbinding::sluitWeldra, this, &ExportDialoog::laatLosVan);
}

void ExportDialoog::done(int resultaat)
{
    // The rows are dropped on every way of closing (OK, cancel, Escape), before the dialog ends.
    m_bron = GridRecordset();
    QDialog::done(resultaat);
}

void ExportDialoog::laatLosVan(const QString& bestand)
{
    // A close of any other file leaves the rows in place.
    if (m_bron.Database() && zelfdeDatabaseBestand(m_bron.Database()->Name(), bestand))
        m_bron = GridRecordset();
}

void ExportDialoog::knpAnnuleren_Click()
{
    // Cancel sets the destination code to 0 before closing, so the caller sees that nothing was
    // exported.
    m_bestemming = 0;
    reject();
}

void ExportDialoog::startVoortgang(long rijen)
{
    // For 95 rows the maximum is 9 + 95 + 1 = 105. It is capped at the int maximum, and a negative
    // count such as -20 gives -21, which becomes 0.
    const long maximum = std::min<long>(rijen / 10 + rijen + 1, std::numeric_limits<int>::max());
    m_voortgang->setRange(0, static_cast<int>(std::max(0L, maximum)));
    m_voortgang->setValue(0);
}

void ExportDialoog::zetVoortgang(long rijen)
{
    // Values past the maximum are clamped, so counting more rows than expected leaves a full bar.
    m_voortgang->setValue(static_cast<int>(std::min<long>(rijen, m_voortgang->maximum())));
}

void ExportDialoog::eindeVoortgang()
{
    m_voortgang->setValue(m_voortgang->maximum());
}

void ExportDialoog::naarKlembord(const QString& tekst)
{
    QClipboard* klembord = QApplication::clipboard();
    // Cleared first, so no earlier content of the clipboard stays alongside the text.
    klembord->clear();
    klembord->setText(tekst);
}

} // namespace kpw
