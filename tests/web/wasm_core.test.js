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
