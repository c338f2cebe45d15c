# The Windows console viewer: the core on ConsolePc (src/windows), built with
# MinGW-w64 in a build of its own (cmake/windows, toolchain cmake/toolchain/x86_64-w64-mingw32.cmake)
# and carried inside docwrap as a byte array, so that docwrap makes documents for
# the Windows console. Without x86_64-w64-mingw32-g++ docwrap carries none.
# Its tests run under wine: the portable unit tests and the console's own, and the
# manual in wine's console against the terminal's viewer (tests/windows).

set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
  "GoogleTest's sources (Debian: libgtest-dev), built for the Windows unit tests")
# The win32-threads variant by name: the plain name follows the system's choice of variant.
find_program(WINDOWS_CXX NAMES x86_64-w64-mingw32-g++-win32 x86_64-w64-mingw32-g++
  DOC "MinGW-w64 g++ for 64-bit Windows")
set(WINDOWS_DIR ${CMAKE_BINARY_DIR}/windows)
set(WINDOWS_VIEWER ${WINDOWS_DIR}/docwrap_viewer.exe)
file(MAKE_DIRECTORY ${WINDOWS_DIR})

option(DOCWRAP_WINDOWS "Carry the Windows console viewer, where MinGW-w64 is found" ON)
if(NOT DOCWRAP_WINDOWS OR NOT WINDOWS_CXX)
  if(DOCWRAP_WINDOWS)
    message(WARNING "docwrap will make no documents for the Windows console: it needs "
      "x86_64-w64-mingw32-g++ (Debian: g++-mingw-w64-x86-64)")
  endif()
  file(WRITE ${WINDOWS_DIR}/viewer_exe_bytes.cpp
    "// No Windows viewer in this build: MinGW-w64 was missing or DOCWRAP_WINDOWS OFF.\n"
    "#include <cstddef>\n#include <cstdint>\n\nnamespace docwrap {\n\n"
    "extern const uint8_t kWindowsViewer[] = {0};\nextern const size_t kWindowsViewerSize = 0;\n\n"
    "}  // namespace docwrap\n")
  add_library(docwrap_windows_bytes STATIC ${WINDOWS_DIR}/viewer_exe_bytes.cpp)
  return()
endif()

list(APPEND DOCWRAP_CARRIED_TARGETS windows-x86-64)
include(ExternalProject)
# Built every time: its own make finds what changed in the sources it shares with this build.
function(add_windows_build name folder compiler testing)
  ExternalProject_Add(${name}
    SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/cmake/windows
    BINARY_DIR ${folder}
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_SOURCE_DIR}/cmake/toolchain/x86_64-w64-mingw32.cmake
      -DMINGW_CXX=${compiler} -DCMAKE_BUILD_TYPE=Release
      -DDOCWRAP_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR} -DDOCWRAP_WERROR=${DOCWRAP_WERROR}
      -DBUILD_TESTING=${testing} -DGTEST_SOURCE_DIR=${GTEST_SOURCE_DIR} -DDOS_DIR=${DOS_DIR}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${folder}/docwrap_viewer.exe ${folder}/docwrap_windows_tests.exe
    DEPENDS docwrap_dos_bytes)
endfunction()
add_windows_build(windows_build ${WINDOWS_DIR} ${WINDOWS_CXX} OFF)

# The unit tests need GoogleTest, which needs std::mutex, which the win32-threads
# variant of MinGW-w64's GCC 12 lacks: they take the POSIX-threads variant, whose
# libstdc++ brings its threads library (24 KB) into the viewer too, so the viewer
# that documents carry is built apart. The sanitizers' and the fuzzers' builds
# make the same Windows programs (none of their flags reach MinGW-w64): the plain
# build runs the tests.
find_program(WINDOWS_TEST_CXX NAMES x86_64-w64-mingw32-g++-posix
  DOC "MinGW-w64 g++ with POSIX threads, for the Windows unit tests")
set(WINDOWS_TESTS OFF)
if(BUILD_TESTING AND NOT DOCWRAP_SANITIZE AND NOT DOCWRAP_FUZZ AND WINDOWS_TEST_CXX AND
    EXISTS ${GTEST_SOURCE_DIR}/googletest/src/gtest-all.cc)
  set(WINDOWS_TESTS ON)
  add_windows_build(windows_tests ${CMAKE_BINARY_DIR}/windows-tests ${WINDOWS_TEST_CXX} ON)
endif()

add_custom_command(OUTPUT ${WINDOWS_DIR}/viewer_exe_bytes.cpp
  COMMAND ${CMAKE_COMMAND} -DINPUT=${WINDOWS_VIEWER} -DNAME=kWindowsViewer
    -DOUTPUT=${WINDOWS_DIR}/viewer_exe_bytes.cpp -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/embed_bytes.cmake
  DEPENDS ${WINDOWS_VIEWER} windows_build ${CMAKE_CURRENT_SOURCE_DIR}/cmake/embed_bytes.cmake
  COMMENT "Embedding the Windows viewer" VERBATIM)
add_library(docwrap_windows_bytes STATIC ${WINDOWS_DIR}/viewer_exe_bytes.cpp)
target_compile_options(docwrap_windows_bytes PRIVATE -fdata-sections)

find_program(WINE NAMES wine64 wine PATHS /usr/lib/wine DOC "wine, for the Windows viewer's tests")
if(NOT BUILD_TESTING OR DOCWRAP_SANITIZE OR DOCWRAP_FUZZ)
  return()
endif()
if(NOT WINE OR NOT WINDOWS_TESTS)
  message(WARNING "the Windows viewer's tests are not run: they need wine64 (found: ${WINE}), "
    "x86_64-w64-mingw32-g++-posix (found: ${WINDOWS_TEST_CXX}) and GoogleTest's sources "
    "(${GTEST_SOURCE_DIR})")
  return()
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/wine)
# Each test its own wine prefix in the build: one made on first use takes seconds,
# and two runs making one prefix at once trip over each other.
add_test(NAME windows.unit COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${CMAKE_BINARY_DIR}/windows-tests
  --output-on-failure)
set_tests_properties(windows.unit PROPERTIES TIMEOUT 300 ENVIRONMENT
  "WINEPREFIX=${CMAKE_BINARY_DIR}/wine/unit;WINEDEBUG=-all;DISPLAY=")

# The manual in wine's console against the terminal's viewer, screen by screen.
add_test(NAME windows.console
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/windows/console_screens_test.sh
    $<TARGET_FILE:docwrap> $<TARGET_FILE:make_test_image>)
set_tests_properties(windows.console PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 ENVIRONMENT
  "WINE=${WINE};WINEPREFIX=${CMAKE_BINARY_DIR}/wine/console;WINDOWS_TESTS=${CMAKE_BINARY_DIR}/windows-tests/docwrap_windows_tests.exe;MANUAL=${CMAKE_BINARY_DIR}/manual;DOCWRAP_SOURCE=${CMAKE_CURRENT_SOURCE_DIR}")

# The viewer documents carry needs nothing but the system's own DLLs.
find_program(WINDOWS_OBJDUMP NAMES x86_64-w64-mingw32-objdump)
if(WINDOWS_OBJDUMP)
  add_test(NAME windows.imports COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${WINDOWS_OBJDUMP}
    -DPROGRAM=${WINDOWS_VIEWER} -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/windows/imports_test.cmake)
endif()
