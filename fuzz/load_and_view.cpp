// The loader on arbitrary bytes, as an image file or a self-displaying program;
// any document it accepts is written as docwrap source and built back into the
// same records, then shown on a ScriptedPc and driven by keys and mouse items
// taken from the same input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/document_source.h"
#include "app/program_file.h"
#include "app/text_input.h"
#include "fuzz_input.h"
#include "scripted/scripted_pc.h"
#include "viewer/viewer.h"

namespace docwrap::fuzz {
namespace {

struct Reader {
  const uint8_t* at;
  size_t left;
  bool next(uint8_t& byte) {
    if (left == 0) return false;
    byte = *at++;
    --left;
    return true;
  }
};

void add_mouse_button(ScriptedPc& pc, uint8_t argument) {
  const int button = argument & 1;
  switch ((argument >> 1) & 3) {
    case 0:
      pc.mouse_press(button);
      break;
    case 1:
      pc.mouse_release(button);
      break;
    default:
      pc.mouse_click(button);
      break;
  }
}

// One script action; it may take a further byte from the script.
void add_action(ScriptedPc& pc, uint8_t byte, Reader& script) {
  const uint8_t argument = byte & 0x0F;
  uint8_t extra = 0;
  switch (byte >> 4) {
    case kKnownKey:
      pc.extended(kKnownKeys[argument]);
      break;
    case kMoreKnownKey:
      pc.extended(kKnownKeys[16 + argument]);
      break;
    case kDigit:
      pc.key(static_cast<uint8_t>('0' + argument % 10));
      break;
    case kLetter:
      pc.key(kLetters[argument]);
      break;
    case kControl:
      pc.key(kControlBytes[argument]);
      break;
    case kRawChar:
      if (script.next(extra)) pc.key(extra);
      break;
    case kRawExtended:
      if (script.next(extra)) pc.extended(extra);
      break;
    case kMouseButton:
      add_mouse_button(pc, argument);
      break;
    case kMouseMove:
      if (script.next(extra)) pc.mouse_move(static_cast<int8_t>(extra), (argument - 8) * 16);
      break;
    case kIdle:
      pc.idle_poll();
      break;
    default:
      pc.extended(kKnownKeys[byte & 0x1F]);
      break;
  }
}

// docwrap text's source builds back into exactly the document's records.
void check_source_round_trip(const DocImage& doc) {
  const DocumentSource source = document_source(doc);
  if (source.marker_clash) return;  // the build refuses such marker bytes, and text says so
  TextOptions options;
  options.markers = {doc.marker_a(), doc.marker_b(), doc.marker_c()};
  options.markers_chosen.fill(true);  // as build --like takes them
  options.wrap = false;
  const TextConversion text = convert_text(source.text, options);
  if (!text.ok || text.lines != lines_of(doc)) {
    std::fprintf(stderr, "load_and_view: the source of the document builds otherwise: %s\n",
                 text.errors.empty() ? "" : text.errors.front().c_str());
    std::abort();
  }
}

void set_up(ScriptedPc& pc, uint8_t options) {
  pc.set_command_tail(kTails[options & kTailMask]);
  pc.set_mouse_installed((options & kNoMouse) == 0);
  pc.set_stdout_is_console((options & kStdoutRedirected) == 0);
  if (options & kPrinterFails) pc.fail_writes_to(kPrinterHandle);
  if (options & kCreatesFail) pc.fail_creates();
}

}  // namespace
}  // namespace docwrap::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace docwrap;
  using namespace docwrap::fuzz;
  if (size < 2) return 0;
  const uint8_t options = data[0];
  const size_t script_size = data[1] < size - 2 ? data[1] : size - 2;
  Reader script{data + 2, script_size};
  const uint8_t* file = data + 2 + script_size;
  const DocumentFile document =
      load_document_bytes(std::vector<uint8_t>(file, data + size), "input");
  if (!document.load.ok) return 0;

  ScriptedPc pc((options & kMono) ? TextScreen::Adapter::mono : TextScreen::Adapter::colour);
  set_up(pc, options);
  for (uint8_t byte; script.next(byte);) add_action(pc, byte, script);
  const DocImage doc = document.load.loaded.view();
  check_source_round_trip(doc);
  auto viewer = std::make_unique<Viewer>(pc, doc);
  try {
    viewer->run();
  } catch (const ProgramEnded&) {
  } catch (const ScriptEnded&) {
  }
  return 0;
}
