// docwrap text FILE [--clone | --utf8 | --cp437 | --plain]: the document as docwrap source
// (the build's markup, in UTF-8), as Clone writes it, or its stored bytes.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "image/doc_image.h"

namespace docwrap {

// The text Clone writes: every line with TABs as eight blanks, in CP437 with CR LF;
// with utf8, the same in UTF-8 with LF.
std::string clone_text(const DocImage& doc, bool utf8);

// The pages as the viewer draws them in text memory, in UTF-8: the marker bytes
// take no cell, TABs are eight blanks, a line longer than the screen runs on into
// the rows below; trailing blanks dropped, a form feed between pages.
std::string screen_text(const DocImage& doc);

// Every line's bytes as stored, each followed by CR LF, as hard copy sends them;
// with glyphs, UTF-8 glyphs (TABs kept) and LF.
std::string stored_text(const DocImage& doc, bool glyphs = false);

// args: what follows "text". Returns the exit status: 0 done, 1 failed, 2 misused.
int text_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace docwrap
