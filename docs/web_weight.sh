#!/usr/bin/env bash
# The weight of docwrap html's page for a document of the reference size: 991
# lines of made-up prose (the same on every machine) in an image of 60,126 bytes,
# and for the manual; each page's parts in bytes, as docs/performance.md lists them.
# Usage: docs/web_weight.sh [BUILD]   (BUILD holds docwrap and the manual; default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN { srand(1); split("the document viewer page line screen shows text and of a to in for key press search mark printer copy", w, " ")
  for (i = 1; i <= 991; i++) {
    if (i % 24 == 1) { print "{a}Section " int(i / 24 + 1) "{/a}"; continue }
    s = ""; n = 36 + int(rand() * 40)
    while (length(s) < n) s = s (s == "" ? "" : " ") w[1 + int(rand() * 20)]
    print s } }' >"$work/reference.txt"
"$build/docwrap" build "$work/reference.txt" -o "$work/reference.img" --dos 2>/dev/null

for doc in "$work/reference.img" "$build/manual"; do
  "$build/docwrap" html "$doc" -o "$work/page.html"
  echo "$(basename "$doc"): $("$build/docwrap" info "$doc" | sed -n 's/^image *\([0-9,]*\) bytes.*/image \1 bytes/p')"
  python3 - "$work/page.html" <<'PY'
import gzip, re, sys
page = open(sys.argv[1], "rb").read()
def part(pattern):
    found = re.search(pattern, page, re.S)
    return len(found.group(0)) if found else 0
script = part(rb"<script>.*?</script>")
module, image = part(rb'module: ".*?"'), part(rb'image: ".*?"')
rows = [("pages as text", part(rb'<main class="pages">.*?</main>')),
        ("contents bar and help box", part(rb"<nav.*?</nav>") + part(rb'<section class="help".*?</section>')),
        ("style sheet", part(rb"<style>.*?</style>")),
        ("module (base64)", module), ("image (base64)", image),
        ("scripts and tables", script - module - image)]
for name, size in rows:
    print(f"  {name:28} {size:8,}")
print(f"  {'whole page':28} {len(page):8,}   gzip -9: {len(gzip.compress(page, 9)):,}")
PY
done
