# docwrap build when its output cannot be written whole: a file-size limit
# (ulimit -f) is a write error with exit status 1, the temporary file goes, and
# an older output stays as it was. Needs no terminal.
set -euo pipefail

DOCWRAP=$(realpath "$1")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/docwrap-build-faults.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

printf 'one\ntwo\n' >notes.txt
printf 'older program' >notes
status=0
(ulimit -f 64 && exec "$DOCWRAP" build notes.txt -o notes) 2>err.txt || status=$?
[ "$status" = 1 ] || fail "exit status $status, expected 1; $(cat err.txt)"
[ "$(cat err.txt)" = "docwrap build: cannot write notes: File too large" ] || fail "message: $(cat err.txt)"
[ "$(cat notes)" = "older program" ] || fail "the older output changed"
[ "$(ls -A)" = "$(printf 'err.txt\nnotes\nnotes.txt')" ] || fail "left behind: $(ls -A)"

echo PASS
