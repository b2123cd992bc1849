# Thin wrapper over CMake. Every target first installs what is missing.
WERROR ?= OFF
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 600

.PHONY: all deps build test lint bench fuzz fuzz-build run install screenshots clean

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
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=60
	scripts/lint build

lint: build
	scripts/lint build

fuzz-build: deps
	cmake --preset fuzz -DKEYCHANGES_WERROR=$(WERROR)
	cmake --build --preset fuzz -j $(JOBS)

# make fuzz FUZZ_SECONDS=3600 fuzzes for an hour.
fuzz: fuzz-build
	scripts/run-fuzzer build-fuzz $(FUZZ_SECONDS)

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
