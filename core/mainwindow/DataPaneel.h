// The data area of the main window (pnlDBGridOnderzoek), right of the trees: the ledger grid
// DGridOverzicht, the header panel picBedrijfsInfo with the employer overview grid ucgDetail,
// the payroll explorer's place ucVerkenner1, all three filling the area, and the card panel
// picMutatieOverzicht floating over the grid. The views fill these widgets; this class only
// holds and lays them out, and gives the ledger grid its one model.
#pragma once

#include <QWidget>

class QFrame;
class QPushButton;
class QScrollBar;
class QTableView;

namespace kpw {

class GridModel;
class GridTitel;
class ucGrid;
class ucVerkenner;

class DataPaneel : public QWidget {
    Q_OBJECT

public:
    explicit DataPaneel(QWidget* parent = nullptr);

    QTableView* DGridOverzicht() const { return m_grid; }
    // The ledger grid's model, for the grid's life: each table or selection it shows is a
    // reset of it, so the grid keeps its selection model and its headers their connections.
    GridModel* grootboekModel() const { return m_grootboekModel; }
    QFrame* picBedrijfsInfo() const { return m_bedrijfsInfo; }
    ucGrid* ucgDetail() const { return m_detail; }
    ucVerkenner* ucVerkenner1() const { return m_verkenner; }
    QFrame* picMutatieOverzicht() const { return m_kaart; }
    QWidget* picInhoudOverzicht() const { return m_kaartInhoud; }
    QScrollBar* VScroll1() const { return m_kaartScroll; }
    QPushButton* knpAnnuleren() const { return m_knpAnnuleren; }

    // Which of the three parts that fill the area shows: the header panel, the ledger grid or
    // the payroll explorer.
    void toonDelen(bool kop, bool grid, bool verkenner);

    // The grid's caption, shown as a bar above it while the grid shows (empty: no bar).
    void zetGridTitel(const QString& titel);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void bouwKaart();
    void plaatsGrid();

    QTableView* m_grid = nullptr;
    GridModel* m_grootboekModel = nullptr;
    GridTitel* m_gridTitel = nullptr;
    QFrame* m_bedrijfsInfo = nullptr;
    ucGrid* m_detail = nullptr;
    ucVerkenner* m_verkenner = nullptr;
    QFrame* m_kaart = nullptr;
    QWidget* m_kaartInhoud = nullptr;
    QScrollBar* m_kaartScroll = nullptr;
    QPushButton* m_knpAnnuleren = nullptr;
};

} // namespace kpw
