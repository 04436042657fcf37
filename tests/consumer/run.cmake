# Installs the build tree into a scratch prefix, then configures, builds and runs a
# tiny project that uses the suite only through find_package(Tarvik CONFIG).
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
# Runs one step; a failure stops the test with the step's output. SHOW prints what a
# program said when it succeeds.
function(run_step What)
  cmake_parse_arguments(PARSE_ARGV 1 A "SHOW" "" "COMMAND")
  execute_process(COMMAND ${A_COMMAND} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc)
    message(FATAL_ERROR "${What} failed: ${rc}\n${out}\n${err}")
  endif()
  if(A_SHOW)
    message(STATUS "${What} says: ${out}")
  endif()
endfunction()

run_step("install" COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
run_step("consumer configure" COMMAND ${CMAKE_COMMAND} -S ${CONSUMER_SRC} -B ${WORK_DIR}/build
         -DCMAKE_PREFIX_PATH=${prefix})
run_step("consumer build" COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run_step("consumer" SHOW COMMAND ${WORK_DIR}/build/consumer)
foreach(program plain_layout delegate form)
  run_step("consumer_${program}" SHOW
           COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${WORK_DIR}/build/consumer_${program})
endforeach()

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
