# What `make run` shows: the manual program build/manual, its first page in its
# colours, its own help box, F2 and F3 marks, a page by number, and the
# terminal given back.
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$@"

MANUAL="$BUILD_DIR/manual"
[ -x "$MANUAL" ] || fail "no $MANUAL; it is built with docwrap (target docwrap_manual)"

# Every section named in the contents starts at the top of the page it names.
"$DOCWRAP" text "$MANUAL" --utf8 | awk '
  NR <= 24 && match($0, /^     [A-Z].* \.+ +[0-9]+$/) {
    name = toupper($0); sub(/^ +/, "", name); sub(/ \.+.*$/, "", name)
    n = split($0, words, " "); want[name] = words[n]; entries++
  }
  { line = $0; gsub(/[αßΓ ]+$/, "", line); gsub(/^α/, "", line); at[line] = int((NR - 1) / 24) + 1
    if ((NR - 1) % 24 == 0) top[line] = 1 }
  END {
    if (entries < 5) { print "no contents found"; exit 1 }
    for (name in want) if (at[name] != want[name] || !top[name]) {
      print name " is on page " at[name] ", the contents say " want[name]; bad = 1 }
    exit bad
  }' || fail "contents and pages disagree"

start_shell
run_docwrap $RUN "$MANUAL"

wait_for_row 25 '^ ESC:Exit   F1:Help   F/R:Find/Repeat   #:Page'
row_matches 2 '^ +DOCWRAP  -  THE SELF-DISPLAYING DOCUMENT$' || fail "title"
row_matches 12 '^  Contents +Page$' || fail "contents heading"
row_matches 23 '^     Exit statuses and the man page \.+  12$' || fail "last contents line"
row_is 24 "  To go to a page, press any digit key, then type the page number and Enter." || fail "last row of page 1"

# Title in colour A (1Eh), text in 1Fh, key labels in colour C (71h).
[ "$(style_of 'DOCWRAP  -')" = "fg=93 bg=44" ] || fail "title colour: $(style_of 'DOCWRAP  -')"
[ "$(style_of 'You are reading')" = "fg=97 bg=44" ] || fail "text colour: $(style_of 'You are reading')"
[ "$(style_of ' PgDn ')" = "fg=34 bg=47" ] || fail "key label colour: $(style_of ' PgDn ')"

keys F1
wait_for_row 1 '^┌──────── HELP FOR THE MANUAL ────────┐'
row_matches 15 '^│ ESC     : Exit                      │' || fail "help box"
keys Escape
wait_for_row 1 '^$'
wait_for_row 2 'THE SELF-DISPLAYING DOCUMENT'

# Every heading carries an F2 mark; F3 goes to the first example, on page 5.
keys F2
wait_for_row 1 '^MOVING THROUGH A DOCUMENT'
keys F2
wait_for_row 1 '^FINDING TEXT AND MARKS'
keys F3
wait_for_row 1 '^SWITCHES ON THE COMMAND LINE'

# Any digit opens the page prompt; the number follows.
keys 0
wait_for_row 25 ' Page: '
keys 9 Enter
wait_for_row 1 '^OPTIONS OF DOCWRAP BUILD'

keys Escape
wait_for_exit 0
assert_terminal_given_back
echo PASS
