// The prose that both benchmarks read: deterministic, so every machine
// measures the same documents.
#pragma once

#include <string>

namespace docwrap::bench {

// A word that occurs in about one line in twenty and never starts a sentence,
// so a case-blind and a case-sensitive search find the same lines.
inline constexpr const char* kSearchWord = "lantern";

// Exactly line_count lines of at most width columns: paragraphs with blank
// lines between them, some beginning with a TAB.
std::string generated_text(int line_count, int width);

}  // namespace docwrap::bench
