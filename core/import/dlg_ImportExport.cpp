// The import dialog: layout, the file choice with its header preview, the OK action with the
// name rules, and the three runs with their progress in the main window.
#include "dlg_ImportExport.h"

#include "AdfLezer.h"
#include "Algemeen.h"
#include "DataSetTabellen.h"
#include "GrootboekLader.h"
#include "Inhoudingsplichtige.h"
#include "KopVoorbeeld.h"
#include "LeesLoonXml.h"
#include "NaamRegels.h"
#include "OpenTabDatabase.h"
#include "TestStructuurDatabase.h"
#include "TextDecoder.h"
#include "VerwerkLoonGegevens.h"
#include "VerzamelLoonstaatQuery.h"

#include "ui/OverrideCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace kpw {

namespace {

const char* const kTypen[3] = {"Vonkelier (*.adf)", "Vonkelier (*.xaf)", "Vonkelier (*.xas)"};
const char* const kPatronen[3] = {"*.adf", "*.xaf", "*.xas"};
const char* const kCodes[3] = {"ADF", "XAF", "XAS"};

const QString kHelpdesk = QStringLiteral("Neem a.u.b. contact op met de helpdesk!");

// The twelve preview boxes: object name, label name, ledger caption, payroll caption; the last
// three boxes are right-aligned for a ledger file.
struct Vak {
    const char* naam;
    const char* label;
    const char* grootboek;
    const char* loon;
};
const Vak kVakken[12] = {
    {"txtNaam", "lblNaam", "Naam", "Inhoudingsplichtige"},
    {"txtAdres", "lblAdres", "Adres", ""},
    {"txtPlaats", "lblPlaats", "Plaats", "Belastingjaar"},
    {"txtFiscaalnummer", "lblFiscaalnr", "Fiscaalnummer", "Postcode"},
    {"txtAanaalMutaties", "lblAantalMutaties", "Aantal mutaties", "Huisnr-toevoeging"},
    {"txtDatumAanmaak", "lblDatumAanmaak", "Datum aanmaak", "Berichtcode"},
    {"txtVersie", "lblVersieVonkelier", "Versie Vonkelier", "Datum vonkelier"},
    {"txtBoekhoudpakket", "lblBoekhoudpakket", "Boekhoudpakket", "Loonbelastingnr"},
    {"txtAdmincode", "lblAdministratiecode", "Administratiecode", "Versie bericht"},
    {"txtJaar", "lblJaarPeriode", "Jaar/Periode", "Datum bericht"},
    {"txtDebet", "lblTellingDebet", "Telling debet", ""},
    {"txtCredit", "lblTellingCredit", "Telling credit", ""},
};
constexpr int kAantalMutaties = 4;
constexpr int kDebet = 10;
constexpr int kCredit = 11;

std::string std8(const QString& s) { return s.toStdString(); }

} // namespace

dlg_ImportExport::dlg_ImportExport(QWidget* eigenaar)
    : QDialog(eigenaar), m_labels(eigenaar)
{
    setObjectName(QStringLiteral("dlg_ImportExport"));
    setWindowTitle(QStringLiteral("Importeren"));
    bouwScherm();
}

dlg_ImportExport::~dlg_ImportExport() = default;

dlg_ImportExport& dlg_ImportExport::Instantie(QWidget* eigenaar)
{
    static QPointer<dlg_ImportExport> instantie;
    if (!instantie)
        instantie = new dlg_ImportExport(eigenaar);
    return *instantie;
}

