# The layer check run on small trees (cmake -P, with CHECK the script under test and
# WORK a scratch folder): each case adds one include to a tree that passes.
set(cases
  "pass|model/mouse_driver.cpp|#include \"pc/pc.h\""
  "pass|app/main.cpp|#include <viewer/viewer.h>"
  "pass|image_file/image_writer.cpp|#include \"image/doc_image.h\""
  "pass|image/doc_image.h|#include <byte_reader.h>"
  "fail|model/mouse_driver.cpp|#include <byte_reader.h>"
  "fail|terminal/printer.cpp|#include <viewer/viewer.h>"
  "fail|model/mouse_driver.cpp|#include \"viewer/viewer.h\""
  "pass|terminal/terminal_pc.h|#include \"model/pc_model.h\""
  "fail|model/text_screen.h|#include \"terminal/frame_writer.h\""
  "fail|terminal/terminal_pc.cpp|#include \"scripted/scripted_pc.h\""
  "fail|pc/pc.h|#  include <model/text_screen.h>"
  "fail|image_file/image_writer.cpp|#include \"output/clone.h\""
  "fail|viewer/viewer.cpp|#include <string>"
  "fail|viewer/viewer.cpp|#include \"pc/utf8.h\""
  "fail|viewer/viewer.cpp|#include \"../app/usage.h\""
  "fail|app/main.cpp|#include \"usage.h\""
  "pass|web/web_pc.h|#include \"model/pc_model.h\""
  "fail|web/web_pc.cpp|#include \"terminal/terminal_pc.h\""
  "fail|web/web_main.cpp|#include \"app/usage.h\""
  "pass|windows/console_pc.cpp|#include <windows.h>"
  "pass|windows/own_document.h|#include \"image_file/image_file.h\""
  "fail|windows/windows_main.cpp|#include \"app/program_file.h\""
  "fail|model/pc_model.h|#include <string>")

set(failures "")
set(index 0)
foreach(entry ${cases})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 expected)
  list(GET fields 1 file)
  list(GET fields 2 include)
  math(EXPR index "${index} + 1")
  set(tree ${WORK}/case${index})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/pc/pc.h "#include <cstdint>\n")
  file(WRITE ${tree}/viewer/viewer.h "#include \"pc/pc.h\"\n")
  file(APPEND ${tree}/${file} "${include}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DSTAMP=${tree}/checked
    -P ${CHECK} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE report)
  if(expected STREQUAL "pass" AND NOT status EQUAL 0)
    list(APPEND failures "refused ${include} in ${file}:\n${report}")
  elseif(expected STREQUAL "fail" AND (status EQUAL 0 OR NOT report MATCHES "Layering broken"))
    list(APPEND failures "let ${include} in ${file} pass")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" report)
  message(FATAL_ERROR "${report}")
endif()
