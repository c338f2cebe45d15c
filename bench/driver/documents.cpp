/*
 * Prepares one document for measurement by writing generated prose to a source file, having
 * docwrap build it, then having docwrap turn the result back into UTF-8 text. The steps must run
 * in this order because the later commands read what the earlier ones wrote.
 */
#include "driver/documents.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "driver/spawn.h"
#include "prose.h"

namespace docwrap::bench {

namespace {

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

Document build_document(const std::string& docwrap, const std::string& dir, const std::string& name,
                        const std::string& file, int line_count, int width, bool image) {
  Document doc{name, line_count, dir + "/" + file + (image ? ".img" : ".prg"),
               dir + "/" + file + ".txt", image};
  std::string source = dir + "/" + file + ".src";
  write_file(source, generated_text(line_count, width));
  std::vector<std::string> build = {docwrap, "build", source, "-o", doc.viewed};
  if (image) build.push_back("--image");
  if (run_quietly(build) != 0) throw std::runtime_error("docwrap build failed for " + name);
  // The pager's copy comes from the built document, not from the source, so both programs show
  // what docwrap stored.
  if (run_to_file({docwrap, "text", doc.viewed, "--utf8"}, doc.text) != 0) {
    throw std::runtime_error("docwrap text failed for " + name);
  }
  return doc;
}

}  // namespace docwrap::bench
