# Bell bytes ring the terminal at most once per frame: a page of 180 of them
# through standard output (/s) rings once, not 180 times. The terminal's output
# is recorded with script(1) to count the bells sent.
source "$(dirname "$0")/lib.sh" "$@"

{
  for _ in 1 2 3; do
    printf 'bells: '
    for _ in $(seq 60); do printf '\a'; done
    printf '\n'
  done
} >"$WORK/bells.txt"
"$DOCWRAP" build "$WORK/bells.txt" -o "$WORK/bells.img" --image || fail "build"
start_shell
# (bounded in time: script would outlive a failed test's tmux)
run_docwrap timeout --foreground 60 script -q -e -c "'$DOCWRAP view bells.img /s'" typescript
wait_for_row 25 '^ ESC:Exit '
wait_for_row 1 '^bells:'
keys Escape
wait_for_exit 0
# Bells, not the BEL that ends an operating-system command (OSC) sequence.
bells=$(perl -0777 -ne 's/\e\][^\a\e]*(\a|\e\\)//g; print tr/\a//' "$WORK/typescript")
[ "$bells" = 1 ] || fail "$bells bells rung for one frame"
assert_terminal_given_back
echo PASS
