// Terminal input bytes to DOS key bytes and mouse reports: xterm, VT220 and
// Linux-console key sequences, SS3, Alt by ESC prefix or meta bit, UTF-8 text,
// SGR and X10 mouse reports. Pure: the caller reads the bytes and keeps the time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/mouse_report.h"

namespace docwrap {

struct DecodedInput {
  enum class Kind : uint8_t { character, extended, mouse };
  Kind kind;
  uint8_t code;       // the character byte, or the PC scan code of an extended key
  MouseReport mouse;  // for Kind::mouse
  bool operator==(const DecodedInput&) const = default;

  static DecodedInput character(uint8_t byte) { return {Kind::character, byte, {}}; }
  static DecodedInput extended(uint8_t scan) { return {Kind::extended, scan, {}}; }
  static DecodedInput from_mouse(MouseReport report) { return {Kind::mouse, 0, report}; }
};

class KeyDecoder {
 public:
  // A lone ESC (or an unfinished sequence) is settled when no byte follows this soon.
  static constexpr int kPrefixTimeoutMs = 25;

  // Adds what the byte completes, if anything, to out.
  void feed(uint8_t byte, std::vector<DecodedInput>& out);
  // No byte arrived within kPrefixTimeoutMs: settles the unfinished prefix.
  void expire(std::vector<DecodedInput>& out);
  // An unfinished sequence waits for more bytes or for expire().
  bool pending() const { return !buffer_.empty(); }

 private:
  void settle(std::vector<DecodedInput>& out);
  std::string buffer_;
  bool discarding_ = false;  // the rest of an overlong sequence
};

}  // namespace docwrap
