#include "db/connection_worker.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace vurna::db {

struct ConnectionWorker::Channel {
    std::mutex mutex;
    std::condition_variable wake;
    Job next;
    bool closing = false;
    // Set and used on the worker's thread only.
    std::optional<Opened> opened;
};

ConnectionWorker::ConnectionWorker(const PoolOptions& options)
    : m_channel(std::make_shared<Channel>()),
      m_thread([channel = m_channel, options] { serve(channel, options); }),
      m_opened_at(Clock::now()), m_last_used(m_opened_at) {
}

ConnectionWorker::~ConnectionWorker() {
    {
        std::lock_guard lock(m_channel->mutex);
        m_channel->closing = true;
    }
    m_channel->wake.notify_one();
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

void ConnectionWorker::run(Job job) {
    // Once queued, `job` may run and drop this very worker before the wake-up below: the call
    // holds its own share of the channel and touches nothing of the worker after queuing.
    const std::shared_ptr<Channel> channel = m_channel;
    {
        std::lock_guard lock(channel->mutex);
        if (channel->next)
            throw std::logic_error("a connection worker was given a second waiting job");
        channel->next = std::move(job);
    }
    channel->wake.notify_one();
}

ConnectionWorker::Opened& ConnectionWorker::opened() {
    return *m_channel->opened;
}

void ConnectionWorker::serve(const std::shared_ptr<Channel>& channel, const PoolOptions& options) {
    channel->opened.emplace(Connection::open(options));
    for (;;) {
        Job job;
        {
            std::unique_lock lock(channel->mutex);
            channel->wake.wait(lock, [&] { return channel->next || channel->closing; });
            if (!channel->next)
                break;
            job = std::move(channel->next);
            channel->next = Job();
        }
        job();
    }
    channel->opened.reset(); // closes the connection on its own thread
}

} // namespace vurna::db
