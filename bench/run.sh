#!/usr/bin/env bash
# Compiles generated sources of growing size and reports the speed of a whole run: source lines
# per second, MB per second, peak memory, the time factor from each size to the next
# (normalised to a doubling), and, side by side, the time of `cp` and `wc -l` on the same file
# as floors. Then runs the micro-benchmarks. Two tables: by wall time (the fastest of the runs)
# and by processor time (user and system), which other load on the machine disturbs less.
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

rows_wall=()
rows_cpu=()
prev_lines=""
prev_wall=""
prev_cpu=""
for n in "${sizes[@]}"; do
    dir="$build/sources/$n"
    rm -rf "$dir"
    mkdir -p "$dir"
    "$build/bench/zuzar_bench_gen" "$n" "$dir" bench ${BENCH_GEN_FLAGS:-} >/dev/null
    files=("$dir"/bench.hll)
    for inc in "$dir"/*.inc; do [ -f "$inc" ] && files+=("$inc"); done
    lines=$(cat "${files[@]}" | wc -l)
    bytes=$(cat "${files[@]}" | wc -c)
    read -r wall cpu rss status < <("$measure" "$repeat" "$dir" "$zuzar" bench ${BENCH_FLAGS:-})
    read -r cp_wall cp_cpu _ _ < <("$measure" "$repeat" "$dir" cp bench.hll copy.tmp)
    read -r wc_wall wc_cpu _ _ < <("$measure" "$repeat" "$dir" wc -l bench.hll)
    rm -f "$dir/copy.tmp"
    errors=$(awk '/ Errors$/ {e=$1} END {print e}' "$dir/WINDOWS.TXT")
    warns=$(awk '/ Warnings$/ {w=$1} END {print w}' "$dir/WINDOWS.TXT")
    [ "$status" = 0 ] || errors="$errors(exit $status)"
    row() {  # time, previous time, cp time, wc time
        local factor="-"
        if [ -n "$prev_lines" ]; then
            factor=$(awk -v t1="$2" -v t2="$1" -v n1="$prev_lines" -v n2="$lines" \
                'BEGIN { printf "%.2f", exp(log(t2 / t1) * log(2) / log(n2 / n1)) }')
        fi
        awk -v n="$lines" -v b="$bytes" -v t="$1" -v rss="$rss" -v cp="$3" -v wc="$4" \
            -v f="$factor" -v e="$errors" -v w="$warns" 'BEGIN {
            printf "%9d %8.2f %9.3f %11.0f %8.2f %8.1f %9.4f %9.4f %7.1f %7s %8s %7s\n",
                n, b / 1e6, t, n / t, b / 1e6 / t, rss / 1024, cp, wc, t / cp, f, e, w }'
    }
    rows_wall+=("$(row "$wall" "$prev_wall" "$cp_wall" "$wc_wall")")
    rows_cpu+=("$(row "$cpu" "$prev_cpu" "$cp_cpu" "$wc_cpu")")
    echo "${rows_wall[-1]}" >&2
    prev_lines=$lines
    prev_wall=$wall
    prev_cpu=$cpu
done

header=$(printf '%9s %8s %9s %11s %8s %8s %9s %9s %7s %7s %8s %7s' lines MB time_s lines_per_s \
    MB_per_s peak_MB cp_s wc_s vs_cp per_2x errors warns)
echo "Wall time (fastest of $repeat runs):"
echo "$header"
printf '%s\n' "${rows_wall[@]}"
echo
echo "Processor time, user and system (fastest of $repeat runs):"
echo "$header"
printf '%s\n' "${rows_cpu[@]}"

if [ "${BENCH_MICRO:-1}" != 0 ]; then
    echo
    "$build/bench/zuzar_bench_micro" --benchmark_min_time=0.5
fi
