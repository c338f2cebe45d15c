// The WebAssembly core against the viewer on ScriptedPc, screen for screen, on the
// DOS viewer's key scripts: after every key byte the same cells, cursor, bells and
// end, and at the end the same clone file and printer bytes (from web_screens).
"use strict";
const { test } = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const { DocwrapCore } = require(path.join(__dirname, "../../src/web/wasm_run.js"));

const wasmModule = new WebAssembly.Module(fs.readFileSync(process.env.WEB_MODULE));
const reference = JSON.parse(
  execFileSync(process.env.WEB_SCREENS, { maxBuffer: 1 << 30, encoding: "utf8" }),
);
const bytes = (b64) => Buffer.from(b64, "base64");

function snapshot(core) {
  const cursor = core.cursor();
  return {
    cells: Buffer.from(core.cells()).toString("base64"),
    cursor: [cursor.row, cursor.column, cursor.shown],
    bells: core.bells(),
    ended: core.ended,
    exit: core.ended ? core.exitCode : -1,
  };
}

for (const script of reference) {
  test(script.what, () => {
    const screens = [];
    const core = new DocwrapCore(wasmModule, bytes(script.image), {
      onWait: (c) => screens.push(snapshot(c)),
    });
    for (const key of bytes(script.keys)) {
      if (core.ended) break;
      core.key(key);
      core.resume();
    }
    // Once ended, every longer prefix shows the end again.
    while (screens.length < script.screens.length) screens.push(screens[screens.length - 1]);
    script.screens.forEach((want, k) => assert.deepStrictEqual(screens[k], want, `after ${k} keys`));
    const files = {};
    if (core.filesClosed() > 0) {
      const file = core.file();
      files[file.name] = Buffer.from(file.bytes).toString("base64");
    }
    assert.deepStrictEqual(files, script.files);
    assert.strictEqual(core.printerBytes(), script.printer);
  });
}

// A held left press moves one line up once its quarter second is up, whenever the
// page asks how long it waits: a busy page (or a timer that fired early) may ask
// only after that time has passed, and the press must still get its resume.
test("a held left press gets its resume however late the page asks", () => {
  const image = bytes(reference.find((s) => s.what === "first page").image);
  const [press, left] = [0, 0]; // MouseReport::Kind::press, kLeftButton
  const pageDown = [0, 0x51];
  const lineUp = [0, 0x48];
  const screen = (core) => Buffer.from(core.cells()).toString("base64");
  const keyed = (keys) => {
    const core = new DocwrapCore(wasmModule, image, { onWait: () => {} });
    for (const key of keys) core.key(key);
    core.resume();
    return screen(core);
  };
  const [paged, movedUp] = [keyed(pageDown), keyed([...pageDown, ...lineUp])];
  assert.notStrictEqual(paged, movedUp);
  for (const asked of [100, 249, 250, 400]) {
    let clock = 0xffffff00; // across the clock's wrap
    const core = new DocwrapCore(wasmModule, image, { onWait: () => {}, now: () => clock });
    for (const key of pageDown) core.key(key);
    core.resume();
    core.mouse(press, left, 40, 10);
    core.resume();
    clock += asked;
    const wait = core.clickWait();
    assert.ok(wait > 0, `asked after ${asked} ms`);
    core.resume();
    if (asked < 250) assert.strictEqual(screen(core), paged, `before the quarter second, at ${asked} ms`);
    clock += wait;
    core.resume();
    assert.strictEqual(screen(core), movedUp, `asked after ${asked} ms, resumed ${wait} ms later`);
    assert.strictEqual(core.clickWait(), 0, "nothing held once it moved");
  }
});
