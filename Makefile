# Thin wrapper: every target installs what it needs first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

ASAN_BUILD ?= build-asan

.PHONY: deps build run edit test test-asan bench fuzz clean

deps:
	bash scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd demo && ../$(BUILD)/game/Torvane

edit: build
	cd demo && ../$(BUILD)/editor/Torvane-Editeur

# The test programs and the two programs they start; the benchmarks wait for
# `make bench`.
test: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target test_programs
	bash scripts/run-tests $(BUILD)

# The whole suite again, built with AddressSanitizer and UBSan, leak checking
# on: scripts/lsan.supp holds the leaks the libraries under Qt keep (D-Bus,
# PulseAudio, GLib, GStreamer's plugins, fontconfig), with the reason of
# each; none of ours.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DTORVANE_SANITIZE=ON -DTORVANE_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target test_programs
	bash scripts/run-tests $(ASAN_BUILD)

# Each fuzz target for FUZZ_SECONDS (clang, its own build tree build-fuzz).
FUZZ_SECONDS ?= 600
fuzz: deps
	JOBS=$(JOBS) bash fuzz/run $(FUZZ_SECONDS)

bench: build
	bash scripts/run-bench $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
