// A document's text in the forms the commands write it (text, view into a file):
// as Clone writes it, as the screen shows it, and as stored. The build's markup,
// the fourth form, is document_source beside it.
#pragma once

#include <functional>
#include <string>

#include "image/doc_image.h"
#include "model/text_screen.h"

namespace docwrap {

// The text Clone writes: every line with TABs as eight blanks, in CP437 with CR LF;
// with utf8, the same in UTF-8 with LF.
std::string clone_text(const DocImage& doc, bool utf8);

// The document's pages of 24 lines, the last one perhaps shorter.
int page_count(const DocImage& doc);

// Each page as the viewer draws it in text memory, page N (from 0) with its top
// line at N*24, on the PC model with nobody at the keys: rows 0-23 of the screen.
void for_each_page(const DocImage& doc,
                   const std::function<void(int page, const TextScreen& screen)>& take);

// The pages as the viewer draws them in text memory, in UTF-8: the marker bytes
// take no cell, the F2/F3 marks are blanks, TABs are eight blanks, a line longer
// than the screen runs on into the rows below; trailing blanks dropped. Page after
// page with nothing between: a pager shows a form feed as ^L.
std::string screen_text(const DocImage& doc);

// Every line's bytes as stored, each followed by CR LF, as hard copy sends them;
// with glyphs, UTF-8 glyphs (TABs kept) and LF.
std::string stored_text(const DocImage& doc, bool glyphs = false);

}  // namespace docwrap
