// The browser viewer's entry and the functions the page's script calls: the
// viewer on a WebPc, the image put in place beforehand, events handed in while
// it waits, and the screen, the clone file and the end read out.
#include "image/doc_image.h"
#include "viewer/viewer.h"
#include "web/web_memory.h"
#include "web/web_pc.h"

namespace docwrap {

namespace {

uint8_t* g_image = nullptr;
WebPc* g_pc = nullptr;

// Where Asyncify keeps the suspended stack: two words giving its start and end, then the space.
constexpr size_t kAsyncifySpace = 16384;
struct AsyncifyData {
  uint32_t start;
  uint32_t end;
  uint8_t space[kAsyncifySpace];
};
AsyncifyData g_asyncify;

}  // namespace

extern "C" {

// Room for an image of size bytes, which the script fills; 0 when the browser gives
// no more memory.
__attribute__((export_name("image_buffer"))) uint8_t* image_buffer(uint32_t size) {
  g_image = web_memory::image(size);
  return g_image;
}

// Called once, before the first run: the bounds are the empty space.
__attribute__((export_name("asyncify_data"))) AsyncifyData* asyncify_data() {
  g_asyncify.start = uint32_t(reinterpret_cast<uintptr_t>(g_asyncify.space));
  g_asyncify.end = uint32_t(reinterpret_cast<uintptr_t>(g_asyncify.space + kAsyncifySpace));
  return &g_asyncify;
}

// Runs the viewer on the image of size bytes; returns only when its waits suspend it.
__attribute__((export_name("start"))) void start(uint32_t size) {
  WebPc pc;
  g_pc = &pc;
  Viewer viewer(pc, DocImage(g_image, static_cast<DocPos>(size)));
  viewer.run();
}

__attribute__((export_name("key"))) void key(uint32_t byte) {
  g_pc->key(uint8_t(byte));
}

// kind as MouseReport::Kind, column and row the cell under the pointer.
__attribute__((export_name("mouse"))) void mouse(uint32_t kind, uint32_t button, int32_t column,
                                                 int32_t row, uint32_t now) {
  g_pc->take_mouse(MouseReport{MouseReport::Kind(kind), uint8_t(button), column, row}, now);
}

__attribute__((export_name("click_wait"))) uint32_t click_wait(uint32_t now) {
  return g_pc->click_wait(now);
}

// 8192 cells of character and attribute; the first rows times columns are the screen.
__attribute__((export_name("cells"))) const uint8_t* cells() {
  return g_pc->screen().memory();
}

__attribute__((export_name("screen_columns"))) uint32_t screen_columns() {
  return kScreenColumns;
}

__attribute__((export_name("screen_rows"))) uint32_t screen_rows() {
  return kScreenRows;
}

__attribute__((export_name("cursor_row"))) uint32_t cursor_row() {
  return g_pc->screen().cursor().row;
}

__attribute__((export_name("cursor_column"))) uint32_t cursor_column() {
  return g_pc->screen().cursor().column;
}

__attribute__((export_name("cursor_shown"))) uint32_t cursor_shown() {
  return g_pc->screen().cursor_hidden() ? 0 : 1;
}

__attribute__((export_name("bells"))) uint32_t bells() {
  return uint32_t(g_pc->screen().bells());
}

__attribute__((export_name("file_name"))) const char* file_name() {
  return g_pc->file_name();
}

__attribute__((export_name("file_bytes"))) const uint8_t* file_bytes() {
  return g_pc->file_bytes();
}

__attribute__((export_name("file_size"))) uint32_t file_size() {
  return uint32_t(g_pc->file_size());
}

__attribute__((export_name("files_closed"))) uint32_t files_closed() {
  return g_pc->files_closed();
}

__attribute__((export_name("printer_bytes"))) uint32_t printer_bytes() {
  return g_pc->printer_bytes();
}

// A pure virtual slot of an abstract base's vtable (PcModel's); never called.
void __cxa_pure_virtual() {
  __builtin_trap();
}

}  // extern "C"

}  // namespace docwrap
