// Writes a document for the Windows console from any document file: the image
// of an image file or a program, behind the Windows viewer docwrap carries.
// Usage: make_windows_document IN OUT. Exit status 77 when docwrap has no
// Windows viewer (built without MinGW-w64), as the tests count a skip.
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "app/program_file.h"
#include "app/windows_program.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_windows_document IN OUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<uint8_t> file(std::istreambuf_iterator<char>(in), {});
  const docwrap::Trailer trailer = docwrap::read_trailer(file);
  std::vector<uint8_t> image = file;
  if (trailer.state == docwrap::Trailer::found) {
    image.assign(
        file.begin() + static_cast<std::ptrdiff_t>(trailer.image_offset),
        file.begin() + static_cast<std::ptrdiff_t>(trailer.image_offset + trailer.image_size));
  }
  const std::vector<uint8_t> document = docwrap::windows_document(image);
  if (document.empty()) {
    std::cerr << "make_windows_document: this docwrap has no Windows viewer\n";
    return 77;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(document.data()),
            static_cast<std::streamsize>(document.size()));
  return out ? 0 : 1;
}
