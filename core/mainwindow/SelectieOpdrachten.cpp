// Export, selection and explanation commands of the main window; see SelectieOpdrachten.h.
#include "SelectieOpdrachten.h"

#include "DataSetBomen.h"
#include "GrootboekGrid.h"
#include "RecordKaart.h"
#include "KnoopSleutel.h"
#include "KnoppenPaneel.h"
#include "OpdrachtUitvoerder.h"
#include "SchermStand.h"

#include "Algemeen.h"
#include "Melding.h"
#include "OpenFoutMelding.h"
#include "SqlNaam.h"
#include "TabVeld.h"
#include "import/dlg_ExportRichting.h"
#include "import/dlg_ExportRichtingXAS.h"
#include "import/dlg_Toelichting.h"
#include "views/GridModel.h"
#include "views/GridRecordset.h"
#include "views/GridViewHulp.h"
#include "views/dlg_SelectieCriteria.h"
#include "views/GridKolom.h"
#include "views/KolomOpmaak.h"
#include "views/SelectieVoorwaarde.h"
#include "views/TijdelijkeKladTabel.h"
#include "views/ucGrid.h"
#include "views/ucVerkenner.h"

#include "ui/MessageBox.h"
#include "ui/OverrideCursor.h"

#include <QDate>
#include <QFrame>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>

#include <algorithm>
#include <cstdint>

