// Runs the viewer's WebAssembly module: the image put in place, the viewer
// started, suspended at each wait for input (Asyncify) and resumed once events
// are handed in. No DOM here: the page and the tests drive it alike.
"use strict";

class DocwrapCore {
  // hooks.onWait(core) after each suspension; hooks.now() the clock in milliseconds.
  constructor(module, image, hooks) {
    this.hooks = hooks;
    this.ended = false;
    this.exitCode = -1;
    this.sleeping = false;
    this.rewinding = false;
    this.now = () => (hooks.now ? hooks.now() : Date.now()) >>> 0;
    const env = {
      wait_input: () => this.suspend(),
      ended: (code) => {
        this.ended = true;
        this.exitCode = code;
      },
      now_ms: () => this.now(),
    };
    this.x = new WebAssembly.Instance(module, { env }).exports;
    this.data = this.x.asyncify_data();
    const at = this.x.image_buffer(image.length);
    if (at === 0) throw new Error("the browser gives no memory for the document's " + image.length + " bytes");
    new Uint8Array(this.x.memory.buffer, at, image.length).set(image);
    this.size = image.length;
    this.columns = this.x.screen_columns();
    this.rows = this.x.screen_rows();
    this.enter();
  }

  suspend() {
    if (this.rewinding) {
      this.x.asyncify_stop_rewind();
      this.rewinding = false;
      return;
    }
    this.x.asyncify_start_unwind(this.data);
    this.sleeping = true;
  }

  // Runs until the next wait; the stack comes back from the saved data when rewinding.
  enter() {
    this.x.start(this.size);
    this.x.asyncify_stop_unwind();
    this.hooks.onWait(this);
  }

  // After events were handed in; nothing once the viewer has ended.
  resume() {
    if (!this.sleeping || this.ended) return;
    this.sleeping = false;
    this.rewinding = true;
    this.x.asyncify_start_rewind(this.data);
    this.enter();
  }

  key(byte) {
    this.x.key(byte);
  }

  // kind and button in the core's numbers, which the page is given (docwrapPage.mouse).
  mouse(kind, button, column, row) {
    this.x.mouse(kind, button, column, row, this.now());
  }

  // Milliseconds until the viewer must be resumed for a held left press, 0 when none
  // is held.
  clickWait() {
    return this.x.click_wait(this.now());
  }

  // Where the cursor is and whether it shows.
  cursor() {
    return { row: this.x.cursor_row(), column: this.x.cursor_column(), shown: this.x.cursor_shown() === 1 };
  }

  // The screen's rows of cells, each a CP437 byte and its attribute.
  cells() {
    return new Uint8Array(this.x.memory.buffer, this.x.cells(), this.rows * this.columns * 2);
  }

  bells() {
    return this.x.bells();
  }

  filesClosed() {
    return this.x.files_closed();
  }

  printerBytes() {
    return this.x.printer_bytes();
  }

  // The last file the viewer wrote: its name (as stored, one byte a character) and bytes.
  file() {
    const memory = new Uint8Array(this.x.memory.buffer);
    let end = this.x.file_name();
    let name = "";
    while (memory[end] !== 0) name += String.fromCharCode(memory[end++]);
    const bytes = memory.slice(this.x.file_bytes(), this.x.file_bytes() + this.x.file_size());
    return { name, bytes };
  }
}

if (typeof module !== "undefined") module.exports = { DocwrapCore };
