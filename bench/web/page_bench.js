// docwrap html's live viewer in headless chromium: the time from the start of
// loading a page to its first live screen, and the time each key takes from its
// keydown to the screen laid out again (script, style and layout; not the paint),
// for the manual and for the largest documents docwrap builds. Medians over --runs
// fresh pages; see docs/performance.md.
//
//   node bench/web/page_bench.js --docwrap build-bench/docwrap --manual build-bench/manual
//       [--runs 5]        (chromium from PATH, driven by puppeteer-core)
"use strict";
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const browsers = require(path.join(__dirname, "../../tests/web/browsers.js"));

function option(name, fallback) {
  const at = process.argv.indexOf("--" + name);
  if (at > 0 && at + 1 < process.argv.length) return process.argv[at + 1];
  if (fallback === undefined) throw new Error(`--${name} is needed`);
  return fallback;
}
const DOCWRAP = option("docwrap");
const MANUAL = option("manual");
const RUNS = Number(option("runs", "5"));

const work = fs.mkdtempSync(path.join(os.tmpdir(), "docwrap-page-bench-"));

// 32,767 lines of words, each width columns wide at most, built without wrapping.
function largest(name, width) {
  const words = "the quick brown fox jumps over a lazy dog while seven wizards box nimbly ";
  let text = "";
  for (let i = 1; i <= 0x7fff; ++i) {
    let line = `Line ${i} `;
    while (line.length < width) line += words;
    text += line.slice(0, width).trimEnd() + "\n";
  }
  const source = path.join(work, name + ".txt");
  fs.writeFileSync(source, text);
  const doc = path.join(work, name);
  execFileSync(DOCWRAP, ["build", source, "-o", doc, "--no-wrap"]);
  return doc;
}

function pageOf(name, doc) {
  const page = path.join(work, name + ".html");
  execFileSync(DOCWRAP, ["html", doc, "-o", page]);
  return page;
}

// Set before the page's own script: the moment the live screen's first row first
// gets its text, and the end of the next frame (painted), from the start of navigation.
function watchFirstScreen() {
  window.firstScreen = null;
  window.firstPainted = null;
  new MutationObserver((changes, observer) => {
    const row = document.querySelector("[data-screen] > div");
    if (row && row.textContent.length > 0) {
      window.firstScreen = performance.now();
      requestAnimationFrame(() => setTimeout(() => (window.firstPainted = performance.now()), 0));
      observer.disconnect();
    }
  }).observe(document, { childList: true, subtree: true });
}

// Each key as a keydown on the screen, timed to the screen's layout afterwards.
async function keyTimes(page, keys) {
  return page.evaluate((keys) => {
    const screen = document.querySelector("[data-screen]");
    const times = [];
    for (const [key, code] of keys) {
      const start = performance.now();
      screen.dispatchEvent(new KeyboardEvent("keydown", { key, code, bubbles: true, cancelable: true }));
      screen.getBoundingClientRect();
      document.body.offsetHeight;
      times.push(performance.now() - start);
    }
    return times;
  }, keys);
}

const named = (key) => [key, key.length === 1 ? "Key" + key.toUpperCase() : key];
const typed = (text) => [...text].map((c) => [c, c === " " ? "Space" : "Key" + c.toUpperCase()]);

// The key kinds and what each sends; a find's time is its Enter, which searches.
function keyScript(lastWords) {
  return [
    ["PgDn", Array(20).fill(named("PageDown"))],
    ["PgUp", Array(20).fill(named("PageUp"))],
    ["Down", Array(20).fill(named("ArrowDown"))],
    ["End", [named("End")]],
    ["Home", [named("Home")]],
    ["find near the end, typed", [named("f"), ...typed(lastWords)]],
    ["find near the end, Enter", [named("Enter")]],
  ];
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const ms = (x) => (x < 10 ? x.toFixed(2) : x.toFixed(1)).padStart(8);

async function measure(browser, name, file, lastWords) {
  const bytes = fs.statSync(file).size;
  const load = [];
  const painted = [];
  const loaded = [];
  const perKind = new Map();
  for (let run = 0; run < RUNS; ++run) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(watchFirstScreen);
    await page.goto("file://" + file);
    await page.waitForFunction(() => window.firstPainted !== null, { timeout: 60000 });
    load.push(await page.evaluate(() => window.firstScreen));
    painted.push(await page.evaluate(() => window.firstPainted));
    await page.waitForFunction(() => performance.getEntriesByType("navigation")[0]?.loadEventEnd > 0);
    loaded.push(await page.evaluate(() => performance.getEntriesByType("navigation")[0].loadEventEnd));
    for (const [kind, keys] of keyScript(lastWords)) {
      const times = await keyTimes(page, keys);
      if (!perKind.has(kind)) perKind.set(kind, []);
      perKind.get(kind).push(...times);
    }
    const state = await page.$eval("#live-state", (e) => e.textContent);
    if (state) throw new Error(`${name}: ${state}`);
    await page.close();
  }
  console.log(`\n${name}: a page of ${(bytes / 1e6).toFixed(1)} MB, ${RUNS} runs (medians, ms)`);
  console.log(`  load to the first live screen ${ms(median(load))}   (painted ${ms(median(painted)).trim()})`);
  console.log(`  load to the page's load event ${ms(median(loaded))}   (the pages as text built)`);
  for (const [kind, times] of perKind) {
    console.log(`  ${kind.padEnd(28)} ${ms(median(times))}   (slowest ${ms(Math.max(...times)).trim()})`);
  }
  return median(load);
}

(async () => {
  const browser = await browsers.launch();
  try {
    const manual = await measure(browser, "the manual", pageOf("manual", MANUAL), "exit status");
    const lines = await measure(browser, "32,767 lines of 79 columns", pageOf("lines79", largest("lines79", 79)), "line 32760 ");
    const full = await measure(browser, "32,767 lines of 255 bytes", pageOf("lines255", largest("lines255", 255)), "line 32760 ");
    console.log(`\nfirst live screen against the manual's: ${(lines / manual).toFixed(1)}x (79 columns), ${(full / manual).toFixed(1)}x (255 bytes)`);
  } finally {
    await browser.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
})();
