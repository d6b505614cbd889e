# The two commands: `make run` and `make test`. Everything else is a convenience.
BUILD ?= build
JOBS ?= $(shell nproc)
SETUP_STAMP := $(BUILD)/.setup-done

.PHONY: all build run test format setup bench clean web serve-web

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

# Only the game and its assets: the tests and benchmarks are built by `make test` / `make build`.
run: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target decant
	./$(BUILD)/decant

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/decant_bench

format:
	find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)

# The browser build (build-web/dist) and a local server for it; see README, "In a browser".
web:
	JOBS=$(JOBS) bash scripts/web/build.sh

serve-web:
	python3 scripts/web/serve.py $(if $(PORT),--port $(PORT)) $(if $(BIND),--bind $(BIND))

# Fuzzing (not part of `make test`): a separate clang build with libFuzzer; each target runs for
# FUZZ_SECONDS, seeded with the record vectors.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := fuzz_record_json fuzz_record_file fuzz_withdraw_replies
.PHONY: fuzz
fuzz:
	cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	for target in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$target && \
	  ./build-fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/ build-fuzz/corpus/$$target tests/record/vectors || exit 1; \
	done
