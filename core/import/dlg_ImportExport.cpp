// The import dialog: its layout, the OK action with the name rules, and the messages around
// the three runs, which ImportUitvoering carries out.
#include "dlg_ImportExport.h"

#include "AdfLezer.h"
#include "Algemeen.h"
#include "BestandsKiezer.h"
#include "GedeeldeVerbinding.h"
#include "GrootboekLader.h"
#include "ImportUitvoering.h"
#include "ImportVoortgang.h"
#include "InGebruikMelding.h"
#include "KopPaneel.h"
#include "OnbekendeElementen.h"
#include "OpenFoutMelding.h"
#include "OpenTabDatabase.h"

#include "ui/OverrideCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace kpw {

namespace {

const char* const kCodes[3] = {"ADF", "XAF", "XAS"};
constexpr int kAdf = ImportUitvoering::kAdf;
constexpr int kXaf = ImportUitvoering::kXaf;

const QString kHelpdesk = HelpdeskTekst();

std::string std8(const QString& s) { return s.toStdString(); }

} // namespace

dlg_ImportExport::dlg_ImportExport(QWidget* eigenaar)
    : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("dlg_ImportExport"));
    setWindowTitle(QStringLiteral("Importeren"));
    bouwScherm();
}

dlg_ImportExport::~dlg_ImportExport() = default;

void dlg_ImportExport::bouwScherm()
{
    m_kiezer = new BestandsKiezer(this);
    m_naam = new QLineEdit(this);
    m_naam->setObjectName(QStringLiteral("txtDefinitieveNaam"));
    m_naam->setMaxLength(40);
    m_naam->installEventFilter(this);
    m_kiezer->voegToeOnderBestanden(new QLabel(QStringLiteral("Opslaan als "), this));
    m_kiezer->voegToeOnderBestanden(m_naam);
    m_kop = new KopPaneel(this);
    m_annuleren = new QPushButton(QStringLiteral("&Annuleren"), this);
    m_annuleren->setObjectName(QStringLiteral("knpImpAnnuleren"));
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("knpImpVerder"));
    m_ok->setDefault(true);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    knoppen->addWidget(m_annuleren);
    knoppen->addWidget(m_ok);

    auto* geheel = new QVBoxLayout(this);
    geheel->addWidget(m_kiezer, 1);
    geheel->addWidget(m_kop);
    geheel->addLayout(knoppen);
    resize(640, 560);

    connect(m_kiezer, &BestandsKiezer::typeGewijzigd, this, [this] { typeGewijzigd(); });
    connect(m_kiezer, &BestandsKiezer::mapGewijzigd, this, [this] { mapGewijzigd(); });
    connect(m_kiezer, &BestandsKiezer::bestandGekozen, this, [this] { bestandGeklikt(); });
    connect(m_kiezer, &BestandsKiezer::bestandDubbelGeklikt, this, [this] { knpImpVerder_Click(); });
    connect(m_naam, &QLineEdit::textEdited, this, [this] { naamGewijzigd(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { knpImpVerder_Click(); });
    connect(m_annuleren, &QPushButton::clicked, this, [this] { knpImpAnnuleren_Click(); });
}

// ---- Loading ----------------------------------------------------------------------------

void dlg_ImportExport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        laden();
}

void dlg_ImportExport::laden()
{
    m_kiezer->laden(m_dossierPad, m_voorkeurTab);
    const int type = m_kiezer->typeIndex();
    if (type >= 0)
        m_soort = QLatin1String(kCodes[type]);
    m_pad.clear();
    m_naam->clear();
    ZetBesturingAan(true);
    WisKopGegevens();
    m_kop->ZetKopLabels(type);
    m_isGeannuleerd = true;
    m_ok->setEnabled(false);
    m_xmlDllFout = false;
    m_sluitenUitgesteld = false;
}

// ---- Type, folder, file, name -----------------------------------------------------------

