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

  // A row is redrawn only when one of its 160 bytes changed.
  function paintRow(r, cells) {
    const at = r * 160;
    const key = cells.subarray(at, at + 160).join(",");
    if (shown[r] === key) return;
    shown[r] = key;
    const runs = [];
    for (let c = 0; c < 80; ) {
      const attr = cells[at + c * 2 + 1];
      let text = "";
      for (; c < 80 && cells[at + c * 2 + 1] === attr; ++c) text += data.glyphs[cells[at + c * 2]];
      const span = document.createElement("span");
      span.className = "a" + hex(attr);
      span.textContent = text;
      runs.push(span);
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
    cursor.style.left = (at.column * 100) / 80 + "%";
    cursor.style.top = (at.row * 100) / 25 + "%";
  }

  // After every step of the viewer: the screen, then what it asked of the page.
  function onWait(c) {
    const cells = c.cells();
    for (let r = 0; r < 25; ++r) paintRow(r, cells);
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

  const buttonKeys = {
    F1: [0, data.scan.F1],
    F3: [0, data.scan.F3],
    F7: [0, data.scan.F7],
    AltF: [0, data.scan.AltKeyF],
    AltH: [0, data.scan.AltKeyH],
  };
  for (const button of document.querySelectorAll("[data-key]")) {
    button.addEventListener("click", () => {
      send(buttonKeys[button.dataset.key]);
      screen.focus();
    });
  }

  // The cell under the pointer, as a terminal reports it.
  function cellOf(e) {
    const box = screen.getBoundingClientRect();
    const column = Math.floor(((e.clientX - box.left) * 80) / box.width);
    const row = Math.floor(((e.clientY - box.top) * 25) / box.height);
    return [Math.min(Math.max(column, 0), 79), Math.min(Math.max(row, 0), 24)];
  }

  // Kinds as the core's mouse reports: press, release, motion, wheel up, wheel down.
  function mouse(kind, button, e) {
    if (core.ended) {
      if (kind === 0) start();
      return;
    }
    const [column, row] = cellOf(e);
    lastCell = column + "," + row;
    core.mouse(kind, button, column, row);
    core.resume();
  }

  const buttonOf = (e) => [0, 2, 1][e.button];
  screen.addEventListener("mousedown", (e) => {
    if (buttonOf(e) === undefined) return;
    e.preventDefault();
    screen.focus();
    mouse(0, buttonOf(e), e);
  });
  // A release outside the screen still ends a press that began on it.
  const down = new Set();
  screen.addEventListener("mousedown", (e) => down.add(e.button));
  window.addEventListener("mouseup", (e) => {
    if (!down.delete(e.button) || buttonOf(e) === undefined) return;
    mouse(1, buttonOf(e), e);
  });
  screen.addEventListener("mousemove", (e) => {
    const [column, row] = cellOf(e);
    if (column + "," + row !== lastCell) mouse(2, 0xff, e);
  });
  screen.addEventListener("wheel", (e) => {
    if (e.deltaY === 0) return;
    e.preventDefault();
    mouse(e.deltaY < 0 ? 3 : 4, 0xff, e);
  });
  screen.addEventListener("contextmenu", (e) => e.preventDefault());

  if (!start()) return;
  document.getElementById("live").hidden = false;
  screen.focus();
})(docwrapPage);
