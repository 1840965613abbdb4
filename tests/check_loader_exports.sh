#!/usr/bin/env bash
# Fails when a loader library makes visible anything but its C exports (zkm*).
set -euo pipefail
status=0
for lib in "$@"; do
  leaked=$(nm -D --defined-only "$lib" | awk '$2 != "A" && $3 !~ /^zkm/ {print $3}')
  if [ -n "$leaked" ]; then
    echo "$lib exports more than its C functions:"; echo "$leaked"; status=1
  fi
done
exit $status
