# The two everyday commands: `make run` and `make test`.
# Both install the Debian packages that are missing, then configure and build in build/.

BUILD ?= build
DIR ?= $(CURDIR)/work
PACKAGES := cmake ninja-build g++ qt6-base-dev xvfb xauth

.PHONY: all deps configure build run test clean

all: build

deps:
	@./tools/install-deps.sh $(PACKAGES)

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD)

run: build
	@mkdir -p "$(DIR)"
	cd "$(DIR)" && "$(abspath $(BUILD))/src/cfm"

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $$(nproc)

clean:
	rm -rf $(BUILD)
