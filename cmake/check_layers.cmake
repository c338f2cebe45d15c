# Fails when a source file includes a layer above its own, in "" or <> alike (cmake -P,
# with SOURCE_DIR pointing at src/ and STAMP the file to touch on success).
#
#   core        image screen viewer dialogs search output: itself, pc, <cstdint>, <cstddef>
#               (<byte_reader.h> is the core's: the ByteReader its build puts on the include path)
#   pc          itself only
#   model       the PC model: itself and pc; freestanding, as the core
#   terminal    the terminal PC: itself, the model and pc, never the core
#   scripted    the PC for tests: itself, the model and pc, never the core
#   image_file  itself, the core's document image (image/) and pc
#   app         everything
#   dos         the DOS program: itself, the core and pc; <cstdint>, <cstddef> as the core
#   web         the browser PC: itself, the core, pc and the model; <cstdint>, <cstddef>
#   windows     the Windows console program: itself, image_file, terminal, model, the core and pc
#
# The model is shared by the host PCs and the browser PC, so its folder, as the core,
# includes only <cstdint>, <cstddef> and the freestanding files of pc (listed below).
cmake_policy(SET CMP0057 NEW)
set(core_folders image screen viewer dialogs search output)
set(allowed_core ${core_folders} pc)
set(allowed_pc pc)
set(allowed_model model pc)
set(allowed_terminal terminal model pc)
set(allowed_scripted scripted model pc)
set(allowed_image_file image_file image pc)
set(allowed_app app image_file terminal scripted model ${core_folders} pc)
set(allowed_dos dos ${core_folders} pc)
set(allowed_web web model ${core_folders} pc)
set(allowed_windows windows image_file terminal model ${core_folders} pc)
set(layer_folders ${core_folders} pc model terminal scripted image_file app dos web windows)
set(freestanding
  pc/pc pc/key_code pc/pc_keys pc/word pc/cp437 pc/command_tail pc/click pc/clone_name)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults "")
foreach(file ${files})
  string(REGEX MATCH "^[^/]+" folder ${file})
  set(layer ${folder})
  if(folder IN_LIST core_folders)
    set(layer core)
  endif()
  if(NOT DEFINED allowed_${layer})
    list(APPEND faults "${file}: the folder ${folder} has no place among the layers")
    continue()
  endif()
  string(REGEX REPLACE "\\.(h|cpp)$" "" unit ${file})
  set(bare FALSE)
  if(layer MATCHES "^(core|model|dos|web)$" OR unit IN_LIST freestanding)
    set(bare TRUE)
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(NOT line MATCHES "[<\"]([^>\"]+)[>\"]")
      list(APPEND faults "${file}: an include that names no header: ${line}")
      continue()
    endif()
    set(header ${CMAKE_MATCH_1})
    if(header STREQUAL "byte_reader.h")
      set(header image/byte_reader.h)
    endif()
    string(REGEX MATCH "^[^/]+" first ${header})
    string(REGEX REPLACE "\\.h$" "" included ${header})
    # Ours in either form, <viewer/viewer.h> as "viewer/viewer.h"; a system header only in <>.
    if(header MATCHES "(^|/)\\.\\.(/|$)")
      list(APPEND faults "${file}: an include that climbs out of its folder: ${line}")
    elseif(first IN_LIST layer_folders AND header MATCHES "/")
      if(NOT first IN_LIST allowed_${layer})
        list(APPEND faults "${file}: ${layer} code may not include ${line}")
      elseif(bare AND first STREQUAL "pc" AND NOT included IN_LIST freestanding)
        list(APPEND faults "${file}: freestanding code may not include ${line}")
      endif()
    elseif(line MATCHES "\"")
      list(APPEND faults "${file}: an include without a folder: ${line}")
    elseif(bare AND NOT header MATCHES "^(cstdint|cstddef)$")
      list(APPEND faults "${file}: ${layer} code includes only <cstdint> and <cstddef>, not ${line}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" report)
  message(FATAL_ERROR "Layering broken:\n${report}")
endif()
file(TOUCH ${STAMP})
