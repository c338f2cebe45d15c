# Keys as terminfo names them for the terminal (the Sun console's F1 is
# ESC [ 224 z, unknown to the built-in forms). Typed characters above ASCII: in a UTF-8 terminal one that CP437 lacks (the
# euro sign) rings the bell; in a Latin-1 terminal a letter is a letter through
# the locale's charset, not a UTF-8 lead byte read as Alt with a key (E6h, æ,
# once gave Alt-F, the Clone command).
source "$(dirname "$0")/lib.sh" "$@"

make_document
start_shell
run_docwrap TERM=sun "$DOCWRAP" view doc.img
wait_for_row 2 '^Line 0002 '
keys_raw $'\e[224z'
wait_for 'Press ESC to Return'
keys Escape
wait_until "the help box gone" bash -c "! tmux -L $SOCKET capture-pane -p -t $SESSION | grep -q 'Press ESC'"
keys Escape
wait_for 'exit=0'  # (the Sun console has no alternate screen: the shell's line may land mid-page)

type_line clear
run_docwrap timeout --foreground 60 script -q -e -c "'$DOCWRAP view doc.img'" typescript
wait_for_row 1 '^Line 0001 '
keys -l "€"
keys PgDn
wait_for_row 1 '^Line 0025 '
keys Escape
wait_for_exit 0
bells=$(perl -0777 -ne 's/\e\][^\a\e]*(\a|\e\\)//g; print tr/\a//' "$WORK/typescript")
[ "$bells" = 1 ] || fail "$bells bells for the euro sign"

# A Latin-1 locale of our own, as a system that has one would give it.
mkdir -p "$WORK/locale"
localedef -i en_US -f ISO-8859-1 "$WORK/locale/en_US.ISO-8859-1" 2>/dev/null ||
  [ -d "$WORK/locale/en_US.ISO-8859-1" ] || fail "cannot make a Latin-1 locale"
type_line "clear; export LOCPATH='$WORK/locale' LC_ALL=en_US.ISO-8859-1"
run_docwrap "$DOCWRAP" view doc.img
wait_for_row 1 '^Line 0001 '
keys_hex e6  # a letter with no command: the viewer drops the key after it
keys PgDn
keys PgDn  # (after Alt-F the first would answer Clone, and this one only redraw)
wait_for_row 1 '^Line 0025 '
keys Escape
wait_for_exit 0
assert_terminal_given_back
echo PASS
