# Helpers shared by every deliverable.
#
# plenora_library(<name> [MODULE] [AREAS <folders>...] [DEPENDS <targets>...])
#   A deliverable: sources are <name>/Source/**.cpp, public headers <name>/Include. Every library carries its
#   own export-ordinal table (platform/win32/Source/module_table.cpp), read by GetProcAddress by ordinal.
#   A deliverable that holds several areas keeps one folder per area under Source/, Include/ and Tests/; each
#   area's folders are on the include path, so a header is included by its plain name wherever it lives.
# plenora_area_library(<deliverable> <area> [DEPENDS <targets>...])
#   One area of a layered deliverable as a library of its own, <deliverable>_<area>: sources are
#   <deliverable>/Source/<area>/**.cpp, public headers <deliverable>/Include/<area>. An area sees only the headers
#   of the areas it depends on, and its library must resolve every symbol through them (no undefined symbols),
#   so a call or include across a forbidden edge fails to build.
# plenora_tests(<name> [NAME <program>] [AREAS <folders>...] [DEPENDS <targets>...])
#   One GoogleTest executable <name>_tests (or <program>) from <name>/Tests/**.cpp, each test registered with
#   ctest; the library's areas of Tests/ and Source/ are on its include path. With AREAS the program takes only
#   the tests of those areas' folders of Tests/ (a deliverable may so have a program per group of areas).
# plenora_engine(<name> [SHARED] [O3] DEPENDS <targets>... [TEST_DEPENDS <targets>...] [TEST_PROPERTIES ...])
#   A calculation engine: a plug-in the engine-module chain loads by name (lib<name>.so; SHARED when other
#   deliverables also link it), <name>_inprocess (an interface target: the engine's sources, private headers and
#   links for a program that holds the engine in process), and its tests <name>_tests, which hold it so (a plug-in
#   is not linked), link the tests' kit (utilkit_testkit) and are built
#   after the plug-in and TEST_DEPENDS. The tests know the sample rates and data folders (PLN_SAMPLE_RATES,
#   PLN_SAMPLE_DATA). O3: the engine's sources are built at -O3 outside a Debug build. Sets <name>_SOURCES.

set(PLENORA_MODULE_TABLE ${CMAKE_SOURCE_DIR}/platform/win32/Source/module_table.cpp)

# Puts the Tests/ and Source/ folders of the given areas of the deliverable in <dir> on <target>'s include path.
function(plenora_area_includes target dir)
  foreach(area IN LISTS ARGN)
    foreach(kind Tests Source)
      if(IS_DIRECTORY ${dir}/${kind}/${area})
        target_include_directories(${target} PRIVATE ${dir}/${kind}/${area})
      endif()
    endforeach()
  endforeach()
endfunction()

function(plenora_library name)
  cmake_parse_arguments(ARG "MODULE" "" "AREAS;DEPENDS;SOURCES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Source/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Source/*.c)
  if(ARG_MODULE)
    add_library(${name} MODULE ${srcs} ${ARG_SOURCES} ${PLENORA_MODULE_TABLE})
  else()
    add_library(${name} SHARED ${srcs} ${ARG_SOURCES} ${PLENORA_MODULE_TABLE})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/Include PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Source)
  foreach(area IN LISTS ARG_AREAS)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/Include/${area})
      target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/Include/${area})
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/Source/${area})
      target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Source/${area})
    endif()
  endforeach()
  set_property(TARGET ${name} PROPERTY PLENORA_AREAS "${ARG_AREAS}")
  target_compile_definitions(${name} PRIVATE PLN_MODULE_NAME="${name}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

function(plenora_area_library deliverable area)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(name ${deliverable}_${area})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Source/${area}/*.cpp)
  add_library(${name} SHARED ${srcs} ${PLENORA_MODULE_TABLE})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/Include/${area}
                             PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Source/${area})
  target_compile_definitions(${name} PRIVATE PLN_MODULE_NAME="${name}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  if(NOT PLENORA_SANITIZE AND NOT PLENORA_FUZZ)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

function(plenora_tests name)
  cmake_parse_arguments(ARG "" "NAME" "AREAS;DEPENDS" ${ARGN})
  get_target_property(areas ${name} PLENORA_AREAS)
  set(exe ${name}_tests)
  if(ARG_NAME)
    set(exe ${ARG_NAME})
  endif()
  if(ARG_AREAS)
    set(srcs)
    foreach(area IN LISTS ARG_AREAS)
      file(GLOB_RECURSE area_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Tests/${area}/*.cpp)
      list(APPEND srcs ${area_srcs})
    endforeach()
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Tests/*.cpp)
  endif()
  if(NOT srcs)
    return()
  endif()
  add_executable(${exe} ${srcs})
  target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Tests ${CMAKE_CURRENT_SOURCE_DIR}/Source)
  plenora_area_includes(${exe} ${CMAKE_CURRENT_SOURCE_DIR} ${areas})
  target_compile_definitions(${exe} PRIVATE PLN_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/Tests/fixtures")
  target_link_libraries(${exe} PRIVATE ${name} ${ARG_DEPENDS} plnwin32_testkit GTest::gtest_main)
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "PLENORA_SAMPLE=${CMAKE_SOURCE_DIR}/sample")
endfunction()

function(plenora_engine name)
  cmake_parse_arguments(ARG "SHARED;O3" "" "DEPENDS;TEST_DEPENDS;TEST_PROPERTIES" ${ARGN})
  if(ARG_SHARED)
    plenora_library(${name} DEPENDS ${ARG_DEPENDS})
  else()
    plenora_library(${name} MODULE DEPENDS ${ARG_DEPENDS})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Source/*.cpp)
  set(${name}_SOURCES ${sources} PARENT_SCOPE)
  if(ARG_O3 AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS -O3)
  endif()
  # The engine held in process (its tests, the benchmarks): its sources with the program's own export table,
  # its private headers and what it links. A program that holds it defines its PLN_MODULE_NAME.
  add_library(${name}_inprocess INTERFACE)
  target_sources(${name}_inprocess INTERFACE ${sources} ${PLENORA_MODULE_TABLE})
  target_include_directories(${name}_inprocess INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/Include
                             ${CMAKE_CURRENT_SOURCE_DIR}/Source)
  target_compile_definitions(${name}_inprocess INTERFACE PLN_SAMPLE_RATES="${CMAKE_BINARY_DIR}/sample/rates"
                             PLN_SAMPLE_DATA="${CMAKE_BINARY_DIR}/sample/data")
  target_link_libraries(${name}_inprocess INTERFACE ${ARG_DEPENDS})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Tests/*.cpp)
  if(NOT tests)
    return()
  endif()
  add_executable(${name}_tests ${tests})
  target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Tests)
  target_compile_definitions(${name}_tests PRIVATE PLN_MODULE_NAME="${name}_tests")
  target_link_libraries(${name}_tests PRIVATE ${name}_inprocess utilkit_testkit GTest::gtest_main)
  add_dependencies(${name}_tests ${name} ${ARG_TEST_DEPENDS})
  if(ARG_TEST_PROPERTIES)
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${ARG_TEST_PROPERTIES})
  else()
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
