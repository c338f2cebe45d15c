// Terminal input bytes to DOS key bytes and mouse reports, as a state machine fed
// one byte at a time: the key sequences terminfo gives for the terminal, then
// the xterm, VT220 and Linux-console forms (CSI with modifiers, SS3), Alt by ESC
// prefix or meta bit, typed characters in UTF-8 or the locale's charset mapped
// to CP437, SGR and X10 mouse reports. Pure but for the locale: the caller reads
// the bytes and keeps the time.
#pragma once

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "model/mouse_report.h"

namespace docwrap {

struct DecodedInput {
  // unmapped: a typed character that CP437 lacks, which no PC key could give.
  enum class Kind : uint8_t { character, extended, mouse, unmapped };
  Kind kind;
  uint8_t code;       // the character byte, or the PC scan code of an extended key
  MouseReport mouse;  // for Kind::mouse
  bool operator==(const DecodedInput&) const = default;

  static DecodedInput character(uint8_t byte) { return {Kind::character, byte, {}}; }
  static DecodedInput extended(uint8_t scan) { return {Kind::extended, scan, {}}; }
  static DecodedInput from_mouse(MouseReport report) { return {Kind::mouse, 0, report}; }
  static DecodedInput unmapped() { return {Kind::unmapped, 0, {}}; }
};

// A sequence the terminal sends for a key, with the key's PC scan code.
struct KeySequence {
  std::string bytes;
  uint8_t scan;
};

class KeyDecoder {
 public:
  // How the terminal sends characters above ASCII.
  enum class Charset : uint8_t { utf8, locale };
  // A lone ESC (or an unfinished sequence) is settled when no byte follows this soon.
  static constexpr int kPrefixTimeoutMs = 25;

  // known: the terminal's own sequences (terminfo's), which win over the built-in forms.
  explicit KeyDecoder(const std::vector<KeySequence>& known = {}, Charset charset = Charset::utf8);

  // Adds what the byte completes, if anything, to out.
  void feed(uint8_t byte, std::vector<DecodedInput>& out);
  // No byte arrived within kPrefixTimeoutMs: settles the unfinished prefix.
  void expire(std::vector<DecodedInput>& out);
  // An unfinished sequence waits for more bytes or for expire().
  bool pending() const { return state_ != State::ground; }

 private:
  enum class State : uint8_t { ground, escape, csi, ss3, linux_function, x10, discard, text };

  // The known sequences as a trie: node 0 is the root; scan 0 where none ends.
  struct Node {
    uint8_t scan = 0;
    std::vector<std::pair<uint8_t, int>> next;
  };
  int step(int node, uint8_t byte) const;
  void add(const KeySequence& sequence);

  void ground(uint8_t byte, std::vector<DecodedInput>& out);
  void escape(uint8_t byte, std::vector<DecodedInput>& out);
  void csi(uint8_t byte, std::vector<DecodedInput>& out);
  void csi_final(uint8_t byte, std::vector<DecodedInput>& out);
  void discard(uint8_t byte, std::vector<DecodedInput>& out);
  void text(uint8_t byte, std::vector<DecodedInput>& out);
  void finish_text(std::vector<DecodedInput>& out);
  // The sequence ended: a known one by what terminfo says, else by its form.
  bool known_key(std::vector<DecodedInput>& out);
  void reset();

  std::vector<Node> trie_;
  Charset charset_;
  State state_ = State::ground;
  int node_ = 0;       // where the sequence so far stands in the trie; -1 off it
  size_t length_ = 0;  // bytes of the sequence so far
  // A control sequence's parameters, its private marker and intermediates.
  std::vector<int> params_;
  char marker_ = 0;
  bool any_param_ = false;
  bool intermediates_ = false;
  uint8_t x10_[3] = {};
  // A character's bytes so far, and for the locale's charset its shift state.
  std::string text_;
  size_t text_length_ = 0;  // UTF-8: the length its lead byte announced
  std::mbstate_t shift_ = {};
};

}  // namespace docwrap
