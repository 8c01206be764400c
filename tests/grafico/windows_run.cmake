# pluvo.exe, then pluvo-grafico.exe, in a fresh folder (under Wine when
# cross-compiled): the figure replaces an older one, the spreadsheet opens
# with its byte-order mark, no temporary file stays, the failing exit
# statuses hold, and no result replaces an input. Run by CTest with -DEMULATOR=... -DPLUVO=... -DGRAFICO=...
# -DWORK=...
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/answers.txt" "0\n120 0 0 0\n10\n60\n10\n0\n")

function(run_in_work status_variable error_variable)
  execute_process(COMMAND ${EMULATOR} ${ARGN}
    WORKING_DIRECTORY "${WORK}"
    INPUT_FILE "${WORK}/answers.txt"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
  set(${status_variable} "${status}" PARENT_SCOPE)
  set(${error_variable} "${error}" PARENT_SCOPE)
endfunction()

run_in_work(status error "${PLUVO}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pluvo failed with ${status}: ${error}")
endif()

file(WRITE "${WORK}/hietograma_pluvo.svg" "old figure")
run_in_work(status error "${GRAFICO}" --csv)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pluvo-grafico failed with ${status}: ${error}")
endif()
file(READ "${WORK}/hietograma_pluvo.svg" figure)
string(SUBSTRING "${figure}" 0 5 figure)
if(NOT figure STREQUAL "<?xml")
  message(FATAL_ERROR "the old figure was not replaced: ${figure}")
endif()
file(READ "${WORK}/hietograma_pluvo.csv" mark LIMIT 3 HEX)
if(NOT mark STREQUAL "efbbbf")
  message(FATAL_ERROR "the spreadsheet starts with ${mark}, not the byte-order mark")
endif()
file(GLOB left_over "${WORK}/*.tmp*")
if(left_over)
  message(FATAL_ERROR "temporary files left: ${left_over}")
endif()

run_in_work(status error "${GRAFICO}" nenhum.dat)
if(NOT status EQUAL 1 OR NOT error MATCHES "^pluvo-grafico: o arquivo 'nenhum.dat' n")
  message(FATAL_ERROR "a missing file gave ${status}: ${error}")
endif()
# One file as both inputs, and a result over an input, told by the volume's
# serial number and the file's index here.
run_in_work(status error "${GRAFICO}" pluvo.dat pluvo.dat)
if(NOT status EQUAL 1 OR NOT error MATCHES "^pluvo-grafico: 'pluvo.dat' e 'pluvo.dat' s")
  message(FATAL_ERROR "one file as both inputs gave ${status}: ${error}")
endif()
file(COPY_FILE "${WORK}/hietograma_pluvo.dat" "${WORK}/entrada.csv")
run_in_work(status error "${GRAFICO}" --csv --nome=entrada pluvo.dat entrada.csv)
if(NOT status EQUAL 1 OR NOT error MATCHES "^pluvo-grafico: o resultado 'entrada.csv' ")
  message(FATAL_ERROR "a result over an input gave ${status}: ${error}")
endif()
file(READ "${WORK}/entrada.csv" kept)
file(READ "${WORK}/hietograma_pluvo.dat" hyetograph)
if(NOT kept STREQUAL hyetograph)
  message(FATAL_ERROR "the input was replaced")
endif()
run_in_work(status error "${GRAFICO}" --bogus)
if(NOT status EQUAL 2 OR NOT error MATCHES "^pluvo-grafico: op")
  message(FATAL_ERROR "an unknown option gave ${status}: ${error}")
endif()
file(REMOVE_RECURSE "${WORK}")
