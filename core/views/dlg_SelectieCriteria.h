// The query builder "Selectie": which fields of a table to show and in which order, one
// criterion per field, and the fields to sort on in one direction. Uitvoeren turns the
// selection into a SELECT text and its Dutch description (SelectieQuery); the selection is
// kept in gSelectieCriteria and restored when the builder opens on the same table again (for
// the payroll scratch tables only for the same employer). One object per process.
//
// Use: set SchermTitel where another caption is wanted, setTabelNaam(table), Init(), exec();
// then SelectieAangepast() tells whether Uitvoeren closed it (false after Annuleren or
// closing the window), GeefQueryResultaat() gives the SELECT text and
// GeefQueryResultaatOmschrijving() the description ("Toon alle gegevens" for a fresh table).
// Controls carry their control names as object names; the criterion rows are
// "ucQuerySelectie_<i>".
#pragma once

#include <QDialog>
#include <QStringList>
#include <QString>

#include <cstdint>
#include <vector>

class QButtonGroup;
class QFrame;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QToolButton;

namespace dao {
class Field;
}

namespace kpw {

class SelectieCriteria;
class ucSelectie;

class dlg_SelectieCriteria : public QDialog {
    Q_OBJECT

public:
    explicit dlg_SelectieCriteria(QWidget* eigenaar = nullptr);
    ~dlg_SelectieCriteria() override;

    Q_INVOKABLE void setSchermTitel(const QString& sTitel);
    Q_INVOKABLE void setInhoudingsplichtigeId(std::int32_t id) { m_inhoudingsplichtigeId = id; }
    QString TabelNaam() const { return m_tabelNaam; }
    // Decides whether the next Init restores the saved selection (same table, saved entries,
    // and for the payroll scratch tables the same employer) or starts fresh.
    Q_INVOKABLE void setTabelNaam(const QString& sTabelNaam);
    QString GeefQueryResultaat() const { return m_queryResultaat; }
    QString GeefQueryResultaatOmschrijving() const { return m_omschrijving.join(QStringLiteral("\r\n")); }
    // The description's lines apart (SelectieQuery::omschrijvingRegels).
    const QStringList& omschrijvingRegels() const { return m_omschrijving; }
    bool SelectieAangepast() const { return m_selectieAangepast; }
    // Fills the dialog for TabelNaam: fields, types and sizes from the table definition.
    Q_INVOKABLE void Init();

    // The criterion rows shown now, for tests.
    const std::vector<ucSelectie*>& rijen() const { return m_rijen; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void bouwScherm();
    void bouwSelectieTab(QWidget* tab);
    void bouwLijstTab(QWidget* tab, bool sortering);
    void laadFormulier();
    void ontlaad();
    void leegRijenEnLijsten();
    ucSelectie* maakRij(int r);
    static void vulRij(ucSelectie* rij, const SelectieCriteria& e);
    void zetTabVolgordeRijen();

    // Whether gSelectieCriteria holds exactly these fields of TabelNaam, in this order.
    bool zelfdeVelden(const std::vector<dao::Field>& velden) const;
    void BewaarCriteria();
    void HerstelSelectie();
    void VerplaatsGeselecteerd(QListWidget* s, QListWidget* d);
    void VerplaatsAlles(QListWidget* s, QListWidget* d);
    void nummerPlaatsen();
    void verschuif(QListWidget* lijst, int richting);
    void tabGewijzigd(int nieuw);
    void zetTabStops(int tab);
    void cmdUitvoeren_Click();
    void cmdAnnuleer_Click();

    void eersteIndeling();
    void SchikCriteriaRijen(int n);
    void pasBalkToe(int maximum, int groteStap, int kleineStap);
    void VScrollUCSelectie_Change();
    int balkWaarde() const;
    void zetBalkWaarde(int waarde);
    void focusGewijzigd(QWidget* oud, QWidget* nieuw);
    int rijVan(QWidget* w) const;

    // Fields.
    QString m_tabelNaam;
    QString m_queryResultaat;
    QStringList m_omschrijving;
    bool m_selectieAangepast = false;
    bool m_herstellen = false;
    int m_eersteZichtbaar = 0;
    int m_vorigeRij = 0;
    std::int32_t m_inhoudingsplichtigeId = 0;
    bool m_oplopend = true;
    bool m_geladen = false;
    int m_vorigeTab = 0;
    int m_maximum = 0;          // the scroll bar's maximum (twips, 0 or negative)
    int m_paneelHoogte = 0;     // twips

    // Controls.
    QTabWidget* m_sstOverzichten = nullptr;
    QFrame* m_frame2 = nullptr;
    QFrame* m_pKaderUCSelectie = nullptr;
    QWidget* m_pUCSelectie = nullptr;
    QScrollBar* m_vScroll = nullptr;
    std::vector<ucSelectie*> m_rijen;
    QListWidget* m_lstTeKiezenSortering = nullptr;
    QListWidget* m_lstGekSortering = nullptr;
    QListWidget* m_lstKiezenItems = nullptr;
    QListWidget* m_lstGekozenItems = nullptr;
    QToolButton* m_cmdVoegtoeSortering = nullptr;
    QToolButton* m_cmdVerwijderSortering = nullptr;
    QToolButton* m_cmdVoegToeAlleSortering = nullptr;
    QToolButton* m_cmdVerwijderAlleSortering = nullptr;
    QToolButton* m_cmdOmhoogSortering = nullptr;
    QToolButton* m_cmdOmlaagSortering = nullptr;
    QToolButton* m_cmdVoegtoeSelectie = nullptr;
    QToolButton* m_cmdVerwijderSelectie = nullptr;
    QToolButton* m_cmdVoegtoeAlles = nullptr;
    QToolButton* m_cmdVerwijderAlles = nullptr;
    QToolButton* m_cmdOmhoog = nullptr;
    QToolButton* m_cmdOmlaag = nullptr;
    QRadioButton* m_optOplopend = nullptr;
    QRadioButton* m_optAflopend = nullptr;
    QPushButton* m_cmdUitvoeren = nullptr;
    QPushButton* m_cmdAnnuleer = nullptr;
};

} // namespace kpw
