// The private state of a QueryDef: name and SQL, whether it is stored in MSysQueries, and the
// parameter values set so far (by lower-case name).
#pragma once

#include "Connection.h"
#include "StoredQuery.h"

#include <dao/Dao.h>

#include <unordered_map>

namespace dao {

struct QueryDef::Impl {
    std::shared_ptr<detail::Connection> connection;
    std::string name;
    std::string sql;
    bool stored = false;
    detail::ParsedQuery parsed;
    std::unordered_map<std::string, Value> values;
    long recordsAffected = 0;

    void setSql(std::string text)
    {
        sql = std::move(text);
        parsed = detail::parseStoredQuery(sql);
    }
};

} // namespace dao
