# Thin wrapper over CMake. Every target first installs what is missing.
WERROR ?= OFF
JOBS ?= $(shell nproc)

.PHONY: all deps build test bench run install screenshots clean

all: build

deps:
	scripts/install-deps

build: deps
	cmake --preset default -DKEYCHANGES_WERROR=$(WERROR)
	cmake --build --preset default -j $(JOBS)

# Every test, then every unit test again under the sanitizers.
test: build
	ctest --preset default -j $(JOBS)
	cmake --preset sanitize -DKEYCHANGES_WERROR=$(WERROR)
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: build
	scripts/run-benchmarks build

# The window opens with sample/ as its current directory: out.txt appears
# there.
run: build
	cd sample && ../build/app/keychanges

install: build
	cmake --install build $(if $(PREFIX),--prefix $(PREFIX))

screenshots: build
	scripts/take-screenshots build docs

clean:
	rm -rf build build-*
