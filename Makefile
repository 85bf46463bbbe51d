# Front door: `make demo` creates the demo database and runs the host on it, `make test` runs the
# test suite.
# Both install the Debian packages that are missing, then configure and build with CMake + Ninja.
BUILD ?= build
JOBS  ?= $(shell nproc)
# Tests wait on the disk (synced commits, a second process, lock time-outs) about as much
# as they compute, so twice as many test processes run as there are cores.
TEST_JOBS ?= $(shell expr $(JOBS) \* 2)

.PHONY: all deps configure build test test-sanitize demo bench clean

all: build

deps:
	@tools/install-deps.sh

# Debug information of the plain build; CI asks for line tables only (-g1), which
# compile in two thirds of the time of full information (-g).
DEBUG_INFO ?= -g

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $(DEBUG_INFO) -DNDEBUG" \
		-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 $(DEBUG_INFO) -DNDEBUG" >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) -j $(TEST_JOBS) --output-on-failure

# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer, in its
# own build folder; any report fails the run.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizer/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizer/ubsan.supp:print_stacktrace=1:halt_on_error=1

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTORKA_SANITIZE=ON \
		-DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@$(SANITIZE_ENV) QT_QPA_PLATFORM=offscreen tools/sanitizer/ctest-sanitized.sh $(SANITIZE_BUILD) $(TEST_JOBS)

demo: build
	@$(BUILD)/tools/torka-demo >/dev/null
	@$(BUILD)/bin/torka-host

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD)
