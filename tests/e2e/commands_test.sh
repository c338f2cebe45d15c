# Every docwrap command alike: --help and -h, -V and --version, one error line
# "docwrap CMD: ...", and the same exit status for the same kind of failure (2 a
# wrong command line or an unusable input, 1 a failed write); - as standard
# input for build and text. Needs no terminal.
set -euo pipefail

DOCWRAP=$(realpath "$1")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/docwrap-commands.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# run STATUS ARGS...: docwrap with ARGS, stdin from /dev/null unless given; keeps out and err.
run() {
  local want=$1 got=0
  shift
  "$DOCWRAP" "$@" >out 2>err </dev/null || got=$?
  [ "$got" = "$want" ] || fail "docwrap $* gave status $got, not $want; stderr: $(cat err)"
}
# one_error_line COMMAND TEXT: stderr is one line, "docwrap COMMAND: " and then TEXT.
one_error_line() {
  [ "$(wc -l <err)" = 1 ] || fail "not one line on stderr: $(cat err)"
  [ "$(cat err)" = "docwrap $1: $2" ] || fail "stderr: $(cat err), not docwrap $1: $2"
}

printf 'Some text\n' >notes.txt
"$DOCWRAP" build notes.txt -o notes.img --image || fail "build notes.img"
printf 'junk\n' >junk.img
version=$("$DOCWRAP" --version)
[[ $version =~ ^docwrap\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version: $version"

for command in view build text info; do
  for question in --help -h; do
    run 0 "$command" "$question"
    head -1 out | grep -q "^usage: docwrap $command " || fail "$command $question: $(head -1 out)"
    grep -q -- '-V, --version' out || fail "$command $question does not name -V"
    [ ! -s err ] || fail "$command $question wrote to stderr: $(cat err)"
  done
  for question in -V --version; do
    run 0 "$command" "$question"
    [ "$(cat out)" = "$version" ] || fail "$command $question: $(cat out)"
  done

  # Misused: status 2.
  run 2 "$command" --frobnicate
  one_error_line "$command" "unknown option --frobnicate; see docwrap $command --help"
  run 2 "$command"
  grep -q -E "^docwrap $command: no (FILE|INPUT file); usage: docwrap $command " err ||
    fail "$command without a file: $(cat err)"
  [ "$(wc -l <err)" = 1 ] || fail "$command without a file: $(cat err)"

  # The help that cannot be written: status 1, as for every failed write.
  status=0
  "$DOCWRAP" "$command" --help >/dev/full 2>err || status=$?
  [ "$status" = 1 ] || fail "$command --help to /dev/full: status $status"
  one_error_line "$command" "cannot write to standard output"
done

# An input that is missing or refused: status 2 in every command.
for command in view text info; do
  run 2 "$command" missing.img
  one_error_line "$command" "missing.img: No such file or directory"
  run 2 "$command" junk.img
  one_error_line "$command" "junk.img: not a document image (no MZ signature)"
done
run 2 build missing.txt -o out
one_error_line build "cannot read missing.txt: No such file or directory"
printf 'say \320\226\n' >cyrillic.txt
run 2 build cyrillic.txt -o out
one_error_line build "cyrillic.txt: line 1, column 5: U+0416 (Ж) has no CP437 character and no stand-in"

# Output that cannot be written: status 1.
run 1 build notes.txt -o no/such/dir/out
grep -q '^docwrap build: cannot write no/such/dir/out' err || fail "unwritable output: $(cat err)"
for command in text info; do
  status=0
  "$DOCWRAP" "$command" notes.img >/dev/full 2>err || status=$?
  [ "$status" = 1 ] || fail "$command to /dev/full: status $status"
  one_error_line "$command" "cannot write to standard output"
done

# docwrap itself: -V, and a help it cannot write.
run 0 -V
[ "$(cat out)" = "$version" ] || fail "-V: $(cat out)"
status=0
"$DOCWRAP" --help >/dev/full 2>err || status=$?
[ "$status" = 1 ] && [ "$(cat err)" = "docwrap: cannot write to standard output" ] ||
  fail "--help to /dev/full: status $status, $(cat err)"

# - reads standard input: the text to build, the document to write out.
printf 'From a pipe \342\200\234quoted\342\200\235\n' | "$DOCWRAP" build - -o piped.img --image 2>err ||
  fail "build - : $(cat err)"
grep -q '^docwrap build: standard input: line 1, column 13: warning: U+201C' err ||
  fail "build - names standard input: $(cat err)"
[ "$("$DOCWRAP" text - <piped.img --utf8)" = 'From a pipe "quoted"' ] || fail "text - from a file"
[ "$(cat piped.img | "$DOCWRAP" text - --utf8)" = 'From a pipe "quoted"' ] || fail "text - from a pipe"
status=0
"$DOCWRAP" text - <junk.img >out 2>err || status=$?
[ "$status" = 2 ] || fail "text - of junk: status $status"
one_error_line text "standard input: not a document image (no MZ signature)"
echo PASS
