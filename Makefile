# Thin wrapper over CMake. Every target first installs what is missing.
WERROR ?= OFF
JOBS ?= $(shell nproc)

.PHONY: all deps build test bench run clean

all: build

deps:
	scripts/install-deps

build: deps
	cmake --preset default -DKEYCHANGES_WERROR=$(WERROR)
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)

bench: build
	scripts/run-benchmarks build

run:
	@echo "The window is not built yet; 'make test' builds and tests the extraction."

clean:
	rm -rf build