namespace kpw {

namespace {

// Stands for no selection: selectieVanKracht treats it like an empty description.
const QString kAlleGegevens = QStringLiteral("Toon alle gegevens");

// Amounts of a payroll selection in the grid's number form, right aligned.
void toonBedragen(ucGrid& grid)
{
    const GridModel* model = GridViewHulp::model(grid.GridObject());
    // Without a model the loop does not run.
    for (int k = 0; model != nullptr && k < model->columnCount(); ++k) {
        if (model->veldType(k) == dao::dbDouble) {
            const GridKolom kolom = grid.Columns(k);
            kolom.setNumberFormat(QStringLiteral("#,##0.00"));
            kolom.setAlignment(1);
        }
    }
}

bool heeftRijen(const QTableView* grid)
{
    const QAbstractItemModel* model = grid != nullptr ? grid->model() : nullptr;
    return model != nullptr && model->rowCount() > 0;
}

} // namespace

SelectieOpdrachten::SelectieOpdrachten(QWidget& venster, DataSetBomen& bomen, GrootboekGrid& tabel,
                                       QTableView& grootboekGrid, RecordKaart& kaart, SchermStand& weergave,
                                       KnoppenPaneel& knoppen, ucVerkenner& verkenner, OpdrachtUitvoerder& uitvoerder)
    : QObject(&venster)
    , m_venster(venster)
    , m_bomen(bomen)
    , m_tabel(tabel)
    , m_grootboekGrid(grootboekGrid)
    , m_kaart(kaart)
    , m_weergave(weergave)
    , m_knoppen(knoppen)
    , m_verkenner(verkenner)
    , m_uitvoerder(uitvoerder)
{
    setObjectName(QStringLiteral("SelectieOpdrachten"));
}

bool SelectieOpdrachten::selectieVanKracht() const
{
    return !m_selectieOmschrijving.isEmpty() && m_selectieOmschrijving != kAlleGegevens;
}

void SelectieOpdrachten::toonAlleGegevens()
{
    zetSelectie(QStringList{kAlleGegevens});
}

void SelectieOpdrachten::zetSelectieOmschrijving(const QString& tekst)
{
    // An empty text gives no lines at all, where split would give one empty line.
    zetSelectie(tekst.isEmpty() ? QStringList() : tekst.split(QStringLiteral("\r\n")));
}

void SelectieOpdrachten::zetSelectie(const QStringList& regels)
{
    // The lines and their joined description are always set together, so they never disagree.
    m_selectieRegels = regels;
    m_selectieOmschrijving = regels.join(QStringLiteral("\r\n"));
}

dlg_ExportRichting& SelectieOpdrachten::exportDialoog()
{
    // Each dialog is made on first use, parented to the window, and reused afterwards, so it keeps
    // what its last use left in it.
    if (m_export == nullptr)
        m_export = new dlg_ExportRichting(&m_venster);
    return *m_export;
}

dlg_ExportRichtingXAS& SelectieOpdrachten::loonExportDialoog()
{
    if (m_loonExport == nullptr)
        m_loonExport = new dlg_ExportRichtingXAS(&m_venster);
    return *m_loonExport;
}

dlg_Toelichting& SelectieOpdrachten::toelichtingDialoog()
{
    if (m_toelichting == nullptr)
        m_toelichting = new dlg_Toelichting(&m_venster);
    return *m_toelichting;
}

void SelectieOpdrachten::knpExporteren_Click()
{
    // Through the runner: one command at a time, and an exception is reported under "Fout"; no
    // recovery is given.
    m_uitvoerder.voerUit([this] { exporteren(); }, QStringLiteral("Fout"));
}

void SelectieOpdrachten::knpNieuweSelectie_Click()
{
    m_uitvoerder.voerUit([this] { nieuweSelectie(); }, QStringLiteral("Fout"));
}

void SelectieOpdrachten::knpToelichting_Click()
{
    m_uitvoerder.voerUit([this] { toelichting(); }, QStringLiteral("Fout"));
}

QString SelectieOpdrachten::GeefExportKop() const
{
    // Reads m_loonKnoopSoort, which exporteerLoon sets just before asking for the heading.
    if (m_loonKnoopSoort == KnoopSoort::Looncomponent || m_loonKnoopSoort == KnoopSoort::Werknemer)
        return m_verkenner.Kop();
    return QString();
}

KnoopSoort SelectieOpdrachten::loonKnoopSoort() const
{
    return DataSetBomen::soort(m_bomen.gekozenKnoop(DataSetBomen::kTabXAS));
}

void SelectieOpdrachten::exporteren()
{
    const int tab = m_bomen.huidigTab();
    // A tab other than these three exports nothing.
    if (tab == DataSetBomen::kTabADF || tab == DataSetBomen::kTabXAF)
        exporteerGrootboek(tab);
    else if (tab == DataSetBomen::kTabXAS)
        exporteerLoon();
}

void SelectieOpdrachten::exporteerGrootboek(int tab)
{
    const QTreeWidgetItem* knoop = m_bomen.gekozenKnoop(tab);
    QTableView* grid = &m_grootboekGrid;
    const GridModel* model = GridViewHulp::model(grid);
    // The node must be a table under a dataset, and the grid must read from a database.
    if (knoop == nullptr || knoop->parent() == nullptr || model == nullptr || !model->database())
        return;
    dlg_ExportRichting& dlg = exportDialoog();
    // A line of the heading is one field, written as the records' fields are.
    QStringList kop{QStringLiteral("Gegevens: ") + knoop->text(0) + QStringLiteral(" van ") + knoop->parent()->text(0),
                    QStringLiteral("Datum: ") + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)};
    // Without a selection one empty line stands where the selection's lines would go.
    kop += m_selectieRegels.isEmpty() ? QStringList{QString()} : m_selectieRegels;
    for (QString& regel : kop)
        regel = alsVeld(regel);
    dlg.setKoptekst(kop.join(QStringLiteral("\r\n")));
    // A recordset of its own over the grid's current query and parameters, so the export covers
    // all rows and not just those the grid has loaded.
    const GridRecordset bron(model->database(), model->huidigeQuery(), model->parameters());
    dlg.setBronRecordset(bron);
    long aantal = 0;
    {
        // The question at 65000 rows depends on the exact count, not on the rows read so far.
        ui::WaitCursor wacht;
        aantal = bron.RecordCount();
    }
    dlg.setLaatsteRecord(QString::number(aantal));
    dlg.setBronDBGrid(grid);
    dlg.exec();
    // Puts the main window back in front once the dialog has closed.
    m_venster.raise();
    m_venster.activateWindow();
}

