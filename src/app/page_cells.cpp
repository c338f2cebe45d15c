#include "app/page_cells.h"

#include "pc/cp437.h"

namespace docwrap {

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// The line-drawing bytes B3h..DAh by their four arms, up, down, left and right:
// 0 none, 1 a single line, 2 a double line.
constexpr const char* kArms[] = {
    "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200",  // B3 │ ┤ ╡ ╢ ╖ ╕ ╣ ║
    "0220", "2020", "2010", "1020", "0110", "1001", "1011", "0111",  // BB ╗ ╝ ╜ ╛ ┐ └ ┴ ┬
    "1101", "0011", "1111", "1102", "2201", "2002", "0202", "2022",  // C3 ├ ─ ┼ ╞ ╟ ╚ ╔ ╩
    "0222", "2202", "0022", "2222", "1022", "2011", "0122", "0211",  // CB ╦ ╠ ═ ╬ ╧ ╨ ╤ ╥
    "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101",  // D3 ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌
};

enum Arm { kUp, kDown, kLeft, kRight };

// A length from the cell's centre along one axis: so many double-line offsets and
// half line widths; the centre is 50% of the cell.
std::string from_centre(int offsets, int half_widths) {
  std::string out = "calc(50%";
  if (offsets != 0) out += offsets > 0 ? " + var(--g)" : " - var(--g)";
  if (half_widths != 0) out += half_widths > 0 ? " + var(--t)/2" : " - var(--t)/2";
  return out + ")";
}

// Where a line of an arm ends inside the cell, in double-line offsets from the
// centre towards the arm's own edge (-1 past the centre, +1 short of it). side is
// the line's offset across the arm: 0 a single line, -1 or +1 a double line's two.
int inner_end(const char* arms, Arm arm, int side) {
  const bool horizontal = arm == kLeft || arm == kRight;
  const int before = arms[horizontal ? kUp : kLeft] - '0';
  const int after = arms[horizontal ? kDown : kRight] - '0';
  const int opposite = arms[arm == kUp     ? kDown
                            : arm == kDown ? kUp
                            : arm == kLeft ? kRight
                                           : kLeft] -
                       '0';
  if (side == 0) {
    if (opposite != 0) return 0;
    if (before == 2 && after == 2) return 1;
    return before == 2 || after == 2 ? -1 : 0;
  }
  const int same_side = side < 0 ? before : after;
  const int other_side = side < 0 ? after : before;
  if (same_side == 2) return 1;
  if (same_side == 1 || opposite != 0) return 0;
  return other_side == 2 ? -1 : 0;
}

// One line of an arm as a background layer: a solid band of the line's width, from
// the cell's edge to its inner end. Every band is placed and sized alike, so that
// the browser rounds the ends of lines that meet to the same pixels.
std::string arm_line(const char* arms, Arm arm, int side) {
  const std::string length = from_centre(-inner_end(arms, arm, side), 1);
  const std::string edge = arm == kLeft || arm == kUp ? "0" : "100%";
  const std::string across = from_centre(side, 0);
  return arm == kLeft || arm == kRight
             ? "var(--l) " + edge + " " + across + "/" + length + " var(--t) no-repeat"
             : "var(--l) " + across + " " + edge + "/var(--t) " + length + " no-repeat";
}

std::string line_drawing(const char* arms) {
  std::string layers;
  for (const Arm arm : {kUp, kDown, kLeft, kRight}) {
    const int kind = arms[arm] - '0';
    const int sides[] = {kind == 1 ? 0 : -1, 1};
    for (int line = 0; line < kind; ++line) {
      const int side = sides[line];
      if (!layers.empty()) layers += ',';
      layers += arm_line(arms, arm, side);
    }
  }
  return "background:" + layers;
}

}  // namespace

std::string cell_class(uint8_t byte) {
  if (is_drawn_glyph(byte)) return {'g', kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]};
  return cp437_to_unicode(byte) > 0xFF ? "c" : "";
}

std::string drawn_glyph_rules() {
  // The glyph stays in the text's flow, unpainted; the drawing lies over its row at
  // its column (--c) times the advance, so that a line lies at one place in every
  // row whatever the flow before it rounds to. It reaches a pixel into each
  // neighbour: a cell's edge inside a pixel, or a band of a fraction of pixels,
  // leaves a seam where a line crosses it. The line's width is at least a pixel,
  // the double lines' offset from the centre twice that, whole pixels where the
  // browser can round.
  std::string out =
      "[class^=g]{-webkit-text-fill-color:transparent;--t:max(1px,.07em);"
      "--g:min(2*var(--t),.14em);--l:linear-gradient(currentColor,currentColor)}\n"
      "[class^=g]::before{content:\"\";position:absolute;top:-1px;bottom:-1px;"
      "left:calc(var(--c) * 1ch - 1px);width:calc(1ch + 2px)}\n"
      "@supports (width:round(1.5px,1px)){[class^=g]{--t:max(1px,round(.07em,1px));"
      "--g:max(1px,round(min(2*var(--t),.14em),1px))}}\n"
      ".c{display:inline-block;width:1ch;height:100%;vertical-align:top;text-align:center}\n";
  // A shade is see-through: it keeps to its cell, where two would darken their overlap.
  const std::pair<uint8_t, const char*> fills[] = {
      {0xB0,
       "background:color-mix(in srgb,currentColor 25%,#0000);inset:0 auto;width:1ch;"
       "left:calc(var(--c) * 1ch)"},
      {0xB1,
       "background:color-mix(in srgb,currentColor 50%,#0000);inset:0 auto;width:1ch;"
       "left:calc(var(--c) * 1ch)"},
      {0xB2,
       "background:color-mix(in srgb,currentColor 75%,#0000);inset:0 auto;width:1ch;"
       "left:calc(var(--c) * 1ch)"},
      {0xDB, "background:currentColor"},
      {0xDC, "background:linear-gradient(#0000 50%,currentColor 0)"},
      {0xDD, "background:linear-gradient(90deg,currentColor 50%,#0000 0)"},
      {0xDE, "background:linear-gradient(90deg,#0000 50%,currentColor 0)"},
      {0xDF, "background:linear-gradient(currentColor 50%,#0000 0)"},
      // Where the common fonts put it: above the lowest descenders.
      {'_',
       "background:linear-gradient(#0000 calc(100% - .1em - var(--t)),currentColor 0 "
       "calc(100% - .1em),#0000 0)"}};
  for (const auto& [byte, rule] : fills) {
    out += "." + cell_class(byte) + "::before{" + rule + "}\n";
  }
  for (uint8_t byte = 0xB3; byte <= 0xDA; ++byte) {
    out += "." + cell_class(byte) + "::before{" + line_drawing(kArms[byte - 0xB3]) + "}\n";
  }
  return out;
}

}  // namespace docwrap
