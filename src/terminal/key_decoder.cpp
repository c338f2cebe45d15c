#include "terminal/key_decoder.h"

#include <string_view>
#include <utility>

#include "pc/cp437.h"
#include "pc/key_code.h"
#include "pc/pc_keys.h"
#include "pc/utf8.h"

namespace docwrap {

namespace {

constexpr size_t kLongestSequence = 32;  // anything longer is noise, not a key

using namespace pc_keys;

// ESC [ n ~ (VT220, xterm, rxvt, Linux console).
PcKey tilde_key(int n) {
  struct Entry {
    int n;
    PcKey key;
  };
  static constexpr Entry kTable[] = {
      {1, kHome},     {2, kInsert}, {3, kDelete}, {4, kEnd},    {5, kPageUp},
      {6, kPageDown}, {7, kHome},   {8, kEnd},    {11, kF[0]},  {12, kF[1]},
      {13, kF[2]},    {14, kF[3]},  {15, kF[4]},  {17, kF[5]},  {18, kF[6]},
      {19, kF[7]},    {20, kF[8]},  {21, kF[9]},  {23, kF[10]}, {24, kF[11]},
  };
  for (const Entry& e : kTable) {
    if (e.n == n) return e.key;
  }
  return kNone;
}

// The final letter of ESC [ ... X and of ESC O X.
PcKey letter_key(char final) {
  struct Entry {
    char final;
    PcKey key;
  };
  static constexpr Entry kTable[] = {
      {'A', kUp},   {'B', kDown},   {'C', kRight},  {'D', kLeft},    {'H', kHome},
      {'F', kEnd},  {'E', kCentre}, {'G', kCentre}, {'Z', kBackTab}, {'P', kF[0]},
      {'Q', kF[1]}, {'R', kF[2]},   {'S', kF[3]},
  };
  for (const Entry& e : kTable) {
    if (e.final == final) return e.key;
  }
  return kNone;
}

// xterm's modifier parameter: 1 + (Shift 1 | Alt 2 | Ctrl 4 | Meta 8).
uint8_t with_modifier(const PcKey& key, int modifier) {
  int bits = modifier > 1 ? modifier - 1 : 0;
  return scan_code(key, (bits & 1) != 0, (bits & 4) != 0, (bits & (2 | 8)) != 0);
}

void emit_key(const PcKey& key, int modifier, std::vector<DecodedInput>& out) {
  if (key.plain != 0) out.push_back(DecodedInput::extended(with_modifier(key, modifier)));
}

// A byte as the PC keyboard delivers it: DEL is the Backspace key, NUL is Ctrl-2.
void emit_plain(uint8_t byte, std::vector<DecodedInput>& out) {
  if (byte == 0x7F) {
    out.push_back(DecodedInput::character(0x08));
  } else if (byte == 0x00) {
    out.push_back(DecodedInput::extended(0x03));
  } else {
    out.push_back(DecodedInput::character(byte));
  }
}

// Alt held with a key: letters, digits, '-' and '=' have Alt scan codes; with
// any other key the PC reports the key alone.
void emit_alt(uint8_t byte, std::vector<DecodedInput>& out) {
  static constexpr uint8_t kDigits[10] = {0x81, 0x78, 0x79, 0x7A, 0x7B,
                                          0x7C, 0x7D, 0x7E, 0x7F, 0x80};
  uint8_t lower = (byte >= 'A' && byte <= 'Z') ? static_cast<uint8_t>(byte + 0x20) : byte;
  if (lower >= 'a' && lower <= 'z') {
    out.push_back(DecodedInput::extended(scan::letters[lower - 'a']));
  } else if (byte >= '0' && byte <= '9') {
    out.push_back(DecodedInput::extended(kDigits[byte - '0']));
  } else if (byte == '-') {
    out.push_back(DecodedInput::extended(0x82));
  } else if (byte == '=') {
    out.push_back(DecodedInput::extended(0x83));
  } else {
    emit_plain(byte, out);
  }
}

// Application-keypad and cursor keys after ESC O.
void emit_ss3(char final, std::vector<DecodedInput>& out) {
  static constexpr std::string_view kKeypad = "*+,-./0123456789";  // ESC O j .. ESC O y
  if (final == 'M') {
    out.push_back(DecodedInput::character(0x0D));
  } else if (final == 'X') {
    out.push_back(DecodedInput::character('='));
  } else if (final >= 'j' && final <= 'y') {
    out.push_back(DecodedInput::character(static_cast<uint8_t>(kKeypad[final - 'j'])));
  } else {
    emit_key(letter_key(final), 1, out);
  }
}

// Mouse button field of the SGR and X10 reports: button in bits 0-1, 32 motion, 64 wheel.
void emit_mouse(int code, bool released, int column, int row, std::vector<DecodedInput>& out) {
  static constexpr uint8_t kPcButton[3] = {0, 2, 1};  // terminal left, middle, right
  MouseReport report{MouseReport::Kind::press, 0, column < 0 ? 0 : column, row < 0 ? 0 : row};
  int button = code & 3;
  if ((code & 128) != 0) return;  // buttons 8..11
  if ((code & 64) != 0) {
    if (button > 1) return;  // horizontal wheel
    report.kind = button == 0 ? MouseReport::Kind::wheel_up : MouseReport::Kind::wheel_down;
  } else if ((code & 32) != 0) {
    report.kind = MouseReport::Kind::motion;
    report.button = button == 3 ? kAnyButton : kPcButton[button];
  } else if (button == 3 || released) {
    report.kind = MouseReport::Kind::release;
    report.button = button == 3 ? kAnyButton : kPcButton[button];
  } else {
    report.button = kPcButton[button];
  }
  out.push_back(DecodedInput::from_mouse(report));
}

}  // namespace

KeyDecoder::KeyDecoder(const std::vector<KeySequence>& known, Charset charset)
    : trie_(1), charset_(charset) {
  for (const KeySequence& sequence : known) add(sequence);
}

// Only sequences that start with ESC: a single byte stays the key it is.
void KeyDecoder::add(const KeySequence& sequence) {
  if (sequence.bytes.size() < 2 || sequence.bytes[0] != kEsc || sequence.scan == 0) return;
  int node = 0;
  for (char c : sequence.bytes) {
    int next = step(node, static_cast<uint8_t>(c));
    if (next < 0) {
      next = static_cast<int>(trie_.size());
      trie_[static_cast<size_t>(node)].next.emplace_back(static_cast<uint8_t>(c), next);
      trie_.emplace_back();
    }
    node = next;
  }
  trie_[static_cast<size_t>(node)].scan = sequence.scan;
}

int KeyDecoder::step(int node, uint8_t byte) const {
  if (node < 0) return -1;
  for (const auto& [b, next] : trie_[static_cast<size_t>(node)].next) {
    if (b == byte) return next;
  }
  return -1;
}

bool KeyDecoder::known_key(std::vector<DecodedInput>& out) {
  if (node_ <= 0 || trie_[static_cast<size_t>(node_)].scan == 0) return false;
  out.push_back(DecodedInput::extended(trie_[static_cast<size_t>(node_)].scan));
  return true;
}

void KeyDecoder::reset() {
  state_ = State::ground;
  node_ = 0;
  length_ = 0;
  text_.clear();
  shift_ = {};
}

void KeyDecoder::feed(uint8_t byte, std::vector<DecodedInput>& out) {
  const bool in_sequence = state_ == State::escape || state_ == State::csi ||
                           state_ == State::ss3 || state_ == State::linux_function;
  if (in_sequence || state_ == State::x10 || state_ == State::discard) ++length_;
  if (in_sequence) {
    node_ = step(node_, byte);
    // A known sequence that no longer one continues is complete at once.
    if (node_ > 0 && trie_[static_cast<size_t>(node_)].next.empty() && known_key(out)) {
      reset();
      return;
    }
  }
  switch (state_) {
    case State::ground:
      ground(byte, out);
      break;
    case State::escape:
      escape(byte, out);
      break;
    case State::csi:
      csi(byte, out);
      break;
    case State::ss3:
      if (!known_key(out)) emit_ss3(static_cast<char>(byte), out);
      reset();
      break;
    case State::linux_function:  // ESC [ [ A..E: F1..F5
      if (!known_key(out) && byte >= 'A' && byte <= 'E') emit_key(kF[byte - 'A'], 1, out);
      reset();
      break;
    case State::x10:  // ESC [ M and three bytes, each offset by 32
      x10_[length_ - 4] = static_cast<uint8_t>(byte - 32);
      if (length_ == 6) {
        emit_mouse(x10_[0], false, x10_[1] - 1, x10_[2] - 1, out);
        reset();
      }
      break;
    case State::discard:
      discard(byte, out);
      break;
    case State::text:
      text(byte, out);
      break;
  }
}

// The rest of an overlong sequence, up to its final byte.
void KeyDecoder::discard(uint8_t byte, std::vector<DecodedInput>& out) {
  if (byte < 0x20 || byte > 0x7E) {
    reset();
    ground(byte, out);
  } else if (byte >= 0x40) {
    reset();
  }
}

void KeyDecoder::ground(uint8_t byte, std::vector<DecodedInput>& out) {
  if (byte == kEsc) {
    state_ = State::escape;
    node_ = step(0, byte);
    length_ = 1;
  } else if (byte >= 0x80) {
    text(byte, out);
  } else {
    emit_plain(byte, out);
  }
}

void KeyDecoder::escape(uint8_t byte, std::vector<DecodedInput>& out) {
  if (byte == '[') {
    state_ = State::csi;
    params_.assign(1, 0);
    marker_ = 0;
    any_param_ = false;
    intermediates_ = false;
    return;
  }
  if (byte == 'O') {
    state_ = State::ss3;
    return;
  }
  reset();
  if (byte == kEsc) {  // the first ESC stood alone
    out.push_back(DecodedInput::character(kEsc));
    ground(byte, out);
  } else if (byte >= 0x80) {  // Alt with a non-ASCII key: the key alone
    ground(byte, out);
  } else {
    emit_alt(byte, out);
  }
}

// Parameters 30h-3Fh (a private marker '<'..'?' first), intermediates 20h-2Fh,
// the final byte 40h-7Eh; any other byte breaks the sequence and is kept.
void KeyDecoder::csi(uint8_t byte, std::vector<DecodedInput>& out) {
  if (length_ > kLongestSequence) {
    state_ = State::discard;
    discard(byte, out);
    return;
  }
  if (byte >= 0x30 && byte <= 0x3F && !intermediates_) {
    if (byte >= '<' && length_ == 3) {
      marker_ = static_cast<char>(byte);
    } else if (byte == ';') {
      params_.push_back(0);
    } else if (byte >= '0' && byte <= '9' && params_.back() < 100000) {
      params_.back() = params_.back() * 10 + (byte - '0');
    }
    any_param_ = true;
  } else if (byte >= 0x20 && byte <= 0x2F) {
    intermediates_ = true;
  } else if (byte >= 0x40 && byte <= 0x7E) {
    csi_final(byte, out);
  } else {
    reset();
    ground(byte, out);
  }
}

void KeyDecoder::csi_final(uint8_t byte, std::vector<DecodedInput>& out) {
  if (marker_ == 0 && !intermediates_ && !any_param_ && (byte == 'M' || byte == '[')) {
    state_ = byte == 'M' ? State::x10 : State::linux_function;
    return;
  }
  if (!known_key(out)) {
    if (marker_ == '<') {
      if ((byte == 'M' || byte == 'm') && !intermediates_ && params_.size() == 3) {
        emit_mouse(params_[0], byte == 'm', params_[1] - 1, params_[2] - 1, out);
      }
    } else if (marker_ == 0 && !intermediates_) {
      int modifier = params_.size() > 1 ? params_[1] : 1;
      emit_key(byte == '~' ? tilde_key(params_[0]) : letter_key(static_cast<char>(byte)), modifier,
               out);
    }
  }
  reset();
}

// A byte from 80h up: a character in UTF-8 or the locale's charset, or, where
// it can start none, a key with Alt sent as the meta bit.
void KeyDecoder::text(uint8_t byte, std::vector<DecodedInput>& out) {
  if (charset_ == Charset::locale) {
    char c = static_cast<char>(byte);
    wchar_t wide = 0;
    const size_t used = std::mbrtowc(&wide, &c, 1, &shift_);
    text_ += c;
    if (used == static_cast<size_t>(-2)) {
      state_ = State::text;
      return;
    }
    const bool single = text_.size() == 1;
    reset();
    if (used == static_cast<size_t>(-1)) {
      if (single) emit_alt(byte & 0x7F, out);
      return;
    }
    uint8_t pc = 0;
    out.push_back(unicode_to_cp437(static_cast<char32_t>(wide), pc) && pc != 0
                      ? DecodedInput::character(pc)
                      : DecodedInput::unmapped());
    return;
  }
  if (text_.empty()) {
    text_length_ = utf8_sequence_length(byte);
    if (text_length_ < 2) {
      reset();
      emit_alt(byte & 0x7F, out);
      return;
    }
    text_ += static_cast<char>(byte);
    state_ = State::text;
    return;
  }
  if ((byte & 0xC0) != 0x80) {  // a lead with no tail: a meta key, then this byte
    const uint8_t lead = static_cast<uint8_t>(text_[0]);
    reset();
    emit_alt(lead & 0x7F, out);
    ground(byte, out);
    return;
  }
  text_ += static_cast<char>(byte);
  if (text_.size() == text_length_) finish_text(out);
}

// Overlong forms and surrogates are no characters: dropped.
void KeyDecoder::finish_text(std::vector<DecodedInput>& out) {
  size_t at = 0;
  const std::optional<char32_t> code = decode_next(text_, at);
  reset();
  if (!code) return;
  uint8_t pc = 0;
  out.push_back(unicode_to_cp437(*code, pc) && pc != 0 ? DecodedInput::character(pc)
                                                       : DecodedInput::unmapped());
}

// A prefix that no byte completed: ESC alone is the ESC key, ESC and one byte
// an Alt key, a lone UTF-8 lead byte a meta key; a longer fragment is dropped.
void KeyDecoder::expire(std::vector<DecodedInput>& out) {
  const bool in_sequence = state_ == State::escape || state_ == State::csi ||
                           state_ == State::ss3 || state_ == State::linux_function;
  if (in_sequence && known_key(out)) {
    reset();
    return;
  }
  if (state_ == State::escape) {
    out.push_back(DecodedInput::character(kEsc));
  } else if ((state_ == State::csi || state_ == State::ss3) && length_ == 2) {
    emit_alt(state_ == State::csi ? '[' : 'O', out);
  } else if (state_ == State::text && charset_ == Charset::utf8 && !text_.empty()) {
    emit_alt(static_cast<uint8_t>(text_[0]) & 0x7F, out);
  }
  reset();
}

}  // namespace docwrap
