# The two commands: `make run` and `make test`. Everything else is a convenience.
BUILD ?= build
JOBS ?= $(shell nproc)
SETUP_STAMP := $(BUILD)/.setup-done

.PHONY: all build run test format setup bench clean web serve-web package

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

# The Debian package and the .tar.gz (CPack) in $(BUILD)/, from the game alone; see README.
package: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target decant_installable
	cd $(BUILD) && cpack

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# One table of the performance figures (scripts/bench.py): the benchmarks of bench/ and the game's
# own runs (memory, a still window under a private Xvfb, start-up). BENCH_QUICK=1: fewer runs and
# a shorter autoplay. Every benchmark on its own: ./$(BUILD)/bench/decant_bench
bench: build
	DECANT_BENCH_QUICK=$(BENCH_QUICK) python3 scripts/bench.py --build $(BUILD)

format:
	find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)

# The browser build (build-web/dist) and a local server for it; see README, "In a browser".
web:
	JOBS=$(JOBS) bash scripts/web/build.sh

serve-web:
	python3 scripts/web/serve.py $(if $(PORT),--port $(PORT)) $(if $(BIND),--bind $(BIND))

# Hours of play: 2,000 levels of autoplay for each of three seeds, side by side, with random test
# adverts, and the peak memory after 100 levels and at the end (a leak shows as growth); about half
# an hour. Not part of `make test`.
SOAK_LEVELS ?= 2000
.PHONY: soak
soak: build
	python3 scripts/soak.py $(BUILD)/decant --levels $(SOAK_LEVELS) --seeds 1,2,3

# Fuzzing (not part of `make test`): a separate clang build with libFuzzer. Each target runs for
# FUZZ_SECONDS on its own corpus (build-fuzz/corpus/<target>), seeded from fuzz/seeds/<target>
# (the record targets also from the record vectors). Findings land in build-fuzz/ as crash-* files.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := fuzz_record_json fuzz_record_file fuzz_withdraw_replies fuzz_level_database \
  fuzz_play_script fuzz_host_messages fuzz_settings fuzz_game_define fuzz_ui_define \
  fuzz_audio_clips fuzz_particle_define fuzz_quality_settings fuzz_app_configs fuzz_translations
.PHONY: fuzz fuzz-build
fuzz-build:
	cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)

fuzz: fuzz-build
	for target in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$target && \
	  test -d fuzz/seeds/$$target || { echo "fuzz/seeds/$$target is missing"; exit 1; }; \
	  seeds=fuzz/seeds/$$target; \
	  case $$target in fuzz_record_*) seeds="$$seeds tests/record/vectors";; esac; \
	  ./build-fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/$$target- build-fuzz/corpus/$$target $$seeds || exit 1; \
	done
