# A terminal the viewer cannot use, or none at all: one clear line on stderr,
# exit status 2, and not a byte sent to the terminal before it is known to take it.
source "$(dirname "$0")/lib.sh" "$@"

make_document
cd "$WORK"

# In a pseudo-terminal whose type terminfo lacks or cannot address the cursor.
for type in dumb no-such-terminal; do
  status=0
  TERM=$type script -q -e -c "$DOCWRAP view doc.img" /dev/null </dev/null >typescript.out ||
    status=$?
  [ "$status" = 2 ] || fail "TERM=$type: exit status $status"
  grep -q "terminal type \"$type\" cannot show the screen (set TERM)" typescript.out ||
    fail "TERM=$type: no message: $(od -c typescript.out | head -5)"
  ! grep -q $'\e' typescript.out || fail "TERM=$type: escapes sent: $(od -c typescript.out | head -5)"
done

# No terminal at all (cron, ssh without -t): the reason, and what works instead.
# (docwrap view into a file writes the text, as a pager does: the program shows it.)
"$DOCWRAP" text doc.img >doc.txt
"$DOCWRAP" build doc.txt -o doc --no-wrap
status=0
setsid -w ./doc </dev/null >out.txt 2>err.txt || status=$?
[ "$status" = 2 ] || fail "no terminal: exit status $status"
[ "$(cat err.txt)" = "doc: needs a terminal to show the document; ./doc /p writes its pages to standard output, each after a key read from standard input (yes | ./doc /p > pages.txt), and docwrap view ./doc | cat writes its text" ] ||
  fail "no terminal: stderr: $(cat err.txt)"
[ ! -s out.txt ] || fail "no terminal: stdout: $(head -c 200 out.txt)"
# What it advises works there.
status=0
{ yes || true; } | setsid -w ./doc /p >pages.txt 2>err.txt || status=$?  # yes ends by SIGPIPE
[ "$status" = 0 ] && [ ! -s err.txt ] || fail "yes | ./doc /p: status $status, $(cat err.txt)"
grep -q $'^Line 0991 of the test document\r$' pages.txt || fail "yes | ./doc /p: $(tail -2 pages.txt)"
setsid -w "$DOCWRAP" view ./doc </dev/null | cat >viewed.txt
"$DOCWRAP" text --plain ./doc >plain.txt
cmp -s viewed.txt plain.txt || fail "docwrap view ./doc | cat: $(diff viewed.txt plain.txt | head -3)"

# Keys from a pipe still drive the viewer on its own model, and /s still pages.
for switch in "" /s; do
  status=0
  printf '\033' | setsid -w ./doc $switch >out.txt 2>err.txt || status=$?
  [ "$status" = 0 ] && [ ! -s err.txt ] || fail "keys from a pipe $switch: status $status, $(cat err.txt)"
done
grep -q '^Line 0001 ' out.txt || fail "/s: no page on standard output"
echo PASS
