// docwrap html's page in a headless browser (BROWSER: chromium or firefox),
// driven by real key and mouse events: the text without JavaScript, as copied,
// the page at a phone's, a laptop's and a 4K window's size, the drawn frames in
// screenshots, the live viewer against the terminal viewer for the same keys,
// the mouse, the buttons, Clone's download, Print, the bell, the end and the
// restart, and not one request beyond the page itself.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { execFileSync } = require("node:child_process");
const browsers = require("./browsers");
const { press } = browsers;

const DOCWRAP = process.env.DOCWRAP;
const MANUAL = process.env.MANUAL;
const work = fs.mkdtempSync(path.join(os.tmpdir(), "docwrap-web-"));
const pageFile = path.join(work, "manual.html");
const pageUrl = "file://" + pageFile;
const boxesFile = path.join(work, "boxes.html");

// Frames of every line kind, shades and blocks, and the glyphs a row must not clip.
const boxesText = [
  "┌──┬──┐ ╔══╦══╗ ╒══╤══╕ ╓──╥──╖ ░░▒▒▓▓██",
  "│  │  │ ║  ║  ║ │  │  │ ║  ║  ║ ▄▄▀▀▌▐▌▐",
  "├──┼──┤ ╠══╬══╣ ╞══╪══╡ ╟──╫──╢ ████████",
  "│  │  │ ║  ║  ║ │  │  │ ║  ║  ║ ████████",
  "└──┴──┘ ╚══╩══╝ ╘══╧══╛ ╙──╨──╜",
  "",
  "DOCWRAP_MOUSE  ________  gjpqy",
].join("\n") + "\n";

let browser;
let quiet; // chromium turns scripts off per page, firefox per browser

