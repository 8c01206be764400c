# The ways a folder makes its targets, in one place for every folder: the
# warning set, a layer (a library with an include folder of its own), a
# program's install, and the word on tests that a missing tool leaves out.

# One warning set, so every target is held to the same bar.
function(pluvo_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
    if(PLUVO_WERROR)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
      -Wconversion -Wsign-conversion -Wshadow -Wold-style-cast)
    if(PLUVO_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# A layer from a folder of the calling CMakeLists.txt (`.` for its own):
# `name` is the target, the rest its sources in that folder, and the folder's
# include/ the only one on its public path, so that a file sees the headers
# of its own layer and of those it links.
function(pluvo_layer name directory)
  cmake_path(ABSOLUTE_PATH directory BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
  string(REGEX REPLACE "/$" "" directory "${directory}")
  set(sources ${ARGN})
  list(TRANSFORM sources PREPEND ${directory}/)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${directory}/include)
  target_compile_features(${name} PUBLIC cxx_std_20)
  pluvo_warnings(${name})
endfunction()

# A program's install: at the top of the Windows zip, beside LEIA-ME.txt; in
# bin/ elsewhere; nowhere in the WebAssembly build, which installs the page.
function(pluvo_install_program target)
  if(WIN32)
    install(TARGETS ${target} RUNTIME DESTINATION .)
  elseif(NOT EMSCRIPTEN)
    include(GNUInstallDirs)
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endfunction()

# Tests that a missing tool or file leaves out: a warning, so that the rest of
# the suite still builds; under CI, which must run every test, a stop. The
# suite then holds a test `left_out.<name>` that CTest reports as skipped with
# the reason, so that a run's summary does not read as complete (the tests'
# folder adds them, once every folder has said what it leaves out).
function(pluvo_tests_left_out name why)
  if(DEFINED ENV{CI})
    message(FATAL_ERROR "${why}")
  endif()
  message(WARNING "${why}")
  set_property(GLOBAL APPEND PROPERTY PLUVO_LEFT_OUT_NAMES "${name}")
  set_property(GLOBAL PROPERTY PLUVO_LEFT_OUT_${name} "${why}")
endfunction()
