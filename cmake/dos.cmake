# The DOS program that every document image carries: the starter, which goes into
# the image's viewer region, and the DOS viewer, the core on DosPc compiled for
# real mode (g++ -m16, freestanding) into a flat binary. Both are built into
# docwrap as byte arrays. The test build of the viewer (TestPc) is built beside
# it for the DOSBox tests.
#
# The DOS build uses g++ whatever compiles the rest, and none of the host's flags
# (sanitizers, fuzzing, build type). It fails on anything the real-mode program
# cannot carry: a static constructor (the linker script), an undefined symbol or
# a libgcc helper (linked whole, without any library), an include outside <cstdint> and
# <cstddef> (no include path but the two wrappers and the compiler's own headers;
# cmake/check_layers.cmake names the file).

# It needs g++ (12 and later build it clean): clang's -m16 refuses the interrupt
# wrapper (dos/interrupt.h), which pins AX, BX, CX and DX and clobbers ESI and EDI,
# whenever it keeps a frame pointer (as at -O0), and it lacks
# -mpreferred-stack-boundary=2, which keeps the 16-bit stack in 4-byte steps.
# On an arm64 machine that is an x86 cross compiler (Debian: g++-x86-64-linux-gnu);
# without one the DOS program is left out, and docwrap build --target dos refuses.
set(DOS_CANDIDATES g++ x86_64-linux-gnu-g++ i686-linux-gnu-g++)
if(DOS_CXX)
  set(DOS_CANDIDATES ${DOS_CXX})
endif()
set(DOCWRAP_DOS_VIEWER OFF)
foreach(candidate ${DOS_CANDIDATES})
  find_program(dos_cxx_found ${candidate} NO_CACHE)
  if(dos_cxx_found)
    execute_process(COMMAND ${dos_cxx_found} -m16 -x c++ -c /dev/null -o /dev/null
      RESULT_VARIABLE dos_rc OUTPUT_QUIET ERROR_QUIET)
    if(dos_rc EQUAL 0)
      set(DOS_CXX ${dos_cxx_found} CACHE FILEPATH "g++ that emits real-mode code with -m16")
      set(DOCWRAP_DOS_VIEWER ON)
      break()
    endif()
  endif()
endforeach()
set(DOS_DIR ${CMAKE_BINARY_DIR}/dos)
if(NOT DOCWRAP_DOS_VIEWER)
  list(JOIN DOS_CANDIDATES ", " tried)
  message(STATUS "Left out: the DOS program (no g++ that takes -m16 among ${tried}); "
    "documents carry no DOS viewer and docwrap build --target dos refuses")
  if(BUILD_TESTING)
    message(WARNING "The unit tests that write DOS programs (BuildCommandTest, RoundTrip, "
      "the image writer's and loader's) fail in a build without it: install an x86 g++ "
      "(Debian: g++-x86-64-linux-gnu) to build and test everything")
  endif()
  file(WRITE ${DOS_DIR}/no_dos_bytes.cpp
    "// No DOS program in this build: no g++ compiled for real mode.\n"
    "#include <cstddef>\n#include <cstdint>\n\nnamespace docwrap {\n\n"
    "extern const uint8_t kDosViewer[] = {0};\nextern const size_t kDosViewerSize = 0;\n"
    "extern const uint8_t kDosStarter[] = {0};\nextern const size_t kDosStarterSize = 0;\n\n"
    "}  // namespace docwrap\n")
  add_library(docwrap_dos_bytes STATIC ${DOS_DIR}/no_dos_bytes.cpp)
  return()
endif()
list(APPEND DOCWRAP_CARRIED_TARGETS dos)
# The cross compiler's own objcopy: a plain one may not read i386 objects.
get_filename_component(dos_cxx_name ${DOS_CXX} NAME)
string(REGEX REPLACE "g\\+\\+$" "" dos_prefix ${dos_cxx_name})
find_program(DOS_OBJCOPY NAMES ${dos_prefix}objcopy objcopy REQUIRED)
execute_process(COMMAND ${DOS_CXX} -print-file-name=include
  OUTPUT_VARIABLE DOS_COMPILER_INCLUDE OUTPUT_STRIP_TRAILING_WHITESPACE)

