# cmake -DSOURCE=DIR -DBINARY=DIR -P native.cmake: builds the native
# lossless and lossless-explain that the browser tests compare the page with.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY}
                  -DCMAKE_BUILD_TYPE=Release -DLOSSLESS_TESTS=OFF -DLOSSLESS_BENCH=OFF
                RESULT_VARIABLE status)
if(status EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --parallel 4
                    --target lossless lossless-explain
                  RESULT_VARIABLE status)
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the native build in ${BINARY} failed")
endif()
