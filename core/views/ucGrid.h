// The system's one reusable data grid: the rows of a SELECT, read lazily through the grid model,
// in a read-only table with two-line headers; sorting by a header double-click, hiding and
// showing columns through the control's own "Kolommen" menu, fitting, scaling and aligning
// columns, number formats per column. The rows come from a database file and a query
// (DatabaseName, then RecordSource) or from a database and a query given together (Recordset).
// Hosts reach every member by name through the meta-object system; widths are in twips.
#pragma once

#include "GridKolom.h"
#include "GridRecordset.h"
#include "GridViewHulp.h"

#include <dao/Dao.h>

#include <QFont>
#include <QHash>
#include <QList>
#include <QMenu>
#include <QTableView>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <vector>

class QAction;

// The member "EOF" shares its name with the C library's macro; only moc must not expand it.
#ifdef Q_MOC_RUN
#undef EOF
#endif

namespace kpw {

class GridModel;
class GridTitel;

class ucGrid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool ScaleToSize READ ScaleToSize WRITE setScaleToSize)
    Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE setDatabaseName)
    Q_PROPERTY(QString RecordSource READ RecordSource WRITE setRecordSource)
    Q_PROPERTY(QString OriginalQuery READ OriginalQuery WRITE setOriginalQuery)
    Q_PROPERTY(QTableView* GridObject READ GridObject)
    Q_PROPERTY(int VerborgenKolommen READ VerborgenKolommen WRITE setVerborgenKolommen)
    Q_PROPERTY(bool UseSort READ UseSort WRITE setUseSort)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(std::shared_ptr<dao::Database> Database READ Database WRITE setDatabase)
    Q_PROPERTY(kpw::GridRecordset Recordset READ Recordset WRITE setRecordset)
    Q_PROPERTY(int Col READ Col WRITE setCol)
    Q_PROPERTY(int ColumnCount READ ColumnCount)
    Q_PROPERTY(bool BOF READ isBOF)
    Q_PROPERTY(bool EOF READ isEOF)

public:
    explicit ucGrid(QWidget* parent = nullptr);
    ~ucGrid() override;

    // The grid's help context id (its help context property).
    Q_INVOKABLE void ZetHelpContextId(int id);

    // Stored only: scaling follows at the next resize, MaakKolommenPassend(.., .., true) or
    // ScaleColumnsToSize.
    bool ScaleToSize() const { return m_scaleToSize; }
    void setScaleToSize(bool scale) { m_scaleToSize = scale; }

    // Write: the database file that RecordSource opens its query on. Read: the file of the
    // database held through setDatabase; empty when none is held.
    QString DatabaseName() const;
    void setDatabaseName(const QString& pad) { m_databaseNaam = pad; }

    // Write: shows the rows of the query on DatabaseName (the global connection when it is
    // that file, else a connection of the grid's own). An empty or failing query hides the
    // grid, with no message. OriginalQuery is emptied. Read: the query last written.
    QString RecordSource() const { return m_recordSource; }
    void setRecordSource(const QString& sql);

    // A text the host keeps with the grid; emptied by every RecordSource and Recordset write.
    QString OriginalQuery() const { return m_originalQuery; }
    void setOriginalQuery(const QString& sql) { m_originalQuery = sql; }

    QTableView* GridObject() const { return m_view; }

    // Leading columns the host keeps hidden (record ids): the column menu, AlignColumns and
    // ScaleColumnsToSize start behind them. Writing a count below the column count makes that
    // column the current one. The grid hides no column itself; refilled with the same columns
    // it keeps those of the leading ones hidden that were.
    int VerborgenKolommen() const { return m_verborgen; }
    void setVerborgenKolommen(int aantal);

    bool UseSort() const { return m_useSort; }
    void setUseSort(bool sorteer) { m_useSort = sorteer; }

    // Shown as a bar above the rows while they show; empty: no bar.
    QString Caption() const;
    void setCaption(const QString& caption);
    // A caption whose last vasteStaart characters (a key) stay whole when the bar is too
    // narrow for all of it; the rest is shortened at its end.
    void zetCaption(const QString& caption, qsizetype vasteStaart);

    // A database the host gives the grid to keep; released by closeDb, and dropped (not
    // closed) when the shared connection announces the close of its file.
    std::shared_ptr<dao::Database> Database() const { return m_vastgehouden; }
    void setDatabase(std::shared_ptr<dao::Database> db) { m_vastgehouden = std::move(db); }

    // Read: the rows shown (database and SELECT with the current sort); the empty handle when
    // none. Write: shows the rows of the handle's SELECT on its database, no DatabaseName
    // needed; the empty handle (or a failing SELECT) hides the grid. OriginalQuery is emptied.
    GridRecordset Recordset() const;
    void setRecordset(const GridRecordset& bron);

    // The current column; -1 when there is none.
    int Col() const;
    void setCol(int kolom);
    // Columns, hidden ones included.
    int ColumnCount() const;

    // Closes and releases the database held through setDatabase; the shared connection is
    // closed by its owner, announced, as any other close of it. True.
    Q_INVOKABLE bool closeDb();
    // A column by number or by field name (any case); an invalid column when there is none.
    Q_INVOKABLE kpw::GridKolom Columns(const QVariant& index);

    // True when no rows are shown or there are none; the current row never rests outside them.
    bool isBOF() const;
    bool isEOF() const;

    // Row moves; each raises GridReposition once when rows are shown, and GridRowColChange
    // when the row changed. MoveNext stays on the last row, MovePrevious on the first.
    Q_INVOKABLE void MoveNext();
    Q_INVOKABLE void MovePrevious();
    Q_INVOKABLE void MoveFirst();
    Q_INVOKABLE void MoveLast();

    // Fits every visible column's width to its first rows (and its caption unless
    // bExcludeHeader) and aligns it by its data, or (bScale) scales the columns to the grid's
    // width from now on. On an empty result only the alignment changes: left.
    Q_INVOKABLE void MaakKolommenPassend(bool bAlign = true, bool bExcludeHeader = true, bool bScale = false);
    // The number format of every column from iSkipStartColumns on.
    Q_INVOKABLE void UseNumberFormat(int iSkipStartColumns = 0, const QString& sFormat = QStringLiteral("###,###,##0.00"));
    // The number format of one column; ignored out of range.
    Q_INVOKABLE void UseNumberFormat4Column(int iColumn = 0, const QString& sFormat = QStringLiteral("###,###,##0.00"));
    // One column left or right aligned; ignored out of range.
    Q_INVOKABLE void AlignColumn(int iIndex, bool bLeft = true);
    // Every column from VerborgenKolommen on, left or right aligned.
    Q_INVOKABLE void AlignColumns(bool bLeft = true);
    // With ScaleToSize, the columns from VerborgenKolommen on share the grid's width: equally
    // where their captions and the texts in view fit, else so that names and descriptions
    // show whole first (KolomBreedte::verdeeld).
    Q_INVOKABLE void ScaleColumnsToSize();

    // The width in pixels at which every shown column gets what its caption and its texts in
    // view need, frame, row headers and a vertical bar included; 0 without rows shown.
    int passendeBreedte();

    // The "Kolommen" menu, offered to the host while the grid has the focus.
    QMenu* mnuKolommen() const { return m_menu; }
    // Brings the column menu up to date with the hidden and selected columns (as a right
    // click on the grid does).
    void werkKolomMenuBij();
    // First and last column selected through the headers; -1 when none is.
    int eersteGeselecteerdeKolom() const { return m_selectieVan; }
    int laatsteGeselecteerdeKolom() const { return m_selectieTot; }

