// The error object of the database layer: the last failure of this thread, with a DAO-like
// number, the engine's text and the object that reported it.
#include "ErrorState.h"

#include <dao/Dao.h>
#include <sqlite3.h>

namespace dao {

namespace {
thread_local Error t_lastError;
}

const Error& LastError() { return t_lastError; }

void ClearError() { t_lastError = Error{}; }

namespace detail {

bool fail(long number, std::string description, const char* source)
{
    t_lastError.Number = number;
    t_lastError.Description = std::move(description);
    t_lastError.Source = source ? source : "";
    return false;
}

void restoreError(const Error& earlier) { t_lastError = earlier; }

bool failSql(sqlite3* db, const char* source)
{
    return fail(errSql, db ? sqlite3_errmsg(db) : "no database connection", source);
}

} // namespace detail
} // namespace dao
