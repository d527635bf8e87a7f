# Everything a fresh Debian machine needs: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja
# A compiler cache when one is installed (tools/install_deps.sh adds it):
# keyed on paths relative to the checkout, so that a second clone of the
# same sources compiles from the cache.
LAUNCHER    = -DCMAKE_CXX_COMPILER_LAUNCHER=$$(command -v ccache || true)
export CCACHE_BASEDIR   ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1

.PHONY: deps configure build test asan bench run clean format package docs \
  web web-serve web-test web-bench

deps:
	@tools/install_deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The Debian package, written here: apt-get install ./lumtar_*.deb
package: build
	rm -f lumtar_*.deb
	cd $(BUILD) && cpack -G DEB -D CPACK_OUTPUT_FILE_PREFIX=$(CURDIR)

# Every picture of the README, docs/ and the gallery drawn again from the
# current code: the dial and graph pictures by lumtar-cli, the icons, and
# the desktop program's screenshots on Qt's offscreen platform (no display
# needed). BUILD must be a folder inside the checkout.
DOC_SCRIPTS := $(sort $(wildcard tools/make_*pictures*.sh)) tools/make_gallery.sh \
  tools/make_screenshots.sh

docs: build
	set -e; for s in $(DOC_SCRIPTS); do echo "== $$s"; $$s $(BUILD); done
	tools/make_icons.sh $(BUILD)/src/cli/lumtar-cli

asan: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DLUMTAR_SANITIZE=ON \
	  $(LAUNCHER)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target lumtar_bench lumtar_gui_bench
	$(BUILD)/bench/lumtar_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/lumtar_gui_bench

# The desktop program. Without a display it says so in one line and stops
# (try `xvfb-run make run`, or lumtar-cli).
run: build
	$(if $(DISPLAY)$(WAYLAND_DISPLAY)$(QT_QPA_PLATFORM),,$(error no display available: set DISPLAY, run under xvfb-run, or use lumtar-cli))
	$(BUILD)/src/gui/lumtar

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD) web/dist lumtar_*.deb

# The browser build: the same core compiled to WebAssembly by Debian's
# emscripten, with the page, into web/dist/ (any static host serves it).
# Debian's emscripten finds its JavaScript modules through NODE_PATH when
# the node on PATH is not Debian's own.
WEB_BUILD ?= build-web
WEB_PORT  ?= 8038
WEB_PAGE  := web/index.html web/lumtar.css web/page.js

web:
	@tools/install_web_deps.sh
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) $(CMAKE_GEN) \
	  -DCMAKE_BUILD_TYPE=Release $(LAUNCHER)
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS) --target lumtar_web
	mkdir -p web/dist
	cp $(WEB_PAGE) $(WEB_BUILD)/src/web/lumtar.js $(WEB_BUILD)/src/web/lumtar.wasm web/dist/

web-serve: web
	cd web/dist && python3 -m http.server $(WEB_PORT)

# The page in Debian's chromium, headless, driven by puppeteer-core.
web-test: web build
	@tools/install_web_deps.sh --test
	node web/test/page_test.mjs $(BUILD)/src/cli/lumtar-cli

# Figures of the page in headless chromium: transfer size, load, draws.
web-bench: web
	@tools/install_web_deps.sh --test
	node web/test/page_bench.mjs

# libFuzzer targets, built by clang with ASan and UBSan apart from the gcc
# build: every fuzz/<name>_fuzz.cpp runs FUZZ_TIME seconds on its corpus
# fuzz/corpus/<name>; findings land in $(FUZZ_BUILD)/findings.
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME  ?= 60
FUZZ_TARGETS := $(patsubst fuzz/%_fuzz.cpp,%,$(wildcard fuzz/*_fuzz.cpp))

.PHONY: fuzz fuzz-build

fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DLUMTAR_FUZZ=ON $(LAUNCHER)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZ_TARGETS))

fuzz: fuzz-build
	mkdir -p $(FUZZ_BUILD)/findings
	set -e; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t; \
	  $(FUZZ_BUILD)/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_TIME) -timeout=10 \
	    -rss_limit_mb=2048 -max_len=65536 \
	    -artifact_prefix=$(FUZZ_BUILD)/findings/ \
	    $$(test -f fuzz/$$t.dict && echo -dict=fuzz/$$t.dict) \
	    $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t; \
	done
