// The private state of a Database: its connection, shared with what is made from it.
#pragma once

#include "Connection.h"

#include <dao/Dao.h>

namespace dao {

struct Database::Impl {
    std::shared_ptr<detail::Connection> connection;
};

} // namespace dao
