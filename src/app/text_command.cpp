#include "app/text_command.h"

#include "app/program_file.h"
#include "app/utf8.h"
#include "pc/cp437.h"

namespace docwrap {

namespace {

const char kUsage[] = "usage: docwrap text FILE [--utf8]";

void put_byte(std::string& out, uint8_t byte, bool utf8) {
  if (utf8) {
    out += encode_utf8(cp437_to_unicode(byte));
  } else {
    out += static_cast<char>(byte);
  }
}

}  // namespace

std::string document_text(const DocImage& doc, bool utf8) {
  std::string out;
  DocPos pos = doc.seek_line(0);
  for (uint16_t line = 0; line < doc.line_count(); ++line) {
    LineRecord record = doc.read_record(pos);
    for (uint16_t i = 0; i < record.length; ++i) {
      uint8_t byte = doc.byte(record.text + i);
      if (byte == '\t') {
        out.append(kTabWidth, ' ');
      } else {
        put_byte(out, byte, utf8);
      }
    }
    out += utf8 ? "\n" : "\r\n";
    pos = record.next();
  }
  return out;
}

int text_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string file;
  bool utf8 = false;
  for (const std::string& arg : args) {
    if (arg == "--utf8") {
      utf8 = true;
    } else if (arg.starts_with("-") || !file.empty()) {
      err << "docwrap text: unexpected \"" << arg << "\"; " << kUsage << "\n";
      return 2;
    } else {
      file = arg;
    }
  }
  if (file.empty()) {
    err << "docwrap text: no FILE; " << kUsage << "\n";
    return 2;
  }
  DocumentFile doc = load_document_file(file);
  if (!doc.load.ok) {
    err << "docwrap text: " << doc.load.error << "\n";
    return 2;  // refused as view refuses it
  }
  std::string text = document_text(doc.load.loaded.view(), utf8);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out) {
    err << "docwrap text: cannot write to standard output\n";
    return 1;
  }
  return 0;
}

}  // namespace docwrap
