# The options a program of the WebAssembly build needs to run under node, on
# the real file system; each folder gives them to its own targets. Nothing
# outside that build.
#
#   pluvo_node_program(TARGET)       a program: pluvo.js, pluvo-grafico.js
#   pluvo_node_program(TARGET TEST)  a test executable, which also reads
#                                    PLUVO_PARSE_CASES and TMPDIR from node's
#                                    environment

# No WebAssembly threads: they need a cross-origin isolated page, which a page
# opened from its folder or from a plain static host is not.
set(pluvo_node_options
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=4294967296)

function(pluvo_node_program target)
  if(NOT EMSCRIPTEN)
    return()
  endif()
  target_link_options(${target} PRIVATE ${pluvo_node_options})
  if("TEST" IN_LIST ARGN)
    set(environment ${PROJECT_SOURCE_DIR}/web/node_environment.js)
    target_link_options(${target} PRIVATE "SHELL:--pre-js ${environment}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${environment})
  endif()
endfunction()
