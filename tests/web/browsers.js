// The browser a browser test runs in, chromium or firefox (BROWSER), driven by
// puppeteer-core: CDP for chromium, WebDriver BiDi for firefox. A browser that is
// missing fails the test with what to install; it is never skipped.
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const kinds = {
  chromium: { names: ["chromium", "chromium-browser"], package: "chromium", browser: "chrome" },
  firefox: { names: ["firefox-esr", "firefox"], package: "firefox-esr", browser: "firefox" },
};

const name = process.env.BROWSER || "chromium";
const kind = kinds[name];
if (!kind) throw new Error(`BROWSER=${name}: the tests run in chromium or firefox`);

// The first of the browser's names on PATH, looked for at each run.
function executable() {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const exe of kind.names) {
      const at = path.join(dir, exe);
      try {
        fs.accessSync(at, fs.constants.X_OK);
        return at;
      } catch {}
    }
  }
  throw new Error(`${name} is missing (looked for ${kind.names.join(", ")} on PATH): ` +
    `the browser tests need it; install it with apt-get install ${kind.package}`);
}

// scripting false: a browser with JavaScript off in its pages.
function launch({ scripting = true } = {}) {
  const options = { browser: kind.browser, executablePath: executable(), headless: true };
  if (name === "chromium") options.args = ["--no-sandbox"];
  if (name === "firefox" && !scripting) options.extraPrefsFirefox = { "javascript.enabled": false };
  return puppeteer.launch(options);
}

// A key as "Alt+f", "Control+c", "PageDown" or one character.
async function press(page, key) {
  const parts = key.split("+");
  const last = { Space: " ", "": "+" }[parts.at(-1)] ?? parts.at(-1);
  parts.pop();
  for (const modifier of parts) await page.keyboard.down(modifier);
  await page.keyboard.press(last);
  for (const modifier of parts.reverse()) await page.keyboard.up(modifier);
}

// A fresh page in a context of its own (closing the page closes the context):
// errors and requests list what its scripts threw and every URL it asked for
// (firefox leaves the page's own file: URL out, chromium lists it); when scripts
// run, print() only counts (printed), and offered lists each file a link offered
// for download, its name and its bytes in base64. init runs before the page's own
// script.
async function newPage(browser, { viewport = { width: 1280, height: 800 }, scripting = true, init } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.errors = [];
  page.requests = [];
  page.on("pageerror", (e) => page.errors.push(e.message));
  page.on("request", (r) => page.requests.push(r.url()));
  await page.setViewport(viewport);
  if (scripting) {
    await page.evaluateOnNewDocument(() => {
      window.printed = 0;
      window.print = () => ++window.printed;
      window.offered = [];
      const blobs = new Map();
      const made = URL.createObjectURL;
      URL.createObjectURL = (blob) => {
        const url = made(blob);
        blobs.set(url, blob);
        return url;
      };
      HTMLAnchorElement.prototype.click = async function () {
        const bytes = new Uint8Array(await blobs.get(this.href).arrayBuffer());
        let text = "";
        for (let at = 0; at < bytes.length; at += 0x8000) {
          text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
        }
        window.offered.push({ name: this.download, base64: btoa(text) });
      };
    });
    if (init) await page.evaluateOnNewDocument(init);
  } else if (name === "chromium") {
    await page.setJavaScriptEnabled(false);
  }
  page.close = () => context.close();
  return page;
}

module.exports = { name, launch, press, newPage };
