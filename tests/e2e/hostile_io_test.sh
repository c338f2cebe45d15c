# docwrap view without a terminal under hostile input and output: a burst of
# keys from a pipe, end of input, standard output closed or a broken pipe in /s
# mode, hard copy to a full printer. Each case says its outcome.
# (output_faults_test.sh has the printer and clone faults of Print and Clone.)
# Runs with no controlling terminal (setsid), so the viewer runs on the model.
set -euo pipefail

DOCWRAP=$(realpath "$1")
MAKE_IMAGE=$(realpath "$2")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/docwrap-hostile.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# view FILE SWITCH... with keys from stdin; the status in $status, output in out.txt, err.txt.
view() {
  status=0
  setsid -w timeout 20 "$DOCWRAP" view "$@" >out.txt 2>err.txt || status=$?
}

expect_status() {
  [ "$status" = "$1" ] || fail "$2: exit status $status, expected $1; stderr: $(cat err.txt)"
}

# Keys as printf formats: a shell string cannot hold the 00h of an extended key.
PGDN='\0\121' DOWN='\0\120' ALT_H='\0\043' ESC='\033'

"$MAKE_IMAGE" small.img 3
"$MAKE_IMAGE" big.img 5000
"$DOCWRAP" text small.img --clone >small.txt

# A burst of 6000 key bytes (3000 Down) from a pipe: every key counts, the last
# page starts at line 3001, and the run ends at ESC.
{
  for _ in $(seq 3000); do printf "$DOWN"; done
  printf "$ESC"
} >burst.keys
view big.img /s <burst.keys
expect_status 0 "burst"
[ "$(grep -c '^Line ' out.txt)" = $((3001 * 24)) ] || fail "burst: $(grep -c '^Line ' out.txt) lines drawn"
[ "$(tail -n 24 out.txt | head -n 1 | cut -c1-9)" = "Line 3001" ] || fail "burst: last page $(tail -n 24 out.txt | head -n 1)"

# End of input on a pipe or /dev/null counts as the break key: exit status 130.
view small.img /s < <(printf "$PGDN")
expect_status 130 "end of input on a pipe"
view small.img /s </dev/null
expect_status 130 "end of input on /dev/null"
[ ! -s err.txt ] || fail "end of input: stderr: $(cat err.txt)"

# Standard output closed in /s mode: the pages go nowhere, and nothing that the
# viewer opens later (here the printer file) receives them.
rm -f printer.out
printf "${ALT_H}y${PGDN}${ESC}" | DOCWRAP_PRINTER="$WORK/printer.out" \
  setsid -w timeout 20 "$DOCWRAP" view small.img /s >&- 2>err.txt && status=0 || status=$?
expect_status 0 "stdout closed"
cmp -s printer.out small.txt || fail "stdout closed: the printer got $(od -c printer.out | head -8)"

# Opens fd 4 on a pipe whose reader has ended. The reader waits for a line, so
# that bash cannot reap it and drop READER before its end of the pipe is taken.
gone_reader() {
  coproc READER { read -r _; }
  local reader=$READER_PID
  exec 4>&"${READER[1]}"
  echo >&4
  wait "$reader" || true
}

# A broken pipe in /s mode: docwrap sees failed writes, not SIGPIPE, and ends
# at ESC with status 0. The reader is gone before the first page is written.
gone_reader
status=0
setsid -w timeout 20 "$DOCWRAP" view big.img /s < <(printf "${PGDN}${PGDN}${ESC}") >&4 2>err.txt ||
  status=$?
exec 4>&-
expect_status 0 "broken pipe"
[ ! -s err.txt ] || fail "broken pipe: stderr: $(cat err.txt)"

# A reader gone from standard output before anything is written: the usage
# error still ends with 0, and /h still prints; no SIGPIPE ends either early.
gone_reader
status=0
setsid -w timeout 20 "$DOCWRAP" view small.img /x </dev/null >&4 2>err.txt || status=$?
expect_status 0 "usage error into a broken pipe"
rm -f printer.out
status=0
DOCWRAP_PRINTER="$WORK/printer.out" setsid -w timeout 20 "$DOCWRAP" view small.img /h \
  < <(printf 'y') >&4 2>err.txt || status=$?
exec 4>&-
expect_status 0 "/h into a broken pipe"
[ "$(grep -c '^Line ' printer.out)" = 3 ] || fail "/h into a broken pipe printed $(od -c printer.out | head -3)"

# Ctrl-Z and Ctrl-L from a pipe are DOS key bytes like any other: in pause mode
# each shows the next page, as the final ESC ends the run.
"$MAKE_IMAGE" pages.img 100
printf '\032\014\033' | setsid -w timeout 20 "$DOCWRAP" view pages.img /p >out.txt 2>err.txt &&
  status=0 || status=$?
expect_status 0 "Ctrl-Z and Ctrl-L from a pipe"
[ "$(grep -c '^Line ' out.txt)" = 72 ] || fail "Ctrl-Z, Ctrl-L from a pipe: $(grep -c '^Line ' out.txt) lines shown"

# Hard copy (/h) to a full printer: "DOS Write Error." and status 1.
DOCWRAP_PRINTER=/dev/full view small.img /h < <(printf 'y')
expect_status 1 "/h to /dev/full"
grep -q -a 'DOS Write Error\.' out.txt || fail "/h to /dev/full: no DOS Write Error."

echo "hostile input and output: all as stated"
