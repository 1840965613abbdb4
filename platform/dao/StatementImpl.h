// The private state of a Statement: its prepared statement and the connection it runs on.
#pragma once

#include "Connection.h"

#include <dao/Dao.h>

namespace dao {

struct Statement::Impl {
    std::shared_ptr<detail::Connection> connection;
    detail::StatementPtr stmt;
    long recordsAffected = 0;
};

} // namespace dao
