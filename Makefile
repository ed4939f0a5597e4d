# answerbook: `make run` to start the program, `make test` to run every test,
# `make bench` to run every benchmark, `make package` to build the .deb.
# Each installs what is missing first.

BUILD ?= build
JOBS ?= $(shell nproc)
# No "Entering directory" lines from the makes that cmake --build runs.
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build run test bench package clean

all: build

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Builds the program alone: the tests and the Windows cross build wait for make test.
run: configure
	cmake --build $(BUILD) --target answerbook -j $(JOBS)
	$(BUILD)/answerbook

# ctest shows a skipped test as skipped; why-skipped then says why.
test: build
	cd $(BUILD) && status=0 && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) || status=$$?; \
	  $(CURDIR)/scripts/why-skipped Testing/Temporary/LastTest.log; exit $$status

# Prints one table of every speed and memory figure, each next to what it is
# compared with, and fails when one of them misses its target.
bench: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/bench_answerbook

# The .deb of the program, its desktop entry and icon: $(BUILD)/answerbook_*.deb;
# beside it the Windows program and its installer: $(BUILD)/answerbook.exe,
# $(BUILD)/answerbook-setup.exe. Builds what the packages hold, not the tests.
package: configure
	cmake --build $(BUILD) --target package_contents -j $(JOBS)
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD)
