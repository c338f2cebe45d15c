# Print and clone through the real terminal PC, keys from a redirected standard
# input and no controlling terminal: the bytes written, and every failure
# ending with "DOS Write Error.", exit status 1 and one line on stderr.
set -euo pipefail

DOCWRAP=$(realpath "$1")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/docwrap-output.XXXXXX")
trap 'chmod -R u+w "$WORK"; rm -rf "$WORK"' EXIT
cd "$WORK"
chmod 755 "$WORK"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Key bytes as printf escapes: a shell string cannot hold the 00h of an extended key.
ALT_F='\000\041'
ALT_H='\000\043'
ESC='\033'

# Runs PROGRAM with KEYS on standard input, without a controlling terminal;
# sets status, and leaves run.out and run.err.
run_keys() {
  local keys=$1
  shift
  status=0
  printf "$keys" | setsid -w "$@" >"$WORK/run.out" 2>"$WORK/run.err" || status=$?
}

# The viewer's failure: the message behind the question, status 1, one line naming the cause.
expect_write_error() {
  local what=$1 cause=$2
  [ "$status" = 1 ] || fail "$what: exit status $status"
  [ "$(tail -c 18 "$WORK/run.out" | tr '\r\n' '<>')" = 'DOS Write Error.<>' ] ||
    fail "$what: stdout $(od -c "$WORK/run.out" | tail -3)"
  [ "$(wc -l <"$WORK/run.err")" = 1 ] || fail "$what: stderr $(cat "$WORK/run.err")"
  # A program names itself in its error line.
  grep -q -E "^(notes|big): $cause" "$WORK/run.err" || fail "$what: stderr $(cat "$WORK/run.err")"
}

printf 'First line\n\tindented {a}colour{/a}\n\nlast{F2}\nend{F3}\n' >notes.txt
"$DOCWRAP" build notes.txt -o notes || fail "build"
printf 'First line\r\n        indented \340colour\340\r\n\r\nlast\0\r\nend\377\r\n' >expected.txt

# A document larger than a pipe holds: 6000 lines of 49 bytes.
seq -f 'line %05g of a document larger than a pipe buffer' 1 6000 >big.txt
"$DOCWRAP" build big.txt -o big || fail "build big"

# Clone: the expanded text under clone_name. A longer older file of that name is
# kept as DOCWRAP.TXT~, one level deep, and its hard links still hold it.
head -c 5000 /dev/urandom >DOCWRAP.TXT
cp DOCWRAP.TXT older.bin
ln DOCWRAP.TXT linked.bin
echo 'an older backup' >DOCWRAP.TXT~
run_keys "${ALT_F}y${ESC}" ./notes
[ "$status" = 0 ] || fail "clone: exit status $status, $(cat run.err)"
cmp DOCWRAP.TXT expected.txt || fail "clone bytes: $(od -c DOCWRAP.TXT | head -5)"
cmp DOCWRAP.TXT~ older.bin || fail "the older file was not kept as DOCWRAP.TXT~"
cmp linked.bin older.bin || fail "a hard link to the older file lost it"
run_keys "${ALT_F}y${ESC}" ./notes
cmp DOCWRAP.TXT~ expected.txt || fail "the second clone did not keep the first"

# A backup that cannot be made is a write error, and the file stays as it was.
rm DOCWRAP.TXT~
mkdir DOCWRAP.TXT~
run_keys "${ALT_F}y${ESC}" ./notes
expect_write_error "backup a directory" \
  'cannot create "DOCWRAP.TXT": its backup "DOCWRAP.TXT~" is not a regular file'
cmp DOCWRAP.TXT expected.txt || fail "backup a directory: the file changed"
rmdir DOCWRAP.TXT~

# Clone over a symbolic link: the link is not followed.
rm DOCWRAP.TXT
ln -s "$WORK/elsewhere" DOCWRAP.TXT
run_keys "${ALT_F}y${ESC}" ./notes
expect_write_error "symbolic link" 'cannot create "DOCWRAP.TXT": Too many levels of symbolic links'
[ ! -e elsewhere ] || fail "the link was followed"
rm DOCWRAP.TXT

