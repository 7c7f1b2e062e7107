# make run TOOL=kt_wenden   installs what is missing, builds, opens the tool's window
# make test                 installs what is missing, builds, runs every test
# make test SANITIZE=1      the same under AddressSanitizer and UndefinedBehaviorSanitizer
# make package              builds the Debian package kartei-tools into build/
# make check-package        builds it, runs lintian, installs it, checks what opens a card file,
#                           runs the installed windows, removes it
# make screenshots          renders every tool's window and the web page into docs/screenshots/
# make bench                times kartei's commands beside floors moving the same bytes on generated
#                           files of up to 65,535 cards, its peak memory on far larger inputs,
#                           kartei's Anki package beside its CSV of 65,535 cards, each window's
#                           start beside a bare Qt window's, and the viewer opening, sorting,
#                           searching and scrolling 65,535 cards, and the web page opening,
#                           turning, dividing, joining and upgrading 65,535 cards beside kartei,
#                           in CPU time, with the page's memory peaks (make bench-web)
# make check-spreadsheet   takes the spreadsheet CSV through LibreOffice Calc (headless) under four
#                           import settings and back, and checks that kartei import gives the card file again
# make fuzz                 builds the fuzz targets with clang in build-fuzz/, runs each FUZZ_SECONDS (60) s
# make web                  builds the web edition with Emscripten: build-web/kartei.html, one file
# make serve-web            serves it on http://127.0.0.1:8000/kartei.html for development

TOOL ?= kt_wenden
SANITIZE ?=
BUILD := $(if $(SANITIZE),build-sanitize,build)
# The tests are built for make test and make bench (TESTING=ON); a new build
# folder of any other target goes without them, an existing one keeps its choice.
TESTING ?=
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=$(if $(SANITIZE),Debug,RelWithDebInfo) $(if $(SANITIZE),-DKT_SANITIZE=ON) \
	-DBUILD_TESTING=$(or $(TESTING),OFF)
# The windows, from the list of tools that the build writes (build/tools.txt:
# program, kind, folder, kartei's subcommand).
TOOLS = $(shell awk '$$2 == "window" { print $$1 }' $(BUILD)/tools.txt 2>/dev/null)
TOOL_FOLDER = $(shell awk '$$1 == "$(TOOL)" { print $$3 }' $(BUILD)/tools.txt 2>/dev/null)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Debian packages the build and the tests need; the Liberation fonts stand in
# for the Windows fonts the windows are laid out with. The second line is
# kartei's: its command line (CLI11), JSON, CSV (libcsv), and Python's csv
# module as a second reader in its tests; the Anki package takes SQLite,
# ISA-L's deflate, and Anki's GUIDs SHA-1 (nettle), and its
# tests read it back with libzip; the viewer sorts text with ICU. The third
# line builds the man pages, the icons as PNGs and the package and checks
# what gets installed on a desktop. The tests also take GoogleTest, Python,
# websocketpp's SHA-1 for the Anki reader, apart from the writer's, and FAT and
# exFAT images mounted through FUSE for kartei's walk through on a stick
# (TEST_PACKAGES).
PACKAGES := cmake make g++ pkg-config qt6-base-dev qt6-translations-l10n fonts-dejavu-core fonts-liberation2 \
	libcli11-dev nlohmann-json3-dev libcsv-dev libsqlite3-dev libisal-dev nettle-dev libzip-dev libwebsocketpp-dev libicu-dev \
	scdoc librsvg2-bin desktop-file-utils appstream shared-mime-info man-db dpkg-dev file
TEST_PACKAGES := libgtest-dev libgmock-dev python3 fusefat exfat-fuse dosfstools exfatprogs

# The bench runs jq beside kartei zeigen --json, and counts the system calls
# of outputs with strace.
BENCH_PACKAGES := jq strace

# The fuzz build (fuzz/) needs clang with libFuzzer and no Qt; the text
# layer's targets need what the text library links (CSV and the Anki package).
FUZZ_PACKAGES := cmake make clang libclang-rt-14-dev pkg-config libcsv-dev libsqlite3-dev libisal-dev nettle-dev libzip-dev libwebsocketpp-dev libicu-dev \
	nlohmann-json3-dev
# Every target of the fuzz build (build-fuzz/fuzz_targets.txt), or those named.
FUZZ_TARGETS ?=
FUZZ_SECONDS ?= 60

# The web edition (web/) is built with Debian's Emscripten, which needs
# Debian's Node.js modules on NODE_PATH, and tested in Debian's Chromium,
# driven by Playwright and audited by axe-core, and in Firefox ESR, driven
# by Puppeteer, all three from npm as pinned in web/package-lock.json (no
# browser is downloaded).
# The browser build takes SHA-1 from websocketpp's header, as the tests' Anki reader does.
# The Anki package's test stops kartei's clock with libfaketime (faketime).
# The CSV import's libcsv is compiled from Debian's source package, which
# apt-get source fetches and dpkg-source (dpkg-dev) unpacks.
WEB_PACKAGES := cmake make python3 emscripten libwebsocketpp-dev chromium firefox-esr faketime dpkg-dev
WEB_SOURCES := build-web/debian/libcsv/libcsv.c
EMSCRIPTEN := NODE_PATH=/usr/share/nodejs
WEB_DRIVER := web/node_modules/.package-lock.json

