# cmake -DCXX=COMPILER -DCXX_ID=ID -DSOURCE=DIR -DWORK=DIR -P odr_check.cmake:
# links the two units of SOURCE with link-time optimisation and
# -Werror=odr, as CI's LTO build does: once as they are, where both define
# lossless::Twice differently and the link must fail naming the rule, and
# once with the second type renamed, where it must succeed (so that a
# command that fails for any other reason cannot pass). g++ alone reports
# the rule at link time; with another compiler it says "skipped:".
if(NOT CXX_ID STREQUAL "GNU")
  message("skipped: the one-definition check at link time needs g++, not ${CXX_ID}")
  return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(link ${CXX} -std=c++17 -O2 -flto -Werror=odr
    ${SOURCE}/twice_first.cpp ${SOURCE}/twice_second.cpp)

execute_process(COMMAND ${link} -o ${WORK}/twice WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
  message(FATAL_ERROR "linked although lossless::Twice is defined twice:\n${out}")
endif()
if(NOT out MATCHES "Twice.* violates the C\\+\\+ One Definition Rule")
  message(FATAL_ERROR "failed, but not on the one-definition rule for Twice:\n${out}")
endif()

execute_process(COMMAND ${link} -DSECOND_NAME=Once -o ${WORK}/once WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the two units with distinct type names did not link:\n${out}")
endif()
execute_process(COMMAND ${WORK}/once RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the linked program of distinct names failed: ${status}")
endif()
file(REMOVE_RECURSE "${WORK}")
message("the type defined twice fails the link; with distinct names it links and runs")
