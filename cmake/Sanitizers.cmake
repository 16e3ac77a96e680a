# VURNA_SANITIZE builds everything with AddressSanitizer and UndefinedBehaviorSanitizer;
# the test build turns it on so the native suites run under both.
option(VURNA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
add_library(vurna_sanitizers INTERFACE)
if(VURNA_SANITIZE)
    target_compile_options(vurna_sanitizers INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(vurna_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