void dlg_ImportExport::bouwScherm()
{
    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("DrvPadDrive"));
    m_drive->addItem(QDir::rootPath());
    m_mappen = new QListWidget(this);
    m_mappen->setObjectName(QStringLiteral("DirDossier"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("CmbType"));
    m_bestanden = new QListWidget(this);
    m_bestanden->setObjectName(QStringLiteral("flbBestanden"));
    m_naam = new QLineEdit(this);
    m_naam->setObjectName(QStringLiteral("txtDefinitieveNaam"));
    m_naam->setMaxLength(40);
    m_naam->installEventFilter(this);
    m_annuleren = new QPushButton(QStringLiteral("&Annuleren"), this);
    m_annuleren->setObjectName(QStringLiteral("knpImpAnnuleren"));
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("knpImpVerder"));
    m_ok->setDefault(true);

    auto* typeLabel = new QLabel(QStringLiteral("Bestandstype"), this);
    auto* naamLabel = new QLabel(QStringLiteral("Opslaan als "), this);

    auto* links = new QVBoxLayout;
    links->addWidget(m_drive);
    links->addWidget(m_mappen, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(typeLabel);
    rechts->addWidget(m_type);
    rechts->addWidget(m_bestanden, 1);
    rechts->addWidget(naamLabel);
    rechts->addWidget(m_naam);
    auto* boven = new QHBoxLayout;
    boven->addLayout(links, 1);
    boven->addLayout(rechts, 1);

    auto* kop = new QGridLayout;
    for (int i = 0; i < 12; ++i) {
        m_vakLabel[i] = new QLabel(this);
        m_vakLabel[i]->setObjectName(QLatin1String(kVakken[i].label));
        m_vak[i] = new QLineEdit(this);
        m_vak[i]->setObjectName(QLatin1String(kVakken[i].naam));
        m_vak[i]->setReadOnly(true);
        const int kolom = (i % 2) * 2;
        kop->addWidget(m_vakLabel[i], i / 2, kolom);
        kop->addWidget(m_vak[i], i / 2, kolom + 1);
    }
    for (const int kolom : {0, 2})
        kop->setColumnMinimumWidth(kolom, 125);
    kop->setColumnStretch(1, 1);
    kop->setColumnStretch(3, 1);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    knoppen->addWidget(m_annuleren);
    knoppen->addWidget(m_ok);

    auto* geheel = new QVBoxLayout(this);
    geheel->addLayout(boven, 1);
    geheel->addLayout(kop);
    geheel->addLayout(knoppen);
    resize(640, 560);

    for (const char* t : kTypen)
        m_type->addItem(QLatin1String(t));
    m_type->setCurrentIndex(-1);

    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { typeGewijzigd(); });
    connect(m_drive, &QComboBox::activated, this, [this] { stationGewijzigd(); });
    connect(m_mappen, &QListWidget::itemClicked, this, [this] { mapGeklikt(); });
    connect(m_mappen, &QListWidget::itemActivated, this, [this] { mapGeopend(); });
    // Choosing a file (by mouse or keyboard) previews it; so does a click on the file that is
    // already current, which changes no row.
    m_bestanden->viewport()->installEventFilter(this);
    connect(m_bestanden, &QListWidget::currentRowChanged, this, [this](int rij) {
        if (!m_vullen && rij >= 0)
            bestandGeklikt();
    });
    connect(m_bestanden, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
        if (m_bestanden->row(item) == m_rijVoorKlik)
            bestandGeklikt();
    });
    connect(m_bestanden, &QListWidget::itemDoubleClicked, this, [this] { knpImpVerder_Click(); });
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
    if (!m_labels.heeftVenster())
        m_labels.zetVenster(parentWidget());
    m_vullen = true;
    m_drive->setEnabled(true);
    m_drive->setCurrentIndex(0);
    QString start = m_dossierPad.isEmpty() ? QDir::homePath() : m_dossierPad;
    while (!QFileInfo(start).isDir() && start != QDir::rootPath())
        start = QFileInfo(start).absolutePath();
    vulMappen(start);
    m_vullen = false;

    const bool bekend = m_voorkeurTab >= 0 && m_voorkeurTab <= 2;
    m_type->blockSignals(true);
    m_type->setCurrentIndex(bekend ? m_voorkeurTab : -1);
    m_type->blockSignals(false);
    if (bekend)
        m_soort = QLatin1String(kCodes[m_voorkeurTab]);
    vulBestanden();
    m_bestanden->setEnabled(true);
    m_pad.clear();
    m_naam->clear();
    ZetBesturingAan(true);
    WisKopGegevens();
    ZetKopLabels(m_type->currentText());
    m_isGeannuleerd = true;
    m_ok->setEnabled(false);
    m_xmlDllFout = false;
    m_sluitenUitgesteld = false;
}

