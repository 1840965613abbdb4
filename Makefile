# The two set-up commands of a fresh machine (see README.md), and a few helpers.
BUILD ?= build
TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: deps configure program build run test bench asan fuzz clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE)

# The program and what it loads (component library, both loaders, data files, help file):
# no test, benchmark or fuzz source.
program: configure
	cmake --build $(BUILD) -j $(JOBS) --target kpwprogram

# Everything: the program, every test, benchmark and fuzz replay target.
build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: program
	$(BUILD)/bin/kpw

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Every benchmark prints a TARGET line per target (figure, anchor, ratio, target) into
# $(BUILD)/bench.log; the run ends with the benchmarks that failed (ended with a status other than
# 0, or did not print each target bench/recept/doelen.txt names for it exactly once, or printed
# one not named there), the targets not met and "N of M targets met", and fails unless every
# target is met.
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target kpwbench
	bench/recept/draai.sh $(BUILD)/bin $(abspath $(BUILD))/bench.log
	bench/recept/beoordeel.sh $(BUILD)/bench.log bench/recept/doelen.txt

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer; undefined behaviour
# fails the test that meets it.
asan: deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKPW_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# Every reader's fuzz target, FUZZ_SECONDS each, FUZZ_PARALLEL at a time (clang, libFuzzer).
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 2
FUZZ_TARGETS ?= xaf_document xaf_kop xaf_laden xas_bericht xas_gecomprimeerd xas_laden adf kop_voorbeeld \
  tekst_decoder
fuzz:
	KPW_FUZZ=1 bash scripts/install-deps.sh
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKPW_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	bash fuzz/draai.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_PARALLEL) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) build-asan build-fuzz
