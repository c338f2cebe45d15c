#!/usr/bin/env bash
# Runs each fuzz target for a fixed time from its generated seeds and the
# corpus kept in the build directory. A finding stops the run with its input
# saved under BUILD/fuzz-artifacts/.
# Usage: fuzz/run.sh BUILD SECONDS TARGET...
set -euo pipefail
build=$1 seconds=$2
shift 2
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for target in "$@"; do
  seeds=$build/fuzz-seeds/$target corpus=$build/fuzz-corpus/$target
  artifacts=$build/fuzz-artifacts/$target
  mkdir -p "$seeds" "$corpus" "$artifacts"
  "$build/fuzz/fuzz_seeds" "$target" "$seeds"
  log=$build/fuzz-$target.log
  # The builder's inputs may be long enough for paragraphs of thousands of rows.
  case $target in build_input) max_len=300000 ;; *) max_len=20000 ;; esac
  echo "fuzz: $target for ${seconds}s (log $log)"
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$corpus" "$seeds" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz: $target found a fault; its input is in $artifacts/" >&2
    exit 1
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)' "$log" || true
done
