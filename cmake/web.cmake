# The browser viewer: the core and the PC model on WebPc, compiled for wasm32 with
# clang and wasm-ld (no other toolchain), its waits for input made suspendable by
# binaryen's Asyncify, and built into docwrap as a byte array with the page's
# scripts beside it. Without the three tools docwrap html writes the pages alone.

find_program(WEB_CXX NAMES clang++ clang++-14 DOC "clang++ with the wasm32 target")
find_program(WEB_LD NAMES wasm-ld wasm-ld-14 DOC "wasm-ld (lld)")
find_program(WEB_OPT NAMES wasm-opt DOC "binaryen's wasm-opt")

set(WEB_DIR ${CMAKE_BINARY_DIR}/web)
set(WEB_SRC ${CMAKE_CURRENT_SOURCE_DIR}/src/web)
file(MAKE_DIRECTORY ${WEB_DIR}/obj)

# The page's scripts go in whatever the tools: the pages need none, the viewer both.
set(WEB_BYTES "")
foreach(script wasm_run page)
  add_custom_command(OUTPUT ${WEB_DIR}/${script}_js_bytes.cpp
    COMMAND ${CMAKE_COMMAND} -DINPUT=${WEB_SRC}/${script}.js -DNAME=kWebScript_${script}
      -DOUTPUT=${WEB_DIR}/${script}_js_bytes.cpp -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/embed_bytes.cmake
    DEPENDS ${WEB_SRC}/${script}.js ${CMAKE_CURRENT_SOURCE_DIR}/cmake/embed_bytes.cmake VERBATIM)
  list(APPEND WEB_BYTES ${WEB_DIR}/${script}_js_bytes.cpp)
endforeach()

set(DOCWRAP_WEB_VIEWER OFF)
if(WEB_CXX AND WEB_LD AND WEB_OPT)
  execute_process(COMMAND ${WEB_CXX} --target=wasm32 -print-resource-dir
    OUTPUT_VARIABLE WEB_RESOURCE_DIR OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE web_rc)
  if(web_rc EQUAL 0 AND EXISTS ${WEB_RESOURCE_DIR}/include/stdint.h)
    set(DOCWRAP_WEB_VIEWER ON)
  endif()
endif()

if(NOT DOCWRAP_WEB_VIEWER)
  message(WARNING "docwrap html will write pages without the live viewer: it needs clang++ "
    "with the wasm32 target, wasm-ld and wasm-opt (Debian: clang lld binaryen); "
    "found clang++: ${WEB_CXX}, wasm-ld: ${WEB_LD}, wasm-opt: ${WEB_OPT}")
  file(WRITE ${WEB_DIR}/module_bytes.cpp
    "// No browser viewer in this build: clang, wasm-ld or wasm-opt was missing.\n"
    "#include <cstddef>\n#include <cstdint>\n\nnamespace docwrap {\n\n"
    "extern const uint8_t kWebModule[] = {0};\nextern const size_t kWebModuleSize = 0;\n\n"
    "}  // namespace docwrap\n")
  add_library(docwrap_web_bytes STATIC ${WEB_BYTES} ${WEB_DIR}/module_bytes.cpp)
  return()
endif()

