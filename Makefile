# Fenmarrow's two commands, `make demo` and `make test`, over the CMake presets.
#
#   make test    install what is missing, build every preset, run every test
#   make demo    install what is missing, build, play the demo scenario
#   make format  clang-format every source in place
#   make build   configure and build the native and Windows builds only

SHELL := /bin/bash
JOBS ?= $(shell nproc)
DEMO_SCENARIO := scenarios/demo/first-hunt.txt
DEMO_DIR := build/demo

.PHONY: all test demo format deps build native native-asan native-tsan windows clean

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
	@if [ ! -f $(DEMO_SCENARIO) ]; then \
	  echo "make demo: $(DEMO_SCENARIO) is not there yet; nothing to play."; \
	  exit 0; \
	fi; \
	rm -rf $(DEMO_DIR); \
	status=0; build/native/fenmarrow-sim run $(DEMO_SCENARIO) --out $(DEMO_DIR) || status=$$?; \
	echo; echo "== $(DEMO_DIR)/transcript.txt"; cat $(DEMO_DIR)/transcript.txt 2>/dev/null || true; \
	echo; echo "== $(DEMO_DIR) (the plug-in's folder)"; ls -l $(DEMO_DIR); \
	exit $$status

format:
	@scripts/format.sh

clean:
	rm -rf build
