# Helpers shared by every deliverable.
#
# plenora_library(<name> [MODULE] [DEPENDS <targets>...])
#   A deliverable: sources are <name>/Source/*.cpp, public headers <name>/Include. Every library carries its
#   own export-ordinal table (platform/win32/Source/module_table.cpp), read by GetProcAddress by ordinal.
# plenora_tests(<name> [DEPENDS <targets>...])
#   One GoogleTest executable <name>_tests from <name>/Tests/*.cpp, each test registered with ctest.

set(PLENORA_MODULE_TABLE ${CMAKE_SOURCE_DIR}/platform/win32/Source/module_table.cpp)

function(plenora_library name)
  cmake_parse_arguments(ARG "MODULE" "" "DEPENDS;SOURCES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Source/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Source/*.c)
  if(ARG_MODULE)
    add_library(${name} MODULE ${srcs} ${ARG_SOURCES} ${PLENORA_MODULE_TABLE})
  else()
    add_library(${name} SHARED ${srcs} ${ARG_SOURCES} ${PLENORA_MODULE_TABLE})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/Include PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Source)
  target_compile_definitions(${name} PRIVATE PLN_MODULE_NAME="${name}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

function(plenora_tests name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name}_tests ${srcs})
  target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Tests ${CMAKE_CURRENT_SOURCE_DIR}/Source)
  target_compile_definitions(${name}_tests PRIVATE PLN_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/Tests/fixtures")
  target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_DEPENDS} GTest::gtest_main)
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "PLENORA_SAMPLE=${CMAKE_SOURCE_DIR}/sample")
endfunction()
