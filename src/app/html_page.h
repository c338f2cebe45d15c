// One self-contained web page for a document: its pages as text (for reading
// without script, searching, copying and printing) and, when this docwrap
// carries it, the live viewer: the core as WebAssembly with the page's scripts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "image/doc_image.h"

namespace docwrap {

// The browser viewer built into this docwrap (cmake/web.cmake); a module of size
// 0 when it was built without the WebAssembly tools.
extern const uint8_t kWebModule[];
extern const size_t kWebModuleSize;
extern const uint8_t kWebScript_wasm_run[];
extern const size_t kWebScript_wasm_runSize;
extern const uint8_t kWebScript_page[];
extern const size_t kWebScript_pageSize;

inline bool has_web_viewer() {
  return kWebModuleSize != 0;
}

// The page. Nothing of the document, its help box or its clone name becomes
// markup or script: text is escaped, the image goes in as base64. lang, a tag
// that is_language_tag accepts, names the page's language; empty, it names none.
std::string html_page(const DocImage& doc, bool live_viewer, std::string_view lang = {});

// A language tag as --lang takes it: letters, then parts of letters and digits after
// hyphens (de, fr-CH, sr-Latn), at most 35 characters.
bool is_language_tag(std::string_view tag);

}  // namespace docwrap
