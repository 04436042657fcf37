# Installs the build tree into a scratch prefix, then configures, builds and runs a
# tiny project that uses the suite only through find_package(Tarvik CONFIG).
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CONSUMER_SRC} -B ${WORK_DIR}/build
                -DCMAKE_PREFIX_PATH=${prefix} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "consumer configure failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "consumer build failed: ${rc}")
endif()
execute_process(COMMAND ${WORK_DIR}/build/consumer RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(rc)
  message(FATAL_ERROR "consumer run failed: ${rc} ${out}")
endif()
message(STATUS "consumer says: ${out}")

execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${WORK_DIR}/build/consumer_plain_layout
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc)
  message(FATAL_ERROR "plain layout example failed: ${rc} ${out} ${err}")
endif()
message(STATUS "consumer says: ${out}")

execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${WORK_DIR}/build/consumer_delegate
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc)
  message(FATAL_ERROR "item delegate example failed: ${rc} ${out} ${err}")
endif()
message(STATUS "consumer says: ${out}")

execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${WORK_DIR}/build/consumer_form
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc)
  message(FATAL_ERROR "Designer form failed: ${rc} ${out} ${err}")
endif()
message(STATUS "consumer says: ${out}")

# The Designer plugin, when built, is installed into Qt's plugin folder below the prefix.
if(DESIGNER_PLUGIN AND NOT EXISTS ${prefix}/${DESIGNER_PLUGIN})
  message(FATAL_ERROR "the Designer plugin is not installed as ${prefix}/${DESIGNER_PLUGIN}")
endif()

# The README shows the example's code exactly as it is built here.
file(READ ${CONSUMER_SRC}/plain_layout.cpp example)
string(REGEX MATCH "// \\[plain-layout\\]\n(.*)\n    // \\[plain-layout\\]" _ "${example}")
string(REGEX REPLACE "(^|\n)    " "\\1" snippet "${CMAKE_MATCH_1}")
file(READ ${README} readme)
string(FIND "${readme}" "```cpp\n${snippet}\n```" at)
if(snippet STREQUAL "" OR at EQUAL -1)
  message(FATAL_ERROR "README.md does not show the plain layout example of tests/consumer/plain_layout.cpp:\n${snippet}")
endif()
