// The owner of the one shared database connection (gDatabase) and of the workspace it is
// opened in. This class alone opens, closes and replaces the connection, and it alone knows
// which file it is on: whoever needs that file or the workspace asks here. Which file a tab
// works on is decided by OpenTabDatabase. User-interface thread only.
//
// STATES
//
//   GEEN WERKRUIMTE  --zetWorkspace(ws)------------------------->  GESLOTEN
//   GESLOTEN         --open(pad), maakNieuw(pad)---------------->  OPEN      (GESLOTEN when it fails)
//   GESLOTEN         --open(pad), writes refused---------------->  GEWEIGERD
//   GESLOTEN         --openOmTeLezen(pad)----------------------->  TE LEZEN
//   GESLOTEN         --openOmTeLezen(pad, weigering)------------>  GEWEIGERD
//   OPEN, TE LEZEN,
//   GEWEIGERD        --sluit()---------------------------------->  GESLOTEN
//   OPEN, TE LEZEN,
//   GEWEIGERD        --open.., maakNieuw(pad)------------------->  GESLOTEN, then as from GESLOTEN
//   any but GEEN WERKRUIMTE --sluitWorkspace()------------------->  GEEN WERKRUIMTE
//
//   GEEN WERKRUIMTE  No workspace, no connection: before start-up and after the main window
//                    unloaded (sluitWorkspace). open() and maakNieuw() fail.
//   GESLOTEN         A workspace, no connection: database() is empty; bestand() still names
//                    the file last opened or created, so that its user can open it again.
//   OPEN             database() is open on bestand(), in workspace(), for reading and writing.
//   TE LEZEN         database() is open on bestand() for reading only, as asked: the window
//                    reads while a run writes the file. alleenLezen(); schrijfWeigering() empty.
//   GEWEIGERD        database() is open on bestand() for reading only because writes were
//                    refused (no room, no write access: at the open, or by the payroll
//                    database's upgrade). alleenLezen(); schrijfWeigering() says why.
//
// Every way out of OPEN, TE LEZEN and GEWEIGERD (sluit, open or maakNieuw of any file, zetWorkspace with another
// workspace, sluitWorkspace) passes through sluit(), which emits sluitWeldra(bestand) while the
// file is still open and only then closes the connection. A connection handed in by gebruik()
// is OPEN on its own file; gebruik() itself announces nothing (tests and benchmarks only).
//
// INVARIANTS
//
//   1. At most one shared connection exists; gDatabase is a read-only name for it, so code
//      elsewhere can neither assign nor reset it, and nothing but this class closes it (the
//      database layer cannot forbid Close() on the pointer: GedeeldeVerbindingBron reads the
//      sources for that). Closing the workspace closes its connections, so the workspace is
//      closed here too and nowhere else.
//   2. No close without the announcement: when sluitWeldra(f) is emitted the connection is
//      still open on f, and when it returns every borrower has let go of f.
//   3. A borrower never keeps a Recordset, Cursor or statement of the connection across a
//      call that may close it (open, maakNieuw, sluit, or anything that runs the event loop
//      while the user can act).
//
// BORROWERS, and what each does on sluitWeldra(f)
//
//   ucGrid                  the rows it shows (its model's statement) and a connection of
//                           its own on f go; a database held through setDatabase on f is
//                           dropped. closeDb() on the shared connection asks sluit() here.
//   GrootboekGrid           the ledger table's model lets go of its rows.
//   ucVerkenner             the kept payroll connection is dropped; its grids let go
//                           themselves (ucGrid above).
//   dlg_ExportRichting,     the rows to export (a GridRecordset), held only from
//   dlg_ExportRichtingXAS   setBronRecordset until the dialog closes, are dropped.
//   GrootboekExport,        hold nothing: the rows are an argument of the one call that
//   LoonExport              reads them, which runs no event loop, so no close comes between.
//   ImportUitvoering        borrows the owner itself: it closes the connection (announced)
//                           while the ledger loader writes the file on a connection of its
//                           own, and opens bestand() again afterwards, whatever the outcome.
//                           The payroll run closes it (announced) so that its transaction
//                           may take the file out of its log, and opens it for reading only
//                           while the loader and pipeline write; before its commit it has the
//                           borrowers let go (laatLezersLos), since a reader that has not
//                           finished holds the file against the commit, and afterwards it
//                           opens bestand() again, whatever the outcome.
//   Everyone else           (the trees, the card, the header panel, the selection dialogs,
//                           the commands) uses gDatabase within one call and keeps nothing,
//                           so there is nothing to let go.
//
// A new borrower that keeps anything of the connection beyond one call connects to
// sluitWeldra and joins this list.
#pragma once

