#!/usr/bin/env bash
# Fake benchmarks run through the recipe of `make bench` (draai.sh, then beoordeel.sh): one that
# aborts before it prints anything, one that prints too few targets, one that prints a target
# twice and misses another, one that prints a target it does not have, one in colour, one in
# another form, one not in the table, one in the table but missing, and two that are fine.
set -uo pipefail
recept=$1
werk=$(mktemp -d)
trap 'rm -rf "$werk"' EXIT
mkdir "$werk/bin"
fouten=0

nep() {   # nep <name> <script body>
  printf '#!/usr/bin/env bash\n%s\n' "$2" > "$werk/bin/$1"
  chmod +x "$werk/bin/$1"
}
doel() {   # a target line in the one form
  echo "echo 'TARGET $1: 10.000 ms, anchor raw 9.000 ms, ratio 1.11 (target <= 1.30): $2'"
}
verwacht() {   # verwacht <what> <pattern>: the judgement holds a line that matches
  grep -qE -- "$2" "$werk/oordeel" || { echo "FAIL: $1 (no line matching '$2')"; fouten=1; }
}
nietVerwacht() {
  ! grep -qE -- "$2" "$werk/oordeel" || { echo "FAIL: $1 (a line matches '$2')"; fouten=1; }
}
beoordeel() {   # beoordeel <table>: runs the recipe on the fake folder; the judgement's exit status
  printf '%s\n' "$1" > "$werk/doelen.txt"
  "$recept/draai.sh" "$werk/bin" "$werk/bench.log" > /dev/null
  "$recept/beoordeel.sh" "$werk/bench.log" "$werk/doelen.txt" > "$werk/oordeel"
  local status=$?
  cat "$werk/oordeel"
  return $status
}

nep bench_goed "$(doel 'first' met); $(doel 'second' met)"
nep bench_ook_goed "$(doel 'only' met); echo 'FIGURE pipeline: 5.000 ms, anchor none 0.000 ms, ratio 0.00 (no target)'"
fijn=$'# fine\nbench_goed first\nbench_goed second\nbench_ook_goed only\nbench_zonder'
nep bench_zonder 'exit 0'
if beoordeel "$fijn"; then
  verwacht "all met" '^3 of 3 targets met$'
  verwacht "no benchmark failed" '^Benchmarks that failed:$'
else
  echo "FAIL: a run where every target is met exits with an error"; fouten=1
fi

nep bench_afgebroken 'echo "terminate called after throwing std::out_of_range" >&2; kill -ABRT $$'
nep bench_kort "$(doel 'one' met); echo 'sort, plain ASCII: 10 ms, NOCASE 9 ms, ratio 1.11 (at most 1.16)'"
nep bench_kleur "printf '\\033[0m'; $(doel 'coloured' met)"
nep bench_vorm "echo 'TARGET peak: 10.0 MB, limit 50 MB = 50.0 MB, ratio 0.20: met'"
nep bench_niet_gehaald "$(doel 'slow' 'NOT MET'); echo 'TARGET slower: 0.000 ms, anchor raw 0.000 ms, ratio 0.00 (target <= 1.30): NOT MET (not measured)'"
nep bench_dubbel "$(doel 'first' met); $(doel 'first' met)"
nep bench_vreemd "$(doel 'first' met); $(doel 'stranger' met)"
nep bench_onbekend 'exit 0'
if beoordeel "$fijn"$'\nbench_afgebroken a\nbench_afgebroken b\nbench_kort one\nbench_kort two\nbench_dubbel first
bench_dubbel second\nbench_vreemd first\nbench_kleur coloured\nbench_vorm peak\nbench_niet_gehaald slow
bench_niet_gehaald slower\nbench_ontbreekt gone'; then
  echo "FAIL: a run with failed benchmarks exits with 0"; fouten=1
fi
verwacht "the abort is named" '^  bench_afgebroken: ended with status 134 \(signal 6\); did not print "a"; did not print "b"$'
verwacht "too few targets are named" '^  bench_kort: did not print "two"$'
verwacht "a target twice and another missing are named" '^  bench_dubbel: printed "first" 2 times; did not print "second"$'
verwacht "a target it does not have is named" '^  bench_vreemd: printed "stranger", not in doelen.txt$'
verwacht "colour is named" '^  bench_kleur: printed colour escapes; did not print "coloured"$'
verwacht "another form is named" '^  bench_vorm: did not print "peak"; target lines not in the one form:$'
verwacht "a benchmark not in the table is named" '^  bench_onbekend: it has no line in doelen.txt$'
verwacht "a listed benchmark that did not run is named" '^  bench_ontbreekt: did not run; did not print "gone"$'
nietVerwacht "a benchmark that ran whole is not named" '^  bench_(goed|ook_goed|zonder|niet_gehaald):'
verwacht "a target not met is listed" '^  TARGET bench_niet_gehaald: slow: .*: NOT MET$'
verwacht "a target not measured is listed" '^  TARGET bench_niet_gehaald: slower: .*: NOT MET \(not measured\)$'
verwacht "met out of listed" '^5 of 15 targets met$'

rm "$werk"/bin/bench_{afgebroken,kort,dubbel,vreemd,kleur,vorm,onbekend}
if beoordeel "$fijn"$'\nbench_niet_gehaald slow\nbench_niet_gehaald slower'; then
  echo "FAIL: a run with a target not met exits with 0"; fouten=1
fi
verwacht "only targets not met" '^3 of 5 targets met$'
exit $fouten
