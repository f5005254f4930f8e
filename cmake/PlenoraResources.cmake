# Resource scripts compiled into a library.
#
# plenora_resources(<target> SCRIPT <file.rc> [IMAGES <image sources>...] [INCLUDE <folders>...])
#   Each image source NAME.EXT.pix becomes the file NAME.EXT (BMP, ICO or CUR) in the build tree (pixmake), where
#   the script finds it by its name. The script is compiled by plnrc into a C++ source of the target, rebuilt
#   when the script, a header it includes or an image changes.

function(plenora_resources target)
  cmake_parse_arguments(ARG "" "SCRIPT" "IMAGES;INCLUDE" ${ARGN})
  get_filename_component(script ${ARG_SCRIPT} ABSOLUTE)
  get_filename_component(stem ${script} NAME_WE)
  set(imagedir ${CMAKE_CURRENT_BINARY_DIR}/${target}_images)
  file(MAKE_DIRECTORY ${imagedir})
  set(images)
  foreach(src ${ARG_IMAGES})
    get_filename_component(src ${src} ABSOLUTE)
    get_filename_component(name ${src} NAME)
    string(REGEX REPLACE "\\.pix$" "" name ${name})
    add_custom_command(OUTPUT ${imagedir}/${name} COMMAND pixmake ${src} ${imagedir}/${name}
                       DEPENDS pixmake ${src} COMMENT "Image ${name}" VERBATIM)
    list(APPEND images ${imagedir}/${name})
  endforeach()
  set(includes -I ${imagedir})
  foreach(dir ${ARG_INCLUDE})
    get_filename_component(dir ${dir} ABSOLUTE)
    list(APPEND includes -I ${dir})
  endforeach()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_rc.cpp)
  add_custom_command(OUTPUT ${out}
                     COMMAND plnrc ${includes} -d ${out}.d ${script} ${out}
                     DEPENDS plnrc ${script} ${images}
                     DEPFILE ${out}.d
                     COMMENT "Resources ${stem}" VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
