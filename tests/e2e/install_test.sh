# What cmake --install lays out, under a DESTDIR and under a plain prefix: the
# command, its man page, the bash completion and the documents, nothing else;
# the installed docwrap builds programs that run; man finds and renders the
# page; the completion completes. Needs no terminal.
set -euo pipefail

DOCWRAP=$(realpath "$1")
BUILD=$(dirname "$DOCWRAP")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/docwrap-install.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

expected_layout='bin/docwrap
share/bash-completion/completions/docwrap
share/doc/docwrap/LICENSE
share/doc/docwrap/NEWS
share/doc/docwrap/README.md
share/doc/docwrap/docs/dosbox.png
share/doc/docwrap/docs/viewer.png
share/doc/docwrap/manual
share/man/man1/docwrap.1'
layout_of() { (cd "$1" && find . -type f | sed 's|^\./||' | sort); }

DESTDIR="$WORK/stage" cmake --install "$BUILD" --prefix /usr >install.log || fail "install to a DESTDIR: $(cat install.log)"
[ "$(layout_of stage/usr)" = "$expected_layout" ] || fail "DESTDIR layout:
$(layout_of stage)"
[ "$(layout_of stage)" = "$(layout_of stage/usr | sed 's|^|usr/|')" ] || fail "files outside the prefix: $(layout_of stage)"

cmake --install "$BUILD" --prefix "$WORK/prefix" >install.log || fail "install to a prefix: $(cat install.log)"
[ "$(layout_of prefix)" = "$expected_layout" ] || fail "prefix layout:
$(layout_of prefix)"

installed=$WORK/prefix/bin/docwrap
[ -x "$installed" ] || fail "the installed docwrap cannot be run"
version=$("$installed" --version) || fail "--version"
page=prefix/share/man/man1/docwrap.1
grep -q -F ".TH DOCWRAP 1 " "$page" || fail "the man page has no title line"
grep -q -F "\"$version\"" "$page" || fail "the man page is not for $version: $(grep '^\.TH' "$page")"

# The installed command reads itself to make a program: the program must run.
printf 'Installed\n' >notes.txt
(cd / && "$installed" build "$WORK/notes.txt" -o "$WORK/notes") || fail "build with the installed docwrap"
status=0
./notes /x </dev/null >usage.out 2>&1 || status=$?
[ "$status" = 0 ] && [ "$(tail -c 18 usage.out)" = "Unknown Parameter." ] ||
  fail "the program it built: status $status, $(cat usage.out)"
[ "$("$installed" text notes --utf8)" = Installed ] || fail "text of the program it built"
# The manual shows itself, as build/manual does.
"$installed" info prefix/share/doc/docwrap/manual | grep -q '^clone_name   MANUAL.TXT$' ||
  fail "the installed manual: $("$installed" info prefix/share/doc/docwrap/manual 2>&1)"

# man finds the page below the prefix and renders it without a warning.
if command -v man >/dev/null; then
  [ "$(MANPATH="$WORK/prefix/share/man" man -w docwrap)" = "$WORK/$page" ] || fail "man -w docwrap"
  MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >man.out 2>man.err || fail "man: $(cat man.err)"
  [ ! -s man.err ] || fail "man warns: $(cat man.err)"
  for section in NAME SYNOPSIS COMMANDS 'BUILD OPTIONS' SWITCHES KEYS MOUSE ENVIRONMENT FILES \
    'EXIT STATUS' EXAMPLES; do
    grep -q -x "$section" man.out || fail "the man page has no $section section"
  done
else
  echo "man is not installed: the page's rendering is not checked" >&2
fi

# The completion, as bash-completion loads it: commands, options from --help, switches.
complete_words() {  # the words, then the index of the word being completed
  local cword=$1
  shift
  bash --norc --noprofile -c '
    source "$1"; shift
    COMP_CWORD=$1; shift
    COMP_WORDS=("$@")
    _docwrap
    [ ${#COMPREPLY[@]} -eq 0 ] || printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | tr "\n" " "' \
    complete "$WORK/prefix/share/bash-completion/completions/docwrap" "$cword" "$@"
}
[ "$(complete_words 1 "$installed" b)" = "build " ] || fail "completing b: $(complete_words 1 "$installed" b)"
[ "$(complete_words 1 "$installed" '')" = "--help --version -V -h build html info text view " ] ||
  fail "completing the command: $(complete_words 1 "$installed" '')"
[ "$(complete_words 2 "$installed" build --he)" = "--help --help-file " ] ||
  fail "completing build --he: $(complete_words 2 "$installed" build --he)"
[ "$(complete_words 4 "$installed" build notes.txt --marker-a "")" = "" ] || fail "completing a marker value"
[ "$(complete_words 3 "$installed" build -o not)" = "notes notes.txt " ] ||
  fail "completing -o: $(complete_words 3 "$installed" build -o not)"
[ "$(complete_words 4 "$installed" text notes -o not)" = "notes notes.txt " ] ||
  fail "completing text -o: $(complete_words 4 "$installed" text notes -o not)"
[ "$(complete_words 3 "$installed" text notes --u)" = "--utf8 " ] ||
  fail "completing text --u: $(complete_words 3 "$installed" text notes --u)"
# text's --help mentions build's --like in its prose: no option of text's own.
[ "$(complete_words 3 "$installed" text notes --l)" = "" ] ||
  fail "completing text --l: $(complete_words 3 "$installed" text notes --l)"
[ "$(complete_words 2 "$installed" info -)" = "--help --json --version -V -h " ] ||
  fail "completing info -: $(complete_words 2 "$installed" info -)"
[ "$(complete_words 3 "$installed" view notes /)" = "/c /h /p /s " ] ||
  fail "completing a switch: $(complete_words 3 "$installed" view notes /)"
echo PASS
