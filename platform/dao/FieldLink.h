// Access of the table-definition code to the private link of a Field to its stored table.
#pragma once

#include "Connection.h"

#include <dao/Dao.h>

namespace dao::detail {

struct FieldLink {
    static void attach(Field& field, std::shared_ptr<Connection> connection, std::string table)
    {
        field.m_connection = std::move(connection);
        field.m_tableName = std::move(table);
    }
    static bool attached(const Field& field) { return field.m_connection != nullptr; }
};

} // namespace dao::detail
