#!/usr/bin/env bash
# The data generators refuse what they do not understand with their usage, and write no file:
# an option ("--help"), a file name that looks like one, a count that is no whole number.
#   generatoren_test.sh <genereer_loonbestand> <genereer_grootboek>
set -uo pipefail
loon=$1 grootboek=$2
werk=$(mktemp -d)
trap 'rm -rf "$werk"' EXIT
cd "$werk" || exit 1
fouten=0

weigert() {   # weigert <program> <arguments...>: exits 2 with its usage and writes nothing
  "$@" > uit 2> fout
  local status=$?
  rm -f uit
  if [ $status -ne 2 ] || ! grep -q '^usage: ' fout || [ -n "$(ls -A | grep -v '^fout$')" ]; then
    echo "FAIL: $(basename "$1") ${*:2}: status $status, files: $(ls -A | tr '\n' ' ')"; fouten=1
  fi
  rm -f -- * .[!.]* 2> /dev/null
}

weigert "$loon" --help
weigert "$loon" -h
weigert "$loon" loon.xas --help
weigert "$loon" loon.xas 10 12 -x
weigert "$loon" loon.xas tien
weigert "$loon" loon.xas 10x
weigert "$loon" loon.xas 0
weigert "$loon" loon.xas 10 12 00002 extra
weigert "$grootboek" --help
weigert "$grootboek" 10 --help
weigert "$grootboek" --help grootboek.xaf
weigert "$grootboek" tien grootboek.xaf
weigert "$grootboek" 10 grootboek.xaf --compact

# What they do understand still writes the file.
"$loon" loon.xas 2 1 > /dev/null && [ -s loon.xas ] || { echo "FAIL: genereer_loonbestand loon.xas 2 1"; fouten=1; }
"$grootboek" 10 grootboek.xaf latin1 compact > /dev/null && [ -s grootboek.xaf ] \
  || { echo "FAIL: genereer_grootboek 10 grootboek.xaf latin1 compact"; fouten=1; }
exit $fouten
