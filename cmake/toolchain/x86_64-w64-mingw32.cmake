# The toolchain of the Windows console build (cmake/windows): MinGW-w64's GCC for
# 64-bit Windows, and wine to run what it builds.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# MINGW_CXX may name another variant: the tests' build takes the POSIX-threads one.
if(NOT MINGW_CXX)
  find_program(MINGW_CXX NAMES x86_64-w64-mingw32-g++)
endif()
set(CMAKE_CXX_COMPILER ${MINGW_CXX})
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Debian puts wine64 outside the PATH, in /usr/lib/wine.
find_program(WINE_PROGRAM NAMES wine64 wine PATHS /usr/lib/wine)
if(WINE_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_PROGRAM})
endif()
