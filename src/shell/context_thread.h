#pragma once

#include "result.h"

#include <cstddef>
#include <functional>
#include <string>

namespace vurna::shell {

// Runs `job` on a new thread with a stack of `stack_size` bytes, named `name` (at most 15
// characters), and waits for it to end. Fails with the operating system's error when the
// thread cannot be started.
Result<void> run_on_own_thread(const std::string& name, std::size_t stack_size,
                               std::function<void()> job);

} // namespace vurna::shell
