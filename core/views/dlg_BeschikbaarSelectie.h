// The value pick list "Zoek op ...": the values a field really holds, from which the user takes
// one value, a lower and an upper bound, or a set of values moved to a second list. The
// criterion row shows the one shared instance modally and reads Criterium1 and Criterium2
// back, criterion texts in the form of CriteriumWaarden. Controls carry their control names as object names; the values are read by
// BeschikbareWaarden and held in list models, never one widget item per value.
#pragma once

#include "Fout.h"
#include "WaardeLijstModel.h"

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace kpw {

class dlg_BeschikbaarSelectie : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString QueryTabelNaam READ QueryTabelNaam WRITE setQueryTabelNaam)
    Q_PROPERTY(QString QueryVeldNaam READ QueryVeldNaam WRITE setQueryVeldNaam)
    Q_PROPERTY(int ToonAantalKolommen READ ToonAantalKolommen WRITE setToonAantalKolommen)
    Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE setMultiSelect)
    Q_PROPERTY(QString Omschrijving READ Omschrijving WRITE setOmschrijving)
    Q_PROPERTY(QString GekozenItems READ GekozenItems WRITE setGekozenItems)
    Q_PROPERTY(QString Criterium1 READ Criterium1 WRITE setCriterium1)
    Q_PROPERTY(QString Criterium2 READ Criterium2 WRITE setCriterium2)

public:
    explicit dlg_BeschikbaarSelectie(QWidget* parent = nullptr);

    QString QueryTabelNaam() const { return m_tabel; }
    void setQueryTabelNaam(const QString& s) { m_tabel = s; }
    QString QueryVeldNaam() const { return m_veld; }
    void setQueryVeldNaam(const QString& s) { m_veld = s; }
    int ToonAantalKolommen() const { return m_kolommen; }
    void setToonAantalKolommen(int n) { m_kolommen = n; }
    bool MultiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool b) { m_multiSelect = b; }
    QString Omschrijving() const { return m_omschrijving; }
    void setOmschrijving(const QString& s) { m_omschrijving = s; }
    QString GekozenItems() const { return m_gekozenItems; }
    void setGekozenItems(const QString& s) { m_gekozenItems = s; }
    QString Criterium1() const { return m_criterium1; }
    void setCriterium1(const QString& s) { m_criterium1 = s; }
    QString Criterium2() const { return m_criterium2; }
    void setCriterium2(const QString& s) { m_criterium2 = s; }

    // Fills the dialog for the properties set (the load before each showing): the bound boxes,
    // the title, the values of the field on the global connection, the pre-chosen values and
    // the layout. A failure is returned and the dialog must not be shown. GekozenItems applies
    // to this showing only.
    [[nodiscard]] Fout laad();

    // The lists' models, for the criterion row's tests and the benchmark.
    const WaardeLijstModel& beschikbaar() const { return *m_kiezen; }
    const WaardeLijstModel& gekozen() const { return *m_gekozen; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void bouwScherm();
    void vulLijst(std::vector<WaardeItem> items);
    void schermPositionering();
    void ordenen();
    void plaatsOnderbalk(int breedte);

    int huidige(const QListView* lijst) const;
    void verplaats(QListView* van, WaardeLijstModel* bron, WaardeLijstModel* doel);
    void cmdVoegtoeSelectie_Click();
    void cmdVerwijderSelectie_Click();
    void cmdVoegtoeAlles_Click();
    void cmdVerwijderAlles_Click();
    void knpCriterium_Click(QLineEdit* vak);
    void lstKiezenItems_DblClick();
    void cmdOvernemen_Click();
    // An item's text (already in criterion form), cut to its code for a code field.
    QString geknipt(const std::string& tekst) const;

    QString m_tabel;
    QString m_veld;
    int m_kolommen = 1;
    bool m_multiSelect = true;
    QString m_omschrijving;
    QString m_gekozenItems;
    QString m_criterium1;
    QString m_criterium2;
    bool m_codeVeld = false;

    WaardeLijstModel* m_kiezen = nullptr;
    WaardeLijstModel* m_gekozen = nullptr;
    QLabel* m_lblTeKiezen = nullptr;
    QListView* m_lstKiezenItems = nullptr;
    QLabel* m_lbGekozen = nullptr;
    QListView* m_lstGekozenItems = nullptr;
    QPushButton* m_cmdVoegtoeSelectie = nullptr;
    QPushButton* m_cmdVerwijderSelectie = nullptr;
    QPushButton* m_cmdVoegtoeAlles = nullptr;
    QPushButton* m_cmdVerwijderAlles = nullptr;
    QFrame* m_frmCriterium = nullptr;
    QLineEdit* m_txtCriterium1 = nullptr;
    QLineEdit* m_txtCriterium2 = nullptr;
    QPushButton* m_knpCriterium1 = nullptr;
    QPushButton* m_knpCriterium2 = nullptr;
    QFrame* m_balk = nullptr;
    QPushButton* m_cmdAnnuleren = nullptr;
    QPushButton* m_cmdOvernemen = nullptr;
};

} // namespace kpw
