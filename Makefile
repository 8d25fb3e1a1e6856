# Kvadrik: the two set-up commands are `make run` and `make test`.
# Each target installs the Debian packages it needs when they are missing.

DEPS := scripts/install-deps.sh
GUI  := build/dev/app/gui/kvadrik
CLI  := build/dev/app/kvadrik-cli

.PHONY: all run test bench fuzz build deps-build deps-test clean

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

fuzz:
	@$(DEPS) build fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz
	scripts/run-fuzzers.sh build/fuzz 60

clean:
	rm -rf build
