# Every target sets up what it needs first (scripts/bootstrap is idempotent).
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
TSAN_BUILD := build-tsan

.PHONY: bootstrap build build-asan build-tsan run test bench reliability package clean

bootstrap:
	@scripts/bootstrap

build: bootstrap
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

build-asan: bootstrap
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVURNA_SANITIZE=ON -DVURNA_DESKTOP=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)

build-tsan: bootstrap
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVURNA_TSAN=ON -DVURNA_DESKTOP=OFF
	cmake --build $(TSAN_BUILD) -j $(JOBS)

run: build
	@scripts/run

# The native suites under AddressSanitizer and UndefinedBehaviorSanitizer, then under
# ThreadSanitizer, then every suite of the regular build (native, window, page and end-to-end
# tests).
test: build-asan build-tsan build
	scripts/test-all

# The long reliability and security run: crash, backup, load, hostile-input and lock drivers
# with their full counts, and five minutes of each fuzzer.
reliability: build-asan build
	tests/reliability/run-long

# Release build, then every benchmark; prints one table of ratios measured in this run.
bench: bootstrap
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVURNA_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	bench/run-all build-bench

# The Debian package of the desktop program: build/vurna_<version>_<arch>.deb.
package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) build-bench
