// The id source of the payroll writer: runs the database's "Max..." stored queries, each
// giving the highest id of one table, on the writer's own connection so that it sees the
// rows the running write has added. Each query is looked up once per write and run through
// the database layer, which reads its declaration and binds its parameters.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace dao {
class Database;
class QueryDef;
}

class CMaxQuery {
public:
    explicit CMaxQuery(dao::Database& database);
    ~CMaxQuery();
    CMaxQuery(const CMaxQuery&) = delete;
    CMaxQuery& operator=(const CMaxQuery&) = delete;

    // The first column of the query's first row as an integer; 0 for no row or Null.
    // Throws std::runtime_error with the engine's message when the query is missing or fails.
    long GetMax(const std::string& naam);

private:
    dao::QueryDef& query(const std::string& naam);

    dao::Database& m_database;
    std::unordered_map<std::string, std::shared_ptr<dao::QueryDef>> m_queries;
};
