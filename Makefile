# Kvadrik: the two set-up commands are `make run` and `make test`.
# Each target installs the Debian packages it needs when they are missing
# (scripts/install-deps.sh, by group) and builds only what it needs.

DEPS := scripts/install-deps.sh
GUI  := build/dev/app/gui/kvadrik
CLI  := build/dev/app/kvadrik-cli
SHOT := build/dev/tests/ui/kvadrik_screenshot

.PHONY: all app run test build lint format format-check bench stalls fuzz screenshot package clean \
        windows-deps windows windows-package test-windows test-windows-ci screenshot-windows

# Warnings are errors in CI (CI=true) and when asked (make test WERROR=ON);
# a user's build only shows them, since a newer compiler may warn about code
# that was clean here. Passed at every configure, so that the build tree
# never keeps a setting of an earlier run.
WERROR ?= $(if $(filter true,$(CI)),ON,OFF)
CONFIGURE_FLAGS := -DKVADRIK_WERROR=$(WERROR)

all: build

# The window program and the tool alone: no tests, no test-only packages.
app:
	@$(DEPS) build
	cmake --preset dev -DBUILD_TESTING=OFF $(CONFIGURE_FLAGS)
	cmake --build --preset dev --target kvadrik kvadrik-cli

# Everything, tests included.
build:
	@$(DEPS) build test
	cmake --preset dev -DBUILD_TESTING=ON $(CONFIGURE_FLAGS)
	cmake --build --preset dev

run: app
	@$(DEPS) run
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	    echo "make run: no display (DISPLAY or WAYLAND_DISPLAY) to open the window on." >&2; \
	    echo "The command-line tool works without one: $(CLI) --help" >&2; \
	    exit 1; \
	fi
	$(GUI)

# make test also checks the layout of the sources (as make format-check) and
# runs clang-tidy (as make lint) where it is installed (its test group
# installs both); FORMAT_CHECK=OFF or LINT_CHECK=OFF leaves one out. (Not
# LINT: make has a variable of that name already.)
FORMAT_CHECK ?= ON
LINT_CHECK ?= ON

test: build
	@if [ "$(FORMAT_CHECK)" = ON ]; then scripts/format.sh --check; fi
	ctest --preset dev
	@if [ "$(LINT_CHECK)" = ON ] && command -v run-clang-tidy >/dev/null; then scripts/lint.sh build/dev; fi
	cmake --preset sanitize $(CONFIGURE_FLAGS)
	cmake --build --preset sanitize
	ctest --preset sanitize
	cmake --preset tsan $(CONFIGURE_FLAGS)
	cmake --build --preset tsan
	ctest --preset tsan

# clang-tidy with the checks of .clang-tidy over every source file the dev
# build compiles, in parallel (LINT_JOBS processes; all processors unless
# set); a finding fails it. The build comes first: the window tests include
# what Qt's moc writes.
lint:
	@$(DEPS) build lint
	test -f build/dev/compile_commands.json || cmake --preset dev -DBUILD_TESTING=ON $(CONFIGURE_FLAGS)
	cmake --build --preset dev
	scripts/lint.sh build/dev

# Lays out the C++ sources as .clang-format says (rewrites them);
# format-check only says which are not.
format:
	@$(DEPS) lint
	scripts/format.sh

format-check:
	@$(DEPS) lint
	scripts/format.sh --check

# The benchmarks are built only here, in build/bench of their own (the bench
# preset: the core with KVADRIK_WITH_BENCH, no Qt, no tests). Extra options for
# the benchmark program go in BENCH_FLAGS, e.g.
# BENCH_FLAGS="--benchmark_repetitions=5 --benchmark_report_aggregates_only=true".
# Then the tool as a script runs it, one process per matrix
# (bench/cli_oneshot.sh): the tool needs Qt Core to be built, so it is the dev build's
# (configured as make app configures it where build/dev has no build yet).
# ONESHOT_ORDERS gives the first and last order, ONESHOT_RUNS, ONESHOT_IDLE
# and ONESHOT_BUSY go to the script (see its head).
BENCH_FLAGS ?=
ONESHOT_ORDERS ?= 12 25

bench:
	@$(DEPS) build bench
	cmake --preset bench
	cmake --build --preset bench --target core_bench exact_bench solution_worst
	build/bench/bench/core/core_bench $(BENCH_FLAGS)
	build/bench/bench/core/exact/exact_bench $(BENCH_FLAGS)
	build/bench/bench/core/exact/solution_worst
	test -f build/dev/CMakeCache.txt || cmake --preset dev -DBUILD_TESTING=OFF
	cmake --build --preset dev --target kvadrik-cli
	bench/cli_oneshot.sh $(CLI) $(ONESHOT_ORDERS)

