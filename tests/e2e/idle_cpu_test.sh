# An idle viewer sleeps: over two seconds of waiting for a key, at a page and at
# the page prompt, its CPU time stays a tiny fraction of the time that passed.
source "$(dirname "$0")/lib.sh" "$@"

ticks_per_second=$(getconf CLK_TCK)

cpu_ticks() {  # utime + stime of a process, in clock ticks
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

# Measures one idle stretch; fails if the process used more than 5% of the wall time.
check_idle() {
  local pid=$1 what=$2
  local cpu_before wall_before cpu_after wall_after
  cpu_before=$(cpu_ticks "$pid")
  wall_before=$(date +%s%N)
  sleep 2  # the stretch being measured, not a wait for the screen
  cpu_after=$(cpu_ticks "$pid")
  wall_after=$(date +%s%N)
  local cpu_ms=$(((cpu_after - cpu_before) * 1000 / ticks_per_second))
  local wall_ms=$(((wall_after - wall_before) / 1000000))
  echo "$what: ${cpu_ms} ms CPU in ${wall_ms} ms"
  [ $((cpu_ms * 20)) -le "$wall_ms" ] || fail "$what: busy while idle (${cpu_ms} ms CPU in ${wall_ms} ms)"
}

make_document
start_shell
run_docwrap "$DOCWRAP" view doc.img
wait_for_row 1 '^Line 0001 '
pid=$(foreground_pid)
check_idle "$pid" "at a page"
keys 6
wait_for_row 25 ' Page: '
check_idle "$pid" "at the page prompt"
keys Escape
keys Escape
wait_for_exit 0
echo PASS
