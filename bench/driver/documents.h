// The documents both programs are measured on: generated prose, built into a
// docwrap document, and the same lines as UTF-8 text for the pager.
#pragma once

#include <string>

#include "prose.h"

namespace docwrap::bench {

struct Document {
  std::string name;  // as the table names it
  int line_count;
  std::string viewed;  // what docwrap views: an image file or a program
  std::string text;    // the same lines for the pager
  bool image;          // viewed with docwrap view; a program is run itself
};

// Builds text with docwrap into dir (as an --image file, or as a program when
// image is false) and writes the pager's copy through `docwrap text --utf8`.
// Throws std::runtime_error when a step fails.
// file names the files in dir (a DOS name: an image file is one).
Document build_document(const std::string& docwrap, const std::string& dir, const std::string& name,
                        const std::string& file, int line_count, int width, bool image);

}  // namespace docwrap::bench
