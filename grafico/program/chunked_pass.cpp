#include "grafico/chunked_pass.h"

#include <algorithm>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "grafico/record_parser.h"
#include "grafico/spreadsheet.h"
#include "grafico/swmm_sink.h"
#include "grafico/table_file.h"
#include "grafico/worker_pool.h"

namespace grafico {

namespace {

constexpr std::size_t chunk_records = 4096;
static_assert(rows_per_report % chunk_records == 0);
constexpr unsigned most_workers = 6;

// One chunk of records on its way: read and parsed by a worker, summed by
// the calling thread, laid out by a worker, written by the writer. Each
// step's end is the future of its task; the next step waits on it.
// Workers read the files at once, each at the place of its chunk.
struct Chunk {
  const TableFile& curve_file;
  const TableFile& hyetograph_file;
  std::vector<char> curve_bytes;
  std::vector<char> hyetograph_bytes;
  std::uint64_t first_record = 0;
  std::size_t records = 0;
  std::vector<Row> curve_rows;
  std::vector<Row> hyetograph_rows;
  std::vector<double> cumulative;
  std::vector<std::optional<double>> intensity;  // none for the table's first row
  std::vector<char> spreadsheet_rows;            // the first spreadsheet_length bytes
  std::size_t spreadsheet_length = 0;
  SpreadsheetForm form = SpreadsheetForm::portuguese;
  const SwmmSink* swmm = nullptr;  // laying out the SWMM lines when set
  std::string swmm_lines;
  std::future<bool> parsed;  // whether every record read
  std::future<void> laid_out;
  std::future<void> written;  // the chunk may be used again

  Chunk(const TableFile& curve, const TableFile& hyetograph)
      : curve_file(curve),
        hyetograph_file(hyetograph),
        curve_bytes(chunk_records * textio::result_record_size),
        hyetograph_bytes(chunk_records * textio::result_record_size),
        curve_rows(chunk_records),
        hyetograph_rows(chunk_records),
        cumulative(chunk_records),
        intensity(chunk_records) {}

  void make_room_for_spreadsheet(SpreadsheetForm spreadsheet_form) {
    spreadsheet_rows.resize(chunk_records * spreadsheet_row_capacity);
    form = spreadsheet_form;
  }

  bool read_and_parse() {
    bool ok = curve_file.read_records(first_record, records, curve_bytes.data()) &&
              hyetograph_file.read_records(first_record, records, hyetograph_bytes.data());
    for (std::size_t i = 0; i < records && ok; ++i) {
      std::string_view curve(curve_bytes.data() + i * textio::result_record_size,
                             textio::result_record_size);
      std::string_view hyetograph(hyetograph_bytes.data() + i * textio::result_record_size,
                                  textio::result_record_size);
      ok = parse_record(curve, curve_rows[i]) == RecordError::none &&
           parse_record(hyetograph, hyetograph_rows[i]) == RecordError::none;
    }
    return ok;
  }

  void lay_out() {
    char* at = spreadsheet_rows.data();
    if (at != nullptr) {
      for (std::size_t i = 0; i < records; ++i) {
        at += write_spreadsheet_row(at, curve_rows[i], hyetograph_rows[i], cumulative[i],
                                    intensity[i], form);
      }
    }
    spreadsheet_length = static_cast<std::size_t>(at - spreadsheet_rows.data());
    swmm_lines.clear();
    if (swmm != nullptr) swmm->lay_out(hyetograph_rows.data(), first_record, records, swmm_lines);
  }
};

bool read_in_chunks(const TableFile& curve, const TableFile& hyetograph, std::uint64_t rows,
                    PassResults& results, RowsRead rows_read) {
  ReplacingFile* spreadsheet = results.spreadsheet.get();
  // The summing thread only checks the SWMM rows; the workers lay out their
  // lines, and the writer writes them in order.
  SwmmSink* swmm = results.swmm.get();
  std::uint64_t chunks = (rows + chunk_records - 1) / chunk_records;
  // A short table is not worth more threads than it has chunks.
  unsigned workers = WorkerPool::workers_for_this_machine(
      static_cast<unsigned>(std::min<std::uint64_t>(most_workers, chunks)));
  // Chunks are read this far ahead of the one being summed, and written
  // this far behind it, so that the workers have chunks to parse and chunks
  // to lay out while this thread sums one.
  std::uint64_t ahead = std::uint64_t{workers} + 1;
  std::uint64_t behind = std::uint64_t{workers} + 1;
  std::size_t slots = static_cast<std::size_t>(std::min(ahead + behind, chunks));
  std::vector<std::unique_ptr<Chunk>> slot(slots);
  for (auto& chunk : slot) {
    chunk = std::make_unique<Chunk>(curve, hyetograph);
    if (spreadsheet != nullptr) chunk->make_room_for_spreadsheet(results.spreadsheet_form);
  }
  // Declared after the chunks, so that their threads end before they go;
  // the writer after the workers, for its task waits on theirs. The writer
  // is one thread, so the chunks go to the file in their order while this
  // thread goes on summing.
  WorkerPool pool(workers);
  WorkerPool writer(1);

  std::uint64_t read = 0;
  std::optional<double> previous_time;  // of the row before, across chunks
  for (std::uint64_t next = 0; next < chunks; ++next) {
    for (; read < chunks && read < next + ahead; ++read) {
      Chunk& chunk = *slot[read % slots];
      if (chunk.written.valid()) chunk.written.get();
      chunk.records = static_cast<std::size_t>(
          std::min<std::uint64_t>(chunk_records, rows - read * chunk_records));
      chunk.first_record = read * chunk_records;
      chunk.parsed = pool.submit([&chunk] { return chunk.read_and_parse(); });
    }

    Chunk& chunk = *slot[next % slots];
    if (!chunk.parsed.get()) return false;
    for (std::size_t i = 0; i < chunk.records; ++i) {
      results.add_without_swmm_line(chunk.curve_rows[i], chunk.hyetograph_rows[i]);
      chunk.cumulative[i] = results.accumulator.cumulative_depth();
      const Row& row = chunk.hyetograph_rows[i];
      chunk.intensity[i].reset();
      if (previous_time)
        chunk.intensity[i] = interval_intensity(row.second, *previous_time, row.first);
      previous_time = row.first;
    }
    // A chunk divides a report's rows, so both routes tell the same counts.
    const std::uint64_t summed = chunk.first_record + chunk.records;
    if (rows_read != nullptr && (summed % rows_per_report == 0 || summed == rows)) {
      rows_read(summed, rows);
    }
    chunk.swmm = swmm != nullptr && swmm->telling() ? swmm : nullptr;
    if (spreadsheet != nullptr || chunk.swmm != nullptr) {
      chunk.laid_out = pool.submit([&chunk] { chunk.lay_out(); });
      chunk.written = writer.submit([&chunk, spreadsheet, swmm] {
        chunk.laid_out.get();
        if (spreadsheet != nullptr) {
          spreadsheet->write({chunk.spreadsheet_rows.data(), chunk.spreadsheet_length});
        }
        if (chunk.swmm != nullptr) swmm->write_lines(chunk.swmm_lines);
      });
    }
  }
  for (auto& chunk : slot) {
    if (chunk->written.valid()) chunk->written.get();
  }
  return true;
}

}  // namespace

bool read_tables_in_chunks(const TableFile& curve, const TableFile& hyetograph, std::uint64_t rows,
                           PassResults& results, RowsRead rows_read) {
  try {
    return read_in_chunks(curve, hyetograph, rows, results, rows_read);
  } catch (const std::system_error&) {
    return false;  // no threads to be had
  }
}

}  // namespace grafico
