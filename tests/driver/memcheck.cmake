# The typical dialogue once under valgrind's memcheck, in a fresh folder: no
# error, no block left. Run by CTest with -DPROGRAM=... -DWORK=...
find_program(valgrind NAMES valgrind)
if(NOT valgrind)
  message("skipped: valgrind is not installed (Debian: apt-get install valgrind; .ci/run installs it)")
  if(DEFINED ENV{CI})
    message(FATAL_ERROR "CI runs this test")
  endif()
  return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/run")
file(WRITE "${WORK}/input" "1\n10\n60\n10\n0\n")
execute_process(
  COMMAND "${valgrind}" --quiet --error-exitcode=99 --leak-check=full --show-leak-kinds=all
    --errors-for-leak-kinds=all "${PROGRAM}"
  WORKING_DIRECTORY "${WORK}/run"
  INPUT_FILE "${WORK}/input"
  OUTPUT_QUIET
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "memcheck ended with ${status}:\n${errors}")
endif()
