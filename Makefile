# The two commands of the README: `make run` and `make test`. Everything else is a step of
# theirs. PRESET picks the CMake preset (debug, release, asan).
PRESET ?= debug
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)
RUN_ARGS ?=

.PHONY: all bootstrap configure build test run clean asan-test bench web web-test run-web reliability

all: build

bootstrap:
	@./scripts/bootstrap

configure: bootstrap
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@./scripts/run-tests $(PRESET)

run: build
	@./scripts/run-client $(BUILD_DIR) $(RUN_ARGS)

# The browser build served by the local server; prints the address to open.
run-web: web
	@./scripts/run-web build/web

# The long runs (faults, network namespaces, ...): scripts/reliability.d/, not in make test.
reliability: build
	@./scripts/run-reliability $(BUILD_DIR)

asan-test:
	@$(MAKE) test PRESET=asan

bench:
	@$(MAKE) build PRESET=release
	@./scripts/run-bench build/release

# The browser build (preset web, tree build/web-tree): the page, its script, the module and the
# fonts land in build/web/. web-test runs the shared code's unit tests of that tree under node.
WEB_JOBS ?= $(JOBS)
web: bootstrap
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(WEB_JOBS)

web-test: web
	@ctest --preset web

clean:
	rm -rf build
