# What `cmake --install` puts in place beside the programs, and CPack: on
# Windows a zip with pluvo.exe and LEIA-ME.txt, the way its users receive it;
# for the WebAssembly build a zip of the page; elsewhere a tarball of the
# installed tree.
set(CPACK_PACKAGE_NAME pluvo)
set(CPACK_PACKAGE_VENDOR "pluvo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hietograma de projeto pelo quarto quartil de Huff")
if(WIN32)
  # Line ends for Notepad; the source keeps the repository's.
  configure_file(${CMAKE_CURRENT_LIST_DIR}/LEIA-ME.txt ${CMAKE_BINARY_DIR}/packaging/LEIA-ME.txt
                 @ONLY NEWLINE_STYLE WIN32)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/LEIA-ME.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  # Frames print without names anyway; the symbols would only triple the size.
  set(CPACK_STRIP_FILES TRUE)
  set(CPACK_PACKAGE_FILE_NAME "pluvo-${PROJECT_VERSION}-windows-x86_64")
elseif(EMSCRIPTEN)
  # The page's folder, zipped: it opens from the disk as it is, and serves
  # from any static host.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME pluvo-web)
  set(CPACK_INSTALL_CMAKE_PROJECTS "")
  set(CPACK_INSTALLED_DIRECTORIES "${CMAKE_BINARY_DIR}/web/pagina;.")
else()
  include(GNUInstallDirs)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/LEIA-ME.txt
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # What the README's links point to, at the same places beside it.
  install(FILES ${PROJECT_SOURCE_DIR}/docs/reference.md
                ${PROJECT_SOURCE_DIR}/docs/developers.md
                ${PROJECT_SOURCE_DIR}/docs/hietograma_exemplo.svg
                ${PROJECT_SOURCE_DIR}/docs/pluvo_no_navegador.png
                ${PROJECT_SOURCE_DIR}/docs/relatorio_exemplo.png
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
  install(FILES ${PROJECT_SOURCE_DIR}/bench/README.md
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/bench)
  set(CPACK_GENERATOR TGZ)
endif()
include(CPack)
