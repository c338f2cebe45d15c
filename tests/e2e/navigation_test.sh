# The movement keys as the terminal sends them, and the page prompt.
source "$(dirname "$0")/lib.sh" "$@"

make_document
start_shell
run_docwrap "$DOCWRAP" view doc.img
wait_for_row 1 '^Line 0001 '

top_after() {  # keys... then the line expected at the top
  local top=${*: -1}
  keys "${@:1:$#-1}"
  wait_for_row 1 "^Line $top "
}

top_after PgDn 0025
top_after PgDn 0049
top_after PgUp 0025
top_after Up 0024
top_after Down 0025
top_after End 0968
row_is 24 "Line 0991 of the test document" || fail "last page"
top_after Home 0001
# Application cursor keys (ESC O A) and VT220 keys (ESC [ 6 ~) as raw bytes.
keys_raw $'\e[6~'
wait_for_row 1 '^Line 0025 '
keys_raw $'\eOA'
wait_for_row 1 '^Line 0024 '
keys_raw $'\e[1~'
wait_for_row 1 '^Line 0001 '

# A digit opens the page prompt on the status row; the digits typed after it are the page.
keys 5
wait_for_row 25 ' Page: '
[ "$(pane_info '#{cursor_flag}')" = 1 ] || fail "cursor hidden while the prompt takes input"
keys 3 Enter
wait_for_row 1 '^Line 0049 '
wait_for_row 25 '^ ESC:Exit '
[ "$(pane_info '#{cursor_flag}')" = 0 ] || fail "cursor shown after the prompt"

keys Escape
wait_for_exit 0
assert_terminal_given_back
echo PASS
