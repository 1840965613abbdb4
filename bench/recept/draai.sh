#!/usr/bin/env bash
# Runs the benchmarks of a program folder one after the other (every bench_* there, or the ones
# named) and writes what they print to the log and the screen. Each run opens with a line
# "BENCH <name>" and closes with "EXIT <name> <status>"; its TARGET and FIGURE lines get its name.
#   draai.sh <program folder> <log> [bench_... ...]
set -uo pipefail
map=$1 log=$2
shift 2
cd "$map" || exit 1
if [ $# -eq 0 ]; then
  set -- bench_*
fi
: > "$log"
for b in "$@"; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "BENCH $b" | tee -a "$log"
  ./"$b" 2>&1 | sed -u -E "s/^(TARGET|FIGURE) /\1 $b: /" | tee -a "$log"
  echo "EXIT $b ${PIPESTATUS[0]}" | tee -a "$log"
done
