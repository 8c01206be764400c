# The spreadsheets of pluvo-grafico.exe (under Wine when cross-compiled) and
# of the native build, from the same tables: the same bytes, the .xlsx and
# the CSV in both languages. Run by CTest with -DEMULATOR=... -DPLUVO=...
# -DGRAFICO=... -DNATIVE_GRAFICO=... -DWORK=...
if(NOT EXISTS "${NATIVE_GRAFICO}")
  message("skipped: no native pluvo-grafico at ${NATIVE_GRAFICO} (build the check preset, or "
    "set PLUVO_NATIVE_BUILD)")
  return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# Tubarão, 25 years, 60 minutes in steps of 7: a last interval past the
# duration, and long digits.
file(WRITE "${WORK}/answers.txt" "1\n25\n60\n7\n0\n")

function(run_in_work)
  execute_process(COMMAND ${ARGN}
    WORKING_DIRECTORY "${WORK}"
    INPUT_FILE "${WORK}/answers.txt"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed with ${status}: ${error}")
  endif()
endfunction()

run_in_work(${EMULATOR} "${PLUVO}")
foreach(language pt en)
  run_in_work(${EMULATOR} "${GRAFICO}" --xlsx --csv --planilha=${language}
    --nome=windows_${language})
  run_in_work("${NATIVE_GRAFICO}" --xlsx --csv --planilha=${language} --nome=native_${language})
  foreach(ending xlsx csv)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
      "${WORK}/windows_${language}.${ending}" "${WORK}/native_${language}.${ending}"
      RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
      message(FATAL_ERROR "the .${ending} (${language}) of the Windows build differs from the "
        "native build's")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${WORK}")
