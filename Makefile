# The two everyday commands: `make run` and `make test`.
# Both install the Debian packages that are missing, then configure and build in build/.

BUILD ?= build
DIR ?= $(CURDIR)/work
PACKAGES := cmake ninja-build g++ qt6-base-dev libhunspell-dev libicu-dev hunspell-en-us pkgconf fonts-dejavu-core xvfb xauth appstream desktop-file-utils dpkg-dev
# For the package tests: rendering the manual page, loading the shell
# completion, and Debian's package checker on the .deb.
PACKAGES += man-db bash-completion lintian

.PHONY: all deps configure build run test clean bench fuzz fuzz-merge test-sanitize package format check-format

all: build

deps:
	@./tools/install-deps.sh $(PACKAGES)

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCFM_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD)

run: build
	@mkdir -p "$(DIR)"
	cd "$(DIR)" && "$(abspath $(BUILD))/src/cfm"

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $$(nproc)

clean:
	rm -rf $(BUILD)

# Benchmarks, not part of `make test`.
bench: deps
	@./tools/bench.sh

# The fuzz targets side by side for FUZZ_SECONDS (60 unless told), each from its kept corpus,
# which a run leaves as it is; fuzz-merge runs them too and then keeps the minimized corpus
# with what they found in tests/fuzz/corpus/.
fuzz: deps
	@./tools/fuzz.sh $(or $(FUZZ_SECONDS),60)

fuzz-merge: deps
	@FUZZ_MERGE=1 ./tools/fuzz.sh $(or $(FUZZ_SECONDS),60)

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@./tools/test-sanitize.sh

# A .deb of the program, built with CPack and accepted by Debian's checker.
package: build
	cd $(BUILD) && cpack
	lintian --fail-on error,warning --display-info $(BUILD)/cfm_*.deb

# The sources in the project's .clang-format style: `make format` rewrites
# them, `make check-format` only fails when one would change.
FORMAT_SOURCES = $(shell find src tests bench -name '*.cpp' -o -name '*.h')

format:
	@./tools/install-deps.sh clang-format
	clang-format -i $(FORMAT_SOURCES)

check-format:
	@./tools/install-deps.sh clang-format
	clang-format --dry-run -Werror $(FORMAT_SOURCES)
