#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60).
#   fuzz/run.sh [SECONDS] [TARGET...]      (targets: fuzz_compile, fuzz_tokenizer, ...)
# Each target keeps its corpus in build-fuzz/corpus/TARGET (seeded from fuzz/seeds and
# examples/) and writes a crashing input to build-fuzz/artifacts/TARGET/. The exit status is
# non-zero when any target found something; its log is build-fuzz/logs/TARGET.log.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
build=${ZUZAR_FUZZ_BUILD:-$root/build-fuzz}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DZUZAR_FUZZ=ON -DZUZAR_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    cmake --build "$build" -j2 || exit 1
    for f in "$build"/fuzz/fuzz_*; do
        [ -x "$f" ] && [ -f "$f" ] && targets+=("$(basename "$f")")
    done
else
    cmake --build "$build" -j2 --target "${targets[@]}" || exit 1
fi

mkdir -p "$build/logs"
found=()
for t in "${targets[@]}"; do
    corpus="$build/corpus/$t"
    artifacts="$build/artifacts/$t/"
    mkdir -p "$corpus" "$artifacts"
    if [ "$t" = fuzz_dump ]; then
        # The decoder is seeded with the examples' golden download files.
        for hex in "$root"/examples/*.golden/LOD.hex; do
            name=$(basename "$(dirname "$hex")" .golden).LOD
            [ -f "$corpus/$name" ] ||
                perl -ne 's/^[0-9A-Fa-f]+: //; print map { chr hex } split' "$hex" >"$corpus/$name"
        done
    else
        for seed in "$root"/fuzz/seeds/* "$root"/examples/*.hll; do
            [ -f "$seed" ] && cp -n "$seed" "$corpus/" 2>/dev/null
        done
    fi
    log="$build/logs/$t.log"
    echo "== $t: ${seconds}s"
    "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
        -dict="$root/fuzz/zema.dict" -artifact_prefix="$artifacts" -print_final_stats=1 \
        "$corpus" >"$log" 2>&1
    status=$?
    grep -E '^(Done |stat::number_of_executed_units|stat::peak_rss_mb)' "$log" | sed 's/^/   /'
    if [ $status -ne 0 ]; then
        found+=("$t")
        echo "   FOUND something (status $status); last lines of $log:"
        tail -n 40 "$log" | sed 's/^/   | /'
        ls "$artifacts" | sed 's/^/   artifact: /'
    fi
done
if [ ${#found[@]} -gt 0 ]; then
    echo "fuzzing found problems in: ${found[*]}"
    exit 1
fi
echo "fuzzing: no findings in ${#targets[@]} targets"
