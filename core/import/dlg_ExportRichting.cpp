// The ledger export dialog; see dlg_ExportRichting.h.
#include "dlg_ExportRichting.h"

#include "ExportCursor.h"
#include "ExportKolom.h"
#include "GrootboekExport.h"

#include "Algemeen.h"
#include "OpenFoutMelding.h"

#include "ui/MessageBox.h"
#include "ui/OverrideCursor.h"
#include "ui/UserFolders.h"

#include <QProgressBar>

#include <algorithm>

namespace kpw {

namespace {

// Built once, when the file's statics are initialised, and shown whenever no more specific reason
// is known.
const QString kOnbekendeFout = OnbekendeFoutTekst();

} // namespace

dlg_ExportRichting::dlg_ExportRichting(QWidget* parent)
    : ExportDialoog(parent)
{
    setObjectName(QStringLiteral("dlg_ExportRichting"));
}

void dlg_ExportRichting::setLaatsteRecord(const QString& aantal)
{
    // Text that is no number gives 0 through toInt, which knpOK_Click treats as having no rows.
    m_laatsteRecord = aantal.trimmed().toInt();
}

void dlg_ExportRichting::showEvent(QShowEvent* event)
{
    // Each showing starts without the message of an earlier export.
    m_tekstBericht.clear();
    ExportDialoog::showEvent(event);
}

void dlg_ExportRichting::knpOK_Click()
{
    prgVoortgang()->setValue(0);
    prgVoortgang()->show();
    // m_bestemming is set before the checks and put back to 0 when there are no rows, so a
    // rejected dialog does not keep it.
    m_bestemming = 3;
    if (m_laatsteRecord <= 0) {
        // A heading over no rows is no export.
        prgVoortgang()->hide();
        ToonMelding(QStringLiteral("Er zijn geen regels voor de export aanwezig!"), vbOKOnly | vbExclamation);
        m_bestemming = 0;
        reject();
        return;
    }
    bool doorgaan = true;
    // From kVraagVanaf rows on, the user is asked first; Cancel skips the export but still closes
    // the dialog through accept.
    if (m_laatsteRecord >= kVraagVanaf) {
        doorgaan = ui::showMessageBox(QStringLiteral("Het aantal te exporteren regels is groter dan ")
                                          + QString::number(kVraagVanaf)
                                          + QStringLiteral("\r\nGebruik bijvoorbeeld MS Access 97 voor het benaderen "
                                                           "van gegevens. Wilt u doorgaan?"),
                                      QString::fromLatin1(kApplicatieTitel), vbOKCancel | vbInformation)
                   == ui::Answer::Ok;
    }
    if (doorgaan) {
        Fout fout;
        // On failure the dialog stays open, and the progress bar is hidden, so the export can be
        // started again.
        if (!ExporteerNaarKlembord(BepaalExportKolommen(), fout)) {
            prgVoortgang()->hide();
            // A scratch file without room or write access is named as such.
            const QString reden = KladFoutMelding(dao::Error{fout.Number, fout.Description, fout.Source},
                                                  QStringLiteral("De gegevens kunnen niet naar het klembord worden gezet"),
                                                  ui::runtimeFolder(), QStringLiteral("exporteer de gegevens daarna opnieuw"));
            // When KladFoutMelding gives an empty reason, the general message is shown instead,
            // together with the failure itself.
            ToonMelding(reden.isEmpty() ? kOnbekendeFout : reden, vbCritical, QStringLiteral("Fout"), fout);
            return;
        }
    }
    prgVoortgang()->hide();
    accept();
}

void dlg_ExportRichting::knpAnnuleren_Click()
{
    m_tekstBericht.clear();
    ExportDialoog::knpAnnuleren_Click();
}

// The field names of the grid's shown columns. A name the rows lack is reported; the list
// keeps it (so the export fails on it in turn) and leaves the names after it empty.
std::vector<std::string> dlg_ExportRichting::BepaalExportKolommen()
{
    std::vector<std::string> velden;
    // Only the shown columns are kept, in grid order; ExporteerNaarKlembord filters the formats
    // the same way, so index k pairs a field with its format.
    for (const ExportKolom& kolom : ExportKolom::uitGrid(m_grid)) {
        if (kolom.zichtbaar)
            velden.push_back(kolom.veld);
    }
    Fout fout;
    const dao::FirstFailure openen;
    // A cursor of its own leaves the grid's current row alone; each field is checked alone, so the
    // loop stops at the first unknown one.
    const auto cursor = bron().OpenCursor();
    for (std::size_t k = 0; k < velden.size(); ++k) {
        const bool bekend = cursor && exportVeldIndexen(*cursor, {velden[k]}, fout);
        if (!bekend) {
            // Without a cursor, the opening failure is reported instead of a field failure.
            ToonMelding(kOnbekendeFout, vbCritical, QStringLiteral("Fout"), cursor ? fout : exportDatabaseFout(openen.Failure()));
            // With fields A, B and C where B is unknown, the list becomes A, B and an empty name.
            std::fill(velden.begin() + static_cast<std::ptrdiff_t>(k) + 1, velden.end(), std::string());
            break;
        }
    }
    return velden;
}

bool dlg_ExportRichting::ExporteerNaarKlembord(const std::vector<std::string>& velden, Fout& fout)
{
    ui::WaitCursor wacht;
    startVoortgang(m_laatsteRecord);
    GrootboekExport export_(velden);
    // Each double as its column shows it: an exchange rate keeps its six decimals.
    std::vector<QString> notaties;
    for (const ExportKolom& kolom : ExportKolom::uitGrid(m_grid)) {
        if (kolom.zichtbaar)
            notaties.push_back(kolom.notatie);
    }
    export_.zetGetalNotaties(notaties);
    // The text is built through a scratch file at tijdelijkPad, and each row count reported moves
    // the progress bar.
    const auto tekst = export_.tekst(bron(), m_kop, GrootboekExport::tijdelijkPad(),
                                     [this](long rijen) { zetVoortgang(rijen); });
    if (!tekst) {
        // The wait cursor is restored before the failure goes back to knpOK_Click, which shows a
        // message for it.
        ui::restoreDefaultCursor();
        fout = Fout(export_.fout().Number, "Fout bij export: " + std::to_string(export_.fout().Number) + " - "
                                               + export_.fout().Description);
        return false;
    }
    // The success box appears only after the progress has ended and the wait cursor is restored.
    naarKlembord(*tekst);
    m_tekstBericht = QStringLiteral("Gegevens zijn op het klembord gezet.");
    eindeVoortgang();
    ui::restoreDefaultCursor();
    ui::showMessageBox(m_tekstBericht, QString::fromLatin1(kApplicatieTitel), vbOKOnly | vbInformation);
    return true;
}

} // namespace kpw
