#include "runtime/async_runtime.h"

#include <algorithm>
#include <thread>

namespace vurna {

boost::asio::thread_pool& async_runtime() {
    // Never destroyed: the process ends without waiting for running commands, and a
    // pool kept in a static may still hold a timer on it while statics are destroyed.
    static auto* runtime =
        new boost::asio::thread_pool(std::max<std::size_t>(1, std::thread::hardware_concurrency()));
    return *runtime;
}

} // namespace vurna
