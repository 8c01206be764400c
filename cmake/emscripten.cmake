# The WebAssembly build with Debian's emscripten: its own toolchain file, with
# node as the emulator that runs the tests and the node-run program.
find_program(PLUVO_NODE NAMES node nodejs REQUIRED)
# Node 18 and later have a fetch of their own, which the module's loader of
# this emscripten takes for a browser's and fails on a file path; an older
# node has neither the fetch nor the option.
execute_process(COMMAND "${PLUVO_NODE}" --no-experimental-fetch -e 0
  RESULT_VARIABLE pluvo_node_without_fetch_option OUTPUT_QUIET ERROR_QUIET)
if(pluvo_node_without_fetch_option)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${PLUVO_NODE}" CACHE STRING "Runs the WebAssembly test programs")
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR "${PLUVO_NODE};--no-experimental-fetch" CACHE STRING
      "Runs the WebAssembly test programs")
endif()

# Debian's emscripten, or the one EMSCRIPTEN_ROOT names.
if(DEFINED ENV{EMSCRIPTEN_ROOT})
  set(pluvo_emscripten_root "$ENV{EMSCRIPTEN_ROOT}")
else()
  set(pluvo_emscripten_root /usr/share/emscripten)
endif()
include(${pluvo_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)

# emcc's JavaScript optimizer needs acorn, which Debian installs for its own
# node in /usr/share/nodejs; a node from elsewhere does not look there.
execute_process(COMMAND "${PLUVO_NODE}" -e "require('acorn')"
  RESULT_VARIABLE pluvo_acorn_missing OUTPUT_QUIET ERROR_QUIET)
if(pluvo_acorn_missing AND EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
endif()
