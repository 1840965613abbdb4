// The private state of a Statement: its prepared statement and the connection it runs on.
#pragma once

#include "Connection.h"

#include <dao/Dao.h>

namespace dao {

struct Statement::Impl {
    std::shared_ptr<detail::Connection> connection;
    sqlite3_stmt* stmt = nullptr;   // held by the connection, which finalizes it when it closes
    long recordsAffected = 0;

    ~Impl() { connection->finalizeHeld(stmt); }
    bool live() const { return connection->isOpen(); }
};

} // namespace dao
