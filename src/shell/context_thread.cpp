/*
 * Runs one job on a new named POSIX thread with a chosen stack size and blocks until it finishes;
 * a failed start becomes an error result.
 */
#include "shell/context_thread.h"

#include <cstring>
#include <pthread.h>

namespace vurna::shell {
namespace {

struct ThreadJob {
    std::string name;
    std::function<void()> job;
};

void* thread_main(void* data) {
    auto* job = static_cast<ThreadJob*>(data);
    pthread_setname_np(pthread_self(), job->name.c_str());
    job->job();
    return nullptr;
}

} // namespace

Result<void> run_on_own_thread(const std::string& name, std::size_t stack_size,
                               std::function<void()> job) {
    // The thread reads this record through a pointer into this stack frame, which the join below
    // keeps alive until the thread ends. The name is cut to 15 bytes because Linux thread names
    // hold 16 bytes including the terminator.
    ThreadJob thread_job{name.substr(0, 15), std::move(job)};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    int error = pthread_attr_setstacksize(&attributes, stack_size);
    pthread_t thread{};
    if (error == 0)
        error = pthread_create(&thread, &attributes, thread_main, &thread_job);
    pthread_attr_destroy(&attributes);
    if (error != 0)
        return fail(std::string(std::strerror(error)) + " (os error " + std::to_string(error) +
                    ")");
    pthread_join(thread, nullptr);
    return {};
}

} // namespace vurna::shell