# How long the solution window's event loop stands still while a large
# solution comes in and when the window is resized (the median of
# STALL_RUNS runs, on two cores: the GUI thread and the solution's worker).
STALL_RUNS ?= 5
STALL_CORES ?= 2,3

stalls: build
	taskset -c $(STALL_CORES) build/dev/tests/ui/kvadrik_window_stalls $(STALL_RUNS)

# Every fuzz target for FUZZ_SECONDS, with FUZZ_JOBS processes each.
FUZZ_SECONDS ?= 15
FUZZ_JOBS ?= 1

fuzz:
	@$(DEPS) build fuzz
	cmake --preset fuzz $(CONFIGURE_FLAGS)
	cmake --build --preset fuzz
	scripts/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The window drawn offscreen at start, after a calculation and with its two
# message boxes, into build/screenshots/; then once more on a virtual X
# screen (Xvfb), where screen.png also shows where the window sits.
screenshot: build
	@$(DEPS) screenshot
	QT_QPA_PLATFORM=offscreen $(SHOT) build/screenshots
	xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb $(SHOT) build/screenshots/xvfb

# The same pictures of the Windows build, drawn by its windows platform
# under Wine on a virtual X screen, into build/screenshots/windows/.
screenshot-windows: windows
	rm -rf build/wine-shot
	xvfb-run -a -s "-screen 0 1280x900x24" env WINEPREFIX=$(CURDIR)/build/wine-shot \
	    KVADRIK_WINDOWS_DEPS=$(WINDOWS_DEPS) scripts/wine-screenshot.sh \
	    build/windows/kvadrik_screenshot.exe build/screenshots/windows
	rm -rf build/wine-shot

# The two Debian packages, kvadrik and kvadrik-cli, into build/dev/packages/,
# checked by lintian (errors and warnings fail; informational tags shown).
package: app
	@$(DEPS) package
	rm -f build/dev/packages/*.deb
	cmake --build --preset dev --target package
	lintian --fail-on error,warning --display-info build/dev/packages/*.deb

# --- 64-bit Windows, cross-built with MinGW-w64 and run under Wine (see
# docs/DEVELOPING.md). The libraries it links (Qt, GMP, MPFR, FLINT,
# GoogleTest) are built once from Debian's sources into KVADRIK_WINDOWS_DEPS
# (build/windows-deps unless set). Each run of the Windows tests makes a
# Wine prefix of its own and removes it.
WINDOWS_DEPS := $(abspath $(or $(KVADRIK_WINDOWS_DEPS),build/windows-deps))
WINDOWS_CACHE = -DKVADRIK_WINDOWS_DEPS=$(WINDOWS_DEPS) \
                "-DCMAKE_PREFIX_PATH=$(WINDOWS_DEPS)/prefix;$(WINDOWS_DEPS)/qt"

windows-deps:
	@$(DEPS) windows sources
	KVADRIK_WINDOWS_DEPS=$(WINDOWS_DEPS) scripts/windows-deps.sh

# kvadrik.exe, kvadrik-cli.exe with its exact module, and the portable
# folder build/windows/Kvadrik/.
windows: windows-deps
	cmake --preset windows $(WINDOWS_CACHE)
	cmake --build --preset windows --target windows_portable

# The installer and the portable zip, into build/windows/packages/.
windows-package: windows
	rm -f build/windows/packages/Kvadrik-*
	cd build/windows && cpack

# The tests of the Windows build under Wine, the window tests on the
# offscreen platform among them, then what only a Windows build has: the engine's bits against the Linux build's, the tool's table through
# kvadrik-cli.exe, the portable folder and the installer.
test-windows: windows-package
	cmake --build --preset windows
	cmake --preset dev -DBUILD_TESTING=ON $(CONFIGURE_FLAGS)
	cmake --build --preset dev --target kvadrik-cli engine_bits
	rm -rf build/wine
	ctest --preset windows
	WINEPREFIX=$(CURDIR)/build/wine KVADRIK_WINDOWS_DEPS=$(WINDOWS_DEPS) scripts/windows-checks.sh build/windows build/dev
	rm -rf build/wine

# The light Windows check that CI runs: the core and the tool without Qt and
# FLINT, cross-built, with their tests under Wine.
test-windows-ci:
	@$(DEPS) windows-ci
	KVADRIK_WINDOWS_DEPS=$(WINDOWS_DEPS) scripts/windows-deps.sh gtest
	cmake --preset windows-ci -DKVADRIK_WINDOWS_DEPS=$(WINDOWS_DEPS) -DCMAKE_PREFIX_PATH=$(WINDOWS_DEPS)/prefix
	cmake --build --preset windows-ci
	rm -rf build/wine-ci
	ctest --preset windows-ci
	rm -rf build/wine-ci

clean:
	rm -rf build