set(DOS_SRC ${CMAKE_CURRENT_SOURCE_DIR}/src/dos)
file(MAKE_DIRECTORY ${DOS_DIR}/obj)

set(DOS_CXX_FLAGS -std=c++20 -m16 -march=i386 -mtune=i386 -Os
  -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics
  -fno-pic -fno-asynchronous-unwind-tables -fno-unwind-tables -fcf-protection=none
  -fno-stack-protector -mno-sse -mno-mmx -mpreferred-stack-boundary=2
  -nostdinc -isystem ${CMAKE_CURRENT_SOURCE_DIR}/cmake/freestanding -isystem ${DOS_COMPILER_INCLUDE}
  -I${CMAKE_CURRENT_SOURCE_DIR}/src -I${CMAKE_CURRENT_SOURCE_DIR}/src/dos/in_segment
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(DOCWRAP_WERROR)
  list(APPEND DOS_CXX_FLAGS -Werror)
endif()
# No --gc-sections: what an unused function needs must exist too, so the subset holds everywhere.
set(DOS_LINK_FLAGS -m16 -nostdlib -static -Wl,--orphan-handling=error
  -Wl,--build-id=none -Wl,-z,noexecstack -Wl,--fatal-warnings)

# Compiles or assembles one source into ${DOS_DIR}/obj/<name><suffix>.o; appends the object to out.
function(dos_object source suffix out)
  get_filename_component(name ${source} NAME_WE)
  set(object ${DOS_DIR}/obj/${name}${suffix}.o)
  if(source MATCHES "\\.s$")
    add_custom_command(OUTPUT ${object}
      COMMAND ${DOS_CXX} -m16 -c ${source} -o ${object}
      DEPENDS ${source} VERBATIM)
  elseif(source MATCHES "\\.S$")
    # Preprocessed, for the layout the C++ side uses too (image/dos_layout.h); the
    # compiler's own macro i386 would rewrite ".arch i386".
    add_custom_command(OUTPUT ${object}
      COMMAND ${DOS_CXX} -m16 -Ui386 -I${CMAKE_CURRENT_SOURCE_DIR}/src -MD -MF ${object}.d -c ${source}
        -o ${object}
      DEPENDS ${source} DEPFILE ${object}.d VERBATIM)
  else()
    add_custom_command(OUTPUT ${object}
      COMMAND ${DOS_CXX} ${DOS_CXX_FLAGS} ${ARGN} -MD -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source} DEPFILE ${object}.d VERBATIM)
  endif()
  set(${out} ${${out}} ${object} PARENT_SCOPE)
endfunction()

# Links objects with a linker script into ${DOS_DIR}/<name>.bin, a flat binary.
function(dos_binary name script)
  set(elf ${DOS_DIR}/${name}.elf)
  add_custom_command(OUTPUT ${DOS_DIR}/${name}.bin
    COMMAND ${DOS_CXX} ${DOS_LINK_FLAGS} -Wl,-T,${script} -o ${elf} ${ARGN}
    COMMAND ${DOS_OBJCOPY} -O binary ${elf} ${DOS_DIR}/${name}.bin
    DEPENDS ${script} ${ARGN}
    COMMENT "Linking the DOS ${name}" VERBATIM)
endfunction()

# A flat binary as a C++ array NAME with its size NAMESize, in ${DOS_DIR}/<name>_bytes.cpp.
function(dos_embed name array)
  add_custom_command(OUTPUT ${DOS_DIR}/${name}_bytes.cpp
    COMMAND ${CMAKE_COMMAND} -DINPUT=${DOS_DIR}/${name}.bin -DNAME=${array}
      -DOUTPUT=${DOS_DIR}/${name}_bytes.cpp -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/embed_bytes.cmake
    DEPENDS ${DOS_DIR}/${name}.bin ${CMAKE_CURRENT_SOURCE_DIR}/cmake/embed_bytes.cmake VERBATIM)
