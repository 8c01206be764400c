# A Windows build's tests run under Wine, and Wine's first start in a fresh
# prefix spends several seconds (more on a busy machine) building that prefix.
# Test discovery starts Wine first, so on a fresh clone it would wait out its
# timeout and the run would fail. Building the prefix here, when the build is
# configured, lets the first test run find it ready.
#
# The prefix is the one WINEPREFIX names (the windows preset sets it for the
# configure and the test step alike), else Wine's default one.
function(pluvo_prepare_wine_prefix)
  if(NOT (CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX AND CMAKE_CROSSCOMPILING_EMULATOR))
    return()
  endif()
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 emulator)
  get_filename_component(emulator_name "${emulator}" NAME)
  if(NOT emulator_name MATCHES "^wine")
    return()
  endif()
  get_filename_component(emulator_dir "${emulator}" DIRECTORY)
  find_program(PLUVO_WINEBOOT NAMES wineboot HINTS "${emulator_dir}")
  if(NOT PLUVO_WINEBOOT)
    message(WARNING "wineboot not found: the first test run under Wine builds its prefix")
    return()
  endif()

  if(NOT "$ENV{WINEPREFIX}" STREQUAL "")
    set(prefix "$ENV{WINEPREFIX}")
  else()
    set(prefix "$ENV{HOME}/.wine")
  endif()
  # Wine's server saves system.reg when it stops; while the server of a
  # prefix just built still runs, wineboot finds it built and returns at once.
  if(EXISTS "${prefix}/system.reg")
    return()
  endif()

  message(STATUS "Building the Wine prefix ${prefix}")
  file(MAKE_DIRECTORY "${prefix}")
  # Wine's server and system processes outlive wineboot; with its output in a
  # file rather than a pipe, this waits for wineboot alone.
  set(log "${CMAKE_BINARY_DIR}/wineboot.log")
  execute_process(COMMAND "${PLUVO_WINEBOOT}" -i
    INPUT_FILE /dev/null
    OUTPUT_FILE "${log}"
    ERROR_FILE "${log}"
    RESULT_VARIABLE result
    TIMEOUT 600)
  if(NOT result EQUAL 0)
    message(WARNING "wineboot -i in ${prefix} failed (${result}); see ${log}")
  endif()
endfunction()
