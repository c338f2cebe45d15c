# x86-64 Linux, built on another machine (cmake/other_linux.cmake): Debian's cross
# compiler and the amd64 libraries of its multiarch folders (dpkg --add-architecture
# amd64); the programs built run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER x86_64-linux-gnu-g++)
# -L: the dynamically linked tests load the cross compiler's libstdc++ and loader.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-x86_64-static -L /usr/x86_64-linux-gnu)
# pkg-config (libvterm, for the tests) reads this processor's .pc files, not the machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/x86_64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