signals:
    void GridReposition();
    // A change of current row or column: the previous row (its number; invalid when there was
    // none) and column.
    void GridRowColChange(const QVariant& LastRow, int LastCol);
    // A double-click in the rows (not a header sort) while no column is selected.
    void GridDoubleClicked(int CurrentRow);
    // The grid got the focus: the host shows the menu in its menu bar...
    void KolommenMenuAangeboden(QMenu* menu);
    // ...and takes it away again when the grid loses it.
    void KolommenMenuIngetrokken(QMenu* menu);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void bouwMenu();
    void toon(std::shared_ptr<dao::Database> db, const std::string& sql, std::vector<dao::Value> parameters = {});
    void laatRijenLos();
    void sluitEigen();
    std::shared_ptr<dao::Database> databaseVoor(const QString& pad);
    // The model while it shows a source; nullptr when none is shown.
    GridModel* model() const;
    void zetZichtbaarheid();
    void zetCaptionZichtbaar();
    void plaats();
    void gaNaarRij(long rij);
    void kopDubbelklik();
    void rijDubbelklik();
    void sorteerOp(int kolom);
    void selecteerKoppen(int van, int tot);
    void wisKolomSelectie();
    void herselecteer();
    void verbergSelectie();
    void toonKolom(const QString& caption);
    void toonAlleKolommen();
    int kopBreedte(int kolom);
    // Rows from that file go (as a Recordset set to the empty handle), and so does a database
    // held on it, before the shared connection on it closes: nothing of the grid holds the file.
    void laatLosVan(const QString& bestand);
    // Widens the kept text widths by the rows now in view; true when one grew.
    bool meetInhoudInBeeld();

    QTableView* m_view = nullptr;
    GridModel* m_model = nullptr;            // the view's, for the grid's life
    GridTitel* m_caption = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_verbergKolom = nullptr;
    QAction* m_allesTonen = nullptr;
    std::vector<QAction*> m_toonKolom;      // element 0 is the hidden "dummy"

    bool m_bezig = false;                    // the grid moves itself: no events to the host
    bool m_kopGeklikt = false;
    bool m_useSort = false;
    bool m_scaleToSize = false;
    int m_verborgen = 0;
    int m_selectieAnker = -1;
    int m_selectieVan = -1;
    int m_selectieTot = -1;
    QString m_databaseNaam;
    QString m_recordSource;
    QString m_originalQuery;
    QString m_laatsteSorteerVeld;
    bool m_laatsteAflopend = false;
    std::shared_ptr<dao::Database> m_eigen;          // a connection the grid opened itself
    std::shared_ptr<dao::Database> m_vastgehouden;   // given through setDatabase
    // Caption widths by text, for the header font and style they were measured in.
    QHash<QString, int> m_kopBreedtes;
    // Per column the widest text (pixels) seen in view since the rows or the fit changed.
    QList<int> m_inhoud;
    // Widths of texts met in the rows, in the font they were measured in.
    TekstBreedtes m_tekstBreedtes;
    int m_gemetenVan = 0;   // the rows last measured into m_inhoud
    int m_gemetenTot = -1;
    QFont m_kopLettertype;
    const QStyle* m_kopStijl = nullptr;
};

} // namespace kpw
