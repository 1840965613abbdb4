// The main window's two commands that change the imported data: importing a file through the
// import dialog that this command area owns (then the new data set or employer is added to its tree and shown, or
// the tables of a failed ledger import removed), and deleting the selected ledger data set
// (its tables, then the file compacted) or payroll employer (its rows), with their nodes.
// Both run through the window's command runner.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

class QWidget;

namespace dao { class Database; }

namespace kpw {

class DataSetBomen;
class GrootboekGrid;
class LoonKnoopScherm;
class KnoppenPaneel;
class OpdrachtUitvoerder;
class SchermStand;
class dlg_ImportExport;

class GegevensOpdrachten : public QObject {
    Q_OBJECT

public:
    // The import dialog is a child of venster; knoppen shows the runs' progress.
    GegevensOpdrachten(QWidget& venster, DataSetBomen& bomen, SchermStand& weergave, KnoppenPaneel& knoppen,
                       GrootboekGrid& tabel, LoonKnoopScherm& loonScherm, OpdrachtUitvoerder& uitvoerder);

    // Menu items mImporteren and mBestandVerwijderen (the toolbar buttons run these too).
    void mImporteren_Click();
    void mBestandVerwijderen_Click();

    // Drops the table when the database has one of that name (any case); false when it has
    // one that cannot be dropped.
    static bool VerwijderTabel(dao::Database* db, const QString& tabel);

    // The import dialog: its IsKlaar is false while an import runs.
    dlg_ImportExport& importDialoog() { return *m_importDialoog; }

private:
    void importeren();
    void verwerkImport(dlg_ImportExport& dlg);
    static bool openNaImport(int tab);
    void toonLosgelatenTabel(int tab);
    void toonGekozenKnoopOpnieuw();
    void voegGrootboekToe(int tab, const QString& naam);
    void voegWerkgeverToe(std::int32_t id, const QString& naam);
    void verwijderen();
    void verwijderDataSet(int tab);
    void verwijderWerkgever();
    void meldBoomFout(const QString& eersteRegel);
    void eindeOpdracht(int tab);
    void naOnverwachteFout();

    // Drops every table of the data set (name before the first "_" equal to naam in either
    // case) in one transaction, then compacts the file. False after showing why; the tables
    // then all stay and the global connection is open again.
    bool VerwijderGegevensset(const QString& naam);

    QWidget& m_venster;
    DataSetBomen& m_bomen;
    SchermStand& m_weergave;
    KnoppenPaneel& m_knoppen;
    GrootboekGrid& m_tabel;
    LoonKnoopScherm& m_loonScherm;
    OpdrachtUitvoerder& m_uitvoerder;
    dlg_ImportExport* m_importDialoog;
};

} // namespace kpw
