# The two commands a newcomer needs: `make run` and `make test`.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
# Warnings are errors in the developers' builds; WERROR=OFF for a compiler that warns anew.
WERROR ?= ON
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=

INSTALL_BUILD ?= build-install
SANITIZE_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= load_and_view build_input html_page frame_writer
BENCH_BUILD ?= build-bench
BENCH_RUNS ?= 5

.PHONY: all configure run test install clean sanitize fuzz bench bench-web format-check

all: configure
	cmake --build $(BUILD) -j $(JOBS)

# Configures $(BUILD) afresh whenever the flags differ from those it was configured with.
CONFIGURE_FLAGS = $(CMAKE_FLAGS) -DDOCWRAP_WERROR=$(WERROR)
FLAGS_STAMP = $(BUILD)/make-configure-flags
shell_quote = '$(subst ','\'',$(1))'

configure:
	@flags=$(call shell_quote,$(CONFIGURE_FLAGS)); \
	if [ ! -f $(BUILD)/CMakeCache.txt ] || [ "$$(cat $(FLAGS_STAMP) 2>/dev/null)" != "$$flags" ]; then \
	  if [ -f $(BUILD)/CMakeCache.txt ]; then \
	    echo "make: reconfiguring $(BUILD) with: $$flags"; \
	    echo "make: (a setting left out keeps its cached value; make clean starts afresh)"; \
	  fi; \
	  cmake -S . -B $(BUILD) $(CONFIGURE_FLAGS) && printf '%s\n' "$$flags" >$(FLAGS_STAMP); \
	fi

test: all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# docwrap's manual, built from docs/manual.txt into a program that shows itself;
# only docwrap and the manual are built, not the tests.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target docwrap_manual
	$(BUILD)/manual

# The command, its man page, bash completion and manual under $(DESTDIR)$(PREFIX),
# built in a folder of its own without the tests, so GoogleTest is not needed.
install:
	@test -f $(INSTALL_BUILD)/CMakeCache.txt || cmake -S . -B $(INSTALL_BUILD) $(CMAKE_FLAGS) \
	  -DBUILD_TESTING=OFF -DDOCWRAP_WERROR=$(WERROR)
	cmake --build $(INSTALL_BUILD) -j $(JOBS)
	DESTDIR=$(call shell_quote,$(DESTDIR)) cmake --install $(INSTALL_BUILD) --prefix $(call shell_quote,$(PREFIX))

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	@test -f $(SANITIZE_BUILD)/CMakeCache.txt || cmake -S . -B $(SANITIZE_BUILD) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOCWRAP_SANITIZE=ON -DDOCWRAP_WERROR=$(WERROR)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS; the corpus grows in $(FUZZ_BUILD).
fuzz:
	@test -f $(FUZZ_BUILD)/CMakeCache.txt || cmake -S . -B $(FUZZ_BUILD) \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOCWRAP_FUZZ=ON \
	  -DDOCWRAP_WERROR=$(WERROR)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_seeds $(addprefix fuzz_,$(FUZZ_TARGETS))
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# docwrap against less in an 80x25 pseudo-terminal, then the microbenchmarks
# (docs/performance.md); needs less and libbenchmark-dev, and is no part of make test.
bench:
	@test -f $(BENCH_BUILD)/CMakeCache.txt || cmake -S . -B $(BENCH_BUILD) \
	  -DCMAKE_BUILD_TYPE=Release -DDOCWRAP_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target docwrap bench_driver docwrap_microbench first_frame
	$(BENCH_BUILD)/bench/bench_driver --docwrap $(BENCH_BUILD)/docwrap --runs $(BENCH_RUNS)
	$(BENCH_BUILD)/bench/docwrap_microbench

# docwrap html's live viewer in headless chromium: load to the first live screen and
# the time of each key, for the manual and 32,767-line documents (docs/performance.md);
# needs node, chromium and npm ci --prefix tests/web, and is no part of make test.
bench-web:
	@test -f $(BENCH_BUILD)/CMakeCache.txt || cmake -S . -B $(BENCH_BUILD) \
	  -DCMAKE_BUILD_TYPE=Release -DDOCWRAP_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target docwrap docwrap_manual
	node bench/web/page_bench.js --docwrap $(BENCH_BUILD)/docwrap --manual $(BENCH_BUILD)/manual \
	  --runs $(BENCH_RUNS)

# Every C++ file as clang-format lays it out (.clang-format); lists the files that are not.
format-check:
	@bad=$$(git ls-files '*.cpp' '*.h' | while read -r f; do \
	  clang-format --dry-run -Werror "$$f" >/dev/null 2>&1 || echo "$$f"; done); \
	if [ -n "$$bad" ]; then echo "not clang-formatted (run clang-format -i):"; echo "$$bad"; exit 1; fi

clean:
	rm -rf $(BUILD) $(INSTALL_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
