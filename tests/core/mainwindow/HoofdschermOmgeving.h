// Fixture of the main-window tests: a home, runtime and settings folder of the test's own (the
// program's settings file puts the data folder under the home folder), the process-wide state
// emptied, every message box recorded, and helpers that prepare the ledger and payroll
// databases and start the window through the entry object.
#pragma once

#include "aPPLICATIE.h"

#include <ui/MessageRecorder.h>

#include <gtest/gtest.h>

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

class QTreeWidget;
class QWidget;

namespace kpw { class wnd_Hoofdscherm; }

namespace kpwtest {

// Records what the progress labels show: every paint of a visible label whose text differs
// from what that label showed last.
class LabelOpname : public QObject {
public:
    void volg(QWidget* venster);
    // Starts a new recording.
    void wis();
    QStringList regels;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QHash<QString, QString> m_laatste;
};

// The first value of a query on the database file at pad, read on a connection of its own; -1
// when it cannot be read.
long long getalUit(const std::string& pad, const char* sql);
// Empties the log of the database file at pad into the file where nothing holds it; the log's
// size afterwards (0 when there is none).
std::uintmax_t legLogLeeg(const std::string& pad);

class HoofdschermOmgeving : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString thuisMap() const { return m_map.filePath(QStringLiteral("home")); }
    // The data folder the program's settings file names: $(UserProfile)/Kalpawerk/data.
    QString dataMap() const { return thuisMap() + QStringLiteral("/Kalpawerk/data"); }
    std::string grootboekPad() const { return (dataMap() + QStringLiteral("/KPW.mdb")).toStdString(); }
    std::string loonPad() const { return (dataMap() + QStringLiteral("/KPWXAS.mdb")).toStdString(); }
    // The texts of every message box shown so far, in order, joined by " | ".
    std::string meldingTeksten() const
    {
        QStringList teksten;
        for (const ui::MessageBoxRequest& m : m_meldingen.messages())
            teksten << m.text;
        return teksten.join(QStringLiteral(" | ")).toStdString();
    }
    // What an import refused for want of room says of the database it could not write.
    QString importZonderRuimte(const char* database) const
    {
        return QStringLiteral("De gegevens kunnen niet worden opgeslagen in de database %1: er is geen ruimte meer "
                              "op de schijf.\r\nMaak ruimte vrij op de schijf van de map %2 en importeer het "
                              "bestand opnieuw.\r\nEr is niets van dit bestand ingelezen.")
            .arg(QString::fromLatin1(database), dataMap());
    }

    // Run SQL in the ledger or payroll database of the data folder, creating the database the
    // way the program does when it is missing.
    void grootboekSql(const std::string& sql);
    void loonSql(const std::string& sql);
    // A ledger data set: its vonkelier table (with one row of that type unless type is empty),
    // its four tables (for XAF the mutation table with the control totals' columns) and its
    // header table without rows.
    void maakDataSet(const std::string& naam, const std::string& type);
    void maakWerkgever(std::int32_t id, const std::string& naam);

    static std::string leesInstelling(const char* sleutel);
    static void schrijfInstelling(const char* sleutel, const std::string& waarde);

    // Creates the entry object and opens the window; the window, or nullptr when its
    // start-up closed it.
    kpw::wnd_Hoofdscherm* start(const QString& bestand = {});
    kpw::wnd_Hoofdscherm* venster() const;
    // Closes the window (through its close box) and lets its deletion run.
    void sluit();

    // Selects the node of that key in the tab's tree, as a click does.
    void klik(int tab, const char* sleutel);
    // Keys of a tree, depth first: "Root_x", "  Dagboeken_x", ...
    static QStringList sleutels(const QTreeWidget* boom);
    template <typename T>
    T* vind(const char* naam) const;
    // The window's area of that class.
    template <typename T>
    T& gebied() const;
    void schermafdruk(const QString& naam) const;

    QTemporaryDir m_map;
    ui::MessageRecorder m_meldingen;
    std::unique_ptr<kpw::aPPLICATIE> m_app;
    int m_gesloten = 0;

private:
    void voerUit(int tab, const std::string& sql);
};

// The area of that class inside the window (the window hands none out); the test ends when
// there is none.
template <typename T>
T& gebied(const QObject* venster)
{
    T* gevonden = venster != nullptr ? venster->findChild<T*>() : nullptr;
    if (gevonden == nullptr)
        std::abort();
    return *gevonden;
}

} // namespace kpwtest

#include "mainwindow/wnd_Hoofdscherm.h"

template <typename T>
T& kpwtest::HoofdschermOmgeving::gebied() const
{
    return kpwtest::gebied<T>(venster());
}

template <typename T>
T* kpwtest::HoofdschermOmgeving::vind(const char* naam) const
{
    kpw::wnd_Hoofdscherm* w = venster();
    return w ? w->findChild<T*>(QString::fromLatin1(naam)) : nullptr;
}
