#include "terminal/glyph_fallback.h"

namespace docwrap {

namespace {

constexpr FallbackGlyph line(char letter) {
  return {true, letter};
}
constexpr FallbackGlyph text(char c) {
  return {false, c};
}

// VT100 line-drawing letters used below: l k m j corners, q x lines, t u v w n
// tees and cross, a checkerboard, h board, 0 block, ` diamond, ~ bullet,
// , + - . arrows left right up down, f degree, g plus-minus, y z less/greater
// or equal, { pi, } pound sign.
constexpr FallbackGlyph kControls[32] = {
    text(' '), text('@'), text('@'), text('*'), line('`'), text('*'), text('*'), line('~'),  // 00h
    line('0'), text('o'), line('0'), text('*'), text('*'), text('*'), text('*'), text('*'),  // 08h
    line('+'), line(','), text('|'), text('!'), text('P'), text('S'), text('-'), text('|'),  // 10h
    line('-'), line('.'), line('+'), line(','), line('m'), text('-'), line('-'), line('.'),  // 18h
};

constexpr FallbackGlyph kHigh[128] = {
    text('C'), text('u'), text('e'), text('a'), text('a'), text('a'), text('a'), text('c'),  // 80h
    text('e'), text('e'), text('e'), text('i'), text('i'), text('i'), text('A'), text('A'),  // 88h
    text('E'), text('a'), text('A'), text('o'), text('o'), text('o'), text('u'), text('u'),  // 90h
    text('y'), text('O'), text('U'), text('c'), line('}'), text('Y'), text('P'), text('f'),  // 98h
    text('a'), text('i'), text('o'), text('u'), text('n'), text('N'), text('a'), text('o'),  // A0h
    text('?'), text('-'), text('-'), text('?'), text('?'), text('!'), text('<'), text('>'),  // A8h
    line('h'), line('a'), line('0'), line('x'), line('u'), line('u'), line('u'), line('k'),  // B0h
    line('k'), line('u'), line('x'), line('k'), line('j'), line('j'), line('j'), line('k'),  // B8h
    line('m'), line('v'), line('w'), line('t'), line('q'), line('n'), line('t'), line('t'),  // C0h
    line('m'), line('l'), line('v'), line('w'), line('t'), line('q'), line('n'), line('v'),  // C8h
    line('v'), line('w'), line('w'), line('m'), line('m'), line('l'), line('l'), line('n'),  // D0h
    line('n'), line('j'), line('l'), line('0'), line('0'), line('0'), line('0'), line('0'),  // D8h
    text('a'), text('B'), text('G'), line('{'), text('S'), text('s'), text('u'), text('t'),  // E0h
    text('F'), text('O'), text('O'), text('d'), text('8'), text('f'), text('e'), text('n'),  // E8h
    text('='), line('g'), line('z'), line('y'), text('('), text(')'), text('/'), text('~'),  // F0h
    line('f'), line('~'), text('.'), text('v'), text('n'), text('2'), text('#'), text(' '),  // F8h
};

constexpr uint8_t kHouse = 0x7F;

}  // namespace

FallbackGlyph fallback_glyph(uint8_t byte) {
  if (byte < 0x20) return kControls[byte];
  if (byte == kHouse) return text('^');
  if (byte >= 0x80) return kHigh[byte - 0x80];
  return text(static_cast<char>(byte));
}

char ascii_line_drawing(char letter) {
  struct Pair {
    char letter, ascii;
  };
  static constexpr Pair kAscii[] = {
      {'l', '+'}, {'m', '+'}, {'k', '+'}, {'j', '+'}, {'t', '+'}, {'u', '+'}, {'v', '+'},
      {'w', '+'}, {'n', '+'}, {'q', '-'}, {'x', '|'}, {'`', '+'}, {'a', ':'}, {'f', '\''},
      {'g', '#'}, {'~', 'o'}, {',', '<'}, {'+', '>'}, {'.', 'v'}, {'-', '^'}, {'h', '#'},
      {'0', '#'}, {'y', '<'}, {'z', '>'}, {'{', '*'}, {'}', 'f'},
  };
  for (const Pair& pair : kAscii) {
    if (pair.letter == letter) return pair.ascii;
  }
  return '?';
}

}  // namespace docwrap
