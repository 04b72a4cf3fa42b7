# Two commands do everything: `make run` builds and starts the game, `make test` builds and runs
# every test. Both first install any missing Debian packages.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench assets clean

deps:
	tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	$(BUILD_DIR)/quarvo

test: build
	tools/run-tests.sh $(BUILD_DIR)

bench: build
	bench/run.sh $(BUILD_DIR)

# Regenerates the committed assets in resources/ from the generators in tools/.
assets: build
	$(BUILD_DIR)/tools/generate_assets resources

clean:
	rm -rf $(BUILD_DIR)
