# Compiler settings shared by every Tessary target: call tessary_target_defaults(target).
add_library(tessary_build_flags INTERFACE)
target_compile_options(tessary_build_flags INTERFACE
  -Wall -Wextra -Wshadow -Wpedantic -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
# Floating point is computed as written, on every processor: a*b+c stays a rounded product and a
# rounded sum. GCC otherwise fuses them into one fused multiply-add wherever the processor has
# the instruction (every arm64 one; x86-64 only with -mfma), which rounds once, so positions,
# timers and damage differ in their last bits and a seeded battle drifts apart between the
# phone and the desktop (docs/architecture.md, "The same game on every processor").
target_compile_options(tessary_build_flags INTERFACE -ffp-contract=off)
# Warnings are errors through CMAKE_COMPILE_WARNING_AS_ERROR, which every preset sets on each
# configure (`cmake --preset default --compile-no-warning-as-error` turns it off for one
# configure without leaving anything behind in the cache).
if(TESSARY_SANITIZE)
  target_compile_options(tessary_build_flags INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tessary_build_flags INTERFACE -fsanitize=address,undefined)
  # With the sanitizers' instrumentation g++ 12 reports false maybe-uninitialized warnings
  # inside the standard library (std::regex's std::function members at -O2).
  target_compile_options(tessary_build_flags INTERFACE -Wno-maybe-uninitialized)
endif()

if(TESSARY_FUZZ)
  # Coverage for libFuzzer in every library; only the harnesses link libFuzzer's main.
  # clang 14 cannot emit coroutines under UBSan's function-type check together with the
  # fuzzer's coverage ("Cannot represent a difference across sections"): that one check is off.
  target_compile_options(tessary_build_flags INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  target_link_options(tessary_build_flags INTERFACE -fsanitize=address,undefined)
endif()

function(tessary_target_defaults target)
  target_link_libraries(${target} PRIVATE tessary_build_flags)
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt,
# so a new module needs no edit of its parent's list.
function(tessary_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
       "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}"
       AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# tessary_add_test(NAME name SOURCES ... LIBS ...): one GoogleTest executable registered
# with CTest, test by test. Its main() (tests/main) sets the headless environment.
function(tessary_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  tessary_target_defaults(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} tessary_test_main GTest::gtest GTest::gmock)
  set(properties "")
  if(TESSARY_TEST_EMULATION_ENV)
    set(properties PROPERTIES ENVIRONMENT "${TESSARY_TEST_EMULATION_ENV}")
  endif()
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60
    ${properties})
endfunction()

# Tests of a cross build run under the emulator; the few that measure what the emulator changes
# (timing between processes, how a failed program start is reported) read TESSARY_TEST_EMULATOR
# and take their cheaper or skipped form, saying so.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(TESSARY_TEST_EMULATION_ENV "TESSARY_TEST_EMULATOR=qemu-user")
else()
  set(TESSARY_TEST_EMULATION_ENV "")
endif()

# The module order, lowest first (scripts/module-layers.txt: one layer a line, modules of a
# layer separated by spaces, modules that are one library joined with "+").
set(TESSARY_MODULE_LAYERS_FILE "${CMAKE_SOURCE_DIR}/scripts/module-layers.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TESSARY_MODULE_LAYERS_FILE}")

# tessary_link_module_libraries(target): links target with the library tessary_<module> of every
# module of the layer file that exists (a module listed before its folder exists is skipped), the
# app's own folder aside. The link is made once the whole tree is read, so the modules may be
# added after the caller.
function(tessary_link_module_libraries target)
  # A deferred call reads its arguments when it runs: the target's name is written in now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _tessary_link_module_libraries [[${target}]])")
endfunction()

function(_tessary_link_module_libraries target)
  file(STRINGS "${TESSARY_MODULE_LAYERS_FILE}" lines)
  set(libs "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(REGEX MATCHALL "[^ \t+]+" modules "${line}")
    foreach(module IN LISTS modules)
      string(REPLACE "/" "_" lib "tessary_${module}")
      if(NOT module STREQUAL "app" AND TARGET ${lib})
        list(APPEND libs ${lib})
      endif()
    endforeach()
  endforeach()
  target_link_libraries(${target} PUBLIC ${libs})
endfunction()

# tessary_runnable(var target): how a test script, a CMake script run by a test or a test's
# std::system starts the program `target`. Natively that is the program itself. In a cross build
# (preset arm64) only what CTest starts itself goes through CMAKE_CROSSCOMPILING_EMULATOR, so
# everything else gets a launcher beside the build (emulated/<target>) that runs the program
# under the emulator with the arguments it is given.
function(tessary_runnable var target)
  if(NOT CMAKE_CROSSCOMPILING OR NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${var} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
    return()
  endif()
  set(launcher "${CMAKE_BINARY_DIR}/emulated/${target}")
  get_property(made GLOBAL PROPERTY "TESSARY_LAUNCHER_${target}")
  if(NOT made)
    set(emulator "")
    foreach(part IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
      string(APPEND emulator "'${part}' ")
    endforeach()
    file(GENERATE OUTPUT "${launcher}"
         CONTENT "#!/bin/sh\nexec ${emulator}'$<TARGET_FILE:${target}>' \"$@\"\n"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                          WORLD_READ WORLD_EXECUTE)
    set_property(GLOBAL PROPERTY "TESSARY_LAUNCHER_${target}" TRUE)
  endif()
  set(${var} "${launcher}" PARENT_SCOPE)
endfunction()
