# The two commands: `make run` and `make test`. Everything else is a convenience.
BUILD ?= build
JOBS ?= $(shell nproc)
SETUP_STAMP := $(BUILD)/.setup-done

.PHONY: all build run test format setup bench clean

all: build

$(SETUP_STAMP): scripts/setup.sh
	bash scripts/setup.sh
	mkdir -p $(BUILD) && touch $@

setup:
	bash scripts/setup.sh

$(BUILD)/build.ninja: $(SETUP_STAMP) CMakeLists.txt CMakePresets.json
	cmake --preset default

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/decant

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/decant_bench

format:
	find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
