// Stored "Max..." queries of the payroll database, prepared once and stepped per id block.
#include "CMaxQuery.h"

#include <dao/Dao.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {
// The SQL behind an optional "PARAMETERS ...;" declaration.
std::string zonderParameters(const std::string& sql)
{
    const std::size_t begin = sql.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos || sql.size() - begin < 10)
        return sql;
    std::string kop = sql.substr(begin, 10);
    for (char& c : kop)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (kop != "PARAMETERS")
        return sql;
    const std::size_t einde = sql.find(';', begin);
    return einde == std::string::npos ? std::string() : sql.substr(einde + 1);
}
} // namespace

CMaxQuery::CMaxQuery(dao::Database& database) : m_database(database) {}

CMaxQuery::~CMaxQuery()
{
    for (auto& [naam, query] : m_queries)
        sqlite3_finalize(query);
}

sqlite3_stmt* CMaxQuery::voorbereid(const std::string& naam)
{
    const auto gevonden = m_queries.find(naam);
    if (gevonden != m_queries.end())
        return gevonden->second;
    dao::ClearError();
    const auto definitie = m_database.QueryDefs().Item(naam);
    if (!definitie)
        throw std::runtime_error(dao::LastError().Description.empty() ? "Query '" + naam + "' ontbreekt."
                                                                      : dao::LastError().Description);
    sqlite3_stmt* query = nullptr;
    const std::string sql = zonderParameters(definitie->SQL());
    if (sqlite3_prepare_v2(m_database.Handle(), sql.c_str(), -1, &query, nullptr) != SQLITE_OK || !query) {
        const std::string melding = sqlite3_errmsg(m_database.Handle());
        sqlite3_finalize(query);
        throw std::runtime_error(melding);
    }
    m_queries.emplace(naam, query);
    return query;
}

long CMaxQuery::GetMax(const std::string& naam)
{
    sqlite3_stmt* query = voorbereid(naam);
    long waarde = 0;
    const int stap = sqlite3_step(query);
    if (stap == SQLITE_ROW) {
        if (sqlite3_column_type(query, 0) != SQLITE_NULL)
            waarde = static_cast<long>(sqlite3_column_int64(query, 0));
    } else if (stap != SQLITE_DONE) {
        const std::string melding = sqlite3_errmsg(m_database.Handle());
        sqlite3_reset(query);
        throw std::runtime_error(melding);
    }
    sqlite3_reset(query);
    return waarde;
}
