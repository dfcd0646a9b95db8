# The commands people type; CMake does the work.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
CTEST_FLAGS = --output-on-failure -j$(JOBS) --timeout 300

.PHONY: all deps configure example example-picture install uninstall test tsan fuzz fuzz-build fuzz-replay bench clean

all: configure
	cmake --build $(BUILD) -j$(JOBS)

deps:
	./scripts/setup-deps.sh

# The example hosts: the drawn town, then the converted extract between two addresses, then the
# map drawn with the street theme around CENTER (latitude,longitude), WIDTH_M metres across, with
# the car route over it (README).
FROM ?= Landstrasse 20, Vaduz
TO ?= Zollstrasse 16, Schaan
LOCALE ?= en_US
CENTER ?= 47.1425,9.5190
WIDTH_M ?= 2000
example: configure
	cmake --build $(BUILD) -j$(JOBS) --target route_example real_map_example draw_map_example
	$(BUILD)/examples/route_example
	$(BUILD)/examples/real_map_example $(BUILD)/realmap/liechtenstein.kvdf "$(FROM)" "$(TO)" "$(LOCALE)"
	$(BUILD)/examples/draw_map_example $(BUILD)/realmap/liechtenstein.kvdf examples/themes/street.sdf \
		$(BUILD)/examples "$(CENTER)" "$(WIDTH_M)" "$(FROM)" "$(TO)"

# The README's picture: the default town view, copied from a fresh run of the example.
example-picture:
	$(MAKE) example CENTER=47.1425,9.5190 WIDTH_M=2000 FROM="Landstrasse 20, Vaduz" TO="Zollstrasse 16, Schaan"
	cp $(BUILD)/examples/vaduz.png examples/vaduz.png

# Line tables only: stack traces keep file and line, the build trees stay a third the size.
LINES_ONLY = -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
	-DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LINES_ONLY)

test: all
	cd $(BUILD) && ctest $(CTEST_FLAGS)
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMO_SANITIZE=ON $(LINES_ONLY)
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 ctest $(CTEST_FLAGS)
	$(MAKE) tsan
	$(MAKE) fuzz-replay

# The ThreadSanitizer stage: only the test executables labelled threads. Test discovery runs the
# executables at build time, so the build runs under the same address-space settings as ctest.
tsan: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_TSAN=ON $(LINES_ONLY)
	@set -e; run=$$(scripts/tsan-launcher.sh); \
	$$run cmake --build $(TSAN_BUILD) -j$(JOBS) --target velmo_thread_tests; \
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 $$run ctest $(CTEST_FLAGS) -L threads

# The fuzzing stage: clang's libFuzzer with ASan and UBSan, no pool, the sanitizer's own operators.
fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DVELMO_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j$(JOBS)

# Every target for FUZZ_SECONDS, JOBS of them at a time.
fuzz: fuzz-build
	FUZZ_JOBS=$(JOBS) scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Every target once over its seeds and committed crash inputs.
fuzz-replay: fuzz-build
	cd $(FUZZ_BUILD) && ctest $(CTEST_FLAGS)

# The shared library, its C header, the C++ host headers and velmosdkqt.pc under PREFIX; uninstall
# removes what the last install from this build tree wrote.
PREFIX ?= /usr/local
install: all
	cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	cmake -DMANIFEST=$(abspath $(BUILD))/install_manifest.txt -P cmake/Uninstall.cmake

bench: all
	@set -e; for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
