// Reading the schema of a database file: tables in creation order, a table's columns and
// indexes as DAO fields and indexes, and the names that belong to the system.
#pragma once

#include "Connection.h"

#include <dao/Dao.h>

#include <optional>
#include <string>
#include <vector>

namespace dao::detail {

bool isSystemName(std::string_view name);   // MSys* and sqlite_*

// Names of tables in creation order; system tables only when asked. nullopt on failure.
std::optional<std::vector<std::string>> tableNames(Connection& c, bool includeSystem, const char* source);
// The stored spelling of a table (or, with views, a table or view) named without regard to
// case; nullopt when there is none (nothing recorded) or on failure (recorded).
std::optional<std::string> findTable(Connection& c, const std::string& name, bool includeViews);

// Fields and indexes of a stored table, each field linked to the connection for renames.
bool readFields(const std::shared_ptr<Connection>& c, const std::string& table, std::vector<Field>& fields,
                const char* source);
bool readIndexes(Connection& c, const std::string& table, std::vector<Index>& indexes, const char* source);

// The stored name of an index: per table in DAO, per database in SQLite.
std::string storedIndexName(const std::string& table, const std::string& indexName);
// The column definition of a field in CREATE TABLE or ALTER TABLE ADD COLUMN.
std::string columnDefinition(const Field& field);
std::string createIndexSql(const std::string& table, const Index& index);
// false with 3265 recorded when the index names a field the table lacks (SQLite would take an
// unknown name in double quotes for a text constant and index that).
bool checkIndexFields(const std::vector<Field>& fields, const Index& index, const char* source);

// Runs work inside a savepoint of its own: all of it stays, or none.
bool atomically(Connection& c, const char* source, const std::function<bool()>& work);

} // namespace dao::detail
