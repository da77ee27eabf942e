# Cross-compiling Tessary's native library for Android with the NDK. Not part of the desktop
# build: pass it explicitly on a machine with the NDK (see docs/android.md):
#
#   cmake -S . -B build/android-arm64 -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=android/cmake/android-ndk.toolchain.cmake \
#         -DANDROID_ABI=arm64-v8a -DTESSARY_ANDROID_DEPS=/path/to/prebuilt/arm64-v8a
#
# It sets the defaults the game needs and hands over to the NDK's own toolchain file, which does
# the real work (compilers, sysroot, ABI flags).
if(NOT DEFINED ENV{ANDROID_NDK_HOME} AND NOT DEFINED ANDROID_NDK)
  message(FATAL_ERROR "Set ANDROID_NDK_HOME (or -DANDROID_NDK=...) to the NDK's folder")
endif()
if(NOT DEFINED ANDROID_NDK)
  set(ANDROID_NDK "$ENV{ANDROID_NDK_HOME}")
endif()

# The two ABIs shipped: 64-bit ARM for current phones, 32-bit ARM for the older 2 GB ones.
# x86_64 builds for the emulator only.
if(NOT DEFINED ANDROID_ABI)
  set(ANDROID_ABI "arm64-v8a")
endif()
set(_tessary_abis arm64-v8a armeabi-v7a x86_64)
if(NOT ANDROID_ABI IN_LIST _tessary_abis)
  message(FATAL_ERROR "ANDROID_ABI ${ANDROID_ABI} is not one of: ${_tessary_abis}")
endif()
# API 24 (Android 7.0): the lowest level with the C++20 library parts the code uses and
# SDL2's current Java side.
if(NOT DEFINED ANDROID_PLATFORM)
  set(ANDROID_PLATFORM "android-24")
endif()
# One C++ runtime shared by libmain.so and SDL2's libraries.
set(ANDROID_STL "c++_shared")
set(ANDROID_ARM_NEON ON)

include("${ANDROID_NDK}/build/cmake/android.toolchain.cmake")

# SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, libcurl, OpenSSL 3, zlib, fmt, nlohmann_json and
# CLI11 built for this ABI (the Gradle project builds SDL2's own libraries from source; the rest
# are prebuilt per ABI and found under this prefix).
if(DEFINED TESSARY_ANDROID_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH "${TESSARY_ANDROID_DEPS}")
  list(PREPEND CMAKE_PREFIX_PATH "${TESSARY_ANDROID_DEPS}")
endif()
set(TESSARY_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(TESSARY_BUILD_BENCH OFF CACHE BOOL "" FORCE)
