// Pages of real documents in a headless browser (BROWSER: chromium or firefox): a German and French newsletter
// built without options, found with the letters a German or French reader types;
// its jump bar naming the marks; pages of 3,000 and 7FFFh lines whose live viewer
// starts, goes to the end and finds near it; and a browser where it cannot start.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const browsers = require("./browsers");
const { press } = browsers;

const DOCWRAP = process.env.DOCWRAP;
const NEWSLETTER = path.join(__dirname, "../fixtures/newsletter.txt");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "docwrap-documents-"));
let browser;

// A page for a text built without options; extra goes to docwrap html.
const docOf = (name) => path.join(work, name);
function pageOf(name, text, ...extra) {
  const source = path.join(work, name + ".txt");
  if (text !== null) fs.writeFileSync(source, text);
  const doc = path.join(work, name);
  execFileSync(DOCWRAP, ["build", text === null ? NEWSLETTER : source, "-o", doc], { stdio: "pipe" });
  const page = path.join(work, name + ".html");
  execFileSync(DOCWRAP, ["html", doc, "-o", page, ...extra]);
  return "file://" + page;
}

function numbered(count) {
  let text = "";
  for (let i = 1; i <= count; ++i) text += `Line ${i} of ${count}, a long document\n`;
  return text;
}

before(async () => {
  browser = await browsers.launch();
});
after(async () => {
  await browser?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// A fresh page (browsers.newPage); the live screen shown unless it cannot be.
async function open(url, init) {
  const page = await browsers.newPage(browser, { init });
  await page.goto(url);
  return page;
}
const visible = (page, selector) => page.$eval(selector, (el) => el.checkVisibility());

const liveRows = (page) =>
  page.$$eval("[data-screen] > div", (rows) => rows.map((r) => r.textContent.replace(/ +$/, "")));
// The runs of a row in the highlight's attribute, status_attr 4Fh made bright.
const highlighted = (page, row) =>
  page.$$eval(`[data-screen] > div:nth-child(${row + 1}) .a4F`, (runs) => runs.map((r) => r.textContent));

// A character as a keyboard of its language types it: a real key event. Over CDP
// puppeteer's press refuses a letter outside the US layout; WebDriver BiDi takes any.
async function typeKeys(page, text) {
  if (browsers.name !== "chromium") {
    for (const ch of text) await page.keyboard.press(ch);
    return;
  }
  const cdp = await page.createCDPSession();
  for (const ch of text) {
    await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: ch, text: ch, unmodifiedText: ch });
    await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: ch });
  }
  await cdp.detach();
}

async function find(page, text) {
  await press(page, "F");
  await typeKeys(page, text);
  await press(page, "Enter");
}

test("a German and French newsletter: found with ü, é and folded capitals; marks named", async () => {
  const url = pageOf("newsletter", null);
  const page = await open(url);
  try {
    assert.strictEqual((await liveRows(page))[2], "Grüße aus Zürich");
    await find(page, "zürich");
    assert.deepStrictEqual(await highlighted(page, 2), ["Zürich"]);
    // Capitals typed find small letters, and R finds the capitals the text holds.
    await find(page, "ZÜRICH");
    assert.deepStrictEqual(await highlighted(page, 2), ["Zürich"]);
    await press(page, "R");
    assert.deepStrictEqual(await highlighted(page, 16), ["ZÜRICH"]);
    await find(page, "ÉTÉ");
    assert.deepStrictEqual(await highlighted(page, 20), ["été"]);
    await find(page, "été est");
    assert.match((await liveRows(page))[7], /^L'ÉTÉ EST LA/);
    assert.deepStrictEqual(await highlighted(page, 7), ["ÉTÉ EST"]);

    const marks = await page.$$eval(".contents a[title]", (links) => links.map((a) => [a.title, a.textContent]));
    assert.deepStrictEqual(marks, [["line 11", "Termine"], ["line 20", "Nouvelles de Genève"]]);
    assert.strictEqual(await page.$eval("html", (el) => el.getAttribute("lang")), null);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await page.close();
  }
  const german = await open(pageOf("newsletter-de", null, "--lang", "de"));
  assert.strictEqual(await german.$eval("html", (el) => el.getAttribute("lang")), "de");
  await german.close();
});

for (const count of [3000, 0x7fff]) {
  test(`${count} lines: the first screen, End, a find near the end, and Clone`, async () => {
    const page = await open(pageOf("lines" + count, numbered(count)));
    try {
      assert.strictEqual(await page.$eval("#live-state", (e) => e.textContent), "");
      let rows = await liveRows(page);
      assert.strictEqual(rows[0], `Line 1 of ${count}, a long document`);
      assert.strictEqual(rows[23], `Line 24 of ${count}, a long document`);
      await press(page, "End");
      rows = await liveRows(page);
      assert.strictEqual(rows[0], `Line ${count - 23} of ${count}, a long document`);
      assert.strictEqual(rows[23], `Line ${count} of ${count}, a long document`);
      await press(page, "Home");
      await find(page, `LINE ${count - 30} `);
      const top = Math.floor((count - 31) / 24) * 24;
      rows = await liveRows(page);
      assert.strictEqual(rows[0], `Line ${top + 1} of ${count}, a long document`);
      assert.deepStrictEqual(await highlighted(page, count - 31 - top), [`Line ${count - 30} `]);
      // The clone file of a document this size is megabytes, all of it offered.
      await press(page, "Alt+f");
      await press(page, "y");
      await page.waitForFunction(() => window.offered.length === 1, { timeout: 60000 });
      const cloned = Buffer.from(await page.evaluate(() => window.offered[0].base64), "base64");
      assert.ok(cloned.equals(execFileSync(DOCWRAP, ["text", "--clone", docOf("lines" + count)], { maxBuffer: 1 << 28 })));
      assert.deepStrictEqual(page.errors, []);
    } finally {
      await page.close();
    }
  });
}

test("where the live viewer cannot start, the page says so in its place and the pages stay", async () => {
  const page = await open(pageOf("newsletter", null), () => {
    delete window.WebAssembly;
  });
  try {
    assert.strictEqual(await visible(page, "#live"), true);
    assert.strictEqual(await visible(page, "[data-screen]"), false);
    assert.strictEqual(await visible(page, ".keys"), false);
    assert.match(await page.$eval("#live-state", (el) => el.textContent), /^The live viewer cannot start in this browser \(.*WebAssembly.*\); the pages below are the whole document to read\.$/);
    assert.strictEqual(await page.$$eval(".page", (pages) => pages.length), 2);
    assert.strictEqual(await visible(page, "#p1"), true);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await page.close();
  }
});
