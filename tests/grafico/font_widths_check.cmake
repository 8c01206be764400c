# The committed table of the figure's font widths is what tools/font_widths.py
# makes of the font files: run it and compare. Without the fonts or Python
# the test is skipped (its message starts "skipped:").
foreach(font "${REGULAR}" "${BOLD}")
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "skipped: ${font} is not installed (Debian: fonts-dejavu-core)")
  endif()
endforeach()
find_program(PYTHON3 python3)
if(NOT PYTHON3)
  message(FATAL_ERROR "skipped: python3 is not installed")
endif()
execute_process(COMMAND "${PYTHON3}" "${TOOL}" "${REGULAR}" "${BOLD}"
  OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed: ${status}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}" "${COMMITTED}"
  RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} is not what ${TOOL} makes of the fonts: run it again")
endif()
