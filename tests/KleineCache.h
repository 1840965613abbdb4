// A page cache of a few pages for every SQLite connection that this process opens while it
// lives: a run then writes its changed pages into the database's log as it goes, not at its
// commit, so a disk that fills refuses an INSERT or UPDATE rather than the commit.
#pragma once

#include <sqlite3.h>

namespace kpwtest {

class KleineCache {
public:
    KleineCache() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&zetKlein)); }
    ~KleineCache() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&zetKlein)); }
    KleineCache(const KleineCache&) = delete;
    KleineCache& operator=(const KleineCache&) = delete;

private:
    static int zetKlein(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        (void)sqlite3_exec(db, "PRAGMA cache_size = 16", nullptr, nullptr, nullptr);
        return SQLITE_OK;
    }
};

} // namespace kpwtest
