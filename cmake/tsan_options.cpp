// ThreadSanitizer reads its defaults from this function, so every program of the build behaves
// the same however it is started: by CTest, by a test that starts the test host, or by hand.
// TSAN_OPTIONS in the environment still adds to them.
//
// halt_on_error: the first report ends the process, with exitcode, so a test with a race fails.
// second_deadlock_stack: a lock-order report shows where both locks were taken.

extern "C" const char* __tsan_default_options();

extern "C" const char* __tsan_default_options() {
    return "halt_on_error=1:exitcode=66:second_deadlock_stack=1";
}
