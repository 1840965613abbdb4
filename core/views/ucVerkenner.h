// The payroll explorer: four grids over one employer's payroll data, chained master to detail.
// By employee: employees -> their wage-statement components -> the wage components behind one
// of them -> the payments. By wage component: the tax authority's components -> the employer's
// wage components with that code -> all their payments. Each new current row refills the grids
// below it; replacing a grid's rows raises no reposition, so every step runs the next itself.
// Also fills the two scratch tables over which the user builds selections, and shows those
// selections. The main window has one, ucVerkenner1; hosts reach its members by name, in the
// order declared here.
#pragma once

#include "VerkennerIndeling.h"
#include "VerkennerKop.h"
#include "VerkennerSql.h"
#include "ucGrid.h"

#include <dao/Dao.h>

#include <QString>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>

class QSplitter;
class QTableView;

namespace kpw {

class ucVerkenner : public QWidget {
    Q_OBJECT
    Q_PROPERTY(kpw::GridRecordset UitbetalingsRecordset READ UitbetalingsRecordset)
    Q_PROPERTY(kpw::GridRecordset WerkenemerRecordset READ WerkenemerRecordset)
    Q_PROPERTY(QTableView* WerknemerGridObject READ WerknemerGridObject)
    Q_PROPERTY(QTableView* GridObject READ GridObject)
    Q_PROPERTY(kpw::GridRecordset Recordset READ Recordset)
    Q_PROPERTY(QString TypeVerkenner READ typeVerkennerTekst WRITE setTypeVerkennerTekst)

public:
    explicit ucVerkenner(QWidget* parent = nullptr);
    ~ucVerkenner() override;

    // The help context of one grid: 0 payments, 1 wage components, 2 tax-authority
    // components, 3 employees; any other index does nothing.
    Q_INVOKABLE void ZetHelpContextId(int index, int iId);
    // The payments grid's rows (UitbetalingsRecordset), the employee grid's rows and grid.
    GridRecordset UitbetalingsRecordset() const;
    GridRecordset WerkenemerRecordset() const;
    QTableView* WerknemerGridObject() const;
    // The payments grid and its rows, in both modes; none without a mode.
    QTableView* GridObject() const;
    GridRecordset Recordset() const;

    // Sets the mode, the node kind Werknemer or Looncomponent (any other kind is no mode);
    // nothing happens until ToonData. Late binding sets it by the kind's text.
    KnoopSoort TypeVerkenner() const { return m_soort; }
    void setTypeVerkenner(KnoopSoort soort) { m_soort = soort; }
    QString typeVerkennerTekst() const { return knoopSoortTekst(m_soort); }
    void setTypeVerkennerTekst(const QString& sType) { m_soort = knoopSoortVan(sType); }

    // Empty _kpw_uitbetalingen and fill it with the payments of the current wage component /
    // empty _kpw_werknemers and fill it with the employer's employees: the connection's own
    // temporary tables of those names (TijdelijkeKladTabel), so the database is not written.
    // False on any failure, with no message.
    Q_INVOKABLE bool VulUitbetalingTabelKPW();
    Q_INVOKABLE bool VulWerknemersTabelKPW();
    // The heading of the current selection, from the texts the grids show; "" without a mode.
    Q_INVOKABLE QString Kop() const;
    // The same heading's parts, for a host that adds a selection or its own total.
    VerkennerKop kopGegevens() const;
    // Keeps the payroll database and returns 1; none keeps the one kept before and returns -1.
    Q_INVOKABLE int SetDatabase(std::shared_ptr<dao::Database> db);
    // Lets go of the kept database.
    Q_INVOKABLE void closeDatabase();
    // The employer whose employees, wage components and payments the grids show, given by
    // whoever shows the explorer; 0 (the start) shows none.
    void zetWerkgever(std::int32_t werkgever) { m_werkgever = werkgever; }
    std::int32_t werkgever() const { return m_werkgever; }
    // Fills the grids for the mode, from empty dependent grids.
    Q_INVOKABLE void ToonData();
    // Puts the splitter where the user last dragged it; before any drag at the mode's start
    // position (VerkennerIndeling::beginPositie), by wage component wider where the
    // descriptions of the tax authority's components need it (at most a third).
    Q_INVOKABLE void SizeVerkenner();
    // Shows a selection over _kpw_uitbetalingen in the payments grid / over _kpw_werknemers in
    // the employee grid (which refills the grids below it). False when its SQL fails: that is
    // said, and every grid keeps what it showed.
    Q_INVOKABLE bool SelectieUitbetalingTabelKPW(const QString& sTmpQuery);
    Q_INVOKABLE bool SelectieWerkenemersKPW(const QString& sTmpQuery);

    // The four grids and the splitter, for the host's layout and for tests.
    ucGrid* ucWerknemer() const { return m_werknemer; }
    ucGrid* ucLCDV() const { return m_lcdv; }
    ucGrid* ucLC() const { return m_lc; }
    ucGrid* ucUitbetaling() const { return m_uitbetaling; }
    QSplitter* imgSplitter() const { return m_splitter; }
    // The position SizeVerkenner applies, in twips.
    int splitterPositie() const;

signals:
    // The rows the payments grid has reached now (its first block of a large result, all of a
    // small one; 0 without rows), at the end of every wage-component step.
    void RowCountChanged(long Rows);
    // A selection shown with SelectieUitbetalingTabelKPW or SelectieWerkenemersKPW is gone:
    // its grid was refilled with all its rows (a new row above it, or ToonData).
    void SelectieVervallen();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The mode; Onbekend for no mode.
    KnoopSoort modus() const
    {
        return m_soort == KnoopSoort::Werknemer || m_soort == KnoopSoort::Looncomponent ? m_soort : KnoopSoort::Onbekend;
    }
    void resizeLayout();
    void zetSplitser(int twips);
    void plaatsGrids();

    void stapWerknemer();
    void stapLCDV();
    void stapLC();
    // The payments of a wage component (by wage component), read along the order the pipeline
    // numbered when it numbered them, else sorted: the same rows in the same order.
    VerkennerQuery betalingenVan(std::int64_t looncomponent);
    void vul(ucGrid& grid, const VerkennerQuery& query);
    void vul(ucGrid& grid, const QString& sql);
    void leegMaken(ucGrid& grid);
    void laatSelectieVallen(const ucGrid& grid);
    // Whether a selection's SQL runs; if not, says so, as the ledger grid does, and the grids
    // keep their rows.
    bool selectieLoopt(const QString& sql);

    KnoopSoort m_soort = KnoopSoort::Onbekend;
    std::shared_ptr<dao::Database> m_db;
    std::int32_t m_werkgever = 0;
    // Per employer and wage component whether its payments are numbered: looked up once per
    // database given, not at every click (the numbers change only with an import, after which
    // the host gives the database again).
    std::map<std::pair<std::int32_t, std::int64_t>, bool> m_genummerd;
    QSplitter* m_splitter = nullptr;
    QWidget* m_links = nullptr;
    QWidget* m_rechts = nullptr;
    ucGrid* m_werknemer = nullptr;
    ucGrid* m_lcdv = nullptr;
    ucGrid* m_lc = nullptr;
    ucGrid* m_uitbetaling = nullptr;
    const ucGrid* m_selectieIn = nullptr;   // the grid that shows a selection, if any
    int m_positie = -1;          // where the user let go of the bar; -1 before any drag
    bool m_zelfGezet = false;   // the control itself moves the splitter
};

} // namespace kpw
