# Thin wrapper over CMake. Every target first installs what is missing.
WERROR ?= OFF
JOBS ?= $(shell nproc)

FUZZ_SECONDS ?= 600

# The Windows tests run with the others once their packages are installed
# (make test-windows installs them).
HAVE_WINE := $(shell dpkg -s wine64 g++-mingw-w64-x86-64 >/dev/null 2>&1 && echo yes)

.PHONY: all deps deps-windows build windows test test-windows lint bench fuzz fuzz-build \
        run install screenshots clean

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
ifeq ($(HAVE_WINE),yes)
	$(MAKE) --no-print-directory windows-tests
endif

deps-windows:
	scripts/install-deps --windows

# build-windows/keychanges.exe, cross-built with MinGW-w64.
windows: deps-windows
	cmake --preset windows -DKEYCHANGES_WERROR=$(WERROR)
	cmake --build --preset windows -j $(JOBS)

windows-tests: build windows
	scripts/test-windows build-windows -j $(JOBS)

test-windows: deps-windows
	$(MAKE) --no-print-directory windows-tests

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
	cd sample && ../build/keychanges

install: build
	cmake --install build $(if $(PREFIX),--prefix $(PREFIX))

screenshots: build
	scripts/take-screenshots build docs

clean:
	rm -rf build build-*