.PHONY: all deps configure build run test package check-package check-spreadsheet screenshots bench fuzz clean web web-deps serve-web bench-web

all: build

deps:
	@./scripts/install-deps $(PACKAGES) $(if $(filter ON,$(TESTING)),$(TEST_PACKAGES))

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt
	$(if $(TESTING),@grep -qx 'BUILD_TESTING:BOOL=$(TESTING)' $(BUILD)/CMakeCache.txt \
	  || cmake -S . -B $(BUILD) -DBUILD_TESTING=$(TESTING))

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@case " $(TOOLS) " in *" $(TOOL) "*) ;; *) echo "Unknown tool '$(TOOL)'; choose one of: $(TOOLS)"; exit 2;; esac
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "No display found (DISPLAY and WAYLAND_DISPLAY are empty), so the window cannot open."; \
	  echo "Run this from a desktop session, or start a virtual display:"; \
	  echo "  apt-get install xvfb && xvfb-run -s '-screen 0 1024x768x24' make run TOOL=$(TOOL)"; \
	  exit 1; \
	fi
	./$(BUILD)/$(TOOL_FOLDER)/$(TOOL)

# The web edition's tests run in the same ctest; not under the sanitizers.
test: TESTING = ON
test: build $(if $(SANITIZE),,web $(WEB_DRIVER))
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

package: build
	cmake --build $(BUILD) --target package

check-package:
	./desktop/check-package

screenshots: build web $(WEB_DRIVER)
	./$(BUILD)/desktop/kt_screenshots docs/screenshots examples
	KARTEI=$(CURDIR)/$(BUILD)/kartei/kartei KARTEI_PAGE=$(CURDIR)/build-web/kartei.html \
	  KARTEI_EXAMPLES=$(CURDIR)/examples node web/screenshots.mjs docs/screenshots
	cd web/tests && KARTEI=$(CURDIR)/$(BUILD)/kartei/kartei KARTEI_PAGE=$(CURDIR)/build-web/kartei.html \
	  KARTEI_EXAMPLES=$(CURDIR)/examples KARTEI_SCREENSHOT=$(CURDIR)/docs/screenshots/web-firefox.png \
	  node --test firefox.test.mjs

bench: TESTING = ON
bench: configure
	@./scripts/install-deps $(BENCH_PACKAGES)
	cmake --build $(BUILD) --target kt_bench kt_zeigen_measure kt_window_start -j $(JOBS)
	./$(BUILD)/bench/kt_bench
	bench/output_calls $(BUILD)/kartei/kartei $(BUILD)/bench/kt_bench
	./$(BUILD)/bench/kt_window_start
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/zeigen/kt_zeigen_measure
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/zeigen/kt_zeigen_measure --full
	$(MAKE) bench-web

# The page in headless Chromium opening 65,535 cards, Wenden, Teilen, Ketten and
# Wandeln, beside kartei, both in CPU time, with the renderer's memory peaks.
bench-web: web $(WEB_DRIVER) configure
	cmake --build $(BUILD) --target kartei -j $(JOBS)
	KARTEI=$(CURDIR)/$(BUILD)/kartei/kartei KARTEI_PAGE=$(CURDIR)/build-web/kartei.html node web/bench.mjs

# LibreOffice Calc without its windows, for scripts/spreadsheet-round-trip:
# apart from make test, as a headless conversion takes 5 to 15 s and the
# round trip eight of them.
SPREADSHEET_PACKAGES := libreoffice-calc-nogui python3

check-spreadsheet: configure
	@./scripts/install-deps $(SPREADSHEET_PACKAGES)
	cmake --build $(BUILD) --target kartei -j $(JOBS)
	./scripts/spreadsheet-round-trip $(BUILD)/kartei/kartei

fuzz:
	@./scripts/install-deps $(FUZZ_PACKAGES)
	cmake -S . -B build-fuzz -DKT_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS)
	./fuzz/run $(FUZZ_SECONDS) build-fuzz $(or $(FUZZ_TARGETS),$$(cat build-fuzz/fuzz_targets.txt))

web-deps:
	@./scripts/install-deps $(WEB_PACKAGES)

$(WEB_SOURCES): | web-deps
	./scripts/fetch-debian-source libcsv build-web/debian

build-web/CMakeCache.txt: | web-deps $(WEB_DRIVER) $(WEB_SOURCES)
	$(EMSCRIPTEN) emcmake cmake -S . -B build-web -DKT_WEB=ON -DCMAKE_BUILD_TYPE=Release

web: web-deps $(WEB_DRIVER) $(WEB_SOURCES) build-web/CMakeCache.txt
	$(EMSCRIPTEN) cmake --build build-web -j $(JOBS)
	@echo "build-web/kartei.html: $$(stat -c %s build-web/kartei.html) Bytes"

$(WEB_DRIVER): web/package.json web/package-lock.json | web-deps
	@command -v npm >/dev/null || { echo "The browser tests need Node.js with its npm (on plain Debian: apt-get install nodejs npm)."; exit 1; }
	cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund

serve-web: web
	@echo "http://127.0.0.1:8000/kartei.html"
	cd build-web && python3 -m http.server 8000 --bind 127.0.0.1

clean:
	rm -rf build build-sanitize build-fuzz build-web
