# The command line as other Unix tools have it: - is standard input and -o -
# standard output in every command; view into a pipe writes the text; info takes
# several files and --json, read back by a JSON parser; view - takes the
# document from a pipe and the keys from the terminal.
source "$(dirname "$0")/lib.sh" "$@"
cd "$WORK"

printf 'First line\n\tcaf\303\251\n' >notes.txt
"$DOCWRAP" build notes.txt -o notes.img --dos || fail "build notes.img"
"$DOCWRAP" build notes.txt --output=notes --clone-name=NOTES.TXT || fail "build notes"
printf 'junk\n' >junk.img
expected=$(printf 'First line\n        caf\303\251')

# -o - and the option forms reach the same bytes.
"$DOCWRAP" build notes.txt -o - --dos >piped.img || fail "build -o -"
cmp -s piped.img notes.img || fail "build -o - differs from -o FILE"
"$DOCWRAP" build - -o- --dos <notes.txt >piped.img || fail "build - -o-"
cmp -s piped.img notes.img || fail "build - -o- differs"
[ "$("$DOCWRAP" text -o - --utf8 notes.img)" = "$expected" ] || fail "text -o -"
"$DOCWRAP" text --utf8 notes.img -o text.out || fail "text -o FILE"
[ "$(cat text.out)" = "$expected" ] || fail "text -o FILE: $(cat text.out)"
status=0
"$DOCWRAP" text notes.img -o notes.img 2>err || status=$?
[ "$status" = 2 ] && grep -q 'is the same file as FILE' err || fail "text -o FILE onto itself: $(cat err)"
"$DOCWRAP" info notes.img >/dev/null || fail "text -o onto itself changed the document"

# view into a pipe is what text --plain writes, the text a reader sees, and not the
# clone's text with the marker bytes' glyphs; with a switch it is the viewer's.
"$DOCWRAP" build "$DOCWRAP_SOURCE/tests/fixtures/newsletter.txt" -o newsletter 2>/dev/null ||
  fail "build the newsletter"
"$DOCWRAP" view newsletter | cat >viewed.txt
"$DOCWRAP" text --plain newsletter >plain.txt
cmp -s viewed.txt plain.txt || fail "view | cat is not text --plain: $(diff viewed.txt plain.txt | head -5)"
grep -q '^Grüße aus Zürich$' viewed.txt || fail "view | cat: $(head -4 viewed.txt)"
! grep -q -e π -e α -e $'\f' viewed.txt || fail "view | cat holds marker glyphs or form feeds"
[ "$("$DOCWRAP" view notes.img | cat)" = "$expected" ] || fail "view | cat"
[ "$("$DOCWRAP" view - <notes | cat)" = "$expected" ] || fail "view - | cat"
"$DOCWRAP" view notes.img /s </dev/null >pages.out || true
grep -q $'^First line\r$' pages.out || fail "view /s | cat is not the viewer's: $(cat -A pages.out)"

# info: several files, - among them, and a file that is no document.
status=0
"$DOCWRAP" info notes.img - junk.img <notes >info.out 2>err || status=$?
[ "$status" = 2 ] || fail "info with junk: status $status"
[ "$(cat err)" = "docwrap info: junk.img: not a document image (no MZ signature)" ] || fail "info err: $(cat err)"
[ "$(grep -c '^file ' info.out)" = 2 ] || fail "info of two documents: $(cat info.out)"
grep -q '^file         standard input: self-displaying program' info.out || fail "info -: $(cat info.out)"

