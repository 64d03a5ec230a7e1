# Two commands do all set-up on a fresh machine:
#   make run    bootstrap, build, run the host program on the sample corpus
#   make test   bootstrap, build, run every test plain and then sanitized
#   make fuzz   build the libFuzzer programs with clang and run each in turn
#               for FUZZ_TIME seconds (FUZZ=name runs one harness only)
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME  ?= 60
FUZZ       ?=
JOBS       ?= $(shell nproc)
VT7        := $(BUILD)/bin/vt7

.PHONY: all bootstrap bootstrap-fuzz build build-asan build-fuzz run test test-plain test-asan fuzz bench clean

all: build

bootstrap:
	@scripts/bootstrap

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	    -DVT7_SANITIZE=ON -DVT7_BUILD_BENCH=OFF

$(FUZZ_BUILD)/build.ninja:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Fuzz \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	    -DVT7_FUZZ=ON -DVT7_BUILD_TESTS=OFF -DVT7_BUILD_BENCH=OFF

build: bootstrap $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: bootstrap $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

bootstrap-fuzz:
	@scripts/bootstrap fuzz

build-fuzz: bootstrap-fuzz $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

run: build
	$(VT7) concord 'river*/harbour' --no-progress
	$(VT7) concord 'river*/harbour' --no-progress --format html --out $(BUILD)/concordance.html
	$(VT7) concord 'river*/harbour' --no-progress --format png --out $(BUILD)/concordance.png

test: test-plain test-asan

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --output-on-failure -j $(JOBS)

fuzz: build-fuzz
	scripts/fuzz $(FUZZ_BUILD) $(FUZZ_TIME) $(FUZZ)

bench: build
	for b in $(BUILD)/bin/bench_*; do $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
