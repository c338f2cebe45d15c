// The manual's page in headless chromium, driven by real key and mouse events:
// the text without JavaScript, the live viewer against the terminal viewer for
// the same keys, the mouse, the buttons, Clone's download, Print, the bell, the
// end and the restart, and not one request beyond the page itself.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const { chromium } = require("playwright-core");

const DOCWRAP = process.env.DOCWRAP;
const MANUAL = process.env.MANUAL;
const work = fs.mkdtempSync(path.join(os.tmpdir(), "docwrap-web-"));
const pageFile = path.join(work, "manual.html");
const pageUrl = "file://" + pageFile;
let browser;

before(async () => {
  execFileSync(DOCWRAP, ["html", MANUAL, "-o", pageFile]);
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "chromium" });
});
after(async () => {
  await browser?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// A fresh page with the viewer started; requests lists every URL it asked for.
async function open(options = {}) {
  const context = await browser.newContext({ acceptDownloads: true, ...options });
  const page = await context.newPage();
  page.requests = [];
  page.errors = [];
  page.on("request", (r) => page.requests.push(r.url()));
  page.on("pageerror", (e) => page.errors.push(e.message));
  await page.addInitScript(() => {
    window.printed = 0;
    window.print = () => ++window.printed;
  });
  await page.goto(pageUrl);
  return page;
}

// Each row as [glyph, attribute] cells from its aXX runs; rows of a page may leave
// trailing blanks out, which then count as blanks in the page's own attribute.
async function cells(page, selector) {
  return page.$$eval(selector + " > div", (rows) =>
    rows.map((row) => {
      const out = [];
      // A row of one run may be the run itself.
      for (const run of row.children.length ? row.children : row.className ? [row] : []) {
        const attr = /\ba([0-9A-F]{2})\b/.exec(run.className)[1];
        for (const ch of run.textContent) out.push(ch + attr);
      }
      return out;
    }),
  );
}
function padded(rows, attr) {
  return rows.map((row) => {
    const out = row.slice();
    while (out.length < 80) out.push(" " + attr);
    return out.join("");
  });
}
const liveText = (page) =>
  page.$$eval("[data-screen] > div", (rows) => rows.map((r) => r.textContent.replace(/ +$/, "")));

// The terminal viewer in an 80x25 tmux pane, fed the same keys by name.
const socket = "docwrap-web-" + process.pid;
const tmux = (...args) => execFileSync("tmux", ["-L", socket, "-f", "/dev/null", ...args], { encoding: "utf8" });
function terminal() {
  tmux("new-session", "-d", "-x", "80", "-y", "25", "env", "TERM=xterm-256color", "LANG=C.UTF-8",
    "LC_ALL=C.UTF-8", "DOCWRAP_PRINTER=/dev/null", DOCWRAP, "view", MANUAL);
  return {
    keys: (names) => tmux("send-keys", "-t", "0", ...names),
    screen: () => tmux("capture-pane", "-p", "-t", "0").split("\n").slice(0, 25).map((l) => l.replace(/ +$/, "")),
    colours: () => sgrCells(tmux("capture-pane", "-p", "-e", "-t", "0")),
    cursor: () => tmux("display-message", "-p", "-t", "0", "#{cursor_flag} #{cursor_y} #{cursor_x}").trim(),
    close: () => tmux("kill-server"),
  };
}
// The terminal's cells as [glyph, fg, bg] in terminal colours (0..15, null for the
// default), read from capture-pane -e; trailing blanks are not there to read.
function sgrCells(captured) {
  let fg = null;
  let bg = null;
  return captured.split("\n").slice(0, 25).map((line) => {
    const cells = [];
    for (const part of line.split(/(\x1b\[[0-9;]*m)/)) {
      const sgr = /^\x1b\[([0-9;]*)m$/.exec(part);
      if (!sgr) {
        for (const ch of part) cells.push([ch, fg, bg]);
        continue;
      }
      const codes = sgr[1] === "" ? [0] : sgr[1].split(";").map(Number);
      for (let i = 0; i < codes.length; ++i) {
        const c = codes[i];
        if (c === 0) fg = bg = null;
        else if (c === 39) fg = null;
        else if (c === 49) bg = null;
        else if (c >= 30 && c <= 37) fg = c - 30;
        else if (c >= 90 && c <= 97) fg = c - 82;
        else if (c >= 40 && c <= 47) bg = c - 40;
        else if (c >= 100 && c <= 107) bg = c - 92;
        else if ((c === 38 || c === 48) && codes[i + 1] === 5) {
          if (c === 38) fg = codes[i + 2];
          else bg = codes[i + 2];
          i += 2;
        }
      }
    }
    return cells;
  });
}

// What the terminal should show for a PC attribute, in its 16 colours (PC order to ANSI order).
const ansi = (pc) => [0, 4, 2, 6, 1, 5, 3, 7][pc & 7] + (pc & 8);
function sameColours(live, term) {
  const faults = [];
  term.forEach((row, r) =>
    row.forEach(([ch, fg, bg], c) => {
      const attr = parseInt(live[r][c].slice(-2), 16);
      if (bg !== null && bg !== ansi(attr >> 4)) faults.push(`row ${r} column ${c}: background ${bg}`);
      if (ch !== " " && fg !== null && fg !== ansi(attr & 15)) faults.push(`row ${r} column ${c}: foreground ${fg}`);
    }),
  );
  return faults.slice(0, 5);
}

async function settled(read, want, ms = 5000) {
  const until = Date.now() + ms;
  let got = read();
  while (JSON.stringify(got) !== JSON.stringify(want) && Date.now() < until) {
    await new Promise((r) => setTimeout(r, 50));
    got = read();
  }
  return got;
}

test("without JavaScript the pages are text, one sheet each in print", async () => {
  const page = await open({ javaScriptEnabled: false });
  assert.strictEqual(await page.isVisible("[data-screen]"), false);
  const plain = execFileSync(DOCWRAP, ["text", MANUAL, "--plain"], { encoding: "utf8" });
  // The plain text is the pages' rows one after another (the manual runs no line on),
  // with the F3 mark's glyph, a no-break space, as a blank.
  const rows = plain.split("\n");
  rows.pop();
  const pages = Math.ceil(rows.length / 24);
  const shown = await page.$$eval(".page", (ps) => ps.map((p) => [...p.children].map((r) => r.textContent.replace(/\u00a0/g, " ").replace(/ +$/, ""))));
  assert.strictEqual(shown.length, pages);
  assert.deepStrictEqual(shown.flat().slice(0, rows.length), rows);
  assert.strictEqual(await page.title(), "DOCWRAP - THE SELF-DISPLAYING DOCUMENT");
  const [pageHeight, rowHeight] = await page.$eval("#p1", (p) =>
    [p.getBoundingClientRect().height, p.firstElementChild.getBoundingClientRect().height]);
  assert.ok(Math.abs(pageHeight - 24 * rowHeight) < 1, `a page of 24 rows is ${pageHeight}px high, a row ${rowHeight}px`);
  assert.strictEqual(await page.getAttribute('.contents a[href="#p3"]', "href"), "#p3");
  await page.emulateMedia({ media: "print" });
  const printed = await page.$$eval(".page [class]", (runs) =>
    [...new Set(runs.map((r) => getComputedStyle(r).color + " on " + getComputedStyle(r).backgroundColor))]);
  assert.deepStrictEqual(printed, ["rgb(0, 0, 0) on rgb(255, 255, 255)"], "dark on white on paper");
  const pdf = (await page.pdf()).toString("latin1");
  assert.strictEqual(pdf.match(/\/Type\s*\/Page\b/g).length, pages);
  assert.deepStrictEqual(page.requests, [pageUrl]);
  await page.context().close();
});

// Every run on the screen and the pages drawn in its attribute's PC colours.
const palette = ["0,0,0", "0,0,170", "0,170,0", "0,170,170", "170,0,0", "170,0,170", "170,85,0",
  "170,170,170", "85,85,85", "85,85,255", "85,255,85", "85,255,255", "255,85,85", "255,85,255",
  "255,255,85", "255,255,255"];
async function wrongColours(page) {
  const runs = await page.$$eval("[data-screen] span, .page [class]", (els) =>
    els.map((el) => {
      const style = getComputedStyle(el);
      return [el.className, style.color, style.backgroundColor];
    }));
  return runs.filter(([cls, fg, bg]) => {
    const attr = parseInt(cls.slice(1), 16);
    const rgb = (c) => `rgb(${palette[c].split(",").join(", ")})`;
    return fg !== rgb(attr & 15) || bg !== rgb(attr >> 4);
  }).slice(0, 3);
}

test("the live screen starts focused, as the first page, labelled, and fetches nothing", async () => {
  const page = await open();
  assert.strictEqual(await page.evaluate(() => document.activeElement.hasAttribute("data-screen")), true);
  assert.strictEqual(await page.getAttribute("[data-screen]", "role"), "application");
  const live = await cells(page, "[data-screen]");
  assert.strictEqual(live.length, 25);
  const textAttr = live[0][0].slice(-2);
  assert.deepStrictEqual(padded(live.slice(0, 24), textAttr), padded(await cells(page, "#p1"), textAttr));
  await page.keyboard.press("PageDown");
  assert.deepStrictEqual(padded((await cells(page, "[data-screen]")).slice(0, 24), textAttr),
    padded(await cells(page, "#p2"), textAttr));
  // The viewer's keys are kept from the browser; the others are left to it.
  await page.evaluate(() => {
    window.kept = {};
    document.addEventListener("keydown", (e) => (window.kept[e.key + (e.altKey ? "+Alt" : "")] = e.defaultPrevented));
  });
  for (const key of ["F5", "Alt+d", "Tab", "Control+c", "F8", "Alt+h", "Escape"]) {
    await page.keyboard.press(key);
    await page.focus("[data-screen]");
  }
  assert.deepStrictEqual(await page.evaluate(() => window.kept),
    { F5: false, "d+Alt": false, Tab: false, c: false, Control: false, "Alt+Alt": false, F8: true, "h+Alt": true, Escape: true });
  await page.reload();
  await page.keyboard.press("F1");
  assert.deepStrictEqual(await wrongColours(page), []);
  assert.deepStrictEqual([...new Set(page.requests)], [pageUrl]);
  assert.deepStrictEqual(page.errors, []);
  await page.context().close();
});

// [tmux key names, what playwright presses or types]
const scripts = [
  [["NPage", "NPage", "Down", "Down"], ["PageDown", "PageDown", "ArrowDown", "ArrowDown"]],
  [["f", "m", "o", "u", "s", "e", "Enter", "r"], ["f", "m", "o", "u", "s", "e", "Enter", "r"]],
  [["F1"], ["F1"]],
  [["3", "Enter", "End", "PPage", "Up"], ["3", "Enter", "End", "PageUp", "ArrowUp"]],
  [["F2", "F2", "F3"], ["F2", "F2", "F3"]],
  [["F7", "x", "BSpace", "k", "e", "y", "Enter", "F8"], ["F7", "x", "Backspace", "k", "e", "y", "Enter", "F8"]],
  [["M-f"], ["Alt+f"]],
  [["M-h"], ["Alt+h"]],
  [["7", "Escape"], ["7", "Escape"]],
  [["F7", "m", "o"], ["F7", "m", "o"]],
  [["4", "1"], ["4", "1"]],
];

test("for the same keys the live screen shows what the terminal shows", async () => {
  for (const [tmuxKeys, pressed] of scripts) {
    const page = await open();
    const term = terminal();
    try {
      await settled(term.screen, await liveText(page));
      for (const key of pressed) await page.keyboard.press(key);
      term.keys(tmuxKeys);
      const want = await liveText(page);
      assert.deepStrictEqual(await settled(term.screen, want), want, pressed.join(" "));
      assert.deepStrictEqual(sameColours(await cells(page, "[data-screen]"), term.colours()), [], pressed.join(" "));
      const shown = await page.$eval("#live-cursor", (el) => el.hidden ? "0" : "1");
      const [flag, row, column] = term.cursor().split(" ");
      const at = await page.$eval("#live-cursor", (el) => [el.style.top, el.style.left]);
      assert.strictEqual(shown, flag, pressed.join(" ") + ": the cursor shown");
      if (flag === "1") {
        assert.deepStrictEqual(at, [(row * 100) / 25 + "%", (column * 100) / 80 + "%"], pressed.join(" "));
      }
    } finally {
      term.close();
      await page.context().close();
    }
  }
});

test("the mouse: a click pages, a hold moves up, motion and the wheel scroll, right leaves", async () => {
  const keyed = await open();
  const page = await open();
  const box = await page.locator("[data-screen]").boundingBox();
  const at = (column, row) => [box.x + (column + 0.5) * (box.width / 80), box.y + (row + 0.5) * (box.height / 25)];
  const same = async (keys, what) => {
    for (const key of keys) await keyed.keyboard.press(key);
    assert.deepStrictEqual(await liveText(page), await liveText(keyed), what);
  };
  await page.mouse.click(...at(40, 10));
  await same(["PageDown"], "click");
  await page.mouse.down();
  await page.waitForTimeout(400);
  await page.mouse.up();
  await same(["ArrowUp"], "hold");
  await page.mouse.move(...at(40, 13), { steps: 3 });
  await same(["ArrowDown", "ArrowDown", "ArrowDown"], "motion of three rows");
  await page.mouse.wheel(0, 120);
  await same(["ArrowDown"], "wheel");
  await page.mouse.click(...at(40, 13), { button: "right" });
  assert.match(await page.textContent("#live-state"), /ended/);
  await page.keyboard.press("Space");
  assert.strictEqual(await page.textContent("#live-state"), "");
  await keyed.close();
  assert.deepStrictEqual(page.errors, []);
  await page.context().close();
});

test("Clone downloads the clone file, Print opens the dialog, the bell flashes, the buttons press keys", async () => {
  const page = await open();
  const download = page.waitForEvent("download");
  await page.keyboard.press("Alt+f");
  await page.keyboard.press("y");
  const file = await download;
  assert.strictEqual(file.suggestedFilename(), "MANUAL.TXT");
  const want = execFileSync(DOCWRAP, ["text", MANUAL, "--clone"]);
  assert.ok(fs.readFileSync(await file.path()).equals(want), "the clone's bytes");

  await page.keyboard.press("Alt+h");
  await page.keyboard.press("y");
  await page.waitForFunction(() => window.printed === 1);

  const flashed = page.evaluate(() => new Promise((done) => {
    new MutationObserver(() => document.querySelector("[data-screen]").classList.contains("bell") && done(true))
      .observe(document.querySelector("[data-screen]"), { attributes: true });
  }));
  for (const key of ["F7", "z", "z", "q", "Enter"]) await page.keyboard.press(key);
  assert.strictEqual(await flashed, true);

  // Only the rows that changed are drawn again: the page prompt touches the status row.
  await page.evaluate(() => {
    window.touched = new Set();
    const screen = document.querySelector("[data-screen]");
    new MutationObserver((records) => {
      for (const r of records) window.touched.add([...screen.children].indexOf(r.target));
    }).observe(screen, { childList: true, subtree: true });
  });
  await page.keyboard.press("1");
  assert.deepStrictEqual(await page.evaluate(() => [...window.touched]), [24]);
  await page.keyboard.press("Escape");

  const keyed = await open();
  for (const [button, key] of [["F1 Help", "F1"], ["F3 Mark", "F3"], ["F7 Find", "F7"], ["Alt-F Clone", "Alt+f"]]) {
    await page.keyboard.press("Escape");
    await keyed.keyboard.press("Escape");
    await page.getByRole("button", { name: button }).click();
    await keyed.keyboard.press(key);
    assert.deepStrictEqual(await liveText(page), await liveText(keyed), button);
  }
  assert.deepStrictEqual(page.errors, []);
  await keyed.context().close();
  await page.context().close();
});
