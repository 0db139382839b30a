# The two commands a newcomer needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: run test core asan e2e-asan bench e2e package fuzz format format-check deps install clean

deps:
	scripts/install-deps

# Only the game and its pictures: no tests, benchmarks or tools to wait for.
run: deps
	cmake --preset release
	cmake --build --preset release --target vantle -j $(JOBS)
	build/release/bin/vantle

test: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

# The core, the simulator (without --heatmap) and their tests, on a machine without Qt.
core:
	scripts/install-deps core
	cmake --preset core
	cmake --build --preset core -j $(JOBS)
	ctest --preset core -j $(JOBS)

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# A short end-to-end run of the sanitizer build on a real X server and natively on weston, its
# leak suppressions on. They name libraries, so each leak's stack is taken whole: the quick
# unwinding stops at the first library built without frame pointers (libwayland-client).
e2e-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 tests/e2e/run.sh build/asan --sanitized

bench: deps
	scripts/install-deps bench
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	build/release/bin/vantle_bench
	taskset -c 0 build/release/bin/vantle_movie_bench
	build/release/bin/vantle_draws_bench
	bench/desktop.sh build/release

e2e: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	tests/e2e/run.sh build/release

# Builds build/package the way Debian builds (dpkg-buildflags, prefix /usr), makes both .debs and
# checks them, installed for real and purged again.
package: deps
	packaging/check.sh

# A minute of libFuzzer on the picture decoding, in a clang tree of its own (Qt stays as Debian
# built it); the seed corpus is copied so the run's finds stay out of the repository.
fuzz:
	scripts/install-deps fuzz
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVANTLE_BENCH=OFF -DVANTLE_FUZZ=ON
	cmake --build build/fuzz --target fuzz_pictures -j $(JOBS)
	rm -rf build/fuzz/corpus
	cp -r tests/fuzz/corpus build/fuzz/corpus
	build/fuzz/bin/fuzz_pictures -max_total_time=60 -artifact_prefix=build/fuzz/ build/fuzz/corpus

install: deps
	cmake --preset release -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build --preset release -j $(JOBS)
	cmake --install build/release --prefix $(PREFIX)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
