// docwrap text FILE [--utf8]: the document as plain text, as Clone writes it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "image/doc_image.h"

namespace docwrap {

// Every line with TABs as eight blanks: CP437 and CR LF, or UTF-8 and LF.
std::string document_text(const DocImage& doc, bool utf8);

// args: what follows "text". Returns the exit status: 0 done, 1 failed, 2 misused.
int text_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace docwrap
