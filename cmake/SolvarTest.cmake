# solvar_add_test(<name> <source> LIBS <libs...>)
# Registers one QtTest executable with CTest. Every test runs offscreen, with
# a fixed C locale for the process and the data fixtures folder known.
set(SOLVAR_TEST_DATA_DIR ${CMAKE_SOURCE_DIR}/tests/data)

function(solvar_add_test name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${source})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    SOLVAR_TEST_DATA="${SOLVAR_TEST_DATA_DIR}"
    SOLVAR_PROGRAM_DIR="${SOLVAR_PROGRAM_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;LANGUAGE=;TZ=UTC")
endfunction()

# Every tests/<area>/tst_*.cpp becomes one test executable.
function(solvar_add_tests_in dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/tst_*.cpp)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    solvar_add_test(${name} ${source} LIBS ${ARG_LIBS})
  endforeach()
endfunction()
