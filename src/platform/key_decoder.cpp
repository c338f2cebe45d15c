#include "platform/key_decoder.h"

#include <string_view>

#include "pc/cp437.h"
#include "pc/key_code.h"

namespace docwrap {

namespace {

constexpr size_t kLongestSequence = 32;  // anything longer is noise, not a key

// A key with the PC scan codes it gives alone and with Shift, Ctrl or Alt held.
struct PcKey {
  uint8_t plain, shift, ctrl, alt;
};

constexpr PcKey kF[12] = {
    {scan::f1, 0x54, 0x5E, 0x68},  {scan::f2, 0x55, 0x5F, 0x69},  {scan::f3, 0x56, 0x60, 0x6A},
    {scan::f4, 0x57, 0x61, 0x6B},  {scan::f5, 0x58, 0x62, 0x6C},  {scan::f6, 0x59, 0x63, 0x6D},
    {scan::f7, 0x5A, 0x64, 0x6E},  {scan::f8, 0x5B, 0x65, 0x6F},  {scan::f9, 0x5C, 0x66, 0x70},
    {scan::f10, 0x5D, 0x67, 0x71}, {scan::f11, 0x87, 0x89, 0x8B}, {scan::f12, 0x88, 0x8A, 0x8C},
};
constexpr PcKey kUp{scan::up, scan::up, 0x8D, 0x98};
constexpr PcKey kDown{scan::down, scan::down, 0x91, 0xA0};
constexpr PcKey kRight{scan::right, scan::right, 0x74, 0x9D};
constexpr PcKey kLeft{scan::left, scan::left, 0x73, 0x9B};
constexpr PcKey kHome{scan::home, scan::home, 0x77, 0x97};
constexpr PcKey kEnd{scan::end, scan::end, 0x75, 0x9F};
constexpr PcKey kPageUp{scan::page_up, scan::page_up, 0x84, 0x99};
constexpr PcKey kPageDown{scan::page_down, scan::page_down, 0x76, 0xA1};
constexpr PcKey kInsert{scan::insert, scan::insert, 0x92, 0xA2};
constexpr PcKey kDelete{scan::del, scan::del, 0x93, 0xA3};
constexpr PcKey kCentre{scan::centre, scan::centre, 0x8F, scan::centre};
constexpr PcKey kBackTab{scan::back_tab, scan::back_tab, scan::back_tab, scan::back_tab};
constexpr PcKey kNone{0, 0, 0, 0};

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
  if ((bits & (2 | 8)) != 0) return key.alt;
  if ((bits & 4) != 0) return key.ctrl;
  if ((bits & 1) != 0) return key.shift;
  return key.plain;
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

// How a parse step ended: more bytes needed, or this many bytes used.
struct Step {
  bool need_more;
  size_t used;
};
constexpr Step kNeedMore{true, 0};

// Semicolon-separated numbers; an empty field counts as 0.
std::vector<int> numbers(std::string_view params) {
  std::vector<int> values(1, 0);
  for (char c : params) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9' && values.back() < 100000) {
      values.back() = values.back() * 10 + (c - '0');
    }
  }
  return values;
}

// ESC [ < b ; x ; y M|m
Step parse_sgr_mouse(std::string_view s, std::vector<DecodedInput>& out) {
  for (size_t i = 3; i < s.size(); ++i) {
    char c = s[i];
    if ((c >= '0' && c <= '9') || c == ';') continue;
    if (c == 'M' || c == 'm') {
      std::vector<int> v = numbers(s.substr(3, i - 3));
      if (v.size() == 3) emit_mouse(v[0], c == 'm', v[1] - 1, v[2] - 1, out);
      return {false, i + 1};
    }
    return {false, i};  // broken report: drop it, keep the byte that broke it
  }
  return kNeedMore;
}

// ESC [ M b x y, each byte offset by 32.
Step parse_x10_mouse(std::string_view s, std::vector<DecodedInput>& out) {
  if (s.size() < 6) return kNeedMore;
  auto field = [&](size_t i) { return static_cast<uint8_t>(s[i]) - 32; };
  emit_mouse(field(3), false, field(4) - 1, field(5) - 1, out);
  return {false, 6};
}

