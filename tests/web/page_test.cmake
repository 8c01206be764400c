# Runs pagina_test.js on the built page in one browser (-DBROWSER=chromium or
# firefox), or with -DSCRIPT=relatorio_test.js the native report in both
# (no BROWSER), or with -DSCRIPT=estudo_relatorio_test.js (or
# ajuste_relatorio_test.js) -DESTUDO= the study's report (or the fit's) in
# chromium: the packages from npm ci into a folder of the build
# (again only when the lock file changes), then node.
# Run by CTest with [-DBROWSER=] -DNODE= -DSOURCE= -DPACKAGES= [-DPAGE=] -DPLUVO=
# -DGRAFICO= [-DSCRIPT=] [-DESTUDO=]; with a page, ESTUDO is the page test's third
# native program.
function(skip why)
  message("skipped: ${why}")
  if(DEFINED ENV{CI})
    message(FATAL_ERROR "CI runs the page test")
  endif()
endfunction()

if(NOT DEFINED SCRIPT)
  set(SCRIPT pagina_test.js)
endif()
if(BROWSER STREQUAL "firefox")
  set(packages firefox-esr)
elseif(BROWSER STREQUAL "chromium")
  set(packages chromium)
else()
  set(packages chromium firefox-esr)
endif()
set(browser_environment)
set(missing_browser)
foreach(package ${packages})
  find_program(browser_${package} NAMES ${package})
  if(NOT browser_${package})
    set(missing_browser ${package})
    break()
  elseif(package STREQUAL "chromium")
    list(APPEND browser_environment "PLUVO_CHROMIUM=${browser_${package}}")
  else()
    list(APPEND browser_environment "PLUVO_FIREFOX=${browser_${package}}")
  endif()
endforeach()
if(DEFINED BROWSER)
  list(APPEND browser_environment "PLUVO_NAVEGADOR=${BROWSER}")
endif()
find_program(npm NAMES npm)
if(missing_browser)
  skip("${missing_browser} is not installed (Debian: apt-get install ${missing_browser}; .ci/run installs it)")
  return()
elseif(NOT npm)
  skip("npm is not installed (Debian: apt-get install npm; .ci/run installs it)")
  return()
elseif(DEFINED ESTUDO AND NOT EXISTS "${ESTUDO}")
  skip("no native program at ${ESTUDO} (build the check preset, or set PLUVO_NATIVE_BUILD)")
  return()
elseif((DEFINED PAGE OR NOT DEFINED ESTUDO) AND (NOT EXISTS "${PLUVO}" OR NOT EXISTS "${GRAFICO}"))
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

set(arguments "${PLUVO}" "${GRAFICO}")
if(DEFINED PAGE)
  list(PREPEND arguments "${PAGE}")
  if(DEFINED ESTUDO)
    list(APPEND arguments "${ESTUDO}")
  endif()
elseif(DEFINED ESTUDO)
  set(arguments "${ESTUDO}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "NODE_PATH=${PACKAGES}/node_modules"
    ${browser_environment}
    "${NODE}" "${SOURCE}/${SCRIPT}" ${arguments}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed with ${status}")
endif()
