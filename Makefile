# Front door: `make demo` creates the demo database and runs the host on it, `make test` runs the
# test suite under the sanitizers.
# Both install the Debian packages that are missing, then configure and build with CMake + Ninja.
SHELL := /bin/bash
.SHELLFLAGS := -eo pipefail -c
BUILD ?= build
JOBS  ?= $(shell nproc)
# Tests wait on second processes, lock time-outs and the disk about as long as they compute,
# so three test processes run for each core, at most 24: each starts children of its own
# (the host, servers, second processes), and beyond that a large machine is so loaded that
# the loopback servers miss their start-up time.
TEST_JOBS ?= $(shell n=$$(expr $(JOBS) \* 3); [ $$n -gt 24 ] && n=24; echo $$n)

.PHONY: all deps configure build test test-plain demo demo-new bench clean

all: build

deps:
	@tools/install-deps.sh

# The optimised build: the demo, the benchmarks, and the plain suite when asked for
# (`make test-plain` builds the test programs there too).
DEBUG_INFO ?= -g
PLAIN_TESTS ?= OFF

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $(DEBUG_INFO) -DNDEBUG" \
		-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 $(DEBUG_INFO) -DNDEBUG" -DTORKA_TESTS=$(PLAIN_TESTS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The test build: every source compiled once, with AddressSanitizer and
# UndefinedBehaviorSanitizer (the test programs' own code with the first alone), optimised lightly and with line tables only, and the whole
# suite run there; any report fails the run. It leaves out the benchmarks.
TEST_BUILD ?= build-test
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizer/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizer/ubsan.supp:print_stacktrace=1:halt_on_error=1

test: deps
	@cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTORKA_SANITIZE=ON -DTORKA_TESTS=ON \
		-DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@$(SANITIZE_ENV) QT_QPA_PLATFORM=offscreen tools/run-tests.sh $(TEST_BUILD) $(TEST_JOBS)

# The same suite without the sanitizers, in the optimised build.
test-plain:
	@$(MAKE) --no-print-directory build PLAIN_TESTS=ON
	@QT_QPA_PLATFORM=offscreen tools/run-tests.sh $(BUILD) $(TEST_JOBS)

# The demo database is made once and kept; `make demo-new` makes it again. Of what
# torka-demo prints, the file and the demo users with their passwords are shown.
# KIT=1 runs the demo with the e-document manager in kit mode, on a database of its own
# (build/demo-kit/torka.db) beside its test certificate, so the server-mode demo is kept.
ifeq ($(KIT),1)
DEMO_DB = $(BUILD)/demo-kit/torka.db
DEMO_ARGS = --kit $(DEMO_DB)
DEMO_HOST = $(BUILD)/bin/torka-host --database $(DEMO_DB)
else
DEMO_DB = $(BUILD)/demo/torka.db
DEMO_ARGS =
DEMO_HOST = $(BUILD)/bin/torka-host
endif
DEMO_MAKE = $(BUILD)/tools/torka-demo $(DEMO_ARGS) | grep -E '^(Demo database:|Kit mode:|Demo users|    [A-Z]+ / )'

demo: build
	@[ -f $(DEMO_DB) ] || $(DEMO_MAKE)
	@$(DEMO_HOST)

demo-new: build
	@$(DEMO_MAKE)
	@$(DEMO_HOST)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
