// Display of ledger data-set and table nodes; see GrootboekGrid.h.
#include "GrootboekGrid.h"

#include "Bedrijfsgegevens.h"
#include "DataPaneel.h"
#include "DataSetBomen.h"
#include "RecordKaart.h"
#include "KnoopSleutel.h"
#include "KnoppenPaneel.h"
#include "SchermStand.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"
#include "OpenTabDatabase.h"
#include "SqlNaam.h"
#include "views/GridModel.h"
#include "views/GridViewHulp.h"
#include "views/ucGrid.h"

#include "ui/Help.h"
#include "ui/MessageBox.h"
#include "ui/OverrideCursor.h"
#include "ui/Twips.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTreeWidget>

#include <algorithm>
#include <exception>

namespace kpw {
namespace {

// Shown by GeefdoorTabelEnType when listing the tables or reading the first row fails. A missing
// or empty table shows no message.
const QString kTabelEnTypeFout = QStringLiteral("Een onbekende fout bij de functie GeefdoorTabelEnType()");
// The widest a fitted column gets: a long description stays readable without pushing the
// columns after it out of sight.
constexpr int kMaximaleKolomBreedte = 4500;

// The shared message text for a node display that fails.
const QString kOnbekendeFout = OnbekendeFoutTekst();

std::string tekst(const QString& s)
{
    return s.toStdString();
}

// Three outcomes, so that a table without rows can be told apart from a read that failed.
enum class Lezing { Gelezen, Leeg, Fout };

// The Type of the first row of a vonkelier table (stored name).
Lezing leesEersteType(const std::string& tabel, QString& type)
{
    if (!gDatabase)
        return Lezing::Fout;
    // Forward-only with LIMIT 1: only the first row's Type is read.
    auto rs = gDatabase->OpenRecordset("SELECT * FROM " + SqlNaam(tabel) + " LIMIT 1", dao::dbOpenForwardOnly);
    if (!rs)
        return Lezing::Fout;
    if (rs->IsEOF())
        return Lezing::Leeg;
    // A table without a Type column counts as Fout, not as Leeg.
    const auto waarde = rs->GetValue("Type");
    if (!waarde)
        return Lezing::Fout;
    type = QString::fromStdString(waarde->AsText());
    return Lezing::Gelezen;
}

// Every column as wide as its header and the texts of the rows read so far (the first block).
void pasKolommenAan(QTableView* grid, const GridModel& model)
{
    // Only the rows loaded so far (rowCount) are measured. Each width is measured in twips, capped
    // at kMaximaleKolomBreedte, and then converted to pixels.
    for (int k = 0; k < model.columnCount(); ++k)
        grid->setColumnWidth(k, ui::twipsToPixels(GridViewHulp::gemetenBreedte(grid, k, model.rowCount(), true,
                                                                                kMaximaleKolomBreedte)));
}

} // namespace

GrootboekGrid::GrootboekGrid(DataPaneel& data, KnoppenPaneel& knoppen, SchermStand& weergave,
                             RecordKaart& kaart, Bedrijfsgegevens& bedrijfsgegevens, QObject* parent)
    : QObject(parent)
    , m_data(data)
    , m_knoppen(knoppen)
    , m_weergave(weergave)
    , m_kaart(kaart)
    , m_bedrijfsgegevens(bedrijfsgegevens)
{
    setObjectName(QStringLiteral("GrootboekGrid"));
    m_model = m_data.grootboekModel();
    // The first block sets the widths; a longer text further down widens its column when it
    // comes into sight.
    connect(m_data.DGridOverzicht()->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &GrootboekGrid::verbreedInBeeld);
    // Before the shared connection on a file closes, the grid drops its rows if they come from
    // that file (see laatLosVan).
    connect(&GedeeldeVerbinding::instantie(), &GedeeldeVerbinding::sluitWeldra, this,
            &GrootboekGrid::laatLosVan);
}

void GrootboekGrid::verbreedInBeeld()
{
    QTableView* grid = m_data.DGridOverzicht();
    // There is nothing to widen without a model or without rows.
    if (m_model == nullptr || m_model->rowCount() == 0)
        return;
    // The per-grid cache of measured text widths, so rows scrolled past again are not measured
    // anew.
    QHash<QString, int>* cache = m_tekstBreedtes.voor(grid);
    const auto [van, tot] = GridViewHulp::rijenInBeeld(grid);
    const int maximaal = ui::twipsToPixels(kMaximaleKolomBreedte);
    for (int k = 0; k < m_model->columnCount(); ++k) {
        // Hidden columns and columns already at the maximum are skipped. For example, a 120-pixel
        // column whose visible texts need 180 pixels becomes 180 pixels, never more than the
        // maximum converted to pixels.
        if (grid->isColumnHidden(k) || grid->columnWidth(k) >= maximaal)
            continue;
        const int nodig = std::min(maximaal, GridViewHulp::inhoudBreedte(grid, k, van, tot, cache));
        if (nodig > grid->columnWidth(k))
            grid->setColumnWidth(k, nodig);
    }
}

int GrootboekGrid::helpContext(const QString& knoopTekst)
{
    const QString t = knoopTekst.toLower();
    if (t == QLatin1String("dagboeken"))
        return 130;
    if (t == QLatin1String("grootboekrekeningen"))
        return 140;
    if (t == QLatin1String("mutaties"))
        return 150;
    if (t == QLatin1String("relaties"))
        return 160;
    return 0;
}

void GrootboekGrid::ToonKnoopGegevens(QTreeWidgetItem* knoop)
{
    // A node outside a tree does nothing at all: no buttons shown, no registry write.
    QTreeWidget* boom = knoop != nullptr ? knoop->treeWidget() : nullptr;
    if (boom == nullptr)
        return;
    m_losgelaten = false;
    m_knoppen.show();
    m_weergave.ZetGegevensKnoppen(false);
    // Emitted before the display, so the previous selection no longer applies even if the display
    // then fails.
    emit alleGegevensGetoond();
    ui::WaitCursor wacht;
    // The tree stays disabled unless the outcome is Getoond; re-enabling it is then left to the
    // caller.
    boom->setEnabled(false);
    {
        // Selecting the node here is part of showing it, not a new click.
        const QSignalBlocker stil(boom);
        boom->setCurrentItem(knoop);
    }
    Uitkomst uitkomst = Uitkomst::Getoond;
    try {
        if (DataSetBomen::soort(knoop) == KnoopSoort::Root)
            toonDataSet(boom);
        else
            uitkomst = toonTabel(knoop);
    } catch (const std::exception& e) {
        uitkomst = Uitkomst::Fout;
        // The cursor is restored before the message, so the message does not show under the wait
        // cursor.
        ui::restoreDefaultCursor();
        ToonMelding(kOnbekendeFout, vbCritical, QStringLiteral("Fout"), Fout(-1, e.what()));
    }
    ui::restoreDefaultCursor();
    // Ontbreekt also returns here: no registry write, and the tree stays disabled.
    if (uitkomst != Uitkomst::Getoond)
        return;
    boom->setEnabled(true);
    SchrijfInstelling("Historie", "ImportBestand", tekst(DataSetBomen::sleutel(knoop)));
}

void GrootboekGrid::toonDataSet(QTreeWidget* boom)
{
    m_data.ucgDetail()->hide();
    const QTreeWidgetItem* gekozen = boom->currentItem();
    QString tabel;
    QString type;
    // When the data set has no header data, nothing is shown, but the outcome stays Getoond, so
    // the tree is enabled and the key written.
    if (gekozen == nullptr || !GeefdoorTabelEnType(gekozen->text(0), tabel, type))
        return;
    m_bestandsType = type;
    m_kaart.knopBiedtKaart();
    // alleGegevensGetoond is emitted a second time only when the header panel actually shows.
    if (m_bedrijfsgegevens.ToonBedrijfsgegevens(type.toLower(), tabel))
        emit alleGegevensGetoond();
}

GrootboekGrid::Uitkomst GrootboekGrid::toonTabel(QTreeWidgetItem* knoop)
{
    const QTreeWidgetItem* ouder = knoop->parent();
    if (ouder == nullptr)
        return Uitkomst::Ontbreekt;
    const QString dataSet = ouder->text(0);
    // Data set "Adm" with node "Relaties" gives table "Adm_Relaties".
    const QString naam = dataSet + QLatin1Char('_') + knoop->text(0);

    QString type;
    const dao::FirstFailure typeLezen;
    // The data set's Type is read before the table is checked. An empty vonkelier table is
    // reported as an error here too, not silently skipped.
    if (leesEersteType(tekst(dataSet + QStringLiteral("_vonkelier")), type) != Lezing::Gelezen) {
        ui::restoreDefaultCursor();
        ToonMelding(kOnbekendeFout, vbCritical, QStringLiteral("Fout"), Fout(typeLezen.Failure()));
        return Uitkomst::Fout;
    }
    m_bestandsType = type;
    // A missing table empties the grid and clears recordSource.
    if (!TabelBestaat(gDatabase.get(), tekst(naam))) {
        // Nothing shown, and not the table of the node before under this node either.
        sluitGrid();
        return Uitkomst::Ontbreekt;
    }

    // Quoted, so that every name the name rules allow (also one starting with a digit) works.
    const QString bron = QStringLiteral("select * from ") + QString::fromStdString(SqlNaam(tekst(naam)));
    QTableView* grid = m_data.DGridOverzicht();
    // The help context is set only for the four known texts; any other text leaves the grid's
    // previous context in place.
    if (const int context = helpContext(knoop->text(0)))
        ui::setHelpContext(grid, context);

    // The grid reads the rows in blocks, as it needs them; the formats go with the columns.
    const dao::FirstFailure rijenTonen;
    GridModel* model = toonRijen(tekst(bron));
    if (model == nullptr) {
        m_recordSource.clear();
        ui::restoreDefaultCursor();
        ToonMelding(kOnbekendeFout, vbCritical, QStringLiteral("Fout"), Fout(rijenTonen.Failure()));
        return Uitkomst::Fout;
    }
    m_recordSource = bron;
    pasKolommenAan(grid, *model);
    // A null first cell means the table has no rows. Then the card is emptied and the data buttons
    // stay off.
    if (model->waarde(0, 0) != nullptr) {
        m_kaart.BouwKaart(*model, naam);
        m_weergave.ZetGegevensKnoppen(true);
    } else {
        // Nothing of the table shown before may stand under this table's name.
        m_kaart.maakLeeg();
    }
    grid->show();
    // The title is the node's own text, without the data-set prefix.
    m_data.zetGridTitel(knoop->text(0));
    return Uitkomst::Getoond;
}

GridModel* GrootboekGrid::toonRijen(const std::string& sql)
{
    // On failure the model shows nothing.
    if (!m_model->setQuery(gDatabase, sql))
        return nullptr;
    m_model->zetGrootboekOpmaak();
    // A new query shows from its first row.
    GridViewHulp::naarBegin(m_data.DGridOverzicht());
    return m_model;
}

GridModel* GrootboekGrid::toonSelectie(const QString& sql)
{
    QTableView* grid = m_data.DGridOverzicht();
    // The let-go flag is cleared even when the selection fails.
    m_losgelaten = false;
    // A selection that fails leaves the rows shown before it.
    if (!m_model->vervangQuery(gDatabase, tekst(sql)))
        return nullptr;
    m_model->zetGrootboekOpmaak();
    GridViewHulp::naarBegin(grid);
    GridModel* model = m_model;
    m_recordSource = sql;
    pasKolommenAan(grid, *model);
    return model;
}

bool GrootboekGrid::GeefdoorTabelEnType(const QString& naam, QString& tabel, QString& type)
{
    // Compared in lower case: "Adm" finds a table stored as "ADM_Vonkelier".
    const QString gezocht = (naam + QStringLiteral("_vonkelier")).toLower();
    if (!gDatabase)
        return false;
    const dao::FirstFailure zoeken;
    std::string gevonden;
    for (const auto& def : gDatabase->TableDefs().All()) {
        // Only tables with Attributes() equal to 0 are considered.
        if (def && def->Attributes() == 0 && QString::fromStdString(def->Name()).toLower() == gezocht) {
            gevonden = def->Name();
            break;
        }
    }
    // A failure while listing shows the message even if a match was already found.
    if (zoeken.Failed()) {
        ui::showMessageBox(kTabelEnTypeFout, QString::fromLatin1(kApplicatieTitel), vbOKOnly);
        return false;
    }
    // When no table matches, both outputs are left untouched and no message shows.
    if (gevonden.empty())
        return false;
    QString gelezen;
    const Lezing lezing = leesEersteType(gevonden, gelezen);
    if (lezing == Lezing::Fout) {
        ui::showMessageBox(kTabelEnTypeFout, QString::fromLatin1(kApplicatieTitel), vbOKOnly);
        return false;
    }
    if (lezing == Lezing::Leeg) {
        tabel.clear();
        type.clear();
        return false;
    }
    type = gelezen;
    // The type is compared in upper case, so "xaf" also selects "_header". "Adm" with type "XAF"
    // gives "[Adm_header]" via SqlNaamTussenHaken.
    const QString achtervoegsel = type.toUpper() == QLatin1String("XAF") ? QStringLiteral("_header")
                                                                          : QStringLiteral("_Bedrijf");
    tabel = QString::fromStdString(SqlNaamTussenHaken(tekst(naam + achtervoegsel)));
    return true;
}

void GrootboekGrid::sluitGrid()
{
    m_model->leeg();
    m_recordSource.clear();
}

void GrootboekGrid::laatLosVan(const QString& bestand)
{
    // Only a grid whose database file is the closing file lets go; grids on other files keep their
    // rows.
    if (m_model->database() && zelfdeDatabaseBestand(m_model->database()->Name(), bestand)) {
        sluitGrid();
        m_losgelaten = true;
    }
}

} // namespace kpw