void dlg_ImportExport::typeGewijzigd()
{
    if (!m_besturingAan)
        return;
    m_pad.clear();
    m_naam->clear();
    const int type = m_kiezer->typeIndex();
    if (type >= 0)
        m_soort = QLatin1String(kCodes[type]);
    m_kiezer->vulBestanden();
    m_ok->setEnabled(false);
    WisKopGegevens();
    m_kop->ZetKopLabels(type);
}

void dlg_ImportExport::mapGewijzigd()
{
    WisKopGegevens();
    m_ok->setEnabled(false);
}

void dlg_ImportExport::naamGewijzigd()
{
    const bool bestand = !m_kiezer->gekozenBestand().isEmpty();
    m_ok->setEnabled(bestand && !m_naam->text().trimmed().isEmpty());
}

bool dlg_ImportExport::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_naam) {
        if (event->type() == QEvent::KeyPress) {
            // Every typed character passes the key filter of the kind "C-", and so does the
            // paste key (Ctrl+V, code 22); keys that type nothing (arrows, backspace, Enter for
            // the default button) are not filtered.
            const auto* toets = static_cast<QKeyEvent*>(event);
            const QString tekst = toets->text();
            const bool plakken = toets->matches(QKeySequence::Paste);
            const bool teken = tekst.size() == 1 && tekst.at(0).unicode() >= 32 && tekst.at(0).unicode() != 127;
            if (plakken || teken) {
                const int code = plakken ? 22 : std::min<int>(tekst.at(0).unicode(), 255);
                if (FilterToets("C-", static_cast<std::int16_t>(code), false) == 0) {
                    naamGewijzigd();
                    return true;
                }
            }
        } else if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, m_naam, [naam = m_naam] { naam->selectAll(); });
        }
    }
    return QDialog::eventFilter(object, event);
}

void dlg_ImportExport::ZetBesturingAan(bool aan)
{
    m_besturingAan = aan;
    m_kiezer->zetInvoerAan(aan);
    for (QWidget* w : {static_cast<QWidget*>(m_ok), static_cast<QWidget*>(m_annuleren), static_cast<QWidget*>(m_naam)})
        w->setEnabled(aan);
}

void dlg_ImportExport::WisKopGegevens()
{
    m_naam->clear();
    m_kop->wis();
}

void dlg_ImportExport::bestandGeklikt()
{
    if (!m_besturingAan)
        return;
    try {
        WisKopGegevens();
        const QString bestand = m_kiezer->gekozenBestand();
        if (bestand.isEmpty())
            return;
        m_pad = m_kiezer->volledigPad(bestand);
        const int type = m_kiezer->typeIndex();
        QString fout;
        if (type >= 0) {
            m_soort = QLatin1String(kCodes[type]);
            ui::WaitCursor wacht;
            fout = m_kop->toon(type, m_pad);
        }
        ui::restoreDefaultCursor();
        if (!fout.isEmpty()) {
            // The file could not be read (or the ledger loader not reached): say why; only
            // another file or cancel remains.
            ToonMelding(fout, vbCritical + vbOKOnly, QStringLiteral("Fout"));
            m_ok->setEnabled(false);
            m_naam->setEnabled(false);
            m_annuleren->setEnabled(true);
            return;
        }
        m_ok->setEnabled(false);
        m_naam->setEnabled(true);
    } catch (...) {
        algemeneFout({});
    }
}

// ---- OK and cancel --------------------------------------------------------------------------

void dlg_ImportExport::knpImpAnnuleren_Click()
{
    m_isGeannuleerd = true;
    QDialog::reject();
}

void dlg_ImportExport::reject()
{
    // A close while a run is on the stack waits until the run has returned.
    if (m_bezig) {
        m_sluitenUitgesteld = true;
        return;
    }
    m_isGeannuleerd = true;
    QDialog::reject();
}

