#pragma once

#include "db/database_pool.h"

#include <optional>

namespace vurna::shell {

// The program's only state shared between threads: the one database pool. Start-up registers
// it before the first call is served and nothing changes it afterwards, so readers need no lock.
class ManagedState {
public:
    void register_pool(db::DatabasePool pool);

    // The registered pool. Asking before start-up registered one is a programming error and
    // throws std::logic_error.
    const db::DatabasePool& pool() const;

private:
    std::optional<db::DatabasePool> m_pool;
};

} // namespace vurna::shell
