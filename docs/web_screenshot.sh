#!/usr/bin/env bash
# Makes docs/web.png, the README's picture: the manual's web page in headless
# chromium in a laptop's window (1366x768), with the help box open on the live
# screen, driven by puppeteer-core (installed from tests/web/package-lock.json
# when it is missing).
# Usage: docs/web_screenshot.sh [BUILD]   (BUILD holds docwrap and the manual; default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$PWD/docs/web.png
[ -x "$build/manual" ] || { echo "no $build/manual: make run builds it" >&2; exit 1; }
[ -d tests/web/node_modules/puppeteer-core ] || npm ci --prefix tests/web --no-audit --no-fund
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/docwrap" html "$build/manual" -o "$work/manual.html"

PAGE="$work/manual.html" OUT="$out" BROWSER=chromium node -e '
  const browsers = require("./tests/web/browsers.js");
  (async () => {
    const browser = await browsers.launch();
    const page = await browser.newPage();
    await page.setViewport({ width: 1366, height: 768 });
    await page.goto("file://" + process.env.PAGE);
    await page.keyboard.press("F1");
    await page.screenshot({ path: process.env.OUT });
    await browser.close();
  })().catch((e) => { console.error(e.message); process.exit(1); });
'
echo "wrote $out"