// A control sequence: parameters 30h-3Fh, intermediates 20h-2Fh, final 40h-7Eh.
Step parse_csi(std::string_view s, std::vector<DecodedInput>& out) {
  if (s.size() < 3) return kNeedMore;
  if (s[2] == '[') {  // Linux console F1..F5: ESC [ [ A..E
    if (s.size() < 4) return kNeedMore;
    if (s[3] >= 'A' && s[3] <= 'E') emit_key(kF[s[3] - 'A'], 1, out);
    return {false, 4};
  }
  if (s[2] == '<') return parse_sgr_mouse(s, out);
  if (s[2] == 'M') return parse_x10_mouse(s, out);

  size_t i = 2;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
  size_t params_end = i;
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
  if (i == s.size()) return kNeedMore;
  char final = s[i];
  if (final < 0x40 || final > 0x7E) return {false, i};  // broken: drop, keep the byte

  std::string_view params = s.substr(2, params_end - 2);
  bool plain_params = i == params_end && (params.empty() || params[0] < '<');
  if (plain_params) {
    std::vector<int> v = numbers(params);
    int modifier = v.size() > 1 ? v[1] : 1;
    emit_key(final == '~' ? tilde_key(v[0]) : letter_key(final), modifier, out);
  }
  return {false, i + 1};
}

Step parse_escape(std::string_view s, std::vector<DecodedInput>& out) {
  if (s.size() < 2) return kNeedMore;
  uint8_t next = static_cast<uint8_t>(s[1]);
  if (next == '[') return parse_csi(s, out);
  if (next == 'O') {
    if (s.size() < 3) return kNeedMore;
    emit_ss3(s[2], out);
    return {false, 3};
  }
  if (next == kEsc) {  // the first ESC stood alone
    out.push_back(DecodedInput::character(kEsc));
    return {false, 1};
  }
  if (next >= 0x80) return {false, 1};  // Alt with a non-ASCII key: the key alone
  emit_alt(next, out);
  return {false, 2};
}

// The number of continuation bytes after a UTF-8 lead byte; 0 for a byte that
// leads nothing, which a terminal sends for Alt with its meta bit.
size_t utf8_tail(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;
}

Step parse_high_byte(std::string_view s, std::vector<DecodedInput>& out) {
  uint8_t lead = static_cast<uint8_t>(s[0]);
  size_t tail = utf8_tail(lead);
  char32_t code_point = lead & (0x3F >> tail);
  for (size_t i = 1; i <= tail; ++i) {
    if (i >= s.size()) return kNeedMore;
    uint8_t b = static_cast<uint8_t>(s[i]);
    if ((b & 0xC0) != 0x80) {
      tail = 0;
      break;
    }
    code_point = (code_point << 6) | (b & 0x3F);
  }
  if (tail == 0) {
    emit_alt(lead & 0x7F, out);
    return {false, 1};
  }
  uint8_t byte = 0;
  if (unicode_to_cp437(code_point, byte)) emit_plain(byte, out);
  return {false, tail + 1};
}

Step parse(std::string_view s, std::vector<DecodedInput>& out) {
  uint8_t first = static_cast<uint8_t>(s[0]);
  if (first == kEsc) return parse_escape(s, out);
  if (first >= 0x80) return parse_high_byte(s, out);
  emit_plain(first, out);
  return {false, 1};
}

}  // namespace

void KeyDecoder::feed(uint8_t byte, std::vector<DecodedInput>& out) {
  if (discarding_) {
    if (byte >= 0x20 && byte <= 0x7E) {
      discarding_ = byte < 0x40;  // parameters go on, a final byte ends the sequence
      return;
    }
    discarding_ = false;
  }
  buffer_.push_back(static_cast<char>(byte));
  while (!buffer_.empty()) {
    Step step = parse(buffer_, out);
    if (step.need_more) {
      if (buffer_.size() > kLongestSequence) {
        buffer_.clear();
        discarding_ = true;
      }
      return;
    }
    buffer_.erase(0, step.used);
  }
}

void KeyDecoder::expire(std::vector<DecodedInput>& out) {
  if (!buffer_.empty()) settle(out);
  buffer_.clear();
  discarding_ = false;
}

// A prefix that no byte completed: ESC alone is the ESC key, ESC and one byte
// an Alt key, a lone high byte a meta key; a longer fragment is dropped.
void KeyDecoder::settle(std::vector<DecodedInput>& out) {
  uint8_t first = static_cast<uint8_t>(buffer_[0]);
  if (first == kEsc && buffer_.size() == 1) {
    out.push_back(DecodedInput::character(kEsc));
  } else if (first == kEsc && buffer_.size() == 2) {
    emit_alt(static_cast<uint8_t>(buffer_[1]), out);
  } else if (first >= 0x80) {
    emit_alt(first & 0x7F, out);
  }
}

}  // namespace docwrap
