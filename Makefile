# Thin wrapper: every target installs what it needs first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps build run edit test bench clean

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

test: build
	bash scripts/run-tests $(BUILD)

bench: build
	bash scripts/run-bench $(BUILD)

clean:
	rm -rf $(BUILD)
