/*
 * Lays out the text that goes before a block's series rows, in two stages. Each storm is first
 * turned into its comments, names and interval, all plain text; the storms are then walked twice,
 * once to gather comments and measure column widths, once for the gage lines. The result ends
 * right where the first series row must start.
 */
#include "grafico/swmm_head.h"

#include <algorithm>

#include "grafico/quantity_names.h"
#include "grafico/swmm_name.h"
#include "grafico/swmm_text.h"

namespace grafico {

namespace {

std::string minutes(double value) { return swmm_value_text(value) + " min"; }

// Left-aligned in a column of `width`, with at least two blanks after.
std::string column(const std::string& text, std::size_t width) {
  // Compared before subtracting, since the sizes are unsigned and a text longer than the column
  // would wrap. In a column of 11, "0:02:30" gets 4 blanks and a text of 10 gets 2.
  return text + std::string(text.size() + 2 > width ? 2 : width - text.size(), ' ');
}

std::string comments(const SwmmLabels& labels, const SwmmTotals& totals, const SwmmSteps& steps,
                     const SwmmStormHead& head) {
  const bool with_seconds = steps.seconds % 60 != 0;
  // The rows include the starting one at time 0, so 13 rows of 300 s end at 12 * 300 = 3600 s,
  // told as "1:00". At least one row is needed, or the unsigned subtraction wraps.
  auto end_seconds = static_cast<std::int64_t>(steps.rows - 1) * steps.seconds;
  std::string text;
  auto comment = [&](const std::string& line) { text += ";; " + line + swmm_line_end; };
  comment("Chuva de projeto do pluvo para o SWMM (" + labels.writer + ")");
  if (!labels.identity.empty()) comment(labels.identity);
  comment("Duração " + minutes(totals.duration) + ", precipitação de projeto " +
          swmm_value_text(totals.design_depth) + " mm, " + std::to_string(steps.rows - 1) +
          (steps.rows == 2 ? " intervalo de " : " intervalos de ") + minutes(steps.interval) +
          " (" + head.interval + ")");
  comment("A tabela soma " + swmm_value_text(totals.table_sum) + " mm e termina em " +
          minutes(totals.table_end));
  if (!totals.off_duration.empty()) comment("Aviso: " + totals.off_duration);
  comment("Como usar: cole este bloco no fim do arquivo .inp do modelo e ponha " + head.gage);
  comment("na coluna Rain Gage das sub-bacias ([SUBCATCHMENTS]). Os valores são a altura de");
  comment("cada intervalo em mm (VOLUME) com FLOW_UNITS CMS, LPS ou MLD; com CFS, GPM ou MGD");
  comment("o SWMM os lê como polegadas. Os tempos contam do início da simulação: a chuva vai");
  comment("até " + elapsed_time_text(end_seconds, with_seconds) +
          " depois dele, e o END_TIME deve vir depois disso.");
  return text;
}

}  // namespace

std::size_t swmm_name_width(const std::string& name) {
  return name.size() + 2 > 16 ? name.size() + 2 : 16;
}

SwmmStormHead swmm_storm_head(const SwmmLabels& labels, const SwmmTotals& totals,
                              const SwmmSteps& steps) {
  SwmmStormHead head;
  head.series = labels.series;
  head.gage = gage_name(labels.series, steps.seconds);
  head.interval = elapsed_time_text(steps.seconds, steps.seconds % 60 != 0);
  // Comes last because the comments quote the gage and interval set above.
  head.comments = comments(labels, totals, steps, head);
  return head;
}

std::string swmm_block_head(std::span<const SwmmStormHead> storms) {
  std::string text;
  std::size_t gage_width = 0;
  std::size_t series_width = 0;
  for (const SwmmStormHead& storm : storms) {
    text += storm.comments + swmm_line_end;
    gage_width = std::max(gage_width, swmm_name_width(storm.gage));
    series_width = std::max(series_width, swmm_name_width(storm.series));
  }
  text += std::string("[RAINGAGES]") + swmm_line_end;
  text += column(";;Nome", gage_width) + "Formato  Intervalo  SCF  Fonte" + swmm_line_end;
  for (const SwmmStormHead& storm : storms) {
    // Widths follow the heading: "VOLUME" and three blanks fill the nine characters of "Formato
    // ", and 11 is "Intervalo" with its two blanks.
    text += column(storm.gage, gage_width) + "VOLUME   " + column(storm.interval, 11) +
            "1.0  TIMESERIES " + storm.series + swmm_line_end;
  }
  text += swmm_line_end;
  text += std::string("[TIMESERIES]") + swmm_line_end;
  text += column(";;Nome", series_width) + "Tempo     " + quantity::interval_depth + " (mm)" +
          swmm_line_end;
  return text;
}

}  // namespace grafico
