# Fenmarrow's two commands, `make demo` and `make test`, over the CMake presets.
#
#   make test    install what is missing, build every preset, run every test
#   make demo    install what is missing, build, play the demo scenario
#   make format  clang-format every source in place
#   make build   configure and build the native and Windows builds only
#   make dist    build the release archive dist/Fenmarrow-VERSION.zip (VERSION: the file of that name)
#   make guide   rewrite the guide's generated parts from the settings table
#   make fuzz    run every fuzz target at length (FUZZ_SECONDS each, default 60)
#   make fuzz-long  run every fuzz target until FUZZ_INPUTS inputs each (default ten million),
#                FUZZ_PROCS processes at a time (default: one per core); figures in build/fuzz/long
#   make soak    build natively and play the 50-day soak with its per-frame checks
#   make bench   build natively and measure one survival tick (docs/PERFORMANCE.md)

SHELL := /bin/bash
JOBS ?= $(shell nproc)
DEMO_SCENARIO := scenarios/demo/first-hunt.txt
DEMO_DIR := build/demo

.PHONY: all test demo format deps build native native-asan native-tsan windows clean dist guide fuzz fuzz-long soak bench

all: build

deps:
	@scripts/install-deps.sh

# Configures (cheap when nothing changed) and builds one preset.
native native-asan native-tsan windows: deps
	@cmake --preset $@ >/dev/null
	@cmake --build --preset $@ -j $(JOBS)

# The four builds, then their tests, each set at the same time (logs in build/logs).
test: deps
	@JOBS=$(JOBS) scripts/build-all.sh --test

build: deps
	@JOBS=$(JOBS) scripts/build-all.sh native windows

demo: deps
	@JOBS=$(JOBS) scripts/build-all.sh native windows
	@scripts/demo.sh build/native/fenmarrow-sim $(DEMO_SCENARIO) $(DEMO_DIR)

# The release archive: the Windows plug-in, the INI its first load writes under
# Wine, and the player's guide (checked against the settings table).
dist: deps
	@JOBS=$(JOBS) scripts/build-all.sh native windows
	@packaging/make-dist.sh build/windows build/native dist

guide: native
	@build/native/guide-reference --splice docs/guide/Fenmarrow-guide.txt >build/guide.txt
	@mv build/guide.txt docs/guide/Fenmarrow-guide.txt

format:
	@scripts/format.sh

FUZZ_SECONDS ?= 60
fuzz: deps
	@fuzz/fuzz.sh run build/fuzz $(FUZZ_SECONDS)

FUZZ_INPUTS ?= 10000000
FUZZ_PROCS ?= $(shell nproc)
fuzz-long: deps
	@fuzz/fuzz.sh long build/fuzz $(FUZZ_INPUTS) $(FUZZ_PROCS)

soak: native
	@tools/soak/soak.sh long build/native

bench: native
	@benchmarks/run.sh build/native

clean:
	rm -rf build
