// The main window: the program's only top-level window, one per process. Its load reads the
// settings, creates the database engine and workspace, fills the three data-set trees and
// restores the last tab and node; its unload saves the import folder, closes the global
// connection and the workspace and raises Unload, on which the entry object reports Closed.
// Each area is a class of its own: trees (DataSetBomen), menus and toolbar
// (HoofdschermOpdrachten), data area (DataPaneel), bottom panel (KnoppenPaneel), the view
// state (SchermStand), the ledger node display (GrootboekGrid), the import and
// deletion commands (GegevensOpdrachten), the export, selection and explanation commands
// (SelectieOpdrachten) and the help (HulpOpdrachten), all run by one OpdrachtUitvoerder.
// Each area gets the areas it works with when it is made and reports by signals, which this
// class wires once; it hands no area out. It runs start-up, shutdown, the change of tab and
// the node clicks.
#pragma once

#include "VorigeInstantie.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>

class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace dao { class Database; }

namespace kpw {

class DataPaneel;
class DataSetBomen;
class GegevensOpdrachten;
class Bedrijfsgegevens;
class GrootboekGrid;
class HoofdschermOpdrachten;
class HulpOpdrachten;
class RecordKaart;
class KnoppenPaneel;
class KopVelden;
class LoonKnoopScherm;
class OpdrachtUitvoerder;
class RecordNavigatie;
class SelectieOpdrachten;
class SchermStand;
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
    // The file name the entry object was given, kept as given: the window works on the files
    // of its data folder, and the open one is the connection owner's (bestand()).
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

    // Drops the table when the database has one of that name; nothing in the program calls it.
    bool VerwijderTabel(dao::Database* db, const QString& tabel);

    // The tab whose tree shows.
    int huidigTab() const { return m_huidigTab; }
    // The words for the selection in force (the selection commands keep them).
    const QString& selectieOmschrijving() const;
    void setSelectieOmschrijving(const QString& tekst);
    // The file type of the ledger data set shown last.
    const QString& bestandsType() const;

    // None: a right click on the menu bar or the toolbar would offer to hide the toolbar, under
    // its object name, and with it the import and delete buttons until the next start.
    QMenu* createPopupMenu() override;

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
    // Start-up from the trees to the restored tab's database; false after showing why.
    [[nodiscard]] bool vulBomenEnOpenTab();
    void Ontladen();
    void sluitVenster();
    void zetGrootte();
    void herstelTab();

    void mSluiten_Click();
    void TabSelectieBoom_Click(int tab);
    void knoopGeklikt(int tab, QTreeWidgetItem* knoop);
    void grootboekKnoopKlik(int tab, QTreeWidgetItem* knoop);
    void loonKnoopKlik(QTreeWidgetItem* knoop);
    void toonLoonKnoop(QTreeWidgetItem* knoop, std::int32_t werkgever);

    static QPointer<wnd_Hoofdscherm> s_instantie;

    DataSetBomen* m_bomen = nullptr;
    DataPaneel* m_data = nullptr;
    KnoppenPaneel* m_knoppen = nullptr;
    HoofdschermOpdrachten* m_opdrachten = nullptr;
    QWidget* m_achtergrond = nullptr;
    QSplitter* m_splitter = nullptr;
    std::unique_ptr<SchermStand> m_weergave;
    GrootboekGrid* m_grootboekGrid = nullptr;
    OpdrachtUitvoerder* m_uitvoerder = nullptr;
    GegevensOpdrachten* m_gegevens = nullptr;
    SelectieOpdrachten* m_selectie = nullptr;
    HulpOpdrachten* m_hulp = nullptr;
    LoonKnoopScherm* m_loonScherm = nullptr;
    KopVelden* m_kopVelden = nullptr;
    std::unique_ptr<Bedrijfsgegevens> m_bedrijfsgegevens;
    WerkgeverVelden* m_werkgeverVelden = nullptr;
    RecordKaart* m_kaart = nullptr;
    RecordNavigatie* m_navigatie = nullptr;
    VorigeInstantie m_vorigeInstantie;

    bool m_zelfstandig = false;
    QString m_actiefBestand;
    bool m_geladen = false;
    bool m_opgestart = false;
    bool m_ontladen = false;
    bool m_gemaximaliseerd = false;
    int m_huidigTab = 0;
    QString m_onthoudenSleutel;
};

} // namespace kpw
