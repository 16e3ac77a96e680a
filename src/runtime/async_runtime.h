#pragma once

#include <boost/asio/thread_pool.hpp>

namespace vurna {

// The program's multi-threaded asynchronous run-time: one worker thread per logical
// processor, created on first use. Command tasks and the pool's maintenance run on it.
boost::asio::thread_pool& async_runtime();

} // namespace vurna
