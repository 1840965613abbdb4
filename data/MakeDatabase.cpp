// Build tool: creates one SQLite database file from SQL scripts, replacing any old file.
// Used for the structure database and the payroll template of the program folder.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <database> <script.sql>...\n", argv[0]);
        return 2;
    }
    const std::string target = argv[1];
    const std::string temp = target + ".tmp";
    std::remove(temp.c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open(temp.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", temp.c_str(), sqlite3_errmsg(db));
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            sqlite3_close(db);
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        char* error = nullptr;
        if (sqlite3_exec(db, text.str().c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error ? error : "error");
            sqlite3_free(error);
            sqlite3_close(db);
            return 1;
        }
    }
    sqlite3_close(db);
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        std::perror(target.c_str());
        return 1;
    }
    return 0;
}
