// The live viewer on the page: keys, the mouse and the buttons go to the core,
// the screen's cells come back as rows of runs. docwrapPage (written before
// this script) holds the module and the image in base64 and the tables below.
(function (data) {
  const screen = document.querySelector("[data-screen]");
  const cursor = document.getElementById("live-cursor");
  const state = document.getElementById("live-state");
  const rows = screen.children;
  // A loop rather than Uint8Array.from: a large document's image is megabytes.
  function bytes(text) {
    const raw = atob(text);
    const out = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) out[i] = raw.charCodeAt(i);
    return out;
  }
  let module = null;
  let image = null;
  const hex = (n) => n.toString(16).toUpperCase().padStart(2, "0");

  let core = null;
  let shown = [];
  let seen = { bells: 0, files: 0, printed: 0 };
  let clickTimer = 0;
  let lastCell = null;

  // A run of one attribute: its text, and in a cell of its own each glyph that a
  // font may not keep to one cell and each that the page's style draws.
  function run(cells, from, to, attr) {
    const span = document.createElement("span");
    span.className = "a" + hex(attr);
    let text = "";
    for (let at = from; at < to; at += 2) {
      const byte = cells[at];
      const kind = data.cells[byte];
      if (kind === ".") {
        text += data.glyphs[byte];
        continue;
      }
      if (text) span.append(text);
      text = "";
      const cell = document.createElement("span");
      cell.className = kind === "g" ? "g" + hex(byte) : kind;
      if (kind === "g") cell.style.setProperty("--c", at / 2);
      cell.textContent = data.glyphs[byte];
      span.append(cell);
    }
    if (text) span.append(text);
    return span;
  }

  // A row is redrawn only when one of its bytes changed since it was drawn.
  function paintRow(r, cells, columns) {
    const at = r * columns * 2;
    const now = cells.subarray(at, at + columns * 2);
    if (shown.length === cells.length && now.every((b, i) => b === shown[at + i])) return;
    const runs = [];
    for (let c = 0; c < columns; ) {
      const attr = now[c * 2 + 1];
      const from = c;
      while (c < columns && now[c * 2 + 1] === attr) ++c;
      runs.push(run(now, from * 2, c * 2, attr));
    }
    rows[r].replaceChildren(...runs);
  }

  function flash() {
    screen.classList.add("bell");
    setTimeout(() => screen.classList.remove("bell"), 120);
  }

  function download(file) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([file.bytes], { type: "application/octet-stream" }));
    link.download = file.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // The cursor as the BIOS places it, over the cell, when it is shown.
  function placeCursor(c) {
    const at = c.cursor();
    cursor.hidden = c.ended || !at.shown;
    cursor.style.left = (at.column * 100) / c.columns + "%";
    cursor.style.top = (at.row * 100) / c.rows + "%";
  }

  // After every step of the viewer: the screen, then what it asked of the page.
  function onWait(c) {
    const cells = c.cells();
    for (let r = 0; r < c.rows; ++r) paintRow(r, cells, c.columns);
    shown = cells.slice();
    placeCursor(c);
    if (c.bells() !== seen.bells) {
      seen.bells = c.bells();
      flash();
    }
    if (c.filesClosed() !== seen.files) {
      seen.files = c.filesClosed();
      download(c.file());
    }
    if (c.printerBytes() !== seen.printed) {
      seen.printed = c.printerBytes();
      setTimeout(() => window.print(), 0);
    }
    clearTimeout(clickTimer);
    const wait = c.ended ? 0 : c.clickWait();
    if (wait > 0) clickTimer = setTimeout(() => c.resume(), wait);
    if (c.ended) {
      state.textContent =
        "The viewer has ended (exit status " + c.exitCode + "). Press a key to start it again.";
    }
  }

  // False when the viewer cannot start, which the page then says.
  function start() {
    shown = [];
    seen = { bells: 0, files: 0, printed: 0 };
    state.textContent = "";
    try {
      if (module === null) {
        module = new WebAssembly.Module(bytes(data.module));
        image = bytes(data.image);
      }
      core = new DocwrapCore(module, image, { onWait });
      return true;
    } catch (error) {
      cannotStart(error);
      return false;
    }
  }

  // Said where the screen would be; the pages below stay to read.
  function cannotStart(error) {
    const live = document.getElementById("live");
    live.hidden = false;
    live.querySelector(".frame").hidden = true;
    live.querySelector(".keys").hidden = true;
    state.textContent =
      "The live viewer cannot start in this browser (" +
      error.message +
      "); the pages below are the whole document to read.";
  }

  function send(keyBytes) {
    if (core.ended) {
      start();
      return;
    }
    for (const b of keyBytes) core.key(b);
    core.resume();
  }

  // The bytes a PC keyboard gives for the key, [] for a character CP437 lacks (the
  // bell, as in the terminal), or null for a key the viewer does not take (Tab among
  // them, so that the focus can leave the screen).
  function keyBytes(e) {
    if (e.ctrlKey || e.metaKey) return null;
    const name = e.altKey ? "Alt" + e.code : e.key;
    if (Object.hasOwn(data.scan, name)) return [0, data.scan[name]];
    if (e.altKey) return null;
    if (e.key === "Escape") return [0x1b];
    if (e.key === "Enter") return [0x0d];
    if (e.key === "Backspace") return [0x08];
    if ([...e.key].length !== 1) return null;
    const code = e.key.codePointAt(0);
    if (code < 0x80) return [code];
    const byte = data.glyphs.indexOf(e.key);
    return byte > 0 ? [byte] : [];
  }

  screen.addEventListener("keydown", (e) => {
    const b = keyBytes(e);
    if (b === null) return;
    e.preventDefault();
    if (b.length === 0) flash();
    else send(b);
  });

  // Each button names its key as data.scan does.
  for (const button of document.querySelectorAll("[data-key]")) {
    button.addEventListener("click", () => {
      send([0, data.scan[button.dataset.key]]);
      screen.focus();
    });
  }

  // The cell under the pointer, as a terminal reports it.
  function cellOf(e) {
    const box = screen.getBoundingClientRect();
    const column = Math.floor(((e.clientX - box.left) * core.columns) / box.width);
    const row = Math.floor(((e.clientY - box.top) * core.rows) / box.height);
    return [Math.min(Math.max(column, 0), core.columns - 1), Math.min(Math.max(row, 0), core.rows - 1)];
  }

  // kind and button in the core's numbers (data.mouse).
  function mouse(kind, button, e) {
    if (core.ended) {
      if (kind === data.mouse.press) start();
      return;
    }
    const [column, row] = cellOf(e);
    lastCell = column + "," + row;
    core.mouse(kind, button, column, row);
    core.resume();
  }

  // The browser numbers the buttons left, middle, right.
  const buttonOf = (e) => [data.mouse.left, data.mouse.middle, data.mouse.right][e.button];
  screen.addEventListener("mousedown", (e) => {
    if (buttonOf(e) === undefined) return;
    e.preventDefault();
    screen.focus();
    mouse(data.mouse.press, buttonOf(e), e);
  });
  // A release outside the screen still ends a press that began on it.
  const down = new Set();
  screen.addEventListener("mousedown", (e) => down.add(e.button));
  window.addEventListener("mouseup", (e) => {
    if (!down.delete(e.button) || buttonOf(e) === undefined) return;
    mouse(data.mouse.release, buttonOf(e), e);
  });
  screen.addEventListener("mousemove", (e) => {
    const [column, row] = cellOf(e);
    if (column + "," + row !== lastCell) mouse(data.mouse.motion, data.mouse.anyButton, e);
  });
  screen.addEventListener("wheel", (e) => {
    if (e.deltaY === 0) return;
    e.preventDefault();
    mouse(e.deltaY < 0 ? data.mouse.wheelUp : data.mouse.wheelDown, data.mouse.anyButton, e);
  });
  screen.addEventListener("contextmenu", (e) => e.preventDefault());

  if (!start()) return;
  document.getElementById("live").hidden = false;
  screen.focus();
})(docwrapPage);
