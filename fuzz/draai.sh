#!/usr/bin/env bash
# Runs the fuzz executables of a KPW_FUZZ build for a bounded time each and sums up executions
# per second, covered edges, corpus size and findings per target.
#
#   fuzz/draai.sh <build folder> <seconds per target> <targets at the same time> <target>...
#
# Each target grows its own corpus in <build>/fuzz-corpus/<target> from the seeds in
# fuzz/corpus/<target>; crashing, leaking or hanging inputs land in <build>/fuzz-crashes/<target>.
# Exit status 1 when any target found something.
set -uo pipefail

bouw=$(cd "$1" && pwd)
seconden=$2
tegelijk=$3
shift 3
bron=$(cd "$(dirname "$0")" && pwd)

draai_een() {
    local doel=$1
    local corpus="$bouw/fuzz-corpus/$doel" vondsten="$bouw/fuzz-crashes/$doel/"
    mkdir -p "$corpus" "$vondsten"
    "$bouw/bin/fuzz_$doel" -max_total_time="$seconden" -timeout=20 -rss_limit_mb=2048 -max_len=16384 \
        -print_final_stats=1 -artifact_prefix="$vondsten" "$corpus" "$bron/corpus/$doel" \
        > "$bouw/fuzz-$doel.log" 2>&1
    echo "$?" > "$bouw/fuzz-$doel.rc"
}
export -f draai_een
export bouw seconden bron

printf '%s\n' "$@" | xargs -P "$tegelijk" -I{} bash -c 'draai_een {}'

status=0
printf '%-20s %8s %12s %8s %12s  %s\n' target exec/s executions edges corpus result
for doel in "$@"; do
    log="$bouw/fuzz-$doel.log"
    per_sec=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$')
    units=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    # The last status line: covered edges and the corpus in memory (inputs/size).
    laatste=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
    randen=$(grep -o 'cov: [0-9]*' <<<"$laatste" | grep -o '[0-9]*$')
    corpus=$(grep -o 'corp: [^ ]*' <<<"$laatste" | cut -d' ' -f2)
    if [ "$(cat "$bouw/fuzz-$doel.rc")" = 0 ]; then
        uitslag=clean
    else
        uitslag="FOUND: $(ls "$bouw/fuzz-crashes/$doel" | tr '\n' ' ') (see $log)"
        status=1
    fi
    printf '%-20s %8s %12s %8s %12s  %s\n' "$doel" "${per_sec:--}" "${units:--}" "${randen:--}" "${corpus:--}" "$uitslag"
done
exit $status
