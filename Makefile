# `make run` builds and starts the game; `make test` builds and runs every test; `make install`
# and `make uninstall` put it on the system as a desktop program and take it away. Each first
# installs the Debian packages it needs (tools/install-deps.sh), checked again only when that
# list changes.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
DEBUG_DIR ?= build-debug
JOBS ?= $(shell nproc)
# Passed to ctest by `make test` and `make test-sanitize`, e.g. ARGS='-R Capture'.
ARGS ?=
# Where `make install` puts the game and `make uninstall` takes it away from; DESTDIR, when given,
# stages that under another root, as packagers do: make install PREFIX=/usr DESTDIR=/tmp/stage
PREFIX ?= /usr/local
DESTDIR ?=

# `cmake --build` runs make under this one, and a make started from inside another announces
# every directory it enters and leaves: the one build folder, in 14 of the 19 lines of a `make run`
# with nothing to build. Compiler messages name their files by full path, so nothing is lost.
MAKEFLAGS += --no-print-directory

# The package checks leave these behind; a fresh build folder or an edited package list runs
# them again.
DEPS_STAMP_DIR = $(BUILD_DIR)/deps-checked
GAME_DEPS = $(DEPS_STAMP_DIR)/game
TEST_DEPS = $(DEPS_STAMP_DIR)/test

# Configures BUILD_DIR for the game when it is not configured yet; a configured folder keeps its
# options (tests, benchmarks) so that a later `make run` does not drop them.
CONFIGURE_GAME = [ -f $(BUILD_DIR)/CMakeCache.txt ] || cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: build run debug test test-sanitize bench assets install uninstall clean

$(DEPS_STAMP_DIR)/%: tools/install-deps.sh
	tools/install-deps.sh $*
	@mkdir -p $(DEPS_STAMP_DIR) && touch $@

# The game alone (and, once `make test` has configured the folder for them, the tests).
build: $(GAME_DEPS)
	@$(CONFIGURE_GAME)
	cmake --build $(BUILD_DIR) -j$(JOBS)

run: $(GAME_DEPS)
	@$(CONFIGURE_GAME)
	cmake --build $(BUILD_DIR) -j$(JOBS) --target quarvo
	$(BUILD_DIR)/quarvo

# Unoptimised, for a debugger: gdb $(DEBUG_DIR)/quarvo
debug: $(GAME_DEPS)
	cmake -S . -B $(DEBUG_DIR) -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(DEBUG_DIR) -j$(JOBS) --target quarvo

test: $(TEST_DEPS)
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVO_TESTS=ON
	cmake --build $(BUILD_DIR) -j$(JOBS)
	tools/run-tests.sh $(BUILD_DIR) $(ARGS)

# The same suite, game included, under AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, in a folder of its own.
test-sanitize: $(TEST_DEPS)
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVO_TESTS=ON -DQUARVO_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j$(JOBS)
	tools/run-tests.sh $(SANITIZE_DIR) $(ARGS)

bench: $(TEST_DEPS)
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVO_BENCH=ON
	cmake --build $(BUILD_DIR) -j$(JOBS)
	bench/run.sh $(BUILD_DIR)

# Regenerates the committed assets in resources/ from the generators in tools/.
assets: $(GAME_DEPS)
	@$(CONFIGURE_GAME)
	cmake --build $(BUILD_DIR) -j$(JOBS) --target generate_assets
	$(BUILD_DIR)/tools/generate_assets resources

# The game as BUILD_DIR builds it, with its desktop entry, icons and manual page (desktop/).
install: $(GAME_DEPS)
	@$(CONFIGURE_GAME)
	cmake --build $(BUILD_DIR) -j$(JOBS) --target quarvo
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# Removes the files that BUILD_DIR's install rules put under the same PREFIX and DESTDIR.
uninstall: $(GAME_DEPS)
	@$(CONFIGURE_GAME)
	DESTDIR="$(DESTDIR)" cmake -DINSTALLED_FILES=$(BUILD_DIR)/installed-files.cmake -DPREFIX="$(PREFIX)" \
	  -P desktop/uninstall.cmake

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(DEBUG_DIR)