void SelectieOpdrachten::exporteerLoon()
{
    ucVerkenner* verkenner = &m_verkenner;
    const GridRecordset rijen = verkenner->Recordset();
    if (rijen.isNull()) {
        ui::showMessageBox(QStringLiteral("Er zijn geen gegevens aanwezig!"), QStringLiteral("Fout"), vbOKOnly);
        return;
    }
    // The limit holds for the exact count, not for the rows the grid has read so far.
    long aantal = 0;
    {
        ui::WaitCursor wacht;
        aantal = rijen.RecordCount();
    }
    // long may be wider than the check takes, so the count is capped, e.g. 3,000,000,000 becomes
    // 2147483647.
    if (!ControleerAantalRegels(static_cast<std::int32_t>(std::min<long>(aantal, INT32_MAX))))
        return;
    // Must be set before GeefExportKop, which reads it.
    m_loonKnoopSoort = loonKnoopSoort();
    dlg_ExportRichtingXAS& dlg = loonExportDialoog();
    const QString koptekst = GeefExportKop();
    dlg.setKoptekst(koptekst);
    if (selectieVanKracht() && !koptekst.isEmpty()) {
        // The component's total covers all its payments; under a selection the heading names
        // the selection and totals the rows it heads.
        VerkennerKop kop = verkenner->kopGegevens();
        kop.selectie = m_selectieRegels;
        const KnoopSoort modus = verkenner->TypeVerkenner();
        // The lambda holds its own copies of the heading and mode; mutable because each call
        // writes the formatted total into its copy before composing the text.
        dlg.setKopMetTotaal("Bedrag", [kop, modus](double totaal) mutable {
            kop.totaal = KolomOpmaak::formatteer(totaal, QStringLiteral("###,###,##0.00"), QLocale());
            return kop.tekst(modus);
        });
    }
    dlg.setEersteRecord(QStringLiteral("1"));
    dlg.setBronRecordset(rijen);
    dlg.setLaatsteRecord(QString::number(aantal));
    dlg.setBronDBGrid(verkenner->GridObject());
    dlg.exec();
}

void SelectieOpdrachten::nieuweSelectie()
{
    ui::WaitCursor wacht;
    // Back to the list.
    m_kaart.terugNaarLijst();
    const int tab = m_bomen.huidigTab();
    bool toegepast = false;
    if (tab == DataSetBomen::kTabADF || tab == DataSetBomen::kTabXAF) {
        const QTreeWidgetItem* knoop = m_bomen.gekozenKnoop(tab);
        if (knoop != nullptr && knoop->parent() != nullptr)
            toegepast = NieuweSelectieGegevensset(knoop->parent()->text(0) + QLatin1Char('_') + knoop->text(0));
    } else if (tab == DataSetBomen::kTabXAS) {
        toegepast = NieuweSelectieLoongegevens();
    }
    // The description changes only when a selection was applied, so a cancelled dialog keeps the
    // old one.
    if (toegepast)
        zetSelectie(selectieDialoog().omschrijvingRegels());
    ui::restoreDefaultCursor();
}

dlg_SelectieCriteria& SelectieOpdrachten::selectieDialoog()
{
    if (m_selectieDialoog == nullptr)
        m_selectieDialoog = new dlg_SelectieCriteria(&m_venster);
    return *m_selectieDialoog;
}

bool SelectieOpdrachten::kiesSelectie(const QString& tabel, const QString& titel)
{
    dlg_SelectieCriteria& dlg = selectieDialoog();
    // Without a title the dialog keeps the one it last had.
    if (!titel.isEmpty())
        dlg.setSchermTitel(titel);
    dlg.setTabelNaam(tabel);
    dlg.Init();
    dlg.exec();
    // The dialog was opened under nieuweSelectie's wait cursor; the normal cursor is restored once
    // it closes.
    ui::restoreDefaultCursor();
    // Only a changed selection with a non-empty query counts as chosen.
    return dlg.SelectieAangepast() && !dlg.GeefQueryResultaat().isEmpty();
}

