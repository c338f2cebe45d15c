# Bytes from a document or from the command line never act on the terminal:
# docwrap text shows a crafted document's control bytes as glyphs on a terminal
# and writes them exactly to a file or pipe; messages quote them as <1Bh>.
source "$(dirname "$0")/lib.sh" "$@"

# A line that would set the window title and turn on mouse reports.
printf 'x\033]2;PWNED\007y\033[?1000hz\n' >"$WORK/evil.txt"
"$DOCWRAP" build "$WORK/evil.txt" --cp437 --no-markup --dos -o "$WORK/evil.img" ||
  fail "build of the crafted document"

start_shell
title=$(pane_info '#{pane_title}')
untouched() {
  [ "$(pane_info '#{pane_title}')" = "$title" ] || fail "$1: the title became $(pane_info '#{pane_title}')"
  [ "$(pane_info '#{mouse_any_flag}')" = 0 ] || fail "$1: mouse reports turned on"
}

for form in "" --clone --utf8 --cp437; do
  run_docwrap "$DOCWRAP" text evil.img $form
  wait_for_exit 0
  screen_has '^x←]2;PWNED•y←\[\?1000hz$' || fail "text $form: no glyphs on the screen"
  untouched "text $form"
done

# To a file the bytes are exact.
"$DOCWRAP" text "$WORK/evil.img" --clone >"$WORK/clone.bin"
printf 'x\033]2;PWNED\007y\033[?1000hz\r\n' | cmp - "$WORK/clone.bin" || fail "clone bytes: $(od -c "$WORK/clone.bin")"

# A file name and a markup error with the same bytes come back quoted.
run_docwrap "$DOCWRAP" info "\$(printf 'evil\\033]2;PWNED\\007')"
wait_for_exit 2
screen_has '^docwrap info: evil<1Bh>\]2;PWNED<07h>: No such file or directory$' || fail "file name not quoted"
untouched "info"
printf 'x{\033]2;PWNED\007}\n' >"$WORK/markup.txt"
run_docwrap "$DOCWRAP" build markup.txt -o out
wait_for_exit 2
screen_has 'line 1, column 2: unknown markup \{<1Bh>\]2;PWNED<07h>\}' || fail "markup error not quoted"
untouched "build"

echo PASS
