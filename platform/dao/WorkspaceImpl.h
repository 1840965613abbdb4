// The private state of a Workspace: its open connections and the depth of its transaction.
#pragma once

#include "DatabaseImpl.h"
#include "ErrorState.h"

#include <dao/Dao.h>

namespace dao {

struct Workspace::Impl {
    std::string name;
    std::vector<std::shared_ptr<detail::Connection>> connections;
    int depth = 0;

    void prune()
    {
        std::erase_if(connections, [](const auto& c) { return !c->isOpen(); });
    }
    std::shared_ptr<Database> adopt(std::shared_ptr<detail::Connection> c)
    {
        prune();
        connections.push_back(c);
        auto impl = std::make_unique<Database::Impl>();
        impl->connection = std::move(c);
        return std::make_shared<Database>(std::move(impl));
    }
    // The connections that joined the transaction at the current depth.
    template <typename F>
    bool eachInTransaction(F&& f)
    {
        // Every connection ends its part; the first that fails is the one reported.
        const FirstFailure step;
        bool ok = true;
        for (auto& c : connections) {
            if (!c->isOpen() || c->transactionDepth != depth)
                continue;
            ok = f(*c) && ok;
            --c->transactionDepth;
        }
        --depth;
        return ok;
    }
};

} // namespace dao
