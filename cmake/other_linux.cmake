# The Linux viewers docwrap carries: this machine's (docwrap_viewer), and the other
# Linux's, x86-64 or arm64, built by its cross compiler in a second build of this
# tree in ${CMAKE_BINARY_DIR}/<target> (cmake/toolchain/<triplet>.cmake). That build
# makes a whole docwrap for the other machine too, whose unit tests and a few
# end-to-end tests then run under qemu-user (add_other_linux_tests).

# Under qemu-user: the other build's unit tests, and a few end-to-end scripts with its
# docwrap, its manual and its test images; tests/e2e/other_linux_test.sh compares its
# viewer with this machine's screen by screen. Called where the tests are defined.
function(add_other_linux_tests)
  if(NOT OTHER_LINUX_TESTS)
    return()
  endif()
  add_test(NAME ${OTHER_LINUX}.unit COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${OTHER_LINUX_DIR}
    -L unit -j 4 --timeout 120 --output-on-failure)
  set_tests_properties(${OTHER_LINUX}.unit PROPERTIES TIMEOUT 1500)
  foreach(name manual navigation find help_box page_prompt output_screen self_display)
    add_test(NAME ${OTHER_LINUX}.e2e.${name}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/${name}_test.sh
        ${OTHER_LINUX_DIR}/docwrap ${OTHER_LINUX_DIR}/make_test_image)
    set_tests_properties(${OTHER_LINUX}.e2e.${name} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77
      ENVIRONMENT "E2E_EMULATOR=${OTHER_LINUX_QEMU} -L /usr/${other_triplet};POLL_TIMEOUT=40;DOCWRAP_SOURCE=${CMAKE_CURRENT_SOURCE_DIR}")
  endforeach()
endfunction()

# Each Linux processor docwrap knows: the target's name, its viewer's macro in
# src/app/viewer_program.cpp, the GNU triplet of its compiler.
set(linux_x86_64 linux-x86-64 DOCWRAP_LINUX_X86_64_VIEWER x86_64-linux-gnu)
set(linux_aarch64 linux-arm64 DOCWRAP_LINUX_ARM64_VIEWER aarch64-linux-gnu)
if(NOT DEFINED linux_${CMAKE_SYSTEM_PROCESSOR})
  message(FATAL_ERROR "docwrap's viewer runs on x86-64 and arm64 Linux, "
    "not on ${CMAKE_SYSTEM_PROCESSOR}")
endif()
list(GET linux_${CMAKE_SYSTEM_PROCESSOR} 1 this_macro)
target_compile_definitions(docwrap_viewer_program PRIVATE
  ${this_macro}="$<TARGET_FILE:docwrap_viewer>")
set(carried_viewers ${CMAKE_BINARY_DIR}/docwrap_viewer)
add_dependencies(docwrap_viewer_program docwrap_viewer)
# The targets whose viewer this build makes, for the test that docwrap carries each.
list(GET linux_${CMAKE_SYSTEM_PROCESSOR} 0 DOCWRAP_CARRIED_TARGETS)

if(CMAKE_SYSTEM_PROCESSOR STREQUAL x86_64)
  set(other_processor aarch64)
else()
  set(other_processor x86_64)
endif()
list(GET linux_${other_processor} 0 OTHER_LINUX)
list(GET linux_${other_processor} 1 other_macro)
list(GET linux_${other_processor} 2 other_triplet)
set(OTHER_LINUX_DIR ${CMAKE_BINARY_DIR}/${OTHER_LINUX})
set(OTHER_LINUX_EMULATOR qemu-${other_processor}-static)

# The sanitizer and fuzzing builds test docwrap's own code: the other viewer adds nothing there.
if(DOCWRAP_SANITIZE OR DOCWRAP_FUZZ)
  set(other_default OFF)
else()
  set(other_default ON)
endif()
option(DOCWRAP_OTHER_LINUX "Carry the other Linux's viewer too, where its cross compiler is found"
  ${other_default})

# What is missing for the other Linux's viewer, and for its tests.
set(other_missing "")
set(other_tests_missing "")
if(DOCWRAP_OTHER_LINUX)
  find_program(OTHER_LINUX_CXX ${other_triplet}-g++)
  if(NOT OTHER_LINUX_CXX)
    set(other_missing "no ${other_triplet}-g++")
  else()
    # The static viewer links these archives; -print-file-name gives back a bare name for one it lacks.
    foreach(archive libc.a libstdc++.a libtinfo.a libunistring.a)
      execute_process(COMMAND ${OTHER_LINUX_CXX} -print-file-name=${archive}
        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(NOT IS_ABSOLUTE "${found}")
        list(APPEND other_missing "no ${other_triplet} ${archive}")
      endif()
    endforeach()
    foreach(library libgtest.a libvterm.so)
      execute_process(COMMAND ${OTHER_LINUX_CXX} -print-file-name=${library}
        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(NOT IS_ABSOLUTE "${found}")
        list(APPEND other_tests_missing "no ${other_triplet} ${library}")
      endif()
    endforeach()
    find_program(OTHER_LINUX_QEMU ${OTHER_LINUX_EMULATOR})
    if(NOT OTHER_LINUX_QEMU)
      list(APPEND other_tests_missing "no ${OTHER_LINUX_EMULATOR}")
    endif()
  endif()
else()
  set(other_missing "DOCWRAP_OTHER_LINUX is OFF")
endif()

set(OTHER_LINUX_TESTS OFF)
if(other_missing)
  list(JOIN other_missing ", " missing)
  message(STATUS "Left out: the ${OTHER_LINUX} viewer (${missing}); "
    "docwrap build --target ${OTHER_LINUX} will refuse")
  return()
endif()
if(BUILD_TESTING AND NOT other_tests_missing)
  set(OTHER_LINUX_TESTS ON)
endif()

# The other build is a plain one whatever this one is, so that its viewer is static;
# it carries only its own viewer (not the other Linux's, nor the Windows one). Make's
# jobserver reaches it through $(MAKE).
set(other_targets docwrap_viewer docwrap docwrap_manual)
if(OTHER_LINUX_TESTS)
  list(APPEND other_targets docwrap_tests make_test_image)
endif()
if(CMAKE_GENERATOR MATCHES "Make")
  set(other_build $(MAKE) ${other_targets})
else()
  set(other_build ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${other_targets})
endif()
include(ExternalProject)
ExternalProject_Add(${OTHER_LINUX}
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}
  BINARY_DIR ${OTHER_LINUX_DIR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_SOURCE_DIR}/cmake/toolchain/${other_triplet}.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -DDOCWRAP_WERROR=${DOCWRAP_WERROR}
    -DDOCWRAP_OTHER_LINUX=OFF -DDOCWRAP_WINDOWS=OFF -DBUILD_TESTING=${OTHER_LINUX_TESTS}
  BUILD_COMMAND ${other_build}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${OTHER_LINUX_DIR}/docwrap_viewer)
target_compile_definitions(docwrap_viewer_program PRIVATE
  ${other_macro}="${OTHER_LINUX_DIR}/docwrap_viewer")
add_dependencies(docwrap_viewer_program ${OTHER_LINUX})
list(APPEND carried_viewers ${OTHER_LINUX_DIR}/docwrap_viewer)
list(APPEND DOCWRAP_CARRIED_TARGETS ${OTHER_LINUX})
if(other_tests_missing)
  list(JOIN other_tests_missing ", " missing)
  message(STATUS "The ${OTHER_LINUX} viewer is built, but not tested (${missing})")
endif()
