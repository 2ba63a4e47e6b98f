# Builds tests/layers/planted twice, once as it is and once with low/
# including a header of high/: the first build must pass, the second fail on
# that include.
#   cmake -DZQ_SOURCE_DIR=<src> -DWORK=<dir> -DCXX=<compiler> -DGENERATOR=<gen> -P planted-include.cmake
foreach(variable ZQ_SOURCE_DIR WORK CXX GENERATOR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "planted-include.cmake needs -D${variable}=...")
    endif()
endforeach()

function(build_tree name plant result_variable output_variable)
    set(build ${WORK}/${name})
    file(REMOVE_RECURSE ${build})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${ZQ_SOURCE_DIR}/tests/layers/planted -B ${build}
                -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DZQ_SOURCE_DIR=${ZQ_SOURCE_DIR}
                -DPLANT_UPWARD_INCLUDE=${plant}
        RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT configured EQUAL 0)
        message(FATAL_ERROR "the ${name} tree did not configure:\n${output}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${build}
        RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${result_variable} ${built} PARENT_SCOPE)
    set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()

build_tree(clean OFF clean_result clean_output)
if(NOT clean_result EQUAL 0)
    message(FATAL_ERROR "the tree without the upward include did not build:\n${clean_output}")
endif()
build_tree(planted ON planted_result planted_output)
if(planted_result EQUAL 0)
    message(FATAL_ERROR "low/ including high/High.h built:\n${planted_output}")
endif()
if(NOT planted_output MATCHES "high/High\\.h")
    message(FATAL_ERROR "the planted tree failed, but not on high/High.h:\n${planted_output}")
endif()
message(STATUS "the clean tree builds; low/ including high/High.h fails")