void dlg_ImportExport::vulMappen(const QString& map)
{
    m_vullen = true;
    m_mapPad = QDir::cleanPath(map);
    m_mappen->clear();
    QDir dir(m_mapPad);
    // The open folder itself first, as a folder list shows where it stands.
    auto* open = new QListWidgetItem(QDir::toNativeSeparators(m_mapPad), m_mappen);
    open->setData(Qt::UserRole, m_mapPad);
    if (!dir.isRoot()) {
        auto* hoger = new QListWidgetItem(QStringLiteral(".."), m_mappen);
        hoger->setData(Qt::UserRole, QFileInfo(m_mapPad).absolutePath());
    }
    const auto mappen = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : mappen) {
        auto* item = new QListWidgetItem(info.fileName(), m_mappen);
        item->setData(Qt::UserRole, info.absoluteFilePath());
    }
    m_mappen->setCurrentRow(-1);
    m_mappen->clearSelection();
    m_vullen = false;
}

QString dlg_ImportExport::mapInFocus() const
{
    const QListWidgetItem* item = m_mappen->currentItem();
    if (item && item->isSelected())
        return item->data(Qt::UserRole).toString();
    return m_mapPad;
}

QString dlg_ImportExport::volledigPad(const QString& bestand) const
{
    QString map = mapInFocus();
    if (map.endsWith(QLatin1Char('/')) || map.endsWith(QLatin1Char('\\')))
        map.chop(1);
    return map + QLatin1Char('/') + bestand;
}

int dlg_ImportExport::typeIndex() const
{
    for (int i = 0; i < 3; ++i)
        if (m_type->currentText() == QLatin1String(kTypen[i]))
            return i;
    return -1;
}

void dlg_ImportExport::vulBestanden()
{
    m_vullen = true;
    m_bestanden->clear();
    const int type = typeIndex();
    if (type >= 0) {
        // Name filters of QDir compare without regard to case unless told otherwise.
        const QDir dir(mapInFocus(), QLatin1String(kPatronen[type]), QDir::Name | QDir::IgnoreCase, QDir::Files);
        m_bestanden->addItems(dir.entryList());
    }
    m_bestanden->setCurrentRow(-1);
    m_vullen = false;
}

// ---- Type, drive, folder, name --------------------------------------------------------------

void dlg_ImportExport::typeGewijzigd()
{
    if (!m_besturingAan)
        return;
    m_pad.clear();
    m_naam->clear();
    const int type = typeIndex();
    if (type >= 0)
        m_soort = QLatin1String(kCodes[type]);
    vulBestanden();
    m_bestanden->setEnabled(true);
    m_ok->setEnabled(false);
    WisKopGegevens();
    ZetKopLabels(m_type->currentText());
}

void dlg_ImportExport::stationGewijzigd()
{
    const QString station = m_drive->currentText();
    if (!QFileInfo(station).isReadable()) {
        ToonMelding(QStringLiteral("Schijf ") + station + QStringLiteral(" niet beschikbaar"), vbCritical + vbOKOnly,
                    QStringLiteral("Foutmelding"));
        m_drive->setCurrentIndex(0);
    }
    vulMappen(m_drive->currentText());
    mapGeklikt();
}

void dlg_ImportExport::mapGeklikt()
{
    vulBestanden();
    WisKopGegevens();
    m_ok->setEnabled(false);
}

void dlg_ImportExport::mapGeopend()
{
    const QListWidgetItem* item = m_mappen->currentItem();
    if (!item)
        return;
    vulMappen(item->data(Qt::UserRole).toString());
    mapGeklikt();
}

void dlg_ImportExport::naamGewijzigd()
{
    const bool bestand = m_bestanden->currentRow() >= 0;
    m_ok->setEnabled(bestand && !m_naam->text().trimmed().isEmpty());
}

bool dlg_ImportExport::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_bestanden->viewport() && event->type() == QEvent::MouseButtonPress)
        m_rijVoorKlik = m_bestanden->currentRow();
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
    for (QWidget* w : {static_cast<QWidget*>(m_bestanden), static_cast<QWidget*>(m_type),
                       static_cast<QWidget*>(m_mappen), static_cast<QWidget*>(m_ok),
                       static_cast<QWidget*>(m_annuleren), static_cast<QWidget*>(m_naam)})
        w->setEnabled(aan);
}

// ---- Header preview -------------------------------------------------------------------------

