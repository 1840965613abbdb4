// Display of ledger data-set and table nodes; see GrootboekTabelWeergave.h.
#include "GrootboekTabelWeergave.h"

#include "DataPaneel.h"
#include "DataSetBomen.h"
#include "KaartWeergave.h"
#include "KnoopSleutel.h"
#include "KnoppenPaneel.h"
#include "Weergave.h"
#include "wnd_Hoofdscherm.h"

#include "Algemeen.h"
#include "OpenTabDatabase.h"
#include "import/DataSetTabellen.h"
#include "views/GridModel.h"
#include "views/GridWeergave.h"
#include "views/ucGrid.h"

#include "ui/MessageBox.h"
#include "ui/OverrideCursor.h"
#include "ui/Twips.h"

#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include <exception>

namespace kpw {
namespace {

// The message for a failure while listing the tables or reading the first row, not for a missing
// table.
const QString kTabelEnTypeFout = QStringLiteral("Een onbekende fout bij de functie GeefdoorTabelEnType()");
// The widest a fitted column gets: a long description stays readable without pushing the
// columns after it out of sight.
constexpr int kMaximaleKolomBreedte = 4500;

// The message text shown when a node's display fails.
const QString kOnbekendeFout = OnbekendeFoutTekst();

std::string tekst(const QString& s)
{
    return s.toStdString();
}

// Leeg separates a table without rows from a read that failed.
enum class Lezing { Gelezen, Leeg, Fout };

// The Type of the first row of a vonkelier table (stored name).
Lezing leesEersteType(const std::string& tabel, QString& type)
{
    if (!gDatabase)
        return Lezing::Fout;
    // Only the first row's Type matters, so LIMIT 1 with a forward-only recordset.
    auto rs = gDatabase->OpenRecordset("SELECT * FROM " + SqlNaam(tabel) + " LIMIT 1", dao::dbOpenForwardOnly);
    if (!rs)
        return Lezing::Fout;
    if (rs->IsEOF())
        return Lezing::Leeg;
    const auto waarde = rs->GetValue("Type");
    if (!waarde)
        return Lezing::Fout;
    type = QString::fromStdString(waarde->AsText());
    return Lezing::Gelezen;
}

// Every column as wide as its header and the texts of the rows read so far (the first block).
void pasKolommenAan(QTableView* grid, const GridModel& model)
{
    // Measures the header and the rows already loaded, capped at kMaximaleKolomBreedte twips, then
    // converts the result to pixels.
    for (int k = 0; k < model.columnCount(); ++k)
        grid->setColumnWidth(k, ui::twipsToPixels(GridWeergave::gemetenBreedte(grid, k, model.rowCount(), true,
                                                                                kMaximaleKolomBreedte)));
}

} // namespace

// Holds only the window; every panel, the card and the buttons are reached through it on each
// call.
GrootboekTabelWeergave::GrootboekTabelWeergave(wnd_Hoofdscherm& venster)
    : m_venster(venster)
{
}

int GrootboekTabelWeergave::helpContext(const QString& knoopTekst)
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

void GrootboekTabelWeergave::ToonKnoopGegevens(QTreeWidgetItem* knoop, QTreeWidget* boom)
{
    // Without both a node and a tree, nothing changes.
    if (knoop == nullptr || boom == nullptr)
        return;
    m_venster.knoppenPaneel().show();
    m_venster.weergave().ZetGegevensKnoppen(false);
    // The selection text returns to "Toon alle gegevens" before the display, whatever its outcome.
    m_venster.setSelectieOmschrijving(QStringLiteral("Toon alle gegevens"));
    ui::WaitCursor wacht;
    boom->setEnabled(false);
    {
        // Selecting the node here is part of showing it, not a new click.
        const QSignalBlocker stil(boom);
        boom->setCurrentItem(knoop);
    }
    Uitkomst uitkomst = Uitkomst::Getoond;
    try {
        // The node's kind is read from its key, compared case-sensitively with "Root".
        if (KnoopSleutel::soort(DataSetBomen::sleutel(knoop)) == QLatin1String("Root"))
            toonDataSet(boom);
        else
            uitkomst = toonTabel(knoop);
    } catch (const std::exception& e) {
        uitkomst = Uitkomst::Fout;
        ui::restoreDefaultCursor();
        ToonMelding(kOnbekendeFout, vbCritical, QStringLiteral("Fout"), Fout(-1, e.what()));
    }
    ui::restoreDefaultCursor();
    // Ontbreekt and Fout both leave the tree disabled and the registry unwritten.
    if (uitkomst != Uitkomst::Getoond)
        return;
    boom->setEnabled(true);
    SchrijfInstelling("Historie", "ImportBestand", tekst(DataSetBomen::sleutel(knoop)));
}

void GrootboekTabelWeergave::toonDataSet(QTreeWidget* boom)
{
    m_venster.dataPaneel().ucgDetail()->hide();
    const QTreeWidgetItem* gekozen = boom->currentItem();
    QString tabel;
    QString type;
    // No header data shows nothing, yet the outcome stays Getoond, so the tree is re-enabled.
    if (gekozen == nullptr || !GeefdoorTabelEnType(gekozen->text(0), tabel, type))
        return;
    m_venster.setBestandsType(type);
    // Showing a data set resets the card button's text to "&Kaart".
    m_venster.knoppenPaneel().knpKaart()->setText(QStringLiteral("&Kaart"));
    m_venster.ToonBedrijfsgegevens(type.toLower(), tabel);
}

GrootboekTabelWeergave::Uitkomst GrootboekTabelWeergave::toonTabel(QTreeWidgetItem* knoop)
{
    const QTreeWidgetItem* ouder = knoop->parent();
    if (ouder == nullptr)
        return Uitkomst::Ontbreekt;
    const QString dataSet = ouder->text(0);
    const QString naam = dataSet + QLatin1Char('_') + knoop->text(0);

    QString type;
    // Cleared first, so the message carries this read's error only.
    dao::ClearError();
    if (leesEersteType(tekst(dataSet + QStringLiteral("_vonkelier")), type) != Lezing::Gelezen) {
        ui::restoreDefaultCursor();
        ToonMelding(kOnbekendeFout, vbCritical, QStringLiteral("Fout"), Fout(dao::LastError()));
        return Uitkomst::Fout;
    }
    m_venster.setBestandsType(type);
    if (!TabelBestaat(gDatabase.get(), tekst(naam))) {
        // Nothing shown, and not the table of the node before under this node either.
        sluitGrid();
        return Uitkomst::Ontbreekt;
    }

    // Quoted, so that every name the name rules allow (also one starting with a digit) works.
    const QString bron = QStringLiteral("select * from ") + QString::fromStdString(SqlNaam(tekst(naam)));
    QTableView* grid = m_venster.dataPaneel().DGridOverzicht();
    if (const int context = helpContext(knoop->text(0)))
        grid->setProperty("HelpContextID", context);

    // The grid reads the rows in blocks, as it needs them; the formats go with the columns.
    dao::ClearError();
    // On failure the grid shows nothing, so recordSource is cleared below to match.
    GridModel* model = GridWeergave::toonGrootboekTabel(grid, gDatabase, tekst(bron));
    if (model == nullptr) {
        m_recordSource.clear();
        ui::restoreDefaultCursor();
        ToonMelding(kOnbekendeFout, vbCritical, QStringLiteral("Fout"), Fout(dao::LastError()));
        return Uitkomst::Fout;
    }
    m_recordSource = bron;
    pasKolommenAan(grid, *model);
    // The card is built only when the first row exists; otherwise it is emptied.
    if (model->waarde(0, 0) != nullptr) {
        m_venster.BouwKaart(*model);
        m_venster.weergave().ZetGegevensKnoppen(true);
    } else {
        // Nothing of the table shown before may stand under this table's name.
        m_venster.kaart().maakLeeg();
    }
    grid->show();
    m_venster.dataPaneel().zetGridTitel(knoop->text(0));
    return Uitkomst::Getoond;
}

GridModel* GrootboekTabelWeergave::toonSelectie(const QString& sql)
{
    QTableView* grid = m_venster.dataPaneel().DGridOverzicht();
    // On failure, recordSource keeps the previous SQL.
    dao::ClearError();
    GridModel* model = GridWeergave::vervangGrootboekTabel(grid, gDatabase, tekst(sql));
    if (model == nullptr)
        return nullptr;
    m_recordSource = sql;
    pasKolommenAan(grid, *model);
    return model;
}

bool GrootboekTabelWeergave::GeefdoorTabelEnType(const QString& naam, QString& tabel, QString& type)
{
    const QString gezocht = (naam + QStringLiteral("_vonkelier")).toLower();
    if (!gDatabase)
        return false;
    dao::ClearError();
    std::string gevonden;
    for (const auto& def : gDatabase->TableDefs().All()) {
        if (def && def->Attributes() == 0 && QString::fromStdString(def->Name()).toLower() == gezocht) {
            gevonden = def->Name();
            break;
        }
    }
    // A nonzero error number after listing the tables means the listing failed, even if a match
    // was recorded.
    if (dao::LastError().Number != 0) {
        ui::showMessageBox(kTabelEnTypeFout, QString::fromLatin1(kApplicatieTitel), vbOKOnly);
        return false;
    }
    if (gevonden.empty())
        return false;
    QString gelezen;
    const Lezing lezing = leesEersteType(gevonden, gelezen);
    if (lezing == Lezing::Fout) {
        ui::showMessageBox(kTabelEnTypeFout, QString::fromLatin1(kApplicatieTitel), vbOKOnly);
        return false;
    }
    // A vonkelier table without rows empties both outputs and gives false, without a message.
    if (lezing == Lezing::Leeg) {
        tabel.clear();
        type.clear();
        return false;
    }
    type = gelezen;
    const QString achtervoegsel = type.toUpper() == QLatin1String("XAF") ? QStringLiteral("_header]")
                                                                          : QStringLiteral("_Bedrijf]");
    // Data set "Adm" of type "xaf" gives "[Adm_header]"; any other type gives "[Adm_Bedrijf]".
    // naam goes in as given.
    tabel = QLatin1Char('[') + naam + achtervoegsel;
    return true;
}

void GrootboekTabelWeergave::sluitGrid()
{
    GridWeergave::leeg(m_venster.dataPaneel().DGridOverzicht());
    // After this, recordSource reads empty, as the grid shows nothing.
    m_recordSource.clear();
}

bool GrootboekTabelWeergave::gridOpOudeVerbinding() const
{
    const GridModel* model = GridWeergave::model(m_venster.dataPaneel().DGridOverzicht());
    // True only while the grid's model holds a database other than the current global one; with no
    // model or no database it is false.
    return model != nullptr && model->database() != nullptr && model->database() != gDatabase;
}

} // namespace kpw
