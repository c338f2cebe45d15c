// The TextScreen shown in a real terminal: the owner of the tty around a
// FrameWriter. It switches the terminal to the alternate screen and its line mode,
// takes its size, sends each frame in one write, asks a terminal too small for the
// screen to grow and gives it its size back, and gives the terminal back at the end.
#pragma once

#include <sys/ioctl.h>
#include <termios.h>

#include <optional>
#include <string>
#include <vector>

#include "model/text_screen.h"
#include "terminal/frame_writer.h"
#include "terminal/key_decoder.h"

namespace docwrap {

class TerminalDisplay {
 public:
  // What terminfo says about $TERM, from one load of its entry.
  struct Capabilities {
    bool usable = false;  // terminfo knows the type and it can address the cursor
    bool mouse = false;   // the type reports mouse events
    TerminalStrings strings;
    std::vector<KeySequence> keys;  // what the type's keys send, for the key decoder
  };
  // Without touching the terminal.
  static Capabilities probe(int fd);

  TerminalDisplay() = default;
  ~TerminalDisplay() { close(); }
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  // Switches the terminal on fd to the alternate screen. quiet_line_mode: keys are
  // not read from this terminal, so only its echo and line editing are turned off.
  // grow: a terminal too small for the screen is asked to become 80x25 (CSI 8 t).
  // strings: what probe() found for the terminal. own: fd is a description of the
  // terminal no other program shares, so it may be made non-blocking while open.
  bool open(int fd, const TerminalStrings& strings, bool quiet_line_mode, bool grow = false,
            bool own = false);
  // The previous screen back (a terminal without one is cleared), the size it
  // had if it grew when asked, the cursor visible, the line mode as it was.
  void close();
  bool active() const { return fd_ >= 0; }
  // While active: the bytes by which close() gives the terminal back, for a
  // signal handler that may only write them.
  std::string leave_sequence() const;

  // The terminal's size differs from the one last taken.
  bool size_changed() const;
  // Takes the terminal's new size; the next paint redraws everything.
  void resize();
  // The next paint redraws the whole terminal, whatever it shows now.
  void repaint();
  void paint(const TextScreen& model);
  // The bell rings at the next paint, once however many bells came before it.
  void ring();

 private:
  static TerminalStrings load_strings();
  void take_size();
  void send(bool to_the_end = false);
  // The request that the terminal take this size (CSI 8 t).
  static std::string size_request(const winsize& size);

  int fd_ = -1;
  bool nonblocking_ = false;  // fd_ made non-blocking by open(), and blocking again by close()
  std::optional<FrameWriter> writer_;
  bool line_mode_changed_ = false;
  winsize asked_ = {};  // the size asked for, or rows 0
  winsize found_ = {};  // the size before that
  termios saved_mode_ = {};
  std::string out_;  // what goes to the terminal at the next send
  bool bell_due_ = false;
};

}  // namespace docwrap