bool dlg_ImportExport::ZetKopLabels(const QString& type)
{
    const bool grootboek = type == QLatin1String(kTypen[0]) || type == QLatin1String(kTypen[1]);
    const bool loon = type == QLatin1String(kTypen[2]);
    if (!grootboek && !loon)
        return true;
    for (int i = 0; i < 12; ++i) {
        m_vakLabel[i]->setText(QLatin1String(grootboek ? kVakken[i].grootboek : kVakken[i].loon));
        const bool rechts = grootboek && (i == kAantalMutaties || i == kDebet || i == kCredit);
        m_vak[i]->setAlignment(rechts ? Qt::AlignRight : Qt::AlignLeft);
        const bool zichtbaar = grootboek || (i != kDebet && i != kCredit);
        m_vak[i]->setVisible(zichtbaar);
        m_vakLabel[i]->setVisible(zichtbaar);
    }
    return true;
}

void dlg_ImportExport::WisKopGegevens()
{
    m_naam->clear();
    for (QLineEdit* vak : m_vak)
        vak->clear();
}

void dlg_ImportExport::toonKop(const KopGegevens& kop)
{
    const QString* waarden[12] = {&kop.naam, &kop.adres, &kop.plaats, &kop.fiscaalnummer, &kop.aantalMutaties,
                                  &kop.datumAanmaak, &kop.versie, &kop.boekhoudpakket, &kop.admincode,
                                  &kop.jaar, &kop.debet, &kop.credit};
    for (int i = 0; i < 12; ++i)
        m_vak[i]->setText(*waarden[i]);
}

