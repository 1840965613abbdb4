// One open SQLite connection of the database layer, shared by the Database object and
// everything made from it (statements, recordsets, table and query definitions), so that
// those see a closed database instead of a dangling handle.
#pragma once

#include "StatementCache.h"
#include "StatementPtr.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace dao::detail {

class HeldCopy;

// Binds the parameters of one prepared statement; false with the error recorded.
using Binder = std::function<bool(sqlite3_stmt*)>;

struct Connection {
    sqlite3* db = nullptr;
    std::string name;           // absolute path, as Database::Name reports it
    std::string key;            // key in the open-file registry
    long recordsAffected = 0;
    int transactionDepth = 0;   // workspace transactions open on this connection
    // Served by the connection of a joined transaction (JoinedTransaction): closing lets go of
    // the shared handle without closing it.
    bool borrowed = false;
    // Statements handed out (Database::Prepare): finalized at close, so that no statement
    // keeps the file open behind the registry's back.
    std::unordered_set<sqlite3_stmt*> heldStatements;
    // Statements of closed grid cursors and of stored queries read as recordsets, for the next
    // cursor or read on the same text.
    StatementCache cursorStatements;
    // The private copy read in the file's place, where its log files could not be made (ReadCopy).
    std::shared_ptr<HeldCopy> readCopy;

    ~Connection();
    void close();               // idempotent; finalizes held and cached statements, resets the others,
                                // releases the registry entry
    void finalizeHeld(sqlite3_stmt* stmt);
    bool isOpen() const { return db != nullptr; }
    // false with 3420 recorded when closed
    bool checkOpen(const char* source) const;
    // A borrower outside any transaction finds the joined one ended by SQLite (a refused write):
    // false with 3034 recorded, so that its work does not start a transaction of its own.
    bool checkJoinGoesOn(const char* source) const;

    // Prepares the first statement of sql from offset; tail receives the offset of the rest.
    // out stays empty when only blanks or comments are left.
    bool prepare(const std::string& sql, size_t offset, StatementPtr& out, size_t* tail,
                 const char* source);
    // One statement; nullptr with the error recorded (also for an empty text).
    StatementPtr prepareOne(const std::string& sql, const char* source);
    // Runs every statement of sql. Parameters are bound by binder; without one, a statement
    // with parameters fails with 3061. affected: rows changed by the statements.
    bool execute(const std::string& sql, const Binder& binder, long& affected, const char* source);
    bool executeSimple(const std::string& sql, const char* source);
    // Undoes the work since the savepoint and ends it. A connection that is no longer in a
    // transaction has nothing left to undo: on a full disk or an I/O error SQLite rolls the
    // whole transaction back itself, savepoints included, and that counts as done.
    bool rollbackTo(const std::string& savepoint, const char* source);
};

// Opens (or creates) a database file: registry entry, WAL, busy timeout, SQL functions. A
// read-write open of a file that a joined transaction holds is served by that transaction's
// connection.
std::shared_ptr<Connection> openConnection(const std::string& path, bool create, bool exclusive,
                                           bool readOnly, const char* source);

// A connection of its own for a joined transaction; refused (3045) while another one holds the
// file, since its opens would be served by that one.
std::shared_ptr<Connection> openToLend(const std::string& path, const char* source);
// While lent, read-write opens of the lender's file are served by its handle. One lender per
// file: false (3045) when another holds it.
[[nodiscard]] bool lendConnection(const std::shared_ptr<Connection>& lender, const char* source);
// Ends the loan: the borrowers still open are closed.
void endLoan(const Connection& lender);

} // namespace dao::detail
