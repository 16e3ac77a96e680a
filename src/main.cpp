#include "app.h"

namespace {

// The process's entry once the run-time has started the main thread.
[[noreturn]] void process_entry() {
    vurna::run();
}

} // namespace

int main() {
    process_entry();
}
