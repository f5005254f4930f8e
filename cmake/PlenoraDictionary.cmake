# Named constants from a product's dictionaries (tools/dictionary/dictgen.py; the naming rule is in its README).
#
# plenora_dictionary_headers(<target> PREFIX <p> CTL <ctl-file>... TCC <tcc-file>...)
#   Generates <p>sym.h (namespace <p>sym: one `inline constexpr int` per symbol id of the .CTL files) and <p>tc.h
#   (namespace <p>tc: one nested namespace per code set of the .TCC files) at build time, in a folder of their own
#   that is added PUBLIC to <target>'s include path. Relative file names are taken from the calling folder. A
#   prefix is generated once: another target naming the same prefix with the same files shares the headers, with
#   other files is an error.

set(PLENORA_DICTGEN ${CMAKE_SOURCE_DIR}/tools/dictionary/dictgen.py)

function(plenora_dictionary_headers target)
  cmake_parse_arguments(ARG "" "PREFIX" "CTL;TCC" ${ARGN})
  if(NOT ARG_PREFIX OR NOT ARG_PREFIX MATCHES "^[a-z][a-z0-9]*$")
    message(FATAL_ERROR "plenora_dictionary_headers(${target}): PREFIX must be lower-case letters and digits")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "plenora_dictionary_headers(${target}): unexpected ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  set(p ${ARG_PREFIX})
  set(args)
  set(inputs)
  foreach(kind CTL TCC)
    foreach(file IN LISTS ARG_${kind})
      get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      string(TOLOWER ${kind} option)
      list(APPEND args --${option} ${file})
      list(APPEND inputs ${file})
    endforeach()
  endforeach()
  set(dir ${CMAKE_BINARY_DIR}/generated/dictionary/${p})
  get_property(known GLOBAL PROPERTY PLENORA_DICTIONARY_${p} SET)
  if(known)
    get_property(files GLOBAL PROPERTY PLENORA_DICTIONARY_${p})
    if(NOT files STREQUAL "${args}")
      message(FATAL_ERROR "plenora_dictionary_headers(${target}): prefix ${p} is generated already from ${files}")
    endif()
  else()
    set_property(GLOBAL PROPERTY PLENORA_DICTIONARY_${p} "${args}")
    add_custom_command(OUTPUT ${dir}/${p}sym.h ${dir}/${p}tc.h
                       COMMAND ${Python3_EXECUTABLE} ${PLENORA_DICTGEN} --prefix ${p} --out ${dir} ${args}
                       DEPENDS ${PLENORA_DICTGEN} ${inputs}
                       COMMENT "Named symbols and type codes ${p}sym.h, ${p}tc.h" VERBATIM)
    add_custom_target(dictionary_${p} DEPENDS ${dir}/${p}sym.h ${dir}/${p}tc.h)
  endif()
  add_dependencies(${target} dictionary_${p})
  target_include_directories(${target} PUBLIC ${dir})
endfunction()
