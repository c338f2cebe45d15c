/*
 * Finds the document at the end of a program file and loads it. The last bytes of the file are
 * read first, and the trailer in them says where the image lies and how long it is. Header and
 * rest are then read separately and handed to load_image(). A missing trailer, or a file that
 * cannot be opened, leaves the state absent; trouble after the file's size is known makes it
 * corrupt, with a message that names the file.
 */
#include "windows/own_document.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "windows/console_text.h"

namespace docwrap {

namespace {

std::wstring module_path() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return L"";
    // A full buffer means that the path was cut, so only a smaller length is accepted; otherwise
    // the buffer doubles and the call is repeated.
    if (n < path.size()) return std::wstring(path.data(), n);
    path.resize(path.size() * 2);  // cut short: a long path
  }
}

// Reading past the end of the file counts as success with a smaller got, so callers compare got
// with what they wanted. False is a real read error.
bool read_at(HANDLE file, uint64_t offset, uint8_t* bytes, size_t size, size_t& got) {
  got = 0;
  while (got < size) {
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(offset + got);
    // The offset is split over two 32-bit fields, so positions past 4 GB work too.
    at.OffsetHigh = static_cast<DWORD>((offset + got) >> 32);
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(size - got, 1u << 20));
    if (!ReadFile(file, bytes + got, want, &n, &at)) {
      return GetLastError() == ERROR_HANDLE_EOF;
    }
    if (n == 0) break;
    got += n;
  }
  return true;
}

}  // namespace

OwnDocument read_program_document(const std::wstring& path) {
  OwnDocument own;
  const std::string name = to_utf8(path);
  auto refuse = [&](const std::string& why) {
    own.state = Trailer::corrupt;
    own.load.error = name + ": " + why;
    return std::move(own);
  };
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return own;  // no file to read: no document either
  struct Closer {
    HANDLE file;
    ~Closer() { CloseHandle(file); }
  } closer{file};
  LARGE_INTEGER size = {};
  if (!GetFileSizeEx(file, &size)) return own;
  const uint64_t file_size = static_cast<uint64_t>(size.QuadPart);
  uint8_t tail[kTrailerSize];
  // A file shorter than a trailer is read whole, which also keeps the offset below from going
  // under zero.
  const size_t tail_size = static_cast<size_t>(std::min<uint64_t>(file_size, kTrailerSize));
  size_t got = 0;
  if (!read_at(file, file_size - tail_size, tail, tail_size, got)) return refuse("read failed");
  const Trailer trailer = read_trailer(tail, got, file_size);
  if (trailer.state == Trailer::absent) return own;
  if (trailer.state == Trailer::corrupt) return refuse(trailer.error);
  // Capped at one byte over the limit: a trailer with a huge size cannot demand a huge allocation,
  // yet the image still arrives larger than the limit.
  const size_t image_size =
      static_cast<size_t>(std::min<uint64_t>(trailer.image_size, kMaxImageFileSize + 1));
  uint8_t header[kMzHeaderSize];
  const size_t head = std::min<size_t>(image_size, kMzHeaderSize);
  size_t head_got = 0;
  if (!read_at(file, trailer.image_offset, header, head, head_got)) return refuse("read failed");
  // If even the header came up short, there is nothing behind it to read.
  const size_t rest_size = head_got == head ? image_size - head : 0;
  std::optional<ImageBytes> rest = ImageBytes::allocate(rest_size);
  if (!rest) return refuse("not enough memory for its document");
  size_t rest_got = 0;
  if (!read_at(file, trailer.image_offset + head, rest->data(), rest_size, rest_got)) {
    return refuse("read failed");
  }
  // The file may end before the size in the trailer; only the bytes really read are passed on.
  rest->shorten(rest_got);
  own.load = load_image(header, head_got, std::move(*rest));
  if (!own.load.ok) return refuse("its appended document image: " + own.load.error);
  own.state = Trailer::found;
  return own;
}

OwnDocument find_own_document() {
  return read_program_document(module_path());
}

}  // namespace docwrap
