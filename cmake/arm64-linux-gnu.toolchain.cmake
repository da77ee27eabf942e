# Cross-compiling Tessary for 64-bit ARM Linux on an x86-64 Debian machine (preset "arm64";
# `scripts/bootstrap --arm64` installs everything named here):
#   - the compilers of crossbuild-essential-arm64 (aarch64-linux-gnu-gcc/g++);
#   - the libraries from Debian's own arm64 builds installed beside the native ones through
#     multiarch (`dpkg --add-architecture arm64`, then `libsdl2-dev:arm64` ...): their files live
#     in /usr/lib/aarch64-linux-gnu and /usr/include/aarch64-linux-gnu, so the "sysroot" is the
#     machine's own root with the arm64 library folder;
#   - pkg-config reading only the arm64 .pc files;
#   - qemu-user to run the built programs, which CTest, gtest_discover_tests and the test scripts
#     (through the launchers of tessary_runnable) use.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(TESSARY_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${TESSARY_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${TESSARY_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${TESSARY_CROSS_TRIPLE})

# Packages are looked up in the machine's root, where multiarch keeps both architectures apart
# by folder; programs (pkg-config, Python) are the machine's own.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The x86-64 folders must never answer a search: a native library found by name would link.
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu /usr/include/x86_64-linux-gnu)

# pkgconf's cross wrapper reads the arm64 and the architecture-independent .pc folders only.
set(PKG_CONFIG_EXECUTABLE ${TESSARY_CROSS_TRIPLE}-pkg-config CACHE FILEPATH "pkg-config for arm64")

# qemu-user runs arm64 programs here, with multiarch's arm64 dynamic loader
# (/lib/ld-linux-aarch64.so.1, from libc6:arm64) and the arm64 library folders. Not with
# `-L /usr/aarch64-linux-gnu`, the cross compiler's own folder: its C library is another build
# (the cross package's) than the libraries here were made against, and its loader with
# multiarch's libc.so.6 hangs in the first pthread_create.
find_program(TESSARY_QEMU_AARCH64 qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${TESSARY_QEMU_AARCH64};-E;LD_LIBRARY_PATH=/lib/${TESSARY_CROSS_TRIPLE}:/usr/lib/${TESSARY_CROSS_TRIPLE}")
# The dynamic loader of the target, which lists the libraries a program maps (what ldd does natively).
set(TESSARY_CROSS_DYNAMIC_LOADER /lib/ld-linux-aarch64.so.1)
