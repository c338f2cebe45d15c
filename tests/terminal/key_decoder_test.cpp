/*
 * Feeds terminal byte sequences to the key decoder and compares what comes out, rendered as text,
 * with the expected keys and mouse reports. The table-driven test uses a decoder given no
 * sequences of its own; the tests after it cover supplied sequences, the pending state and a
 * sequence far too long. Bytes go in one at a time, and the results of successive calls collect in
 * one vector, so the text also checks their order. No test waits for real time: calling expire
 * plays the part of the timeout, and without that call an unfinished prefix simply stays
 * unfinished.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

namespace docwrap {
namespace {

// Decoded input as text: a character byte "61", an extended key "00+48", a
// mouse report "press 0 9,4" (button, then 0-based column and row).
std::string render(const std::vector<DecodedInput>& decoded) {
  // Indexed by the numeric value of the mouse kind, so the names must stay in the enumeration's
  // order and a new kind needs an entry here.
  static const char* const kKinds[] = {"press", "release", "motion", "wheel-up", "wheel-down"};
  std::string text;
  // Long enough for the longest mouse text: "wheel-down" is 10 characters, three 32-bit numbers
  // take up to 11 each and the separators 3, which makes 46 and the closing NUL.
  char item[48];
  for (const DecodedInput& in : decoded) {
    switch (in.kind) {
      case DecodedInput::Kind::character:
        std::snprintf(item, sizeof item, "%02X", in.code);
        break;
      case DecodedInput::Kind::extended:
        std::snprintf(item, sizeof item, "00+%02X", in.code);
        break;
      // Input that was understood but has no PC code, such as the euro sign, shows as a word,
      // which tells it apart from dropped input that leaves no text at all.
      case DecodedInput::Kind::unmapped:
        std::snprintf(item, sizeof item, "bell");
        break;
      case DecodedInput::Kind::mouse:
        // A report that names no button prints -1, so it cannot pass for button 0: the X10 release
        // in the table gives "release -1 4,5".
        std::snprintf(item, sizeof item, "%s %d %d,%d", kKinds[static_cast<int>(in.mouse.kind)],
                      in.mouse.button == kAnyButton ? -1 : in.mouse.button, in.mouse.column,
                      in.mouse.row);
        break;
    }
    if (!text.empty()) text += ' ';
    text += item;
  }
  return text;
}

struct Case {
  const char* name;
  // A std::string rather than a C string, because the Ctrl-2 case is a single NUL byte, which a C
  // string would take for its end.
  std::string bytes;
  bool then_quiet;  // no further byte arrives: the prefix timeout passes
  const char* expected;
};

// Mouse positions count from 1 in SGR reports and from 0 in the results, so 10;5 gives 9,4; X10
// sends the 0-based position plus 33, so % and & (37 and 38) give 4,5. Buttons are renumbered: SGR
// 2, the right one, becomes 1, and SGR 1, the middle one, becomes 2. In 35, 32 marks motion and 3
// means no button. Some literals are split after the ESC because a hex escape takes in every hex
// digit that follows, so an f or a 1 would become part of it.
const Case kCases[] = {
    {"printable", "a", false, "61"},
    {"enter", "\r", false, "0D"},
    {"tab", "\t", false, "09"},
    {"backspace as DEL", "\x7f", false, "08"},
    {"backspace as BS", "\x08", false, "08"},
    {"ctrl-c stays a byte", "\x03", false, "03"},
    {"ctrl-2 is NUL", std::string(1, '\0'), false, "00+03"},
    {"lone ESC waits", "\x1b", false, ""},
    {"lone ESC after the timeout", "\x1b", true, "1B"},
    {"two ESCs", "\x1b\x1b", true, "1B 1B"},

    {"xterm up", "\x1b[A", false, "00+48"},
    {"xterm down", "\x1b[B", false, "00+50"},
    {"xterm right", "\x1b[C", false, "00+4D"},
    {"xterm left", "\x1b[D", false, "00+4B"},
    {"xterm home", "\x1b[H", false, "00+47"},
    {"xterm end", "\x1b[F", false, "00+4F"},
    {"application up", "\x1bOA", false, "00+48"},
    {"application home", "\x1bOH", false, "00+47"},
    {"application end", "\x1bOF", false, "00+4F"},
    {"vt220 home", "\x1b[1~", false, "00+47"},
    {"vt220 insert", "\x1b[2~", false, "00+52"},
    {"vt220 delete", "\x1b[3~", false, "00+53"},
    {"vt220 end", "\x1b[4~", false, "00+4F"},
    {"page up", "\x1b[5~", false, "00+49"},
    {"page down", "\x1b[6~", false, "00+51"},
    {"rxvt home", "\x1b[7~", false, "00+47"},
    {"rxvt end", "\x1b[8~", false, "00+4F"},
    {"keypad centre", "\x1b[E", false, "00+4C"},
    {"shift-tab", "\x1b[Z", false, "00+0F"},

    {"ss3 F1", "\x1bOP", false, "00+3B"},
    {"ss3 F4", "\x1bOS", false, "00+3E"},
    {"vt220 F1", "\x1b[11~", false, "00+3B"},
    {"vt220 F3", "\x1b[13~", false, "00+3D"},
    {"F5", "\x1b[15~", false, "00+3F"},
    {"F6", "\x1b[17~", false, "00+40"},
    {"F7", "\x1b[18~", false, "00+41"},
    {"F8", "\x1b[19~", false, "00+42"},
    {"F10", "\x1b[21~", false, "00+44"},
    {"F11", "\x1b[23~", false, "00+85"},
    {"F12", "\x1b[24~", false, "00+86"},
    {"linux console F1", "\x1b[[A", false, "00+3B"},
    {"linux console F2", "\x1b[[B", false, "00+3C"},
    {"linux console F5", "\x1b[[E", false, "00+3F"},
    {"application keypad enter", "\x1bOM", false, "0D"},
    {"application keypad 7", "\x1bOw", false, "37"},

    {"ctrl-up", "\x1b[1;5A", false, "00+8D"},
    {"ctrl-page-down", "\x1b[6;5~", false, "00+76"},
    {"shift-F1", "\x1b[1;2P", false, "00+54"},
    {"alt-F5", "\x1b[15;3~", false, "00+6C"},
    {"shift-up is up", "\x1b[1;2A", false, "00+48"},

    {"alt-f by ESC",
     "\x1b"
     "f",
     false, "00+21"},
    {"alt-h by ESC", "\x1bh", false, "00+23"},
    {"alt-F by ESC",
     "\x1b"
     "F",
     false, "00+21"},
    {"alt-1 by ESC",
     "\x1b"
     "1",
     false, "00+78"},
    {"alt with no PC code gives the key", "\x1b.", false, "2E"},
    {"alt-O once the timeout passes", "\x1bO", true, "00+18"},
    {"alt-f by meta bit", "\xe6", true, "00+21"},
    {"meta byte settled by the next key", "\xe8x", false, "00+23 78"},
    {"meta byte that leads no UTF-8", "\xc1", false, "00+1E"},

    {"utf-8 letter", "\xc3\xa9", false, "82"},
    {"utf-8 glyph of a control byte", "\xe2\x98\xba", false, "01"},
    {"utf-8 without a PC glyph rings", "\xe2\x82\xac", false, "bell"},
    {"utf-8 u umlaut", "Z\xc3\xbcrich", false, "5A 81 72 69 63 68"},
    {"utf-8 house glyph is no backspace", "\xe2\x8c\x82", false, "7F"},
    {"utf-8 overlong dropped", "\xe0\x80\xafx", false, "78"},
    {"utf-8 surrogate dropped", "\xed\xa0\x80x", false, "78"},

    {"sgr left press", "\x1b[<0;10;5M", false, "press 0 9,4"},
    {"sgr left release", "\x1b[<0;10;5m", false, "release 0 9,4"},
    {"sgr right press", "\x1b[<2;1;1M", false, "press 1 0,0"},
    {"sgr middle press", "\x1b[<1;3;3M", false, "press 2 2,2"},
    {"sgr motion, no button", "\x1b[<35;12;7M", false, "motion -1 11,6"},
    {"sgr motion, left held", "\x1b[<32;12;8M", false, "motion 0 11,7"},
    {"sgr wheel up", "\x1b[<64;5;5M", false, "wheel-up 0 4,4"},
    {"sgr wheel down", "\x1b[<65;5;5M", false, "wheel-down 0 4,4"},
    {"sgr with modifiers", "\x1b[<16;2;2M", false, "press 0 1,1"},
    {"x10 press", "\x1b[M !!", false, "press 0 0,0"},
    {"x10 release", "\x1b[M#%&", false, "release -1 4,5"},

    {"key then text", "\x1b[Ax", false, "00+48 78"},
    {"click in one read", "\x1b[<0;4;4M\x1b[<0;4;4m", false, "press 0 3,3 release 0 3,3"},
    {"unknown sequence swallowed", "\x1b[?1;2ca", false, "61"},
    {"broken sequence dropped", "\x1b[1\x1b[A", false, "00+48"},
    {"unfinished sequence dropped", "\x1b[1;", true, ""},
};

class KeyDecoderTable : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoderTable, Decodes) {
  const Case& c = GetParam();
  KeyDecoder decoder;
  std::vector<DecodedInput> out;
  for (char byte : c.bytes) decoder.feed(static_cast<uint8_t>(byte), out);
  // Only a case marked quiet lets the prefix time out: the same lone ESC gives nothing without
  // this call and 1B with it.
  if (c.then_quiet) decoder.expire(out);
  EXPECT_EQ(render(out), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sequences, KeyDecoderTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& item) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs them unique, so two case names must not differ in
                           // punctuation alone. Letter case is kept, which holds "alt-f by ESC"
                           // and "alt-F by ESC" apart.
                           std::string name;
                           for (const char* p = item.param.name; *p; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

// A terminal's own sequences, as terminfo gives them, win over the built-in
// forms: the Sun console's CSI ... z keys, hpterm's ESC p (else Alt-P) and the
// cons25 console's ESC [ M for F1 (else an X10 mouse report).
TEST(KeyDecoder, TheTerminalsOwnSequencesComeFirst) {
  // The last entry gives ESC [ A the code 50 where the built-in form gives 48, so the result shows
  // which of the two was used.
  const std::vector<KeySequence> known = {{"\x1b[224z", 0x3B},
                                          {"\x1b[214z", 0x47},
                                          {"\x1bp", 0x3B},
                                          {"\x1b[M", 0x3C},
                                          {"\x1b[A", 0x50}};
  struct {
    std::string bytes;
    const char* with_terminfo;
    const char* built_in;
  } cases[] = {
      {"\x1b[224z", "00+3B", ""},
      {"\x1b[214zq", "00+47 71", "71"},
      {"\x1bp", "00+3B", "00+19"},
      {"\x1b[M", "00+3C", ""},
      {"\x1b[A", "00+50", "00+48"},
      {"\x1b[1;5A", "00+8D", "00+8D"},  // modifiers still by the built-in form
      {"\x1b[22", "", ""},
  };
  for (const auto& c : cases) {
    for (bool with : {true, false}) {
      KeyDecoder decoder(with ? known : std::vector<KeySequence>{});
      std::vector<DecodedInput> out;
      for (char byte : c.bytes) decoder.feed(static_cast<uint8_t>(byte), out);
      // The leading ESC is cut from the failure message so that printing it does not start an
      // escape sequence on the terminal.
      EXPECT_EQ(render(out), with ? c.with_terminfo : c.built_in) << c.bytes.substr(1) << with;
    }
  }
}

TEST(KeyDecoder, PendingOnlyWhileAPrefixIsUnfinished) {
  KeyDecoder decoder;
  std::vector<DecodedInput> out;
  decoder.feed(0x1B, out);
  EXPECT_TRUE(decoder.pending());
  decoder.feed('[', out);
  EXPECT_TRUE(decoder.pending());
  // B is the final byte, so the sequence is complete and nothing is pending; the plain q after it
  // never starts a wait.
  decoder.feed('B', out);
  EXPECT_FALSE(decoder.pending());
  decoder.feed('q', out);
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(render(out), "00+50 71");
}

// The whole overlong sequence is dropped, up to and with its final byte.
TEST(KeyDecoder, OverlongSequenceIsDroppedWhole) {
  KeyDecoder decoder;
  std::vector<DecodedInput> out;
  decoder.feed(0x1B, out);
  decoder.feed('[', out);
  // Digits are parameters and do not end a sequence, so it stays open until the z. Had the decoder
  // returned to plain text partway, the remaining digits would show up as 31s before the 71 of the
  // q.
  for (int i = 0; i < 1000; ++i) decoder.feed('1', out);
  decoder.feed('z', out);
  decoder.feed('q', out);
  EXPECT_EQ(render(out), "71");
}

}  // namespace
}  // namespace docwrap