bool SelectieOpdrachten::NieuweSelectieGegevensset(const QString& tabel)
{
    if (!kiesSelectie(tabel, QString()))
        return false;
    const QString sql = selectieDialoog().GeefQueryResultaat();
    // Doubles "#,##0.00", the exchange rate six decimals, both right aligned: as the table.
    GridModel* model = m_tabel.toonSelectie(sql);
    if (model == nullptr) {
        // The grid, its card and its commands stay as they were; the selection is not applied.
        ToonMelding(QString::fromUtf8(kSelectieMislukt),
                    vbExclamation, QString::fromLatin1(kApplicatieTitel), Fout(dao::LastError()));
        return false;
    }
    // No value in the first cell is taken as a selection without rows: the row commands go off and
    // the card shows no fields.
    if (model->waarde(0, 0) == nullptr) {
        m_weergave.ZetGegevensKnoppen(true, false);
        m_kaart.maakLeeg();
    } else {
        m_kaart.BouwKaart(*model, tabel);
        m_weergave.ZetGegevensKnoppen(true);
    }
    return true;
}

bool SelectieOpdrachten::NieuweSelectieLoongegevens()
{
    const KnoopSoort soort = loonKnoopSoort();
    const bool looncomponent = soort == KnoopSoort::Looncomponent;
    // Only payment-component and employee nodes have a selection; other nodes leave everything as
    // it was.
    if (!looncomponent && soort != KnoopSoort::Werknemer)
        return false;
    ucVerkenner* verkenner = &m_verkenner;
    // Captures the first failure raised while filling the scratch tables, which is then used to
    // explain why the fill failed.
    const dao::FirstFailure vullen;
    const bool gevuld = looncomponent ? verkenner->VulUitbetalingTabelKPW() : verkenner->VulWerknemersTabelKPW();
    if (!gevuld) {
        // Its scratch data go to the temporary folder: where that has no room or may not be
        // written, that is what stands in the way, not a want of data.
        const QString reden = KladFoutMelding(vullen.Failure(), QStringLiteral("De selectie kan niet worden gemaakt"),
                                              TijdelijkeMap(), QStringLiteral("kies de selectie daarna opnieuw"));
        // An empty reason means nothing stood in the way, so the fill found no data.
        if (reden.isEmpty())
            ui::showMessageBox(QStringLiteral("Er zijn geen gegevens aanwezig! "), QStringLiteral("Fout"), vbOKOnly);
        else
            ToonMelding(reden, vbCritical, QStringLiteral("Fout"), Fout(vullen.Failure()));
        return false;
    }
    if (!kiesSelectie(QString::fromLatin1(looncomponent ? KladTabel::uitbetalingen : KladTabel::werknemers),
                      looncomponent ? QStringLiteral("Selectie uitbetaling") : QStringLiteral("Selectie werknemer")))
        return false;
    const QString sql = selectieDialoog().GeefQueryResultaat();
    // A selection whose SQL fails is not applied: the grids, and so the explanation and the
    // export heading, stay as they were.
    if (looncomponent) {
        if (!verkenner->SelectieUitbetalingTabelKPW(sql))
            return false;
        // The payments grid gets its number format only when it has rows; the employees grid
        // always does.
        if (heeftRijen(verkenner->GridObject()))
            toonBedragen(*verkenner->ucUitbetaling());
    } else {
        if (!verkenner->SelectieWerkenemersKPW(sql))
            return false;
        toonBedragen(*verkenner->ucWerknemer());
    }
    // Export then follows the rows of the refilled payments grid.
    m_weergave.ZetVerkennerKnoppen(true);
    return true;
}

// With no selection in force the explanation says that everything shows.
void SelectieOpdrachten::toelichting()
{
    // This resets the description to the "show all" line, so afterwards selectieVanKracht is false
    // too.
    if (gSelectieCriteria.IsEmpty() || m_selectieOmschrijving.isEmpty())
        toonAlleGegevens();
    dlg_Toelichting& dlg = toelichtingDialoog();
    dlg.setToelichting(m_selectieOmschrijving);
    dlg.exec();
}

} // namespace kpw
