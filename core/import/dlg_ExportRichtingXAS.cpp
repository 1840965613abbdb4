// The payroll export dialog; see dlg_ExportRichtingXAS.h.
#include "dlg_ExportRichtingXAS.h"

#include "ExportKolom.h"
#include "LoonExport.h"

#include "Algemeen.h"

#include "ui/MessageBox.h"
#include "ui/OverrideCursor.h"

#include <QProgressBar>

#include <algorithm>

namespace kpw {

dlg_ExportRichtingXAS::dlg_ExportRichtingXAS(QWidget* parent)
    : ExportDialoog(parent)
{
    setObjectName(QStringLiteral("dlg_ExportRichtingXAS"));
}

void dlg_ExportRichtingXAS::setEersteRecord(const QString& rij)
{
    m_eersteRecord = rij.trimmed().toInt();
}

void dlg_ExportRichtingXAS::setLaatsteRecord(const QString& rij)
{
    m_laatsteRecord = rij.trimmed().toInt();
}

void dlg_ExportRichtingXAS::knpOK_Click()
{
    prgVoortgang()->setValue(0);
    prgVoortgang()->show();
    // Only a grid that is set but has no source is refused here; with no grid at all the run goes
    // on and ExporteerNaarKlembord reports error 91.
    if (m_grid && bron().isNull()) {
        ui::showMessageBox(QStringLiteral("Er is geen data voor de export aanwezig!"), QStringLiteral("Fout"),
                           vbOKOnly | vbExclamation);
        reject();
        return;
    }
    // The exact count, not the rows a grid has read so far.
    if (!bron().isNull() && bron().RecordCount() > kMaximum) {
        ui::showMessageBox(QStringLiteral("Er zijn teveel regels voor de export aanwezig!"), QStringLiteral("Fout"),
                           vbOKOnly | vbExclamation);
        reject();
        return;
    }
    m_bestemming = 3;
    // The export reports its own failures as messages and returns nothing, so the dialog is
    // accepted whether or not the text reached the clipboard.
    ExporteerNaarKlembord();
    prgVoortgang()->hide();
    ui::restoreDefaultCursor();
    accept();
}

void dlg_ExportRichtingXAS::ExporteerNaarKlembord()
{
    ui::WaitCursor wacht;
    // The bar's maximum is the larger row number less one, in either order: rows 1 to 250 give
    // 249.
    startVoortgang(std::max(m_eersteRecord, m_laatsteRecord) - 1L);
    Fout fout;
    if (!m_grid) {
        fout = Fout(91, "Objectvariabele niet ingesteld: er is geen grid.");
    } else {
        LoonExport export_(ExportKolom::uitGrid(m_grid), m_vanafKolom);
        // The total heading applies only after setKopMetTotaal; setKoptekst empties the function,
        // and then the plain heading m_kop is used.
        if (m_kopMetTotaal)
            export_.zetKopMetTotaal(m_totaalVeld, m_kopMetTotaal);
        const auto tekst = export_.tekst(bron(), m_kop, m_eersteRecord, m_laatsteRecord,
                                         [this](long rijen) { zetVoortgang(rijen); });
        // Without a text the failure comes from the export object, and the code falls through to
        // the shared error message below.
        if (tekst) {
            naarKlembord(*tekst);
            eindeVoortgang();
            ui::restoreDefaultCursor();
            ui::showMessageBox(QStringLiteral("Gegevens zijn op het klembord gezet."),
                               QString::fromLatin1(kApplicatieTitel), vbOKOnly | vbInformation);
            return;
        }
        fout = export_.fout();
    }
    ui::restoreDefaultCursor();
    // The error is shown as number and description, for example "Fout bij export: 91 -
    // Objectvariabele niet ingesteld: er is geen grid."
    ui::showMessageBox(QStringLiteral("Fout bij export: ") + QString::number(fout.Number) + QStringLiteral(" - ")
                           + QString::fromStdString(fout.Description),
                       QStringLiteral("Fout"), vbOKOnly | vbCritical);
}

} // namespace kpw
