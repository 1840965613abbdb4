// The main window: the program's only top-level window, one per process. Its load reads the
// settings, creates the database engine and workspace, fills the three data-set trees and
// restores the last tab and node; its unload saves the import folder, closes the global
// connection and the workspace and raises Unload, on which the entry object reports Closed.
// Each area is a class of its own: trees (DataSetBomen), menus and toolbar
// (HoofdschermOpdrachten), data area (DataPaneel), bottom panel (KnoppenPaneel), the view
// state (Weergave), the ledger node display (GrootboekTabelWeergave) and the import and
// deletion commands (GegevensOpdrachten); this class holds the window state and runs
// start-up, shutdown, the change of tab and the node clicks.
#pragma once

#include "VorigeInstantie.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace dao { class Database; }

namespace kpw {

class DataPaneel;
class DataSetBomen;
class GegevensOpdrachten;
class GridModel;
class Bedrijfsgegevens;
class GrootboekTabelWeergave;
class HoofdschermOpdrachten;
class KaartWeergave;
class KnoppenPaneel;
class KopVelden;
class LoonKnoopWeergave;
class RecordNavigatie;
class Weergave;
class WerkgeverVelden;

class wnd_Hoofdscherm : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(bool Zelfstandig READ Zelfstandig WRITE setZelfstandig)
    Q_PROPERTY(QString ActiefBestand READ ActiefBestand WRITE setActiefBestand)

public:
    // The window of this process, created on first use (not loaded, not shown). After an
    // unload the next call makes a new one.
    static wnd_Hoofdscherm* instantie();
    ~wnd_Hoofdscherm() override;

    bool Zelfstandig() const { return m_zelfstandig; }
    void setZelfstandig(bool zelfstandig) { m_zelfstandig = zelfstandig; }
    // Writes gActiefBestand.
    QString ActiefBestand() const;
    void setActiefBestand(const QString& bestand);

    // Loads the window the first time (start-up) and shows it modeless. A start-up that fails
    // has shown why and unloaded the window.
    void Tonen();
    bool isOntladen() const { return m_ontladen; }

    // Reads the import folder and the data folder; false after showing why not.
    bool LeesIni();

    // The import dialog's IsKlaar: false while an import runs, so that closing asks first
    // (menu) or reports the abort (close box). Reading it creates the dialog.
    bool IsKlaar();

    // The areas, for the views and commands that fill them.
    DataSetBomen& bomen() const { return *m_bomen; }
    DataPaneel& dataPaneel() const { return *m_data; }
    KnoppenPaneel& knoppenPaneel() const { return *m_knoppen; }
    HoofdschermOpdrachten& opdrachten() const { return *m_opdrachten; }
    Weergave& weergave() const { return *m_weergave; }
    GrootboekTabelWeergave& tabelWeergave() const { return *m_tabelWeergave; }
    GegevensOpdrachten& gegevensOpdrachten() const { return *m_gegevens; }
    KopVelden& kopVelden() const { return *m_kopVelden; }
    WerkgeverVelden& werkgeverVelden() const { return *m_werkgeverVelden; }
    KaartWeergave& kaart() const { return *m_kaart; }

    // Drops the table when the database has one of that name; nothing in the program calls it.
    bool VerwijderTabel(dao::Database* db, const QString& tabel);

    // The header panel of a data set (file type in lower case, header table in brackets) and
    // the card built from a table's rows, shown by their own views.
    void ToonBedrijfsgegevens(const QString& type, const QString& kopTabel);
    void BouwKaart(GridModel& tabel);
    // The list and card switch (knpKaart, and knpAnnuleren through Escape).
    void knpKaart_Click();

    // True when a close arrived while a command ran; the window closes when it returns.
    bool sluitenUitgesteld() const { return m_sluitenUitgesteld; }

    // Window state shared by the window's areas.
    int huidigTab() const { return m_huidigTab; }
    const QString& onthoudenSleutel() const { return m_onthoudenSleutel; }
    void setOnthoudenSleutel(const QString& sleutel) { m_onthoudenSleutel = sleutel; }
    const QString& selectieOmschrijving() const { return m_selectieOmschrijving; }
    void setSelectieOmschrijving(const QString& tekst) { m_selectieOmschrijving = tekst; }
    const QString& bestandsType() const { return m_bestandsType; }
    void setBestandsType(const QString& type) { m_bestandsType = type; }
    const QString& helpBestand() const { return m_helpBestand; }

signals:
    // Raised once, when the window unloads (after saving and closing).
    void Unload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    wnd_Hoofdscherm();

    void bouwVenster();
    void verbind();
    [[nodiscard]] bool Laden();
    [[nodiscard]] bool ladenStappen();
    void Ontladen();
    void sluitVenster();
    void zetGrootte();
    void herstelTab();

    void mSluiten_Click();
    void TabSelectieBoom_Click(int tab);
    void knoopGeklikt(int tab, QTreeWidgetItem* knoop);
    void grootboekKnoopKlik(int tab, QTreeWidgetItem* knoop);
    void loonKnoopKlik(QTreeWidgetItem* knoop);
    void toonLoonKnoop(QTreeWidgetItem* knoop);

    static QPointer<wnd_Hoofdscherm> s_instantie;

    DataSetBomen* m_bomen = nullptr;
    DataPaneel* m_data = nullptr;
    KnoppenPaneel* m_knoppen = nullptr;
    HoofdschermOpdrachten* m_opdrachten = nullptr;
    QWidget* m_achtergrond = nullptr;
    std::unique_ptr<Weergave> m_weergave;
    std::unique_ptr<GrootboekTabelWeergave> m_tabelWeergave;
    GegevensOpdrachten* m_gegevens = nullptr;
    std::unique_ptr<KopVelden> m_kopVelden;
    std::unique_ptr<Bedrijfsgegevens> m_bedrijfsgegevens;
    std::unique_ptr<WerkgeverVelden> m_werkgeverVelden;
    KaartWeergave* m_kaart = nullptr;
    RecordNavigatie* m_navigatie = nullptr;
    LoonKnoopWeergave* m_loonWeergave = nullptr;
    VorigeInstantie m_vorigeInstantie;

    bool m_zelfstandig = false;
    bool m_geladen = false;
    bool m_opgestart = false;
    bool m_ontladen = false;
    bool m_gemaximaliseerd = false;
    bool m_sluitenUitgesteld = false;
    int m_huidigTab = 0;
    QString m_onthoudenSleutel;
    QString m_selectieOmschrijving;
    QString m_bestandsType;
    QString m_helpBestand;
};

} // namespace kpw
