# A built program needs no shared library: ldd finds none, and it shows its
# document in a root folder that holds only the program, one terminfo entry and
# /proc. The folder needs chroot, so the run is skipped unless the tests run as root.
source "$(dirname "$0")/lib.sh" "$@"

if [ "${DOCWRAP_STATIC_VIEWER:-ON}" != ON ]; then
  echo "skipped: this build links the viewer dynamically (sanitizers)"
  exit 77
fi

printf 'Alone in its folder\nsecond line\n' >two.txt
"$DOCWRAP" build two.txt -o two || fail "build"
status=0
ldd ./two >ldd.out 2>&1 || status=$?
grep -q 'not a dynamic executable' ldd.out || fail "ldd: $(cat ldd.out)"
[ -z "$(readelf -l two | grep -i interpreter)" ] || fail "the program names an interpreter"
# Built documents are stripped: the symbol table would add about 140 KB.
[ -z "$(readelf -S two | grep -F .symtab)" ] || fail "the program keeps its symbol table"
echo "a two-line document: $(stat -c %s two) bytes"

if [ "$(id -u)" != 0 ] || ! command -v chroot >/dev/null; then
  echo "skipped: the run in an empty root folder needs root and chroot"
  exit 77
fi
entry=$(find /etc/terminfo /lib/terminfo /usr/share/terminfo -name xterm-256color 2>/dev/null | head -1)
[ -n "$entry" ] || fail "no terminfo entry for xterm-256color here"
root=$WORK/root
mkdir -p "$root/proc" "$root/usr/share/terminfo/x"
cp two "$root/two"
cp "$entry" "$root/usr/share/terminfo/x/"
mount -t proc proc "$root/proc" || { echo "skipped: cannot mount /proc here"; exit 77; }
trap 'umount "$root/proc"; cleanup' EXIT
[ "$(find "$root" -path "$root/proc" -prune -o -type f -print | sort)" = "$(printf '%s\n' "$root/two" "$root/usr/share/terminfo/x/xterm-256color")" ] ||
  fail "the root folder holds more"

start_shell
run_docwrap chroot root /two
wait_for_row 1 '^Alone in its folder'
row_is 2 'second line' || fail "second line"
wait_for_row 25 '^ ESC:Exit'
keys Escape
wait_for_exit 0
echo PASS
