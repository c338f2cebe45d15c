# Truncated and bit-flipped document images: `docwrap view` refuses with one
# line on stderr naming the file and exit status 2, before it touches the
# terminal; `text` and `info` refuse the same way.
# Needs no terminal.
set -euo pipefail

DOCWRAP=$(realpath "$1")
MAKE_IMAGE=$(realpath "$2")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/docwrap-damaged.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Flips the bits of MASK in the byte at OFFSET.
flip() {
  local file=$1 offset=$2 mask=$3 byte
  byte=$(od -An -tu1 -j "$offset" -N 1 "$file" | tr -d ' ')
  printf "\\$(printf '%03o' $((byte ^ mask)))" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
}

"$MAKE_IMAGE" good.img 40
size=$(stat -c %s good.img)
records=$((64 + 0xFD2))

# name | how the copy is damaged. Each must be refused.
cases=(
  "empty|truncate -s 0"
  "one_byte|truncate -s 1"
  "header_cut|truncate -s 63"
  "header_only|truncate -s 64"
  "inside_viewer_region|truncate -s 2000"
  "before_first_record|truncate -s $records"
  "last_record_cut|truncate -s $((size - 1))"
  "byte_appended|truncate -s $((size + 1))"
  "signature_bit|flip_at 0 0x01"
  "header_size_bit|flip_at 8 0x02"
  "line_count_high_bit|flip_at $((64 + 4)) 0x80"
  "line_count_low_bit|flip_at $((64 + 3)) 0x01"
  "first_record_length_bit|flip_at $records 0x40"
)

for entry in "${cases[@]}"; do
  name=${entry%%|*} damage=${entry#*|}
  cp good.img "$name.img"
  set -- $damage
  if [ "$1" = flip_at ]; then flip "$name.img" "$2" "$3"; else "$@" "$name.img"; fi
  for command in "view $name.img" "view $name.img /s" "text $name.img" "info $name.img"; do
    status=0
    # shellcheck disable=SC2086
    setsid "$DOCWRAP" $command </dev/null >out.txt 2>err.txt || status=$?
    [ "$status" = 2 ] || fail "$name: docwrap $command: exit status $status, expected 2"
    [ ! -s out.txt ] || fail "$name: docwrap $command wrote to stdout: $(head -c 200 out.txt | od -c | head -3)"
    [ "$(wc -l <err.txt)" = 1 ] || fail "$name: docwrap $command: not one line: $(cat err.txt)"
    grep -q -F "$name.img" err.txt || fail "$name: the message names no file: $(cat err.txt)"
    grep -q "^docwrap ${command%% *}: " err.txt || fail "$name: the message names no command: $(cat err.txt)"
  done
done

# A flipped bit inside a line's text is still a valid document: it is shown.
cp good.img text_bit.img
flip text_bit.img $((records + 1)) 0x20
status=0
printf '\033' | setsid "$DOCWRAP" view text_bit.img /s >out.txt 2>err.txt || status=$?
[ "$status" = 0 ] || fail "text bit: exit status $status: $(cat err.txt)"
grep -q '^line 0001' out.txt || fail "text bit: first line not shown: $(head -2 out.txt)"

# Files that are no document at all.
mkdir a_directory
for name in missing.img a_directory; do
  status=0
  setsid "$DOCWRAP" view "$name" </dev/null >out.txt 2>err.txt || status=$?
  [ "$status" = 2 ] || fail "$name: exit status $status"
  [ "$(wc -l <err.txt)" = 1 ] && grep -q "^docwrap view: $name: " err.txt || fail "$name: $(cat err.txt)"
done
echo "damaged images: all refused"
