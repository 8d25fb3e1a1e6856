# Kvadrik: the two set-up commands are `make run` and `make test`.
# Each target installs the Debian packages it needs when they are missing.

DEPS := scripts/install-deps.sh
GUI  := build/dev/app/gui/kvadrik
CLI  := build/dev/app/kvadrik-cli
SHOT := build/dev/tests/ui/kvadrik_screenshot

.PHONY: all run test bench fuzz screenshot package build deps-build clean

all: build

deps-build:
	@$(DEPS) build test

build: deps-build
	cmake --preset dev
	cmake --build --preset dev

run: build
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	    echo "make run: no display (DISPLAY or WAYLAND_DISPLAY) to open the window on." >&2; \
	    echo "The command-line tool works without one: $(CLI) --help" >&2; \
	    exit 1; \
	fi
	$(GUI)

test: build
	ctest --preset dev
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

bench: build
	build/dev/bench/core/core_bench

# Every fuzz target for FUZZ_SECONDS, with FUZZ_JOBS processes each.
FUZZ_SECONDS ?= 15
FUZZ_JOBS ?= 1

fuzz:
	@$(DEPS) build fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz
	scripts/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The window drawn offscreen at start, after a calculation and with its two
# message boxes, into build/screenshots/; then once more on a virtual X
# screen (Xvfb), where screen.png also shows where the window sits.
screenshot: build
	@$(DEPS) screenshot
	QT_QPA_PLATFORM=offscreen $(SHOT) build/screenshots
	xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb $(SHOT) build/screenshots/xvfb

# The Debian package, into build/dev/packages/.
package: build
	@$(DEPS) package
	cmake --build --preset dev --target package

clean:
	rm -rf build
