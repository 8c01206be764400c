# The README's worked study, as pluvo-estudo's arguments: Tubarão, six return
# periods, two durations in 5-minute steps, the first quartile, with the
# report, the SWMM block and the spreadsheet. Sourced by
# make_readme_study.sh and by the test that checks the README against it.
readme_study=(--municipio=tubarao "--tr=2 5 10 25 50 100" "--duracao=60 120" --intervalo=5
  --metodo=huff1 --relatorio --swmm --csv)
