#include "runtime/async_runtime.h"

#include <boost/asio/post.hpp>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace vurna {
namespace {

TEST(AsyncRuntime, RunsOneTaskPerLogicalProcessorAtOnce) {
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    std::mutex mutex;
    std::condition_variable changed;
    unsigned started = 0;
    unsigned saw_all = 0;
    unsigned finished = 0;
    // Each task waits until every task has started: that needs a worker per processor.
    for (unsigned n = 0; n < processors; ++n) {
        boost::asio::post(async_runtime(), [&] {
            std::unique_lock lock(mutex);
            ++started;
            changed.notify_all();
            if (changed.wait_for(lock, std::chrono::seconds(5),
                                 [&] { return started == processors; }))
                ++saw_all;
            ++finished;
            changed.notify_all();
        });
    }
    std::unique_lock lock(mutex);
    // Every task ends, at the latest five seconds after it started, before the locals go.
    changed.wait(lock, [&] { return finished == processors; });
    EXPECT_EQ(saw_all, processors);
    EXPECT_EQ(&async_runtime(), &async_runtime());
}

} // namespace
} // namespace vurna