endfunction()

set(DOS_COMMON_OBJECTS "")
foreach(source ${CORE_SOURCES} ${DOS_SRC}/dos_pc.cpp ${DOS_SRC}/runtime.cpp)
  dos_object(${source} "" DOS_COMMON_OBJECTS)
endforeach()
set(DOS_VIEWER_OBJECTS "")
dos_object(${DOS_SRC}/start.s "" DOS_VIEWER_OBJECTS)
set(DOS_TEST_OBJECTS ${DOS_VIEWER_OBJECTS})
dos_object(${DOS_SRC}/dos_main.cpp "" DOS_VIEWER_OBJECTS)
dos_object(${DOS_SRC}/dos_main.cpp "_test" DOS_TEST_OBJECTS -DDOCWRAP_DOS_TEST)
dos_object(${DOS_SRC}/test_pc.cpp "" DOS_TEST_OBJECTS)
set(DOS_STARTER_OBJECTS "")
dos_object(${DOS_SRC}/starter.S "" DOS_STARTER_OBJECTS)

# The linker scripts, preprocessed for the same layout: ${DOS_DIR}/<name>.ld.
function(dos_script name)
  set(script ${DOS_DIR}/${name}.ld)
  add_custom_command(OUTPUT ${script}
    COMMAND ${DOS_CXX} -E -P -x assembler-with-cpp -Ui386 -I${CMAKE_CURRENT_SOURCE_DIR}/src
      -MD -MF ${script}.d -MT ${script} ${DOS_SRC}/${name}.ld.S -o ${script}
    DEPENDS ${DOS_SRC}/${name}.ld.S DEPFILE ${script}.d VERBATIM)
endfunction()
dos_script(viewer)
dos_script(starter)

dos_binary(viewer ${DOS_DIR}/viewer.ld ${DOS_VIEWER_OBJECTS} ${DOS_COMMON_OBJECTS})
dos_binary(viewer_test ${DOS_DIR}/viewer.ld ${DOS_TEST_OBJECTS} ${DOS_COMMON_OBJECTS})
dos_binary(starter ${DOS_DIR}/starter.ld ${DOS_STARTER_OBJECTS})
dos_embed(viewer kDosViewer)
dos_embed(viewer_test kDosTestViewer)
dos_embed(starter kDosStarter)

# Every docwrap writes DOS programs: the host libraries link these bytes.
add_library(docwrap_dos_bytes STATIC ${DOS_DIR}/viewer_bytes.cpp ${DOS_DIR}/starter_bytes.cpp)

# The DOSBox tests: one program and one DOSBox session for all their runs.
if(BUILD_TESTING)
  # MOUSE.COM, the tests' mouse driver (tests/dos/mouse.s).
  set(DOS_MOUSE_OBJECTS "")
  dos_object(${CMAKE_CURRENT_SOURCE_DIR}/tests/dos/mouse.s "" DOS_MOUSE_OBJECTS)
  dos_binary(mouse ${CMAKE_CURRENT_SOURCE_DIR}/tests/dos/mouse.ld ${DOS_MOUSE_OBJECTS})
  dos_embed(mouse kDosTestMouse)
  file(GLOB DOS_TEST_SOURCES CONFIGURE_DEPENDS tests/dos/*.cpp)
  add_executable(dos_tests ${DOS_TEST_SOURCES} ${DOS_DIR}/viewer_test_bytes.cpp
    ${DOS_DIR}/mouse_bytes.cpp)
  target_include_directories(dos_tests PRIVATE tests)
  target_compile_definitions(dos_tests PRIVATE DOCWRAP_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(dos_tests PRIVATE docwrap_tool GTest::gtest GTest::gtest_main)
  add_test(NAME dos.dosbox COMMAND dos_tests)
  set_tests_properties(dos.dosbox PROPERTIES TIMEOUT 300)
endif()
