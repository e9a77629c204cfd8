# One static library per subsystem folder; a library links only the layers
# below it. A lower layer that must reach up includes the owner's contract
# headers (in the owner's contract/ folder) and never links its library.
#
#   halvex_layer_library(<name> LAYER <n> [SOURCES ...] [DEPENDS ...] [EXTERNAL ...])

set_property(GLOBAL PROPERTY HALVEX_LAYER_TARGETS "")

function(halvex_layer_library name)
  cmake_parse_arguments(L "" "LAYER" "SOURCES;DEPENDS;EXTERNAL" ${ARGN})
  if(NOT DEFINED L_LAYER)
    message(FATAL_ERROR "halvex_layer_library(${name}): LAYER is required")
  endif()
  add_library(${name} STATIC ${L_SOURCES})
  set_target_properties(${name} PROPERTIES HALVEX_LAYER ${L_LAYER}
                        HALVEX_LAYER_DEPENDS "${L_DEPENDS}")
  target_link_libraries(${name} PUBLIC ${L_DEPENDS} ${L_EXTERNAL})
  set_property(GLOBAL APPEND PROPERTY HALVEX_LAYER_TARGETS ${name})
endfunction()

function(halvex_check_layers)
  get_property(targets GLOBAL PROPERTY HALVEX_LAYER_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(layer ${t} HALVEX_LAYER)
    get_target_property(deps ${t} HALVEX_LAYER_DEPENDS)
    foreach(d IN LISTS deps)
      if(NOT TARGET ${d})
        message(FATAL_ERROR "${t} depends on unknown target ${d}")
      endif()
      get_target_property(dl ${d} HALVEX_LAYER)
      if(dl STREQUAL "dl-NOTFOUND")
        message(FATAL_ERROR "${t} links ${d}, which is not a layer library")
      endif()
      if(NOT dl LESS layer)
        message(FATAL_ERROR "layering: ${t} (layer ${layer}) must not link ${d} (layer ${dl})")
      endif()
    endforeach()
  endforeach()
endfunction()
