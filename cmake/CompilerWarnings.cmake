# One INTERFACE target carries the project's warning flags; every target links it.
# -Wnull-dereference is left out: with g++ 12 at -O2 it reports libstdc++'s own stream buffers.
add_library(vurna_warnings INTERFACE)
target_compile_options(vurna_warnings INTERFACE
    -Wall                 # the usual suspects
    -Wextra               # and the less usual ones
    -Wshadow              # a local hiding an outer name is a bug waiting to happen
    -Wnon-virtual-dtor    # deleting through a base pointer must run the derived destructor
    -Wold-style-cast      # casts say which kind they are
    -Wcast-align          # misaligned access through a cast pointer
    -Wunused              # anything unused
    -Woverloaded-virtual  # an overload that hides a virtual
    -Wpedantic            # standard C++ only
    -Wconversion          # implicit narrowing conversions
    -Wsign-conversion     # implicit sign changes
    -Wdouble-promotion    # float silently widened to double
    -Wformat=2            # printf-style format checks
    -Wimplicit-fallthrough # switch cases that fall through without saying so
)
