# The commands people type; CMake does the work.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
CTEST_FLAGS = --output-on-failure -j$(JOBS) --timeout 300

.PHONY: all deps configure test tsan bench clean

all: configure
	cmake --build $(BUILD) -j$(JOBS)

deps:
	./scripts/setup-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

test: all
	cd $(BUILD) && ctest $(CTEST_FLAGS)
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMO_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 ctest $(CTEST_FLAGS)
	$(MAKE) tsan

# The ThreadSanitizer stage: only the test executables labelled threads. Test discovery runs the
# executables at build time, so the build runs under the same address-space settings as ctest.
tsan: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_TSAN=ON
	@set -e; run=$$(scripts/tsan-launcher.sh); \
	$$run cmake --build $(TSAN_BUILD) -j$(JOBS) --target velmo_thread_tests; \
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 $$run ctest $(CTEST_FLAGS) -L threads

bench: all
	@set -e; for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
