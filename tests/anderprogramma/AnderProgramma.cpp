// Another program on a database file, for tests that need one in a process of its own: plain
// SQLite, none of this program's layers, and none of the test process's SQLite state.
//   anderprogramma schrijf <file> <wait ms> <sql>
//     waits at most <wait ms> for the file, runs <sql> in a transaction that takes the write
//     lock first, and commits; exit 0 committed, 1 refused for a file held, 2 another failure.
//   anderprogramma lees|schrijfslot <file> [<ms>]
//     begins a read of the file (schrijfslot: takes its write lock, waiting for nobody), prints
//     "klaar" once it holds it, and ends after <ms> or, without <ms>, once its standard input
//     closes; exit 0, or 2 when it could not take the file.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

int voerUit(sqlite3* db, const std::string& sql)
{
    char* fout = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &fout);
    if (rc != SQLITE_OK)
        std::fprintf(stderr, "anderprogramma: %s: %s\n", sql.c_str(), fout ? fout : sqlite3_errstr(rc));
    sqlite3_free(fout);
    return rc;
}

int schrijf(sqlite3* db, int wachtMs, const std::string& sql)
{
    sqlite3_busy_timeout(db, wachtMs);
    int rc = voerUit(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK)
        rc = voerUit(db, sql);
    if (rc == SQLITE_OK)
        rc = voerUit(db, "COMMIT");
    if (rc == SQLITE_OK)
        return 0;
    if (!sqlite3_get_autocommit(db))
        (void)voerUit(db, "ROLLBACK");
    return (rc & 0xFF) == SQLITE_BUSY ? 1 : 2;
}

int houdVast(sqlite3* db, const char* begin, int houdMs)
{
    if (voerUit(db, begin) != SQLITE_OK || voerUit(db, "SELECT count(*) FROM sqlite_schema") != SQLITE_OK)
        return 2;
    std::printf("klaar\n");
    std::fflush(stdout);
    if (houdMs >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(houdMs));
    } else {
        char c;
        while (::read(STDIN_FILENO, &c, 1) > 0) {
        }
    }
    return voerUit(db, "COMMIT") == SQLITE_OK ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string opdracht = argc > 2 ? argv[1] : "";
    if (opdracht != "schrijf" && opdracht != "lees" && opdracht != "schrijfslot") {
        std::fprintf(stderr, "usage: anderprogramma schrijf <file> <wait ms> <sql> | lees|schrijfslot <file> [<ms>]\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "anderprogramma: %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return 2;
    }
    int resultaat = 2;
    if (opdracht == "schrijf" && argc == 5)
        resultaat = schrijf(db, std::atoi(argv[3]), argv[4]);
    else if (opdracht != "schrijf")
        resultaat = houdVast(db, opdracht == "lees" ? "BEGIN" : "BEGIN IMMEDIATE", argc > 3 ? std::atoi(argv[3]) : -1);
    sqlite3_close(db);
    return resultaat;
}