void dlg_ImportExport::bestandGeklikt()
{
    if (!m_besturingAan)
        return;
    try {
        WisKopGegevens();
        const QListWidgetItem* item = m_bestanden->currentItem();
        if (!item)
            return;
        m_pad = volledigPad(item->text());
        const int type = typeIndex();
        QString fout;
        if (type >= 0) {
            m_soort = QLatin1String(kCodes[type]);
            ui::WaitCursor wacht;
            if (type == 0)
                adfVoorbeeld(fout);
            else if (type == 1)
                xafVoorbeeld(fout);
            else
                xasVoorbeeld();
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

void dlg_ImportExport::adfVoorbeeld(QString& fout)
{
    std::string regel;
    if (!KopVoorbeeld::leesEersteRegel(std8(m_pad), regel, fout))
        return;
    const auto kop = KopVoorbeeld::adf(regel);
    if (!kop) {
        ToonMelding(m_pad + QStringLiteral("is geen geldig ADF bestand!"), vbCritical + vbOKOnly, QStringLiteral("Fout"));
        return;
    }
    toonKop(*kop);
}

void dlg_ImportExport::xafVoorbeeld(QString& fout)
{
    std::string reden;
    if (!GrootboekLader::leesHeader(std8(m_pad), reden)) {
        fout = QString::fromStdString(reden);
        return;
    }
    toonKop(KopVoorbeeld::xaf([&](const char* naam) {
        const auto tekst = GrootboekLader::headerItem(naam, reden);
        return QString::fromStdString(tekst.value_or(std::string()));
    }));
}

void dlg_ImportExport::xasVoorbeeld()
{
    if (m_bestanden->currentRow() < 0)
        return;
    const std::string begin = LeesBestandsBegin(std8(m_pad), 1200);
    const auto kop = KopVoorbeeld::scanXas(QString::fromStdString(TextDecoder::decodeAll(begin)));
    if (!kop) {
        ToonMelding(QStringLiteral("Fout in het lezen van ") + m_pad, vbCritical + vbOKOnly);
        return;
    }
    toonKop(KopVoorbeeld::xas(*kop));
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
    ToonMelding(QStringLiteral("Er is een onbekende fout opgetreden.\r\n") + kHelpdesk, vbCritical + vbOKOnly,
                QStringLiteral("Fout"), fout);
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

void dlg_ImportExport::okActie()
{
    ZetBesturingAan(false);
    m_dossierNaam = m_naam->text();
    const QString regel = NaamRegels::ControleerOpslaanAls(m_dossierNaam);
    if (!regel.isEmpty()) {
        ToonMelding(regel, vbOKOnly, QStringLiteral("Foutmelding"));
        m_ok->setEnabled(true);
        ZetBesturingAan(true);
        m_naam->setFocus();
        m_naam->selectAll();
        return;
    }

    const int type = typeIndex();
    if (type < 0) {
        // No type chosen: nothing to switch to or run.
        ZetBesturingAan(true);
        return;
    }
    if (!OpenTabDatabase(static_cast<std::int16_t>(type))) {
        ToonMelding(QStringLiteral("Kan niet naar de juiste database omzetten.\r\n") + kHelpdesk, vbCritical,
                    QStringLiteral("Probleem"));
        m_bezig = false;
        QDialog::reject();
        return;
    }
    // A name is taken when any table carries it as prefix, of either ledger type: the two types
    // share table suffixes, and a failed import removes every table of its prefix.
    if (type != 2 && (!gDatabase || NaamRegels::naamInGebruik(*gDatabase, m_dossierNaam))) {
        ToonMelding(m_dossierNaam + QStringLiteral(" bestaat al. Geef een andere naam"), vbOKOnly,
                    QStringLiteral("Foutmelding"));
        ZetBesturingAan(true);
        m_naam->setFocus();
        return;
    }

    m_drive->setEnabled(false);
    m_mappen->setEnabled(false);
    m_type->setEnabled(false);
    m_bestanden->setEnabled(false);
    m_naam->setEnabled(false);

    if (type == 0) {
        ui::WaitCursor wacht;
        m_labels.toon("pnlKnoppenOnderin", true);
        m_labels.zetTekst("LabelRegel", QStringLiteral("Het aantal ingelezen regels: "));
        m_labels.toon("LabelRegel", true);
        if (const Fout f = vulTabel(m_pad); f.pending()) {
            algemeneFout(f);
            return;
        }
    } else if (type == 1) {
        ui::WaitCursor wacht;
        m_labels.toon("pnlKnoppenOnderin", true);
        m_labels.zetTekst("LabelRegel", QStringLiteral("Een ogenblik geduld a.u.b."));
        m_labels.toon("LabelRegel", true);
        m_labels.verwerkGebeurtenissen();
        const Fout f = LeesXML();
        m_labels.verwerkGebeurtenissen();
        if (f.pending()) {
            algemeneFout(f);
            return;
        }
    } else {
        setCursor(Qt::WaitCursor);
        m_labels.toon("pnlKnoppenOnderin", true);
        m_labels.toon("lblEvengeduld", true);
        m_labels.verwerkGebeurtenissen();
        const QListWidgetItem* item = m_bestanden->currentItem();
        const QString xmlPad = volledigPad(item ? item->text() : QString());
        if (!LeesXASBestand(xmlPad)) {
            unsetCursor();
            m_xmlDllFout = true;
            return;
        }
        if (!gWaarschuwing.empty()) {
            ToonMelding(QStringLiteral("Tijdens het inlezen zijn de volgende fouten gevonden:\r\n")
                            + QString::fromStdString(gWaarschuwing),
                        vbExclamation + vbOKOnly, QStringLiteral("Waarschuwing"));
        }
        std::int32_t id = 0;
        std::string tekst;
        const bool gevonden = GeefInhoudingsplichtige(gDatabase.get(), id, tekst, true) > 0;
        m_inhoudingsplichtigeId = id;
        if (gevonden)
            (void)MaakVerzamelLoonstaatQuery(gDatabase.get(), id);
        m_xmlDllFout = false;
        m_labels.toon("lblEvengeduld", false);
        unsetCursor();
    }

    ui::restoreDefaultCursor();
    m_dossierPad = mapInFocus();
    m_isGeannuleerd = false;
    m_bezig = false;
    accept();
}

// ---- The runs -------------------------------------------------------------------------------

Fout dlg_ImportExport::TestStructuurDatabase(dao::Database* dbTeTesten, const QString& sTypeBestand,
                                             const QString& sVoorvoegsel)
{
    return kpw::TestStructuurDatabase(dbTeTesten, std8(sTypeBestand), std8(sVoorvoegsel));
}

Fout dlg_ImportExport::vulTabel(const QString& pad)
{
    if (!gDatabase || !gWorkspace)
        return Fout(dao::errNotOpen, "Geen database geopend", "dlg_ImportExport.vulTabel");
    AdfLezer lezer(*gDatabase, std8(m_dossierNaam), &m_labels);
    const bool gelukt = lezer.vulTabel(*gWorkspace, std8(pad), [&](dao::Error& fout) {
        const Fout f = TestStructuurDatabase(gDatabase.get(), QStringLiteral("ADF"), m_dossierNaam);
        fout = dao::Error{f.Number, f.Description, f.Source};
        return !f.pending();
    });
    if (gelukt)
        return {};
    const dao::Error& e = lezer.fout();
    return Fout(e.Number ? e.Number : 1, e.Description, e.Source);
}

// The data set's tables and its file-type row in one transaction, so a failure leaves none.
Fout dlg_ImportExport::bereidXafVoor()
{
    if (!gDatabase || !gWorkspace)
        return Fout(dao::errNotOpen, "Geen database geopend", "dlg_ImportExport.LeesXML");
    if (!gWorkspace->BeginTrans())
        return Fout(dao::LastError());
    Fout f = TestStructuurDatabase(gDatabase.get(), m_soort, m_dossierNaam);
    if (!f.pending())
        f = SchrijfVonkelierRij(*gDatabase, std8(m_dossierNaam), std8(m_soort), std8(m_pad));
    if (!f.pending() && !gWorkspace->CommitTrans())
        f = Fout(dao::LastError());
    if (f.pending())
        (void)gWorkspace->Rollback();
    return f;
}

// After a failed load: the global connection back on the ledger database, and the data set's
// tables gone (its name was unused before, so nothing else carries that prefix).
void dlg_ImportExport::herstelXaf()
{
    if (!gDatabase || !gDatabase->IsOpen())
        gDatabase = gWorkspace ? gWorkspace->OpenDatabase(gActiefBestand) : nullptr;
    if (gDatabase)
        (void)VerwijderDataSetTabellen(*gDatabase, std8(m_dossierNaam));
}

Fout dlg_ImportExport::LeesXML()
{
    if (Fout f = bereidXafVoor(); f.pending()) {
        f.Source = "dlg_ImportExport.LeesXML";
        return f;
    }
    if (gDatabase)
        gDatabase->Close();
    gDatabase.reset();
    m_labels.toon("lblEvengeduld", true);

    std::string reden;
    const auto resultaat = GrootboekLader::leesViewer(std8(m_pad), gActiefBestand, std8(m_dossierNaam), reden);
    m_labels.toon("lblEvengeduld", false);
    if (!resultaat) {
        herstelXaf();
        return Fout(48, reden, "dlg_ImportExport.LeesXML");
    }
    if (*resultaat != 0) {
        m_xmlDllFout = true;
        ToonMelding(QStringLiteral("Er is een fout opgetreden omdat ") + m_pad
                        + QStringLiteral(" geen geldige XAF bestand is.\r\n"
                                         "De ingelezen gegevens worden weer verwijderd. Even geduld a.u.b."),
                    vbOKOnly);
        herstelXaf();
    }
    return {};
}

bool dlg_ImportExport::LeesXASBestand(const QString& xmlPad)
{
    bool gelukt = false;
    try {
        m_labels.zetTekst("lblXASMelding",
                          QStringLiteral("Inlezen van de XML gegevens. Dit kan enige tijd in beslag nemen\r\n\r\n"
                                         "Even geduld a.u.b.\r\nInitialiseren database stap %1 van %2")
                              .arg(3 * 0 + 1)
                              .arg(3 * 1));
        m_labels.toon("lblXASMelding", true);
        m_labels.ververs();
        setCursor(Qt::WaitCursor);
        m_labels.verwerkGebeurtenissen();

        gelukt = LeesLoonXml(gActiefBestand, std8(xmlPad));
        if (gelukt) {
            setCursor(Qt::WaitCursor);
            gelukt = VerwerkLoonGegevens(gActiefBestand, std8(xmlPad), std8(m_dossierNaam), 0, 1);
        }
    } catch (...) {
        ToonMelding(QStringLiteral("Fout bij inlezen ") + xmlPad, vbOKOnly);
        return gelukt;
    }
    SluitXASDatabase(true);
    ZetBesturingAan(true);
    m_labels.toon("lblEvengeduld", false);
    m_labels.toon("lblXASMelding", false);
    return gelukt;
}

void dlg_ImportExport::SluitXASDatabase(bool)
{
    gInhoudingsplichtigeId = 0;
}

} // namespace kpw