# Link-time optimisation lets wasm-ld turn the Pc seam's calls direct, so that
# Asyncify instruments only what can reach a wait.
set(WEB_CXX_FLAGS --target=wasm32 -std=c++20 -Oz -flto -fwhole-program-vtables
  -fvisibility=hidden -mbulk-memory
  -ffreestanding -nostdlib -nostdinc -fno-exceptions -fno-rtti -fno-threadsafe-statics
  -isystem ${CMAKE_CURRENT_SOURCE_DIR}/cmake/freestanding -isystem ${WEB_RESOURCE_DIR}/include
  -I${CMAKE_CURRENT_SOURCE_DIR}/src -I${CMAKE_CURRENT_SOURCE_DIR}/src/image/in_memory
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(DOCWRAP_WERROR)
  list(APPEND WEB_CXX_FLAGS -Werror)
endif()

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${WEB_SRC}/*.cpp)
set(WEB_OBJECTS "")
# MODEL_SOURCES: the PC model's folder, which the layer check holds to freestanding code.
foreach(source ${CORE_SOURCES} ${WEB_SOURCES} ${MODEL_SOURCES}
    ${CMAKE_CURRENT_SOURCE_DIR}/src/pc/command_tail.cpp)
  get_filename_component(name ${source} NAME_WE)
  set(object ${WEB_DIR}/obj/${name}.o)
  add_custom_command(OUTPUT ${object}
    COMMAND ${WEB_CXX} ${WEB_CXX_FLAGS} -MD -MF ${object}.d -c ${source} -o ${object}
    DEPENDS ${source} DEPFILE ${object}.d VERBATIM)
  list(APPEND WEB_OBJECTS ${object})
endforeach()

# wait_input is the one import that suspends; the link fails on any other undefined symbol.
add_custom_command(OUTPUT ${WEB_DIR}/viewer.wasm
  COMMAND ${WEB_LD} --no-entry --gc-sections --strip-all -z stack-size=262144 --lto-O2
    -o ${WEB_DIR}/viewer_plain.wasm ${WEB_OBJECTS}
  COMMAND ${WEB_OPT} ${WEB_DIR}/viewer_plain.wasm --enable-bulk-memory --asyncify
    --pass-arg=asyncify-imports@env.wait_input -Oz -o ${WEB_DIR}/viewer.wasm
  DEPENDS ${WEB_OBJECTS}
  COMMENT "Linking the browser viewer (WebAssembly)" VERBATIM)
add_custom_command(OUTPUT ${WEB_DIR}/module_bytes.cpp
  COMMAND ${CMAKE_COMMAND} -DINPUT=${WEB_DIR}/viewer.wasm -DNAME=kWebModule
    -DOUTPUT=${WEB_DIR}/module_bytes.cpp -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/embed_bytes.cmake
  DEPENDS ${WEB_DIR}/viewer.wasm ${CMAKE_CURRENT_SOURCE_DIR}/cmake/embed_bytes.cmake VERBATIM)
# Every docwrap writes web pages: the host libraries link these bytes. The module has
# one target of its own: a rule listed by two targets ran twice at once under make -j,
# and the embed then read a half-written viewer.wasm.
add_custom_target(web_module ALL DEPENDS ${WEB_DIR}/viewer.wasm)
add_library(docwrap_web_bytes STATIC ${WEB_BYTES} ${WEB_DIR}/module_bytes.cpp)
add_dependencies(docwrap_web_bytes web_module)

# The core as WebAssembly against ScriptedPc, screen for screen, in node. Without
# node these tests are still there, and fail saying so.
if(BUILD_TESTING)
  find_program(WEB_NODE NAMES node nodejs DOC "node, for the browser viewer's tests")
  if(NOT WEB_NODE)
    set(WEB_NODE node)
  endif()
  add_executable(web_screens tests/web/web_screens.cpp)
  target_include_directories(web_screens PRIVATE tests)
  target_compile_definitions(web_screens PRIVATE DOCWRAP_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(web_screens PRIVATE docwrap_tool)
  add_test(NAME web.wasm_core
    COMMAND ${WEB_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/wasm_core.test.js)
  set_tests_properties(web.wasm_core PROPERTIES TIMEOUT 300 ENVIRONMENT
    "WEB_SCREENS=$<TARGET_FILE:web_screens>;WEB_MODULE=${WEB_DIR}/viewer.wasm")
endif()

# The page in headless chromium and in firefox, against the terminal viewer in
# tmux. The build installs the driver when it is missing or its lock file is newer;
# each test looks for its browser when it runs, and fails when it is not there.
if(BUILD_TESTING)
  set(web_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests/web)
  add_custom_command(OUTPUT ${web_tests}/node_modules/.package-lock.json
    COMMAND ${CMAKE_COMMAND} -DTESTS=${web_tests} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_test_driver.cmake
    DEPENDS ${web_tests}/package.json ${web_tests}/package-lock.json
      ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web_test_driver.cmake
    COMMENT "Installing the browser tests' driver (npm ci --prefix tests/web)" VERBATIM)
  add_custom_target(web_test_driver ALL DEPENDS ${web_tests}/node_modules/.package-lock.json)
  foreach(browser chromium firefox)
    foreach(suite browser documents)
      add_test(NAME web.${suite}.${browser} COMMAND ${WEB_NODE} --test ${web_tests}/${suite}.test.js)
      set_tests_properties(web.${suite}.${browser} PROPERTIES TIMEOUT 600 ENVIRONMENT
        "BROWSER=${browser};DOCWRAP=$<TARGET_FILE:docwrap>;MANUAL=${CMAKE_BINARY_DIR}/manual")
    endforeach()
  endforeach()
endif()
