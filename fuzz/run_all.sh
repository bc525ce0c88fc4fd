#!/bin/sh
# Runs every fuzz target that has been built: first once over its seed
# corpus, then for SECONDS seconds of fresh inputs. Builds nothing.
#
#   fuzz/run_all.sh SECONDS [BUILD_DIR]     (BUILD_DIR defaults to build-fuzz)
#
# New inputs the fuzzer finds go to BUILD_DIR/fuzz/work/<target>/, so the
# seeds under fuzz/corpus/ stay as committed; a crash, hang or sanitizer
# report is written to BUILD_DIR/fuzz/findings/ and makes the script fail.
set -u

here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:?usage: run_all.sh SECONDS [BUILD_DIR]}
build=${2:-$here/../build-fuzz}
bin=$build/fuzz
findings=$bin/findings
mkdir -p "$findings"

status=0
ran=0
for program in "$bin"/fuzz_*; do
  [ -x "$program" ] || continue
  target=$(basename "$program")
  seeds=$here/corpus/${target#fuzz_}
  work=$bin/work/$target
  mkdir -p "$work"
  ran=$((ran + 1))
  log=$bin/work/$target.log
  echo "== $target: seeds, then $seconds s"
  if "$program" -runs=0 -artifact_prefix="$findings/$target-" "$seeds" >"$log" 2>&1 &&
     "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$findings/$target-" "$work" "$seeds" >>"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' "$log"
  else
    echo "FAILED: $target; see $log and $findings" >&2
    status=1
  fi
done
[ "$ran" -gt 0 ] || { echo "no fuzz targets built under $bin" >&2; exit 1; }
exit $status
