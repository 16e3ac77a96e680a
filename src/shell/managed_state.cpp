/*
 * Holds the one database pool in an optional. register_pool fills it, replacing any earlier pool,
 * and pool() throws until it has been filled.
 */
#include "shell/managed_state.h"

#include <stdexcept>

namespace vurna::shell {

void ManagedState::register_pool(db::DatabasePool pool) {
    m_pool = std::move(pool);
}

const db::DatabasePool& ManagedState::pool() const {
    if (!m_pool)
        throw std::logic_error("the database pool was asked for before start-up registered it");
    return *m_pool;
}

} // namespace vurna::shell
