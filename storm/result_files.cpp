#include "storm/result_files.h"

#include <string_view>

#include "textio/record_writer.h"
#include "textio/units.h"

namespace storm {

namespace {

constexpr int curve_unit = 11;
constexpr int hyetograph_unit = 10;

void write_rows(int unit, int line, const Row* rows, std::size_t count) {
  if (count == 0) textio::cut_without_records(unit, line);
  for (std::size_t i = 0; i < count; ++i) {
    textio::OutputUnit& out = textio::begin_record(unit, line);
    textio::put_real(out, rows[i].time);
    textio::put_real(out, rows[i].depth);
    textio::end_record(out);
  }
}

void connect(int unit, std::string_view name, int line) {
  textio::connect_file(unit, name.data(), name.size(), line);
}

}  // namespace

void write_result_files(const HuffTables& tables) {
  connect(curve_unit, "pluvo.dat", 114);
  write_rows(curve_unit, 117, tables.hufa.get(), tables.rows);
  connect(hyetograph_unit, "hietograma_pluvo.dat", 120);
  write_rows(hyetograph_unit, 123, tables.iet.get(), tables.rows);
  textio::disconnect_unit(hyetograph_unit, 126);
  textio::disconnect_unit(curve_unit, 127);
}

}  // namespace storm