# Clone onto a named pipe that nobody reads: refused at once, no hang.
mkfifo DOCWRAP.TXT
run_keys "${ALT_F}y${ESC}" timeout 10 ./notes
expect_write_error "named pipe" 'cannot create "DOCWRAP.TXT": not a regular file'
rm DOCWRAP.TXT

# Clone over a directory of that name.
mkdir DOCWRAP.TXT
run_keys "${ALT_F}y${ESC}" ./notes
expect_write_error "directory" 'cannot create "DOCWRAP.TXT": Is a directory'
rmdir DOCWRAP.TXT

# Clone into a read-only directory (as an ordinary user: root writes anywhere).
mkdir readonly
chmod 555 readonly
as_user=()
if [ "$(id -u)" = 0 ]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
(cd readonly && run_keys "${ALT_F}y${ESC}" "${as_user[@]}" ../notes && echo "$status" >../ro.status)
status=$(cat ro.status)
expect_write_error "read-only directory" 'cannot create "DOCWRAP.TXT": Permission denied'
[ ! -e readonly/DOCWRAP.TXT ] || fail "a file appeared in the read-only directory"
# ... where a file of that name, writable by anyone, cannot be moved aside.
chmod 755 readonly
echo 'kept as it is' >readonly/DOCWRAP.TXT
chmod 666 readonly/DOCWRAP.TXT
chmod 555 readonly
(cd readonly && run_keys "${ALT_F}y${ESC}" "${as_user[@]}" ../notes && echo "$status" >../ro.status)
status=$(cat ro.status)
expect_write_error "no backup in a read-only directory" \
  'cannot create "DOCWRAP.TXT": cannot keep the old file as "DOCWRAP.TXT~": Permission denied'
[ "$(cat readonly/DOCWRAP.TXT)" = 'kept as it is' ] || fail "the file without a backup was replaced"

# Clone cut short by the file size limit: what fitted stays, and the run fails.
(ulimit -f 8 && run_keys "${ALT_F}y${ESC}" ./big && echo "$status" >short.status)
status=$(cat short.status)
expect_write_error "size limit" 'cannot write "DOCWRAP.TXT": File too large'
[ "$(stat -c %s DOCWRAP.TXT)" = 8192 ] || fail "size limit: $(stat -c %s DOCWRAP.TXT) bytes kept"
rm DOCWRAP.TXT

# Print: the same text to a command, no form feed, the command's end awaited.
run_keys "${ALT_H}y${ESC}" env DOCWRAP_PRINTER="|cat >$WORK/printed" ./notes
[ "$status" = 0 ] || fail "print: exit status $status, $(cat run.err)"
cmp printed expected.txt || fail "printed bytes: $(od -c printed | head -5)"

# Print to a full device.
run_keys "${ALT_H}y${ESC}" env DOCWRAP_PRINTER=/dev/full ./notes
expect_write_error "/dev/full" 'cannot print to "/dev/full": No space left on device'

# A setting from outside comes back with its control bytes quoted, never raw.
run_keys "${ALT_H}y${ESC}" env DOCWRAP_PRINTER=$'no/dir/\e]2;X\a' ./notes
expect_write_error "quoted setting" 'cannot print to "no/dir/<1Bh>\]2;X<07h>": No such file or directory'

# Print to a command that exits at once: the pipe fills, then breaks.
run_keys "${ALT_H}y${ESC}" env DOCWRAP_PRINTER='|exit 0' ./big
expect_write_error "command gone" 'cannot print to "\|exit 0": Broken pipe'

# A command that fails after taking the whole job: its status ends the run.
run_keys "${ALT_H}y${ESC}" env DOCWRAP_PRINTER='|cat >/dev/null; exit 3' ./notes
[ "$status" = 1 ] || fail "failing command: exit status $status"
[ "$(cat run.err)" = 'notes: the printer command "cat >/dev/null; exit 3" ended with exit status 3' ] ||
  fail "failing command: stderr $(cat run.err)"

# No printer at all.
run_keys "${ALT_H}y${ESC}" env DOCWRAP_PRINTER= ./notes
expect_write_error "no printer" 'no printer: set DOCWRAP_PRINTER'

echo PASS
