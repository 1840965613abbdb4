// The owner of the one shared database connection (gDatabase): this class alone opens, closes
// and replaces it. Before the connection closes it announces the file, so that every grid and
// view that reads from it lets go first; a loader that writes the file gets the connection
// closed for its run and opens it again afterwards. Which file a tab works on is decided by
// OpenTabDatabase; this class only holds the connection. User-interface thread only.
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

    // The connection; empty when none is open.
    const std::shared_ptr<dao::Database>& database() const;
    // True when the connection is open on the file at pad.
    bool isOpenOp(const std::string& pad) const;

    // Opens gActiefBestand in gWorkspace as the connection, the one before closed first. False
    // when it could not be opened (dao::LastError()); no connection then.
    [[nodiscard]] bool open();
    // Creates a new database at gActiefBestand in the workspace and makes it the connection,
    // the one before closed first. False on failure (dao::LastError()); no connection then.
    [[nodiscard]] bool maakNieuw(dao::Workspace& workspace);
    // Announces the close, then closes and drops the connection. Nothing when none is held.
    void sluit();

    // Hands in a connection opened elsewhere (tests and benchmarks); the one before is dropped
    // without being closed. nullptr leaves no connection.
    void gebruik(std::shared_ptr<dao::Database> db);

signals:
    // The connection on this file closes right after this signal: let go of everything that
    // reads from the file (any connection on it), so that it can be closed and rewritten.
    void sluitWeldra(const QString& bestand);

private:
    GedeeldeVerbinding() = default;
};

// True when the two paths name the same file (separators and "." and ".." steps aside).
bool zelfdeDatabaseBestand(const std::string& a, const QString& b);

} // namespace kpw
