#!/usr/bin/env bash
# Runs every target of a fuzz build for a fixed time: scripts/fuzz.sh <build dir> [seconds].
# A target starts from its corpus of earlier runs (<build>/fuzz/corpus/<target>/, which it grows),
# its seeds and its committed crash inputs (fuzz/regressions/<target>/), with the dictionary
# fuzz/dictionaries/<target>.dict when there is one. What it finds goes to
# <build>/fuzz/findings/<target>/. Prints per target the executions, the coverage (cov: edges,
# ft: features) and the corpus, and fails when any target found something.
#
# FUZZ_JOBS targets run at a time (default 1); FUZZ_TIMEOUT is the seconds one input may take
# (default 10), FUZZ_RSS_MB the memory limit (default 2048); FUZZ_FLAGS go to every target.
set -euo pipefail

build=${1:?usage: fuzz.sh <build dir> [seconds per target]}
seconds=${2:-60}
src=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "$build/fuzz" && pwd)
logs=$dir/logs
mkdir -p "$logs"

run_target() {
    local t=$1
    mkdir -p "$dir/corpus/$t" "$dir/findings/$t"
    local corpora=("$dir/corpus/$t" "$dir/seeds/$t")
    if [ -d "$src/fuzz/regressions/$t" ]; then corpora+=("$src/fuzz/regressions/$t"); fi
    local dict=()
    if [ -f "$src/fuzz/dictionaries/$t.dict" ]; then dict=(-dict="$src/fuzz/dictionaries/$t.dict"); fi
    local status=0
    # shellcheck disable=SC2086
    (cd "$dir" && "./fuzz_$t" -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-10}" \
        -rss_limit_mb="${FUZZ_RSS_MB:-2048}" -print_final_stats=1 -artifact_prefix="$dir/findings/$t/" \
        "${dict[@]}" ${FUZZ_FLAGS:-} "${corpora[@]}") >"$logs/$t.log" 2>&1 || status=$?
    echo "$status" >"$logs/$t.status"
}
export -f run_target
export dir src seconds logs

echo "fuzz: $(wc -l <"$dir/targets.txt") targets, ${seconds} s each, ${FUZZ_JOBS:-1} at a time"
xargs -P "${FUZZ_JOBS:-1}" -I{} bash -c 'run_target "$1"' _ {} <"$dir/targets.txt"

summary=$dir/summary.txt
failed=0
{
    printf '%-18s %-8s %12s %8s %7s %7s %14s %8s\n' target result executions exec/s cov ft corpus rss-MB
    while read -r t; do
        log=$logs/$t.log
        status=$(cat "$logs/$t.status")
        result=ok
        if [ "$status" != 0 ]; then
            result=FOUND
            failed=1
        fi
        last=$(grep -E '^#[0-9]+' "$log" | grep 'cov:' | tail -n 1 || true)
        cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
        ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
        corp=$(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<<"$last")
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
        rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
        printf '%-18s %-8s %12s %8s %7s %7s %14s %8s\n' "$t" "$result" "${runs:--}" "${rate:--}" "${cov:--}" \
            "${ft:--}" "${corp:--}" "${rss:--}"
    done <"$dir/targets.txt"
} | tee "$summary"

if [ "$failed" != 0 ] || grep -q FOUND "$summary"; then
    echo "fuzz: findings in $dir/findings; logs in $logs" >&2
    exit 1
fi
