# The two commands a newcomer needs: `make run` and `make test`.
WERROR := $(if $(CI),-DBLOBMERGE_WERROR=ON,)
JOBS ?= $(shell nproc)

.PHONY: deps run build test test-release test-asan bench clean

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake --preset release $(WERROR) >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	./build/release/blobmerge $(ARGS)

test: test-release test-asan

test-release: build
	ctest --preset release -j $(JOBS)

test-asan: deps
	@cmake --preset asan $(WERROR) -DBLOBMERGE_GAME=ON >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target blobmerge_tests blobmerge
	ctest --preset asan -j $(JOBS)

bench: build
	@for b in build/release/bench/*Bench; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

clean:
	rm -rf build
