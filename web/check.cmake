# cmake -DSOURCE=DIR -DBINARY=DIR -DNATIVE=DIR -DCTEST=ctest -P check.cmake: builds the
# page with emcmake into BINARY and runs its browser tests against the
# native programs in NATIVE. Without emscripten it says "skipped:" (a
# failure when LOSSLESS_REQUIRE_BROWSERS=1 or LOSSLESS_REQUIRE_CHROMIUM=1
# asks for the browser tests).
find_program(EMCMAKE emcmake)
if(NOT EMCMAKE)
  if("$ENV{LOSSLESS_REQUIRE_BROWSERS}" STREQUAL "1" OR "$ENV{LOSSLESS_REQUIRE_CHROMIUM}" STREQUAL "1")
    message(FATAL_ERROR "no emcmake to build the page (apt-get install emscripten)")
  endif()
  message("skipped: no emcmake to build the page (apt-get install emscripten)")
  return()
endif()
# The engines run side by side only where each has two cores to itself:
# the tests time the page against the native programs.
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
math(EXPR engines "${cores} / 2")
if(engines GREATER 3)
  set(engines 3)
elseif(engines LESS 1)
  set(engines 1)
endif()
foreach(step
    "${EMCMAKE};${CMAKE_COMMAND};-S;${SOURCE};-B;${BINARY};-DLOSSLESS_NATIVE_DIR=${NATIVE}"
    "${CMAKE_COMMAND};--build;${BINARY};--parallel;4"
    "${CTEST};--test-dir;${BINARY};--output-on-failure;--parallel;${engines}")
  execute_process(COMMAND ${step} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed: ${step}")
  endif()
endforeach()
