# The two commands a newcomer needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: run test asan bench e2e package format deps install clean

deps:
	scripts/install-deps

run: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	build/release/bin/vantle

test: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	build/release/bin/vantle_bench

e2e: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	tests/e2e/run.sh build/release

package: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	packaging/check.sh build/release

install: deps
	cmake --preset release -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build --preset release -j $(JOBS)
	cmake --install build/release --prefix $(PREFIX)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
