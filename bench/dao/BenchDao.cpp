// Inserting one million rows of 15 columns (5 integers, 5 reals, 5 texts) inside one
// transaction: through Workspace/Database/Statement of the database layer, and the same rows
// through the raw sqlite3 C API. Both write a fresh WAL-mode file; the rows are made before
// the clock starts. The two run in alternating rounds; the run ends with the median round's
// ratio layer / raw (at most 1.3 is allowed).
#include "Doel.h"
#include "Meting.h"
#include "Rondes.h"

#include <dao/Dao.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int rowCount = 1'000'000;
constexpr const char* createSql =
    "CREATE TABLE Mutaties (i1 LONG, i2 LONG, i3 LONG, i4 LONG, i5 LONG, "
    "r1 DOUBLE, r2 DOUBLE, r3 DOUBLE, r4 DOUBLE, r5 DOUBLE, "
    "t1 TEXT(50) COLLATE NOCASE, t2 TEXT(50) COLLATE NOCASE, t3 TEXT(50) COLLATE NOCASE, "
    "t4 TEXT(50) COLLATE NOCASE, t5 TEXT(50) COLLATE NOCASE)";
constexpr const char* insertSql = "INSERT INTO Mutaties VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

struct Rows {
    std::vector<std::string> texts;   // 5 per row
    Rows()
    {
        texts.reserve(static_cast<size_t>(rowCount) * 5);
        for (int r = 0; r < rowCount; ++r)
            for (int c = 0; c < 5; ++c)
                texts.push_back("Omschrijving " + std::to_string(r) + "-" + std::to_string(c));
    }
};

const Rows& rows()
{
    static const Rows data;
    return data;
}

std::string freshFile(const char* name)
{
    const auto path = std::filesystem::temp_directory_path() / name;
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path.string() + suffix);
    return path.string();
}

// The seconds of the inserts through the database layer into a fresh file; negative on failure.
double viaLayer()
{
    const Rows& data = rows();
    const std::string path = freshFile("bench_dao_layer.db");
    const auto begin = meting::Klok::now();
    dao::DBEngine engine;
    auto ws = engine.CreateWorkspace("Algemeen", "admin", "");
    auto db = ws->CreateDatabase(path);
    if (!db || !db->Execute(createSql) || !ws->BeginTrans())
        return -1;
    auto insert = db->Prepare(insertSql);
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < 5; ++c)
            insert->BindInt64(c + 1, static_cast<std::int64_t>(r) * 5 + c);
        for (int c = 0; c < 5; ++c)
            insert->BindDouble(c + 6, r * 0.25 + c);
        for (int c = 0; c < 5; ++c)
            insert->BindText(c + 11, data.texts[static_cast<size_t>(r) * 5 + static_cast<size_t>(c)]);
        if (!insert->Execute())
            return -1;
    }
    if (!ws->CommitTrans())
        return -1;
    insert.reset();
    ws->Close();
    return meting::seconden(begin);
}

// The same rows through the raw sqlite3 C API; negative on failure.
double viaRawApi()
{
    const Rows& data = rows();
    const std::string path = freshFile("bench_dao_raw.db");
    const auto begin = meting::Klok::now();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(db, 10000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, createSql, nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, insertSql, -1, &insert, nullptr);
    bool goed = true;
    for (int r = 0; r < rowCount && goed; ++r) {
        for (int c = 0; c < 5; ++c)
            sqlite3_bind_int64(insert, c + 1, static_cast<sqlite3_int64>(r) * 5 + c);
        for (int c = 0; c < 5; ++c)
            sqlite3_bind_double(insert, c + 6, r * 0.25 + c);
        for (int c = 0; c < 5; ++c) {
            const std::string& t = data.texts[static_cast<size_t>(r) * 5 + static_cast<size_t>(c)];
            sqlite3_bind_text64(insert, c + 11, t.data(), t.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        goed = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    goed = goed && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return goed ? meting::seconden(begin) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    rows();   // made once, before any clock runs
    meting::registreerRondes("viaLayer", {viaLayer, viaRawApi, 5, 0, false});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    meting::doelRondes("database layer inserting " + std::to_string(rowCount) + " rows of 15 columns", "viaLayer",
                       "raw sqlite3", 1.3);
    for (const char* name : {"bench_dao_layer.db", "bench_dao_raw.db"})
        std::filesystem::remove(std::filesystem::temp_directory_path() / name);
    return 0;
}
