# answerbook: `make run` to start the program, `make test` to run every test,
# `make bench` to run every benchmark, `make package` to build the .deb and
# the Windows programs. Each first installs what it needs and is missing
# (scripts/install-deps), and no more.

BUILD ?= build
JOBS ?= $(shell nproc)
# No "Entering directory" lines from the makes that cmake --build runs.
MAKEFLAGS += --no-print-directory

# What a command builds beyond the program. A build folder configured anew
# leaves out what no command asked for yet, so that configuring looks for no
# package the command did not install; a command then turns on what it
# needs, and nothing is turned off again.
NOTHING_BUT_THE_PROGRAM := -DBUILD_TESTING=OFF -DANSWERBOOK_BENCH=OFF -DANSWERBOOK_REPORT=OFF -DANSWERBOOK_WINDOWS=OFF
configure = cmake -S . -B $(BUILD) $(if $(wildcard $(BUILD)/CMakeCache.txt),,$(NOTHING_BUT_THE_PROGRAM)) $(1)
EVERYTHING := -DBUILD_TESTING=ON -DANSWERBOOK_BENCH=ON -DANSWERBOOK_REPORT=ON -DANSWERBOOK_WINDOWS=ON

.PHONY: all build run test bench package clean

all: build

# Builds everything: the program, the report, the tests and benchmarks, and
# the Windows programs. What it installs first is what the command asked
# for needs (make's target variables reach the prerequisites): make test
# asks for what running the tests needs too, in one go.
DEPS = build
test: DEPS = test
bench: DEPS = bench
build:
	scripts/install-deps $(DEPS)
	$(call configure,$(EVERYTHING))
	cmake --build $(BUILD) -j $(JOBS)

# Builds the program alone: the tests and the Windows cross build wait for make test.
run:
	scripts/install-deps run
	$(call configure,)
	cmake --build $(BUILD) --target answerbook -j $(JOBS)
	$(BUILD)/answerbook

# ctest's lines put into 80 columns (test-lines); ctest shows a skipped test
# as skipped, and why-skipped then says why. The status is ctest's.
test: SHELL := /bin/bash
test: build
	@cd $(BUILD) && set -o pipefail && status=0 && \
	  { QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) 2>&1 | $(CURDIR)/scripts/test-lines || status=$$?; }; \
	  $(CURDIR)/scripts/why-skipped Testing/Temporary/LastTest.log; exit $$status

# Prints one table of every speed and memory figure, each next to what it is
# compared with, and fails when one of them misses its target.
bench: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/bench_answerbook

# The .deb of the program, its desktop entry and icon: $(BUILD)/answerbook_*.deb;
# beside it the Windows program and its installer: $(BUILD)/answerbook.exe,
# $(BUILD)/answerbook-setup.exe. Builds what the packages hold, not the tests.
package:
	scripts/install-deps package
	$(call configure,-DANSWERBOOK_REPORT=ON -DANSWERBOOK_WINDOWS=ON)
	cmake --build $(BUILD) --target package_contents -j $(JOBS)
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD)
