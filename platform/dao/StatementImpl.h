// The private state of a Statement: its prepared statement and the connection it runs on.
#pragma once

#include "Connection.h"

#include <dao/Dao.h>

#include <string>
#include <vector>

namespace dao {

struct Statement::Impl {
    std::shared_ptr<detail::Connection> connection;
    sqlite3_stmt* stmt = nullptr;   // held by the connection, which finalizes it when it closes
    long recordsAffected = 0;
    // The layer's copy of each bound text, reused from row to row so that binding a text costs
    // a copy but no allocation; index = parameter number.
    std::vector<std::string> texts;

    ~Impl() { connection->finalizeHeld(stmt); }
    bool live() const { return connection->isOpen(); }
};

} // namespace dao
