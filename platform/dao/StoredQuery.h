// The text of a stored query: its optional declaration "PARAMETERS name type, ...;" and the
// SQL body behind it, the named parameters (:name) that the body uses, and the row of
// MSysQueries that holds it, with the view of the same name kept beside a parameterless SELECT.
#pragma once

#include "Connection.h"

#include <optional>
#include <string>
#include <vector>

namespace dao::detail {

struct DeclaredParameter {
    std::string name;
    int type = -1;          // DAO type; -1 when the declaration names none we convert to
};

struct ParsedQuery {
    std::vector<DeclaredParameter> declared;
    std::string body;       // SQL without the declaration
};

ParsedQuery parseStoredQuery(const std::string& sql);
// Names of the named parameters in the body, in order of first use, without their prefix.
std::vector<std::string> parameterNamesInSql(const std::string& body);
bool isSelect(const std::string& body);

struct StoredQueryRow {
    std::string name;       // stored spelling
    std::string sql;
};

bool hasQueryTable(Connection& c);
std::optional<StoredQueryRow> findStoredQuery(Connection& c, const std::string& name);
bool dropQueryView(Connection& c, const std::string& name, const char* source);
// Drops the view of the query and, for a parameterless SELECT, creates it again.
bool refreshQueryView(Connection& c, const std::string& name, const std::string& sql, const char* source);

} // namespace dao::detail
