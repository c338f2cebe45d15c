# An idle viewer sleeps: over two seconds of waiting for a key, at a page and at
# the page prompt, with the mouse on, it does not wake once and its CPU time stays
# a tiny fraction of the time that passed.
source "$(dirname "$0")/lib.sh" "$@"

ticks_per_second=$(getconf CLK_TCK)

cpu_ticks() {  # utime + stime of a process, in clock ticks
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

wakeups() {  # context switches of a process: each sleep it wakes from counts one
  awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n }' "/proc/$1/status"
}

asleep_in_poll() { grep -q poll "/proc/$1/wchan"; }

# Measures one idle stretch; fails if the process woke up at all or used more
# than 5% of the wall time.
check_idle() {
  local pid=$1 what=$2
  local cpu_before wall_before wakeups_before cpu_after wall_after wakeups_after
  wait_until "$what: the viewer asleep" asleep_in_poll "$pid"
  wakeups_before=$(wakeups "$pid")
  cpu_before=$(cpu_ticks "$pid")
  wall_before=$(date +%s%N)
  sleep 2  # the stretch being measured, not a wait for the screen
  cpu_after=$(cpu_ticks "$pid")
  wall_after=$(date +%s%N)
  wakeups_after=$(wakeups "$pid")
  local cpu_ms=$(((cpu_after - cpu_before) * 1000 / ticks_per_second))
  local wall_ms=$(((wall_after - wall_before) / 1000000))
  local woke=$((wakeups_after - wakeups_before))
  echo "$what: ${cpu_ms} ms CPU in ${wall_ms} ms, woke $woke times"
  [ "$woke" -eq 0 ] || fail "$what: woke $woke times while idle"
  [ $((cpu_ms * 20)) -le "$wall_ms" ] || fail "$what: busy while idle (${cpu_ms} ms CPU in ${wall_ms} ms)"
}

make_document
start_shell
run_docwrap "$DOCWRAP" view doc.img
wait_for_row 1 '^Line 0001 '
pid=$(foreground_pid)
wait_for_info '#{mouse_any_flag}' 1
check_idle "$pid" "at a page"
keys 6
wait_for_row 25 ' Page: '
check_idle "$pid" "at the page prompt"
keys Escape
keys Escape
wait_for_exit 0
echo PASS
