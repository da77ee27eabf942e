# Compiles SOURCE once per case (-DCASE=N) and checks the outcome against the table below.
set(includes
  "-I${ROOT}/src/engine/include" "-I${ROOT}/src/engine/gfx/include" "-I${ROOT}/src/core/include"
  "-I${ROOT}/src/services/include" "-I${ROOT}/src/texts/include")
# case number, then "ok" or the text the compiler's error must contain
set(cases
  "0|ok"
  "1|a wait condition is destroyed twice"
  "2|the payload is not the type ActionEnums.h lists"
  "3|this event carries nothing"
  "4|the handler's parameter is not the payload"
  "5|overriding final function")
set(failures 0)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 number)
  list(GET parts 1 expected)
  execute_process(
    COMMAND "${CXX}" -std=c++20 -fsyntax-only ${includes} "-DCASE=${number}" "${SOURCE}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "ok")
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "case ${number} should compile:\n${err}")
      math(EXPR failures "${failures} + 1")
    endif()
  else()
    string(FIND "${err}" "${expected}" at)
    if(rc EQUAL 0 OR at EQUAL -1)
      message(SEND_ERROR "case ${number} should fail with \"${expected}\" (exit ${rc}):\n${err}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} compile check(s) wrong")
endif()
message(STATUS "compile checks: all cases as expected")
