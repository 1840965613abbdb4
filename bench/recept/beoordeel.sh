#!/usr/bin/env bash
# Judges a log of draai.sh against the targets each benchmark has (doelen.txt): names every
# benchmark that did not run, ended with a status other than 0, printed colour escapes or
# printed another number of targets than it has, lists the targets not met, and ends with
# "N of M targets met", M the targets all benchmarks have. Exits 1 unless every one is met.
#   beoordeel.sh <log> <doelen.txt>
set -uo pipefail
log=$1 doelen=$2
awk -v esc=$'\033' -v doelen="$(basename "$doelen")" '
  # The one form of a target line, after draai.sh put the benchmark name in.
  function vorm(regel) {
    return regel ~ /^TARGET [^ :]+: .+, ratio -?[0-9]+\.[0-9]+ \(target <= [0-9]+\.[0-9]+\): (met|NOT MET|NOT MET \(not measured\))$/
  }
  FNR == NR {
    if ($0 !~ /^[ \t]*(#|$)/) { heeft[$1] = $2 + 0; volgorde[++n] = $1; m += $2 }
    next
  }
  /^BENCH / { bezig = $2; gedraaid[bezig] = 1; next }
  /^EXIT / { sub(/^EXIT [^ ]+ /, ""); status[bezig] = $0; bezig = ""; next }
  {
    if (bezig != "" && index($0, esc)) kleur[bezig] = 1
    if ($0 !~ /^TARGET /) next
    naam = $2; sub(/:$/, "", naam)
    if (!vorm($0)) { vreemd[naam] = vreemd[naam] "\n    " $0; next }
    ++geprint[naam]
    if ($0 ~ /: met$/) ++gehaald[naam]
    else nietGehaald = nietGehaald "\n  " $0
  }
  END {
    for (b in gedraaid) if (!(b in heeft)) volgorde[++n] = b
    for (i = 1; i <= n; ++i) {
      b = volgorde[i]; fout = ""
      if (!(b in heeft)) fout = fout "; it has no count of targets in " doelen
      if (!(b in gedraaid)) fout = fout "; did not run"
      else if (!(b in status)) fout = fout "; did not end"
      else if (status[b] != "0") fout = fout "; ended with status " status[b] (status[b] > 128 ? " (signal " status[b] - 128 ")" : "")
      if (b in kleur) fout = fout "; printed colour escapes"
      if ((b in heeft) && geprint[b] + 0 != heeft[b]) fout = fout "; printed " geprint[b] + 0 " of its " heeft[b] " targets"
      if (b in vreemd) fout = fout "; target lines not in the one form:" vreemd[b]
      if (fout != "") fouten = fouten "\n  " b ": " substr(fout, 3)
      if (b in heeft) met += gehaald[b] < heeft[b] ? gehaald[b] : heeft[b]
    }
    print ""
    print "Benchmarks that failed:" (fouten == "" ? "\n  none" : fouten)
    print "Targets not met:" (nietGehaald == "" ? "\n  none" : nietGehaald)
    printf "%d of %d targets met\n", met, m
    exit fouten == "" && met == m ? 0 : 1
  }
' "$doelen" "$log"
