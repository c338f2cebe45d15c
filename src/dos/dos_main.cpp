// The DOS viewer's entry, called by the start-up code: the viewer on the real PC,
// or, in the test build, on a PC that records what the tests compare.
#include "dos/dos_pc.h"
#include "viewer/viewer.h"
#ifdef DOCWRAP_DOS_TEST
#include "dos/test_pc.h"
#endif

namespace docwrap {

extern "C" [[noreturn]] void dos_main() {
#ifdef DOCWRAP_DOS_TEST
  TestPc pc;
#else
  DosPc pc;
#endif
  // The document lies in a segment of its own; DocImage reaches it through FS.
  Viewer viewer(pc, DocImage(nullptr, kSegmentImageBytes));
  viewer.run();
}

}  // namespace docwrap
