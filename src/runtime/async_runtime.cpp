#include "runtime/async_runtime.h"

#include <algorithm>
#include <malloc.h>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace vurna {

namespace {

// Replies of some hundred kilobytes are written on the connections' threads and freed once
// sent. With glibc's default limits each such buffer is mapped afresh and its pages given back
// to the kernel when it is freed, so every call faulted in every page it wrote again: most of
// the time of a 200-row list went there. Buffers up to 16 MiB now come from the threads' heaps,
// and up to 32 MiB freed at the top of a heap stays mapped for the next reply.
void keep_reply_memory_mapped() {
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
}

std::mutex creation;
std::size_t chosen_workers = 0; // 0: one per logical processor
bool created = false;

} // namespace

boost::asio::thread_pool& async_runtime() {
    // Never destroyed: the process ends without waiting for running commands, and a
    // pool kept in a static may still hold a timer on it while statics are destroyed.
    static auto* runtime = [] {
        std::lock_guard lock(creation);
        keep_reply_memory_mapped();
        const std::size_t workers =
            chosen_workers > 0 ? chosen_workers
                               : std::max<std::size_t>(1, std::thread::hardware_concurrency());
        created = true;
        return new boost::asio::thread_pool(workers);
    }();
    return *runtime;
}

void set_async_runtime_workers(std::size_t workers) {
    std::lock_guard lock(creation);
    if (created)
        throw std::logic_error("the asynchronous run-time has started already");
    chosen_workers = std::max<std::size_t>(1, workers);
}

} // namespace vurna
