# The two commands of the README: `make run` and `make test`. Everything else is a step of
# theirs. PRESET picks the CMake preset (debug, release, asan).
PRESET ?= debug
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)
RUN_ARGS ?=

.PHONY: all bootstrap configure build test run clean asan-test bench reliability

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

# The long runs (faults, network namespaces, ...): scripts/reliability.d/, not in make test.
reliability: build
	@./scripts/run-reliability $(BUILD_DIR)

asan-test:
	@$(MAKE) test PRESET=asan

bench:
	@$(MAKE) build PRESET=release
	@./scripts/run-bench build/release

clean:
	rm -rf build