#include <dao/Dao.h>

#include <QObject>
#include <QString>

#include <memory>
#include <string>

namespace kpw {

class GedeeldeVerbinding : public QObject {
    Q_OBJECT

public:
    // The process's one owner.
    static GedeeldeVerbinding& instantie();

    // The workspace the connection is opened in; nullptr in GEEN WERKRUIMTE.
    dao::Workspace* workspace() const { return m_workspace.get(); }
    // Makes ws the workspace (nullptr: none). An open connection of another workspace is
    // closed first, announced; the workspace before is released, not closed.
    void zetWorkspace(std::shared_ptr<dao::Workspace> ws);
    // Closes the connection (announced), then the workspace, and releases both.
    void sluitWorkspace();

    // The connection; empty when none is open.
    const std::shared_ptr<dao::Database>& database() const;
    // The file the connection is on, or was last opened or created on; empty before the first.
    const std::string& bestand() const { return m_bestand; }
    // True when the connection is open on the file at pad.
    bool isOpenOp(const std::string& pad) const;

    // Opens the file at pad in the workspace as the connection, the one before closed first;
    // bestand() becomes pad either way. False when it could not be opened (dao::LastError()):
    // no connection then. A file whose writes are refused (it or its folder may not be
    // written, the disk has no room) is opened for reading only: see alleenLezen().
    [[nodiscard]] bool open(const std::string& pad);
    // As open, for reading only: the window reads on while a run writes the file on a
    // connection that needs every other read-write one closed (a payroll import). With a
    // weigering, the refusal of writes that makes the file one to read only (GEWEIGERD).
    [[nodiscard]] bool openOmTeLezen(const std::string& pad, const dao::Error& weigering = {});
    // True while the connection is open for reading only, asked for or not; schrijfWeigering()
    // is the refusal of writes that made it so (Number 0 when reading only was asked for).
    bool alleenLezen() const;
    const dao::Error& schrijfWeigering() const { return m_weigering; }
    // Creates a new database at pad in the workspace and makes it the connection, the one
    // before closed first; bestand() becomes pad either way. False on failure
    // (dao::LastError()): no connection then.
    [[nodiscard]] bool maakNieuw(const std::string& pad);
    // Announces the close, then closes and drops the connection. Nothing when none is held.
    void sluit();
    // Makes the same announcement while the connection stays open, so that nothing of it reads
    // on: its next read sees the file as other connections have written it since. Needs no
    // room on the disk, where opening the file again may. Nothing when none is open.
    void laatLezersLos();

    // Hands in a connection opened elsewhere (tests and benchmarks); the one before is dropped
    // without being closed, and bestand() becomes db's file. nullptr leaves no connection and
    // no file.
    void gebruik(std::shared_ptr<dao::Database> db);

signals:
    // The connection on this file closes right after this signal (or, after laatLezersLos,
    // reads the file anew): let go of everything that reads from the file (any connection on
    // it), so that it can be closed and rewritten.
    void sluitWeldra(const QString& bestand);

private:
    GedeeldeVerbinding() = default;
    bool open(const std::string& pad, bool omTeLezen);

    std::shared_ptr<dao::Workspace> m_workspace;
    std::string m_bestand;
    bool m_alleenLezen = false;
    dao::Error m_weigering;
};

// True when the two paths name the same file (separators and "." and ".." steps aside).
bool zelfdeDatabaseBestand(const std::string& a, const QString& b);

} // namespace kpw
