#!/usr/bin/env bash
# Judges a log of draai.sh against the targets each benchmark has (doelen.txt, by name): names
# every benchmark that did not run, ended with a status other than 0, printed colour escapes,
# did not print one of its targets, printed one more than once or printed one doelen.txt does
# not give it; lists the targets not met, and ends with "N of M targets met", M the targets all
# benchmarks have. Exits 1 unless every one is met.
#   beoordeel.sh <log> <doelen.txt>
set -uo pipefail
log=$1 doelen=$2
awk -v esc=$'\033' -v doelen="$(basename "$doelen")" '
  # The one form of a target line, after draai.sh put the benchmark name in.
  function vorm(regel) {
    return regel ~ /^TARGET [^ :]+: .+, ratio -?[0-9]+\.[0-9]+ \(target <= [0-9]+\.[0-9]+\): (met|NOT MET|NOT MET \(not measured\))$/
  }
  # The target'"'"'s name in a line of the one form: what stands before its figure.
  function doelNaam(regel) {
    sub(/^TARGET [^ :]+: /, "", regel)
    match(regel, /: -?[0-9]+\.[0-9]+ /)
    return substr(regel, 1, RSTART - 1)
  }
  FNR == NR {
    if ($0 ~ /^[ \t]*(#|$)/) next
    b = $1
    if (!(b in heeft)) { heeft[b] = 0; volgorde[++n] = b }
    naam = $0; sub(/^[^ \t]+[ \t]*/, "", naam)
    if (naam != "") { ++heeft[b]; ++m; doelVan[b, ++aantal[b]] = naam; gegeven[b, naam] = 1 }
    next
  }
  /^BENCH / { bezig = $2; gedraaid[bezig] = 1; next }
  /^EXIT / { sub(/^EXIT [^ ]+ /, ""); status[bezig] = $0; bezig = ""; next }
  {
    if (bezig != "" && index($0, esc)) kleur[bezig] = 1
    if ($0 !~ /^TARGET /) next
    b = $2; sub(/:$/, "", b)
    if (!vorm($0)) { vreemd[b] = vreemd[b] "\n    " $0; next }
    naam = doelNaam($0)
    if (++geprint[b, naam] == 1) geprintNamen[b] = geprintNamen[b] SUBSEP naam
    if ($0 ~ /: met$/) ++gehaald[b, naam]
    else nietGehaald = nietGehaald "\n  " $0
  }
  END {
    for (b in gedraaid) if (!(b in heeft)) volgorde[++n] = b
    for (i = 1; i <= n; ++i) {
      b = volgorde[i]; fout = ""
      if (!(b in heeft)) fout = fout "; it has no line in " doelen
      if (!(b in gedraaid)) fout = fout "; did not run"
      else if (!(b in status)) fout = fout "; did not end"
      else if (status[b] != "0") fout = fout "; ended with status " status[b] (status[b] > 128 ? " (signal " status[b] - 128 ")" : "")
      if (b in kleur) fout = fout "; printed colour escapes"
      for (j = 1; j <= aantal[b]; ++j) {
        naam = doelVan[b, j]; keer = geprint[b, naam] + 0
        if (keer == 0) fout = fout "; did not print \"" naam "\""
        else if (keer > 1) fout = fout "; printed \"" naam "\" " keer " times"
        else if (gehaald[b, naam]) ++met
      }
      k = split(geprintNamen[b], namen, SUBSEP)
      for (j = 2; j <= k; ++j)
        if ((b in heeft) && !((b, namen[j]) in gegeven)) fout = fout "; printed \"" namen[j] "\", not in " doelen
      if (b in vreemd) fout = fout "; target lines not in the one form:" vreemd[b]
      if (fout != "") fouten = fouten "\n  " b ": " substr(fout, 3)
    }
    print ""
    print "Benchmarks that failed:" (fouten == "" ? "\n  none" : fouten)
    print "Targets not met:" (nietGehaald == "" ? "\n  none" : nietGehaald)
    printf "%d of %d targets met\n", met, m
    exit fouten == "" && met == m ? 0 : 1
  }
' "$doelen" "$log"