before(async () => {
  execFileSync(DOCWRAP, ["html", MANUAL, "-o", pageFile]);
  fs.writeFileSync(path.join(work, "boxes.txt"), boxesText);
  execFileSync(DOCWRAP, ["build", path.join(work, "boxes.txt"), "-o", path.join(work, "boxes")]);
  execFileSync(DOCWRAP, ["html", path.join(work, "boxes"), "-o", boxesFile]);
  browser = await browsers.launch();
  quiet = browsers.name === "firefox" ? await browsers.launch({ scripting: false }) : browser;
});
after(async () => {
  await browser?.close();
  if (quiet !== browser) await quiet?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// A fresh page of the manual (or of url) with the viewer started (browsers.newPage).
async function open({ url = pageUrl, scripting = true, viewport } = {}) {
  const page = await browsers.newPage(scripting ? browser : quiet, { viewport, scripting });
  await page.goto(url);
  return page;
}

// Each row as [glyph, attribute] cells from its aXX runs; rows of a page may leave
// trailing blanks out, which then count as blanks in the page's own attribute.
async function cells(page, selector) {
  return page.$$eval(selector + " > div", (rows) =>
    rows.map((row) => {
      const out = [];
      // A row of one run may be the run itself.
      const runs = row.className ? [row] : [...row.children].filter((e) => e.tagName === "SPAN");
      for (const run of runs) {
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
const trimmedLiveText = async (page) => (await liveText(page)).map(trimmed);

// A line as compared: firefox copies the no-break space (FFh's glyph) as a space,
// and trailing blanks are no part of it.
const trimmed = (line) => line.replace(/\u00a0/g, " ").replace(/ +$/, "");

// The text a reader copies from the element, as lines.
const copied = async (page, selector) =>
  (await page.$eval(selector, (el) => {
    const selection = getSelection();
    selection.selectAllChildren(el);
    const text = selection.toString();
    selection.removeAllRanges();
    return text;
  })).replace(/\n$/, "").split("\n").map(trimmed);

// The sheets of a PDF: its page objects, in the file or in its compressed object
// streams (firefox writes them there).
function pdfPages(pdf) {
  let text = pdf.toString("latin1");
  for (const m of text.matchAll(/stream\r?\n/g)) {
    const start = m.index + m[0].length;
    try {
      text += zlib.inflateSync(pdf.subarray(start, pdf.indexOf("endstream", start))).toString("latin1");
    } catch {}
  }
  return (text.match(/\/Type\s*\/Page\b/g) || []).length;
}

// The pages of `docwrap text --plain`, each as its 24 rows: the plain text is the
// pages' rows one after another (the manual runs no line on).
function plainPages() {
  const rows = execFileSync(DOCWRAP, ["text", MANUAL, "--plain"], { encoding: "utf8" }).split("\n").map(trimmed);
  if (rows[rows.length - 1] === "") rows.pop();
  const pages = [];
  for (let at = 0; at < rows.length; at += 24) {
    const page = rows.slice(at, at + 24);
    while (page.length < 24) page.push("");
    pages.push(page);
  }
  return pages;
}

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
  let got = await read();
  while (JSON.stringify(got) !== JSON.stringify(want) && Date.now() < until) {
    await new Promise((r) => setTimeout(r, 50));
    got = await read();
  }
  return got;
}

test("without JavaScript the pages are text, copied with their blank lines, one sheet each in print", async () => {
  const page = await open({ scripting: false });
  assert.strictEqual(await page.$eval("#live", (el) => el.hidden), true, "the live viewer stays hidden");
  const pages = plainPages();
  // evaluate, as $$eval stalls in a firefox without JavaScript.
  const shown = (await page.evaluate(() => [...document.querySelectorAll(".page")].map((p) =>
    [...p.children].map((r) => r.textContent)))).map((rows) => rows.map(trimmed));
  assert.strictEqual(shown.length, pages.length);
  for (let n = 0; n < pages.length; ++n) {
    assert.deepStrictEqual(shown[n], pages[n], `page ${n + 1}`);
    assert.deepStrictEqual(await copied(page, `#p${n + 1}`), pages[n], `page ${n + 1} copied`);
    const read = (await page.$eval(`#p${n + 1}`, (p) => p.innerText)).replace(/\n$/, "").split("\n").map(trimmed);
    assert.deepStrictEqual(read, pages[n], `page ${n + 1} as innerText`);
  }
  assert.strictEqual(await page.title(), "DOCWRAP - THE SELF-DISPLAYING DOCUMENT");
  const [pageHeight, rowHeight] = await page.$eval("#p1", (p) =>
    [p.getBoundingClientRect().height, p.firstElementChild.getBoundingClientRect().height]);
  assert.ok(Math.abs(pageHeight - 24 * rowHeight) < 1, `a page of 24 rows is ${pageHeight}px high, a row ${rowHeight}px`);
  assert.strictEqual(await page.$eval('.contents a[href="#p3"]', (a) => a.textContent), "3");
  // The help box in the document's words, and where its keys work.
  const help = await page.$eval(".help", (h) => [h.querySelector("p").textContent, h.querySelectorAll(".help > div > div").length]);
  assert.match(help[0], /help box, in its own words.*keys.*work in the live viewer.*scripts/);
  assert.strictEqual(help[1], 16);
  assert.ok((await copied(page, ".help > div"))[0].includes("HELP FOR THE MANUAL"));
  if (browsers.name === "chromium") {
    await page.emulateMediaType("print");
    const printed = await page.evaluate(() => [...new Set([...document.querySelectorAll(".page [class^=a]")]
      .map((r) => getComputedStyle(r).color + " on " + getComputedStyle(r).backgroundColor))]);
    assert.deepStrictEqual(printed, ["rgb(0, 0, 0) on rgb(255, 255, 255)"], "dark on white on paper");
  }
  assert.strictEqual(pdfPages(Buffer.from(await page.pdf())), pages.length, "sheets");
  assert.deepStrictEqual(page.requests.filter((url) => url !== pageUrl), []);
  await page.close();
});

// Every run on the screen, the pages and the help box drawn in its attribute's PC colours.
const palette = ["0,0,0", "0,0,170", "0,170,0", "0,170,170", "170,0,0", "170,0,170", "170,85,0",
  "170,170,170", "85,85,85", "85,85,255", "85,255,85", "85,255,255", "255,85,85", "255,85,255",
  "255,255,85", "255,255,255"];
async function wrongColours(page) {
  const runs = await page.$$eval("[data-screen] span[class^=a], .page [class^=a], .help [class^=a]", (els) =>
    els.map((el) => {
      const style = getComputedStyle(el);
      return [el.className, style.color, style.backgroundColor];
    }));
  return runs.filter(([cls, fg, bg]) => {
    const attr = parseInt(cls.slice(1, 3), 16);
    const rgb = (c) => `rgb(${palette[c].split(",").join(", ")})`;
    return fg !== rgb(attr & 15) || bg !== rgb(attr >> 4);
  }).slice(0, 3);
}

test("the live screen starts focused, as the first page, labelled, copies as its 25 rows, and fetches nothing", async () => {
  const page = await open();
  assert.strictEqual(await page.evaluate(() => document.activeElement.hasAttribute("data-screen")), true);
  assert.strictEqual(await page.$eval("[data-screen]", (el) => el.getAttribute("role")), "application");
  const live = await cells(page, "[data-screen]");
  assert.strictEqual(live.length, 25);
  const textAttr = live[0][0].slice(-2);
  assert.deepStrictEqual(padded(live.slice(0, 24), textAttr), padded(await cells(page, "#p1"), textAttr));
  await press(page, "PageDown");
  assert.deepStrictEqual(padded((await cells(page, "[data-screen]")).slice(0, 24), textAttr),
    padded(await cells(page, "#p2"), textAttr));
  const rows = await trimmedLiveText(page);
  assert.deepStrictEqual(await copied(page, "[data-screen]"), rows, "the screen copied, blank rows too");
  assert.deepStrictEqual(rows.slice(0, 24), plainPages()[1]);
  // The viewer's keys are kept from the browser; the others are left to it.
  await page.evaluate(() => {
    window.kept = {};
    document.addEventListener("keydown", (e) => (window.kept[e.key + (e.altKey ? "+Alt" : "")] = e.defaultPrevented));
  });
  for (const key of ["F5", "Alt+d", "Tab", "Control+c", "F8", "Alt+h", "Escape"]) {
    await press(page, key);
    await page.focus("[data-screen]");
  }
  assert.deepStrictEqual(await page.evaluate(() => window.kept),
    { F5: false, "d+Alt": false, Tab: false, c: false, Control: false, "Alt+Alt": false, F8: true, "h+Alt": true, Escape: true });
  await page.reload();
  await press(page, "F1");
  assert.deepStrictEqual(await wrongColours(page), []);
  // The static help box is the live one, row for row.
  const box = await page.$$eval(".help > div > div", (rows) => rows.map((r) => r.textContent));
  assert.deepStrictEqual((await liveText(page)).slice(0, 16).map((r) => r.slice(0, 39)), box.map((r) => r.replace(/ +$/, "")));
  assert.deepStrictEqual(page.requests.filter((url) => url !== pageUrl), []);
  if (browsers.name === "chromium") assert.deepStrictEqual([...new Set(page.requests)], [pageUrl], "requests are seen");
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

// [width, height]: a phone, a laptop, a 4K screen.
const windows = [[360, 740], [1280, 800], [3840, 2160]];

test("the page fits the window, centred, with no sideways scroll, from a phone to 4K", async () => {
  const barShare = {}; // the key bar's width over the screen's, by the window's width
  for (const [width, height] of windows) {
    for (const scripting of [true, false]) {
      const what = `${width}x${height}${scripting ? "" : " without JavaScript"}`;
      const page = await open({ scripting, viewport: { width, height } });
      const fit = await page.evaluate(() => {
        const view = document.documentElement.clientWidth;
        const boxes = [...document.querySelectorAll("[data-screen], .page, .help > div, .contents")]
          .filter((el) => el.offsetParent !== null)
          .map((el) => {
            const box = el.getBoundingClientRect();
            // The right end of the longest row: all 80 columns in view.
            const ends = [...el.children].map((row) => {
              const range = document.createRange();
              range.selectNodeContents(row);
              return range.getBoundingClientRect().right;
            });
            return { name: el.className || el.tagName, left: box.left, right: box.right, top: box.top, bottom: box.bottom, end: Math.max(box.right, ...ends) };
          });
        // The live status row's last cell (none without JavaScript), and the key bar's
        // buttons taken together.
        const status = document.querySelector("[data-screen]").lastElementChild;
        const cells = document.createTreeWalker(status, NodeFilter.SHOW_TEXT);
        let lastCell = null;
        while (cells.nextNode()) {
          const cell = document.createRange();
          cell.setStart(cells.currentNode, cells.currentNode.length - 1);
          cell.setEnd(cells.currentNode, cells.currentNode.length);
          lastCell = cell.getBoundingClientRect().right;
        }
        const buttons = [...document.querySelectorAll(".keys button")].map((b) => b.getBoundingClientRect());
        const bar = {
          width: Math.max(...buttons.map((b) => b.right)) - Math.min(...buttons.map((b) => b.left)),
          bottom: Math.max(...buttons.map((b) => b.bottom)),
        };
        return { view, height: innerHeight, scroll: document.documentElement.scrollWidth, boxes, lastCell, bar };
      });
      assert.ok(fit.scroll <= fit.view, `${what}: scrolls sideways, ${fit.scroll}px wide in ${fit.view}`);
      for (const box of fit.boxes) {
        assert.ok(box.left >= 0 && box.end <= fit.view + 0.5, `${what}: ${box.name} from ${box.left} to ${box.end}`);
        assert.ok(Math.abs(box.left - (fit.view - box.right)) < 2, `${what}: ${box.name} not centred`);
      }
      const screen = fit.boxes.find((b) => b.name === (scripting ? "DIV" : "page"));
      if (scripting) {
        assert.strictEqual(screen.name, "DIV");
        // As large as the window allows: its width or its height nearly filled.
        const used = Math.max((screen.right - screen.left) / fit.view, (screen.bottom - screen.top) / fit.height);
        assert.ok(used > 0.85, `${what}: the screen uses ${used.toFixed(2)} of the window`);
        if (height >= 800) assert.ok(fit.bar.bottom <= fit.height, `${what}: the buttons' bottom at ${fit.bar.bottom}`);
        // The 80 columns fill the screen's box: no strip of the page beside them.
        assert.ok(Math.abs(fit.lastCell - screen.right) < 1, `${what}: the status row ends at ${fit.lastCell}, the screen at ${screen.right}`);
        barShare[width] = fit.bar.width / (screen.right - screen.left);
      }
      await page.close();
    }
  }
  // The buttons grow with the screen (on a phone they keep a legible size instead).
  assert.ok(Math.abs(barShare[3840] / barShare[1280] - 1) < 0.05, `the key bar's share of the screen's width: ${JSON.stringify(barShare)}`);
});

// The screenshot's pixels in the page, and a test of one against a colour.
async function screenshotPixels(page) {
  const shot = await page.screenshot({ encoding: "base64" });
  await page.evaluate(async (shot) => {
    const image = new Image();
    image.src = "data:image/png;base64," + shot;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    window.shotPixel = (x, y, [r, g, b]) => {
      const i = (Math.round(y) * image.width + Math.round(x)) * 4;
      return Math.abs(pixels[i] - r) + Math.abs(pixels[i + 1] - g) + Math.abs(pixels[i + 2] - b) < 120;
    };
  }, shot);
}

// Drawn lines that do not join, read from a screenshot: at each boundary between
// two cells of a run (down a column or along a row), every line that crosses the
// first cell just before the boundary must run on without a gap into the second
// (within a pixel either side, where rounding moves a line). run: [row, column]
// to [row, column] and the line's colour, in the rows of the screen or page given.
async function gaps(page, selector, runs, dpr) {
  await screenshotPixels(page);
  return page.evaluate((selector, runs, dpr) => {
    const rows = document.querySelector(selector).children;
    const faults = [];
    for (const [[r0, c0], [r1, c1], colour] of runs) {
      const vertical = c0 === c1;
      const lit = (x, y) => window.shotPixel(x * dpr, y * dpr, colour);
      for (let r = r0, c = c0; vertical ? r < r1 : c < c1; vertical ? ++r : ++c) {
        const box = rows[r].getBoundingClientRect();
        const width = box.width / 80;
        const left = box.left + c * width;
        const size = vertical ? box.height : width;
        const boundary = vertical ? box.bottom : left + width;
        const cut = [];
        for (let d = 0.05 * width; d <= 0.95 * width; d += 1 / dpr) {
          if (vertical ? lit(left + d, boundary - 0.15 * size) : false) cut.push(d);
        }
        for (let d = 0.05 * box.height; !vertical && d <= 0.95 * box.height; d += 1 / dpr) {
          if (lit(boundary - 0.15 * size, box.top + d)) cut.push(d);
        }
        const where = `${selector} ${vertical ? "below" : "right of"} row ${r} column ${c}`;
        if (cut.length === 0) faults.push(`${where}: no line`);
        for (const d of cut) {
          for (let t = -0.15 * size; t <= 0.15 * size; t += 1 / dpr) {
            const on = [-1, 0, 1].some((e) => (vertical
              ? lit(left + d + e / dpr, boundary + t) : lit(boundary + t, box.top + d + e / dpr)));
            if (!on) {
              faults.push(`${where}: the line ${d.toFixed(1)}px into the cell breaks`);
              break;
            }
          }
        }
      }
    }
    return faults;
  }, selector, runs, dpr);
}

test("frames join across rows and columns, and underscores show, at 1x and 2x", async () => {
  const white = [255, 255, 255];
  // The fixture's frames: down each box's edges and middles, along their tops,
  // middles and bottoms; the blocks across and down.
  const boxRuns = [];
  for (const c of [0, 3, 6, 8, 11, 14, 16, 19, 22, 24, 27, 30]) boxRuns.push([[0, c], [4, c], white]);
  for (const r of [0, 2, 4]) for (const c of [0, 8, 16, 24]) boxRuns.push([[r, c], [r, c + 6], white]);
  boxRuns.push([[2, 32], [3, 32], white], [[2, 32], [2, 39], white], [[0, 38], [0, 39], white]);
  for (const dpr of [1, 2]) {
    const viewport = { width: 1280, height: 800, deviceScaleFactor: dpr };
    const boxes = await open({ url: "file://" + boxesFile, viewport });
    for (const selector of ["[data-screen]", "#p1"]) {
      if (selector === "#p1") await boxes.$eval("#p1", (p) => p.scrollIntoView());
      assert.deepStrictEqual(await gaps(boxes, selector, boxRuns, dpr), [], `${dpr}x`);
      // An underscore lies low in its row: the run of eight is one line there.
      const low = await boxes.$eval(selector, (el) => el.children[6].getBoundingClientRect().height * 0.4);
      assert.deepStrictEqual(await lowLine(boxes, selector, 6, [15, 22], low, dpr), [], `${dpr}x: underscores`);
    }
    await boxes.close();
    // The manual's help box: its frame down the left and right, and along its rules.
    const page = await open({ viewport });
    await press(page, "F1");
    const style = await page.$eval("[data-screen] > div:nth-child(3) span[class^=a]", (el) => getComputedStyle(el).color);
    const frame = style.match(/\d+/g).map(Number);
    const help = [[[0, 0], [15, 0], frame], [[0, 38], [15, 38], frame], [[2, 0], [2, 38], frame], [[15, 0], [15, 38], frame]];
    assert.deepStrictEqual(await gaps(page, "[data-screen]", help, dpr), [], `${dpr}x: the help box`);
    await page.close();
  }
});

// Faults of a line low in a row (an underscore's): from the first column's middle
// to the last's, every pixel column holds the colour in the row's lowest part.
async function lowLine(page, selector, row, [c0, c1], low, dpr) {
  await screenshotPixels(page);
  return page.evaluate((selector, row, c0, c1, low, dpr) => {
    const box = document.querySelector(selector).children[row].getBoundingClientRect();
    const cell = box.width / 80;
    const faults = [];
    for (let x = box.left + (c0 + 0.5) * cell; x <= box.left + (c1 + 0.5) * cell; x += 1 / dpr) {
      let lit = false;
      for (let y = box.bottom - low; y < box.bottom && !lit; y += 1 / dpr) {
        lit = window.shotPixel(x * dpr, y * dpr, [255, 255, 255]);
      }
      if (!lit) {
        faults.push(`${selector} row ${row}: no underscore at x ${x}`);
        break;
      }
    }
    return faults;
  }, selector, row, c0, c1, low, dpr);
}

// [tmux key names, what the browser presses]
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
      for (const key of pressed) await press(page, key);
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
      await page.close();
    }
  }
});

test("the mouse: a click pages, a hold moves up, motion and the wheel scroll, right leaves", async () => {
  const keyed = await open();
  const page = await open();
  const box = await page.$eval("[data-screen]", (el) => {
    const r = el.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  const at = (column, row) => [box.x + (column + 0.5) * (box.width / 80), box.y + (row + 0.5) * (box.height / 25)];
  const same = async (keys, what) => {
    for (const key of keys) await press(keyed, key);
    const want = await liveText(keyed);
    assert.deepStrictEqual(await settled(() => liveText(page), want), want, what);
  };
  await page.mouse.click(...at(40, 10));
  await same(["PageDown"], "click");
  // Held until the quarter second has passed for the page, however long that takes
  // on a busy machine: the line up comes while the button is down.
  await page.mouse.down();
  await same(["ArrowUp"], "hold");
  await page.mouse.up();
  await same([], "the release after the hold");
  // Row by row: puppeteer's steps in firefox start from the window's corner.
  for (const row of [11, 12, 13]) await page.mouse.move(...at(40, row));
  await same(["ArrowDown", "ArrowDown", "ArrowDown"], "motion of three rows");
  await page.mouse.wheel({ deltaY: 120 });
  await same(["ArrowDown"], "wheel");
  await page.mouse.click(...at(40, 13), { button: "right" });
  assert.match(await page.$eval("#live-state", (el) => el.textContent), /ended/);
  await press(page, "Space");
  assert.strictEqual(await page.$eval("#live-state", (el) => el.textContent), "");
  assert.deepStrictEqual(page.errors, []);
  await keyed.close();
  await page.close();
});

test("Clone offers the clone file, Print opens the dialog, the bell flashes, the buttons press keys", async () => {
  const page = await open();
  await press(page, "Alt+f");
  await press(page, "y");
  await page.waitForFunction(() => window.offered.length === 1);
  const [file] = await page.evaluate(() => window.offered);
  assert.strictEqual(file.name, "MANUAL.TXT");
  const want = execFileSync(DOCWRAP, ["text", MANUAL, "--clone"]);
  assert.ok(Buffer.from(file.base64, "base64").equals(want), "the clone's bytes");

  await press(page, "Alt+h");
  await press(page, "y");
  await page.waitForFunction(() => window.printed === 1);

  const flashed = page.evaluate(() => new Promise((done) => {
    new MutationObserver(() => document.querySelector("[data-screen]").classList.contains("bell") && done(true))
      .observe(document.querySelector("[data-screen]"), { attributes: true });
  }));
  for (const key of ["F7", "z", "z", "q", "Enter"]) await press(page, key);
  assert.strictEqual(await flashed, true);

  // Only the rows that changed are drawn again: the page prompt touches the status row.
  await page.evaluate(() => {
    window.touched = new Set();
    const screen = document.querySelector("[data-screen]");
    new MutationObserver((records) => {
      for (const r of records) window.touched.add([...screen.children].indexOf(r.target));
    }).observe(screen, { childList: true });
    for (const row of screen.children) new MutationObserver(() => window.touched.add([...screen.children].indexOf(row))).observe(row, { childList: true });
  });
  await press(page, "1");
  assert.deepStrictEqual(await page.evaluate(() => [...window.touched]), [24]);
  await press(page, "Escape");

  const keyed = await open();
  for (const [button, key] of [["F1 Help", "F1"], ["F3 Mark", "F3"], ["F7 Find", "F7"], ["Alt-F Clone", "Alt+f"]]) {
    await press(page, "Escape");
    await press(keyed, "Escape");
    await page.$$eval("button", (all, name) => all.find((b) => b.textContent === name).click(), button);
    await press(keyed, key);
    const want = await liveText(keyed);
    assert.deepStrictEqual(await settled(() => liveText(page), want, 2000), want, button);
  }
  assert.deepStrictEqual(page.errors, []);
  await keyed.close();
  await page.close();
});
