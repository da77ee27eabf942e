# Every third-party library comes from Debian's archive (scripts/bootstrap installs them).
find_package(PkgConfig REQUIRED)

find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
find_package(CURL REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
# fmt is used header-only (fmt::fmt-header-only): the shared library would be one more object
# for the loader to map and bind at every start, for a few formatting calls.
find_package(fmt REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(Threads REQUIRED)

# cpp-httplib is header-only in Debian; only the payment sandbox uses it.
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
add_library(tessary_httplib INTERFACE)
target_include_directories(tessary_httplib SYSTEM INTERFACE ${HTTPLIB_INCLUDE_DIR})
target_link_libraries(tessary_httplib INTERFACE Threads::Threads OpenSSL::SSL OpenSSL::Crypto)

if(TESSARY_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TESSARY_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
