#!/usr/bin/env bash
# Compiles generated sources of growing size and reports the speed of a whole run: source lines
# per second, MB per second, peak memory, the time factor from each size to the next
# (normalised to a doubling), and, side by side, the time of `cp` and `wc -l` on the same file
# as floors. Then runs the micro-benchmarks.
#   bench/run.sh [SIZE...]          (default: 10000 20000 40000 ... 640000 1000000)
# Environment: BENCH_REPEAT runs per measurement (default 3, the fastest counts),
# BENCH_GEN_FLAGS extra generator flags (e.g. --foundation), BENCH_FLAGS compiler flags
# (e.g. /turbo), BENCH_MICRO=0 skips the micro-benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZUZAR_BENCH_BUILD:-$root/build-bench}
repeat=${BENCH_REPEAT:-3}
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 20000 40000 80000 160000 320000 640000 1000000)

cmake -S "$root" -B "$build" -G Ninja -DZUZAR_BENCH=ON -DZUZAR_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 >/dev/null
measure="$build/bench/zuzar_bench_measure"
zuzar="$build/zuzar"

printf '%9s %8s %9s %11s %8s %8s %9s %9s %7s %7s %8s %7s\n' lines MB compile_s lines_per_s MB_per_s peak_MB cp_s wc_s vs_cp per_2x errors warns
prev_lines=""
prev_time=""
for n in "${sizes[@]}"; do
    dir="$build/sources/$n"
    rm -rf "$dir"
    mkdir -p "$dir"
    "$build/bench/zuzar_bench_gen" "$n" "$dir" bench ${BENCH_GEN_FLAGS:-} >/dev/null
    files=("$dir"/bench.hll)
    for inc in "$dir"/*.inc; do [ -f "$inc" ] && files+=("$inc"); done
    lines=$(cat "${files[@]}" | wc -l)
    bytes=$(cat "${files[@]}" | wc -c)
    read -r t rss status < <("$measure" "$repeat" "$dir" "$zuzar" bench ${BENCH_FLAGS:-})
    read -r tcp _ _ < <("$measure" "$repeat" "$dir" cp bench.hll copy.tmp)
    read -r twc _ _ < <("$measure" "$repeat" "$dir" wc -l bench.hll)
    rm -f "$dir/copy.tmp"
    errors=$(awk '/ Errors$/ {e=$1} END {print e}' "$dir/WINDOWS.TXT")
    warns=$(awk '/ Warnings$/ {w=$1} END {print w}' "$dir/WINDOWS.TXT")
    [ "$status" = 0 ] || errors="$errors(exit $status)"
    factor="-"
    if [ -n "$prev_lines" ]; then
        factor=$(awk -v t1="$prev_time" -v t2="$t" -v n1="$prev_lines" -v n2="$lines" \
            'BEGIN { printf "%.2f", exp(log(t2 / t1) * log(2) / log(n2 / n1)) }')
    fi
    awk -v n="$lines" -v b="$bytes" -v t="$t" -v rss="$rss" -v cp="$tcp" -v wc="$twc" \
        -v f="$factor" -v e="$errors" -v w="$warns" 'BEGIN {
        printf "%9d %8.2f %9.3f %11.0f %8.2f %8.1f %9.4f %9.4f %7.1f %7s %8s %7s\n",
            n, b / 1e6, t, n / t, b / 1e6 / t, rss / 1024, cp, wc, t / cp, f, e, w }'
    prev_lines=$lines
    prev_time=$t
done

if [ "${BENCH_MICRO:-1}" != 0 ]; then
    echo
    "$build/bench/zuzar_bench_micro" --benchmark_min_time=0.5
fi