status=0
"$DOCWRAP" info --json notes.img - junk.img <notes >info.json 2>err || status=$?
[ "$status" = 2 ] || fail "info --json with junk: status $status"
python3 - info.json <<'PY' || fail "info --json: $(cat info.json)"
import json, sys
files = json.load(open(sys.argv[1]))
assert [f["file"] for f in files] == ["notes.img", "standard input", "junk.img"], files
image, program, junk = files
assert image["kind"] == "image" and program["kind"] == "program", files
assert "image_offset" in program and "image_offset" not in image
assert image["line_count"] == 2 and image["pages"] == 1 and image["fits_dos_segment"] is True
assert image["widest_columns"] == 12 and image["text_attr"] == "1F", image
assert image["pair_b"] == {"attribute": "1B", "marker": "E1", "lines": 0}, image["pair_b"]
assert program["clone_name"] == "NOTES.TXT" and program["clone_name_fault"] is None
assert image["help_text"] == "the standard help box"
assert program["build_with"].endswith("--clone-name NOTES.TXT"), program["build_with"]
assert junk == {"file": "junk.img", "error": "not a document image (no MZ signature)"}, junk
PY
[ "$(wc -l <info.json)" = 5 ] || fail "info --json: not one object a line"
# A name with a C1 control and one that is not UTF-8 come back exactly, and raw in neither.
cp notes.img $'csi\302\23331m.img' && cp notes.img $'latin\351.img'
"$DOCWRAP" info --json $'csi\302\23331m.img' $'latin\351.img' >names.json || fail "info --json names"
! grep -q $'\302\233' names.json || fail "info --json writes U+009B raw"
python3 - names.json <<'PY' || fail "info --json names: $(cat names.json)"
import base64, json, sys
csi, latin = json.load(open(sys.argv[1]))
assert csi["file"] == "csi\u009b31m.img", csi["file"]
assert base64.b64decode(latin["file"]["bytes"]) == b"latin\xe9.img", latin["file"]
PY

# A clone name DOS takes for a device: build refuses it, info names it.
status=0
"$DOCWRAP" build notes.txt -o dev.img --clone-name nul.txt 2>err || status=$?
[ "$status" = 2 ] && grep -q 'is a DOS device name' err || fail "device clone name: $(cat err)"

# Every file docwrap writes keeps its permission bits: build, text and Clone.
printf 'old\n' >kept
chmod 600 kept
"$DOCWRAP" build notes.txt -o kept || fail "build over a file"
[ "$(stat -c %a kept)" = 700 ] || fail "build over a 600 file: $(stat -c %a kept)"
chmod 640 kept
"$DOCWRAP" text notes.img -o kept || fail "text over a file"
[ "$(stat -c %a kept)" = 640 ] || fail "text over a 640 file: $(stat -c %a kept)"
printf 'old\n' >NOTES.TXT
chmod 604 NOTES.TXT
printf '\000\041y\033' | setsid -w ./notes >/dev/null 2>err || fail "clone: $(cat err)"
[ "$(stat -c %a NOTES.TXT)" = 604 ] && [ "$(cat NOTES.TXT~)" = old ] ||
  fail "clone over a 604 file: $(stat -c %a NOTES.TXT)"
# -o through a device, a link or a pipe writes there and replaces nothing.
"$DOCWRAP" build notes.txt -o /dev/stdout --dos | cmp -s - notes.img || fail "-o /dev/stdout"
ln -s kept link
"$DOCWRAP" build notes.txt -o link --dos || fail "build -o link"
[ -L link ] && cmp -s kept notes.img || fail "build -o link did not write through the link"
mkfifo pipe
cat pipe >from_pipe &
"$DOCWRAP" build notes.txt -o pipe --dos || fail "build -o pipe"
wait
[ -p pipe ] && cmp -s from_pipe notes.img || fail "build -o pipe"

# view -: the document from a pipe, the keys from the terminal.
start_shell
# A program is not written onto the terminal.
run_docwrap "$DOCWRAP build notes.txt -o -"
wait_for_exit 2
screen_has '^docwrap build: -o - would write a program to the terminal' || fail "build -o - to the terminal"
run_docwrap "cat notes.img | $DOCWRAP view -"
wait_for '^First line'
keys Escape
wait_for_exit 0
assert_terminal_given_back
echo PASS
