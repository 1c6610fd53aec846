# SPDX-License-Identifier: MIT
# The front door: `make run` starts the demo, `make test` builds and runs every test.
BUILD    ?= build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 30
COMPAT   ?= build-compat
TERMINALS ?=
# `make install`: where, and whether the library is shared (ON) or static (OFF).
PREFIX   ?= /usr/local
SHARED   ?= ON

.PHONY: all build run test bench fuzz sanitize compat picture install uninstall package format format-check lint clean

all: build

build:
	@scripts/deps.sh run
	cmake -S . -B $(BUILD) -DPAVOK_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target pavokdem pavokcmd pavok_clicks pavok_buttons

run: build
	cd docs && ../$(BUILD)/pavokdem

test:
	@scripts/deps.sh test
	cmake -S . -B $(BUILD) -DPAVOK_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	@scripts/deps.sh test
	$(MAKE) test BUILD=$(BUILD)-sanitize CMAKE_FLAGS="-DPAVOK_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)"

bench:
	@scripts/deps.sh bench
	cmake -S . -B $(BUILD)-bench -DPAVOK_TESTS=OFF -DPAVOK_BENCH=ON -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD)-bench -j $(JOBS)
	$(BUILD)-bench/bench/pavok_bench_terminal
	$(BUILD)-bench/bench/pavok_bench_micro

fuzz:
	@scripts/deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DPAVOK_TESTS=OFF -DPAVOK_FUZZ=ON \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target input_decoder_fuzz terminfo_fuzz
	mkdir -p $(BUILD)-fuzz/corpus $(BUILD)-fuzz/terminfo_corpus
	$(BUILD)-fuzz/fuzz/input_decoder_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=512 \
	  -artifact_prefix=$(BUILD)-fuzz/ $(BUILD)-fuzz/corpus fuzz/corpus
	$(BUILD)-fuzz/fuzz/terminfo_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=32800 -dict=fuzz/terminfo.dict \
	  -artifact_prefix=$(BUILD)-fuzz/ $(BUILD)-fuzz/terminfo_corpus fuzz/terminfo_corpus

# clang-format over every C and C++ source git has or would add (.clang-format);
# `make format-check` changes nothing and fails on a file that is not formatted.
FORMAT_SOURCES = git ls-files -z --cached --others --exclude-standard -- '*.c' '*.cpp' '*.h'
format:
	@scripts/deps.sh format
	$(FORMAT_SOURCES) | xargs -0 clang-format -i

format-check:
	@scripts/deps.sh format
	$(FORMAT_SOURCES) | xargs -0 clang-format --dry-run --Werror

# clang-tidy (.clang-tidy) over every source of a clang build of the suite, the
# fuzz targets and the compat helper, from their compile_commands.json; any
# finding fails, and the log is in $(BUILD)-lint/tidy.log. Only configured: what
# it reads is the sources. The static analyzer's path search through gtest's
# macros costs four times all the other checks, so the tests, whose faults show
# when they run, go without it.
TIDY = run-clang-tidy -quiet -j $(JOBS)
TIDY_LOG = $(BUILD)-lint/tidy.log
TIDY_FAILED = { sed -e 's/\x1b\[[0-9;]*m//g' -e '/^clang-tidy/d' -e '/warnings* generated/d' $(TIDY_LOG); exit 1; }
lint:
	@scripts/deps.sh lint
	cmake -S . -B $(BUILD)-lint -DPAVOK_TESTS=ON -DPAVOK_FUZZ=ON -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS) >/dev/null
	cmake -S tests/compat -B $(BUILD)-lint/compat -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON $(CMAKE_FLAGS) >/dev/null
	@: >$(TIDY_LOG)
	$(TIDY) -p $(BUILD)-lint '^(?!.*/tests/)' >>$(TIDY_LOG) 2>&1 || $(TIDY_FAILED)
	$(TIDY) -p $(BUILD)-lint '-checks=-clang-analyzer-*' '/tests/' >>$(TIDY_LOG) 2>&1 || $(TIDY_FAILED)
	$(TIDY) -p $(BUILD)-lint/compat '-checks=-clang-analyzer-*' >>$(TIDY_LOG) 2>&1 || $(TIDY_FAILED)
	@echo "lint: clean"

# pavokdem in each installed real terminal under Xvfb, driven through XTest: prints
# a table of checks (also in $(COMPAT)/table.txt), screenshots in $(COMPAT)/shots.
# TERMINALS="xterm tmux" runs only those.
compat: build
	@scripts/deps.sh compat $(TERMINALS)
	cmake -S tests/compat -B $(COMPAT)/helper $(CMAKE_FLAGS) >/dev/null
	cmake --build $(COMPAT)/helper -j $(JOBS)
	$(COMPAT)/helper/compat_screen_test --gtest_brief=1
	/usr/bin/python3 -B tests/compat/rows/xtermjs/input_read_test.py
	/usr/bin/python3 -B tests/compat/rows/xtermjs/server_test.py
	tests/compat/compat.sh $(BUILD) $(COMPAT) $(TERMINALS)

# The README's picture: the menu as xterm shows it in the compat run's main run,
# with the metadata stripped to keep it small.
picture:
	COMPAT_RUNS=main_run $(MAKE) compat TERMINALS=xterm
	convert $(COMPAT)/shots/xterm-menu.png -strip -define png:compression-level=9 docs/pavokdem-xterm.png

# Installs the library, headers, CMake and pkg-config files, manual pages and the
# demo under $(PREFIX) (and $(DESTDIR)), from a build of its own that records what
# went where. CMAKE_FLAGS="-DPAVOK_INSTALL_DEMO=OFF" leaves the demo out.
# `make uninstall` removes those files, only if they are still as installed; a
# PREFIX or DESTDIR given to it must name where they went.
install:
	@scripts/deps.sh run
	cmake -S . -B $(BUILD)-install -DPAVOK_TESTS=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
	  -DBUILD_SHARED_LIBS=$(SHARED) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD)-install -j $(JOBS)
	cmake --install $(BUILD)-install
	cmake -DACTION=record -DMANIFEST=$(abspath $(BUILD)-install)/install_manifest.txt \
	  -DRECORD=$(abspath $(BUILD)-install)/install_record.txt -P cmake/uninstall.cmake

uninstall:
	cmake -DRECORD=$(abspath $(BUILD)-install)/install_record.txt \
	  $(if $(filter file,$(origin PREFIX)),,-DPREFIX=$(PREFIX)) -P cmake/uninstall.cmake

# Debian packages (libpavok2, libpavok-dev, pavok-demo) in $(BUILD)-package, built
# with Debian's compiler flags, then checked: contents, lintian, and the consumer
# programs built against the unpacked packages.
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package:
	@scripts/deps.sh package
	CFLAGS="$$(dpkg-buildflags --get CFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	  cmake -S . -B $(BUILD)-package -DPAVOK_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
	  -DBUILD_SHARED_LIBS=ON -DPAVOK_DEBIAN_LAYOUT=ON -DCMAKE_BUILD_TYPE=None $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD)-package -j $(JOBS)
	cd $(BUILD)-package && cpack -G DEB >/dev/null
	tests/consumers/packages.sh $(BUILD)-package

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-install $(BUILD)-package $(BUILD)-lint $(COMPAT)
