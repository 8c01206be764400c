# Runs pagina_test.js on the built page: the packages from npm ci into a
# folder of the build (again only when the lock file changes), then node.
# Run by CTest with -DNODE= -DSOURCE= -DPACKAGES= -DPAGE= -DPLUVO= -DGRAFICO=
function(skip why)
  message("skipped: ${why}")
  if(DEFINED ENV{CI})
    message(FATAL_ERROR "CI runs the page test")
  endif()
endfunction()

find_program(chromium NAMES chromium)
find_program(npm NAMES npm)
if(NOT chromium)
  skip("chromium is not installed (Debian: apt-get install chromium; .ci/run installs it)")
  return()
elseif(NOT npm)
  skip("npm is not installed (Debian: apt-get install npm; .ci/run installs it)")
  return()
elseif(NOT EXISTS "${PLUVO}" OR NOT EXISTS "${GRAFICO}")
  skip("no native programs at ${PLUVO} and ${GRAFICO} (build the check preset, or set PLUVO_NATIVE_BUILD)")
  return()
endif()

set(installed "${PACKAGES}/node_modules/.package-lock.json")
if(NOT EXISTS "${installed}" OR "${SOURCE}/package-lock.json" IS_NEWER_THAN "${installed}")
  file(MAKE_DIRECTORY "${PACKAGES}")
  file(COPY "${SOURCE}/package.json" "${SOURCE}/package-lock.json" DESTINATION "${PACKAGES}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env PUPPETEER_SKIP_DOWNLOAD=1
      "${npm}" ci --no-audit --no-fund
    WORKING_DIRECTORY "${PACKAGES}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "npm ci failed with ${status}")
  endif()
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "NODE_PATH=${PACKAGES}/node_modules"
    "${NODE}" "${SOURCE}/pagina_test.js" "${PAGE}" "${PLUVO}" "${GRAFICO}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the page test failed with ${status}")
endif()
