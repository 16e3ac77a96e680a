#pragma once

#include <boost/asio/thread_pool.hpp>
#include <cstddef>

namespace vurna {

// The program's multi-threaded asynchronous run-time: one worker thread per logical
// processor, created on first use. Command tasks and the pool's maintenance run on it.
boost::asio::thread_pool& async_runtime();

// Starts the run-time with `workers` threads instead, so that tests can run it as a machine
// with fewer processors would. The program never calls it. Throws std::logic_error once the
// run-time exists.
void set_async_runtime_workers(std::size_t workers);

} // namespace vurna
