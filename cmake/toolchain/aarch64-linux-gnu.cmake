# arm64 Linux, built on another machine (cmake/other_linux.cmake): Debian's cross
# compiler and the arm64 libraries of its multiarch folders (dpkg --add-architecture
# arm64); the programs built run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# -L: the dynamically linked tests load the cross compiler's libstdc++ and loader.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /usr/aarch64-linux-gnu)
# pkg-config (libvterm, for the tests) reads this processor's .pc files, not the machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