void dlg_ImportExport::closeEvent(QCloseEvent* event)
{
    if (m_bezig) {
        m_sluitenUitgesteld = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void dlg_ImportExport::hideEvent(QHideEvent* event)
{
    ui::restoreDefaultCursor();
    QDialog::hideEvent(event);
}

void dlg_ImportExport::algemeneFout(const Fout& fout)
{
    ui::restoreDefaultCursor();
    ToonMelding(OnbekendeFoutTekst(), vbCritical + vbOKOnly, QStringLiteral("Fout"), fout);
}

// A run whose writes the database refused for want of room or write access, or whose file
// another program held: the file is not to blame, and the auditor is told what stands in the
// way. False for any other failure.
bool dlg_ImportExport::meldSchrijfFout(const Fout& fout, const char* database)
{
    QString melding
        = ImportSchrijfFoutMelding(dao::Error{fout.Number, fout.Description, fout.Source}, database, gDataPad);
    if (DoorAnderInGebruik(fout.Number))
        melding = InGebruikMelding(database, QStringLiteral("importeer het bestand opnieuw"))
                + QStringLiteral("\r\nEr is niets van dit bestand ingelezen.");
    if (melding.isEmpty())
        return false;
    ui::restoreDefaultCursor();
    ToonMelding(melding, vbCritical + vbOKOnly, QStringLiteral("Fout"), fout);
    return true;
}

// A ledger run that failed after the input was locked: once the auditor has read why, the
// dialog takes input again, to pick another file or name, or to cancel.
void dlg_ImportExport::laatFoutGemeld(const Fout& fout)
{
    if (m_voortgang) {
        m_voortgang->verbergRegels();
        m_voortgang->toonWachten(false);
    }
    if (fout.Number == AdfLezer::kBestandOnvolledig) {
        ui::restoreDefaultCursor();
        ToonMelding(QString::fromStdString(fout.Description), vbCritical + vbOKOnly, QStringLiteral("Fout"));
    } else if (!meldSchrijfFout(fout, kGrootboekDatabase)) {
        algemeneFout(fout);
    }
    ZetBesturingAan(true);
    m_kiezer->zetStationAan(true);
}

void dlg_ImportExport::knpImpVerder_Click()
{
    m_bezig = true;
    try {
        okActie();
    } catch (const std::exception& e) {
        algemeneFout(Fout(1, e.what(), "dlg_ImportExport.knpImpVerder_Click"));
    } catch (...) {
        algemeneFout({});
    }
    m_bezig = false;
    if (m_sluitenUitgesteld && isVisible()) {
        m_sluitenUitgesteld = false;
        reject();
    }
}

// Shows a refusal of the name and gives the input back, with the focus in the name box.
bool dlg_ImportExport::weigerNaam(const QString& melding)
{
    ToonMelding(melding, vbOKOnly, QStringLiteral("Foutmelding"));
    ZetBesturingAan(true);
    m_naam->setFocus();
    m_naam->selectAll();
    return false;
}

void dlg_ImportExport::okActie()
{
    // 1-3: the name.
    ZetBesturingAan(false);
    m_dossierNaam = m_naam->text();
    const int type = m_kiezer->typeIndex();
    if (const QString regel = ImportUitvoering::naamRegel(type, m_dossierNaam); !regel.isEmpty()) {
        weigerNaam(regel);
        return;
    }
    if (type < 0) {
        // No type chosen: nothing to switch to or run.
        ZetBesturingAan(true);
        return;
    }

    // 4: the working database of the type.
    if (!ImportUitvoering::kiesDatabase(type)) {
        ToonMelding(QStringLiteral("Kan niet naar de juiste database omzetten.\r\n") + kHelpdesk, vbCritical,
                    QStringLiteral("Probleem"));
        m_bezig = false;
        QDialog::reject();
        return;
    }
    // 5: a ledger name must be free in the ledger database.
    if (ImportUitvoering::naamBezet(type, std8(m_dossierNaam))) {
        ToonMelding(m_dossierNaam + QStringLiteral(" bestaat al. Geef een andere naam"), vbOKOnly,
                    QStringLiteral("Foutmelding"));
        ZetBesturingAan(true);
        m_naam->setFocus();
        return;
    }

    // 6: no input while the run goes.
    m_kiezer->zetStationAan(false);
    m_kiezer->zetInvoerAan(false);
    m_naam->setEnabled(false);

    // 7: the run of the type.
    ImportUitvoering uitvoering(GedeeldeVerbinding::instantie(), m_voortgang);
    if (type == kAdf) {
        ui::WaitCursor wacht;
        if (const Fout f = uitvoering.vulTabel(std8(m_dossierNaam), std8(m_pad)); f.pending()) {
            laatFoutGemeld(f);
            return;
        }
    } else if (type == kXaf) {
        ui::WaitCursor wacht;
        if (const Fout f = uitvoering.LeesXML(std8(m_dossierNaam), std8(m_soort), std8(m_pad)); f.pending()) {
            laatFoutGemeld(f);
            return;
        }
        if (uitvoering.bestandOngeldig()) {
            // The main window removes what was read when it sees the failure.
            m_xmlDllFout = true;
            ToonMelding(QStringLiteral("Er is een fout opgetreden omdat ") + m_pad
                            + QStringLiteral(" geen geldige XAF bestand is.\r\n"
                                             "De ingelezen gegevens worden weer verwijderd. Even geduld a.u.b."),
                        vbOKOnly);
        } else {
            toonGrootboekWaarschuwingen();
        }
    } else {
        setCursor(Qt::WaitCursor);
        const QString xmlPad = m_kiezer->volledigPad(m_kiezer->gekozenBestand());
        const Fout f = uitvoering.LeesXASBestand(std8(m_dossierNaam), std8(xmlPad));
        if (f.Number == ImportUitvoering::kLoonOnderbroken)
            ToonMelding(QStringLiteral("Fout bij inlezen ") + xmlPad, vbOKOnly);
        else
            ZetBesturingAan(true);
        if (f.pending()) {
            (void)meldSchrijfFout(f, kLoonDatabase);
            unsetCursor();
            m_xmlDllFout = true;
            return;
        }
        toonOnbekendeElementen(OnbekendeElementen::perNaam(uitvoering.loonWaarschuwingen()));
        if (!gWaarschuwing.empty()) {
            ToonMelding(QStringLiteral("Tijdens het inlezen zijn de volgende fouten gevonden:\r\n")
                            + QString::fromStdString(gWaarschuwing),
                        vbExclamation + vbOKOnly, QStringLiteral("Waarschuwing"));
        }
        m_inhoudingsplichtigeId = uitvoering.rondLoonAf();
        m_xmlDllFout = false;
        unsetCursor();
    }

    // 8: done.
    ui::restoreDefaultCursor();
    m_dossierPad = m_kiezer->mapInFocus();
    m_isGeannuleerd = false;
    m_bezig = false;
    accept();
}

// ---- The runs -------------------------------------------------------------------------------

// Elements the ledger loader did not know are skipped: a misspelt parent leaves a whole part of
// the ledger (its relations, say) empty, so the auditor is told which.
void dlg_ImportExport::toonGrootboekWaarschuwingen()
{
    toonOnbekendeElementen(OnbekendeElementen::perNaam(GrootboekLader::onbekendeElementen()));
}

// The same for the payroll loader: a misspelt payments element leaves every total of the
// employer short, shown as if complete, unless the auditor is told.
void dlg_ImportExport::toonOnbekendeElementen(const OnbekendeElementen::Melding& perNaam)
{
    if (perNaam.tekst.isEmpty())
        return;
    ToonMeldingMetDetails(
        QStringLiteral("Tijdens het inlezen zijn de volgende onbekende elementen overgeslagen:\r\n") + perNaam.tekst,
        perNaam.details, vbExclamation + vbOKOnly, QStringLiteral("Waarschuwing"));
}

} // namespace kpw
