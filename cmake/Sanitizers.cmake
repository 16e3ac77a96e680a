# VURNA_SANITIZE builds everything with AddressSanitizer and UndefinedBehaviorSanitizer;
# the test build turns it on so the native suites run under both.
option(VURNA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# VURNA_TSAN builds everything with ThreadSanitizer, whose options are built into every program
# (cmake/tsan_options.cpp): the first report ends the process with a failure.
option(VURNA_TSAN "Build with ThreadSanitizer" OFF)
if(VURNA_SANITIZE AND VURNA_TSAN)
    message(FATAL_ERROR "VURNA_SANITIZE and VURNA_TSAN cannot be combined")
endif()

add_library(vurna_sanitizers INTERFACE)
if(VURNA_SANITIZE)
    target_compile_options(vurna_sanitizers INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(vurna_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
if(VURNA_TSAN)
    # -Wno-tsan: Boost.Asio puts fences around each handler, which ThreadSanitizer does not
    # model; its queues also hand every handler over under a mutex, which it does.
    target_compile_options(vurna_sanitizers INTERFACE
        -fsanitize=thread -fno-omit-frame-pointer -Wno-tsan)
    target_link_options(vurna_sanitizers INTERFACE -fsanitize=thread)
    # Compiled into every target; a program takes its own copy and never a library's.
    target_sources(vurna_sanitizers INTERFACE ${CMAKE_CURRENT_LIST_DIR}/tsan_options.cpp)
endif()
