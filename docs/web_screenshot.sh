#!/usr/bin/env bash
# Makes docs/web.png, the README's picture: the manual's web page in headless
# chromium, with the help box open on the live screen, driven by playwright-core.
# Needs chromium, node and `npm ci --prefix tests/web`.
# Usage: docs/web_screenshot.sh [BUILD]   (BUILD holds docwrap and the manual; default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$PWD/docs/web.png
[ -x "$build/manual" ] || { echo "no $build/manual: make run builds it" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/docwrap" html "$build/manual" -o "$work/manual.html"

PAGE="$work/manual.html" OUT="$out" NODE_PATH=tests/web/node_modules node -e '
  const { chromium } = require("playwright-core");
  (async () => {
    const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium" });
    const page = await browser.newPage({ viewport: { width: 820, height: 600 } });
    await page.goto("file://" + process.env.PAGE);
    await page.keyboard.press("F1");
    await page.screenshot({ path: process.env.OUT });
    await browser.close();
  })().catch((e) => { console.error(e.message); process.exit(1); });
'
echo "wrote $out"
