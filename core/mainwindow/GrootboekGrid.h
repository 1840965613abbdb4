// The display of a ledger tree node in the main window's data area: a data-set node shows the
// data set's header panel, a table node shows the data set's table in the grid DGridOverzicht
// (every row and column, read lazily), with the table's help context. Called by the ledger
// node clicks and by the import for a new data set; the caller sets the view state afterwards.
// A table's first row builds the card; a grid on a closing connection lets go of its rows.
#pragma once

#include "views/GridViewHulp.h"

#include <QObject>
#include <QString>

#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace kpw {

class Bedrijfsgegevens;
class DataPaneel;
class GridModel;
class RecordKaart;
class KnoppenPaneel;
class SchermStand;

class GrootboekGrid : public QObject {
    Q_OBJECT

public:
    GrootboekGrid(DataPaneel& data, KnoppenPaneel& knoppen, SchermStand& weergave, RecordKaart& kaart,
                  Bedrijfsgegevens& bedrijfsgegevens, QObject* parent);

    // Shows the node (making it its tree's selected node). A failure is shown and leaves the
    // tree disabled for the caller's VrijgevenBediening; the registry is written only after a
    // display.
    void ToonKnoopGegevens(QTreeWidgetItem* knoop);

    // The header table ("[<naam>_header]" for XAF, else "[<naam>_Bedrijf]") and file type of
    // a data set, from the first row of its vonkelier table (name compared without regard to
    // case). False with both outputs unchanged when there is no such table, with both emptied
    // when it has no rows; any other failure is shown and gives false.
    bool GeefdoorTabelEnType(const QString& naam, QString& tabel, QString& type);

    // The help context of a table node's grid by the node's text (any case): "dagboeken" 130,
    // "grootboekrekeningen" 140, "mutaties" 150, "relaties" 160; 0 for any other text.
    static int helpContext(const QString& knoopTekst);

    // Shows a selection's SELECT on the global connection in the grid, with the table's column
    // formats and fitted widths, in place of what the grid showed. The grid's model; nullptr
    // on failure, the grid then showing what it showed before (dao::LastError()).
    GridModel* toonSelectie(const QString& sql);

    // The SQL the grid shows now; empty when it shows nothing.
    const QString& recordSource() const { return m_recordSource; }
    // Lets go of the table shown, so that nothing of the grid holds the database.
    void sluitGrid();
    // True when the grid let go of its table because the connection closed, until the next
    // node or selection shows.
    bool losgelaten() const { return m_losgelaten; }
    // The file type ("ADF", "XAF") of the data set last shown.
    const QString& bestandsType() const { return m_bestandsType; }

signals:
    // A node shows all its data afresh: no selection is in force for it.
    void alleGegevensGetoond();

private:
    enum class Uitkomst { Getoond, Ontbreekt, Fout };
    void toonDataSet(QTreeWidget* boom);
    Uitkomst toonTabel(QTreeWidgetItem* knoop);
    // The rows of sql on the global connection with the ledger's column formats; nullptr on
    // failure, the grid then showing nothing (dao::LastError()).
    GridModel* toonRijen(const std::string& sql);
    // Before the shared connection on that file closes.
    void laatLosVan(const QString& bestand);
    // Widens the columns whose texts in the rows now in sight are wider than the column, up
    // to the widest a fitted column gets; never narrows one.
    void verbreedInBeeld();

    DataPaneel& m_data;
    KnoppenPaneel& m_knoppen;
    SchermStand& m_weergave;
    RecordKaart& m_kaart;
    Bedrijfsgegevens& m_bedrijfsgegevens;
    GridModel* m_model = nullptr;            // the grid's, for the grid's life
    QString m_recordSource;
    TekstBreedtes m_tekstBreedtes;          // texts measured while scrolling
    QString m_bestandsType;
    bool m_losgelaten = false;
};

} // namespace kpw
