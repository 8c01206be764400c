#include "grafico/program.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "grafico/command_line.h"
#include "grafico/commit.h"
#include "grafico/console.h"
#include "grafico/replacing_file.h"
#include "grafico/report_file.h"
#include "grafico/report_picture.h"
#include "grafico/spreadsheet.h"
#include "grafico/storm_summary.h"
#include "grafico/svg_figure.h"
#include "grafico/swmm_name.h"
#include "grafico/swmm_sink.h"
#include "grafico/swmm_storm.h"
#include "grafico/system_error_text.h"
#include "grafico/table_file.h"
#include "grafico/table_pass.h"
#include "grafico/xlsx_sink.h"
#include "platform/file_names.h"

namespace grafico {

namespace {

constexpr int standard_output = 1;
constexpr int standard_error = 2;

// 0 when the whole text reached the stream, else the error number.
int print(int descriptor, std::string_view text) { return write_text(descriptor, text); }

int report(int status, const std::string& problem) {
  tell_problem(problem);
  return status;
}

// The help or the version on standard output; a text that did not get there
// (a full device, a closed pipe) is a failed write, as coreutils have it.
int answer(const std::string& text, const char* what) {
  const int error = print(standard_output, text);
  if (error == 0) return exit_success;
  return report(exit_bad_input,
                std::string("não foi possível escrever ") + what + ": " + system_error_text(error));
}

// 1 gives "1 linha"; 0 and 2 give "0 linhas" and "2 linhas".
std::string records_text(std::uintmax_t rows) {
  return std::to_string(rows) + (rows == 1 ? " linha" : " linhas");
}

bool check_output_folder(const std::string& folder, std::string& problem) {
  if (folder.empty()) return true;
  std::error_code error;
  auto status = std::filesystem::status(platform::file_path(folder), error);
  if (!std::filesystem::exists(status)) {
    problem = "a pasta de saída " + in_quotes(folder) + " não existe";
    return false;
  }
  if (!std::filesystem::is_directory(status)) {
    problem = in_quotes(folder) + " não é uma pasta";
    return false;
  }
  return true;
}

// Needs both files open. An empty file is told first, since two empty ones would agree in their
// counts.
bool check_lengths(const TableFile& curve, const TableFile& hyetograph, std::string& problem) {
  for (const TableFile* file : {&curve, &hyetograph}) {
    if (file->size_in_bytes() == 0) {
      problem = "o arquivo " + in_quotes(file->path()) +
                " está vazio: a chuva não teve nenhum intervalo (o intervalo era negativo?)";
      return false;
    }
  }
  // Counts are compared only when both files hold whole records. A cut last record is let through
  // here, so that the pass meets it and can name its line.
  if (whole_records(curve, hyetograph) && curve.row_count() != hyetograph.row_count()) {
    problem = "os arquivos têm comprimentos diferentes: " + in_quotes(curve.path()) + " tem " +
              records_text(curve.row_count()) + " e " + in_quotes(hyetograph.path()) + " tem " +
              records_text(hyetograph.row_count());
    return false;
  }
  return true;
}

// Two inputs that are one file draw a meaningless storm, and a result over
// an input would replace it: both refused before anything is written.
bool check_distinct_files(const Options& options, const TableFile& curve,
                          const TableFile& hyetograph, std::string& problem) {
  if (curve.same_file(hyetograph)) {
    problem = in_quotes(curve.path()) + " e " + in_quotes(hyetograph.path()) +
              " são o mesmo arquivo; a curva e o hietograma são dois arquivos do pluvo";
    return false;
  }
  for (Result result : results_asked(options)) {
    std::string output = result_path(options, result);
    for (const TableFile* input : {&curve, &hyetograph}) {
      if (!input->named_by(output)) continue;
      problem = "o resultado " + in_quotes(output) + " é o arquivo de entrada " +
                in_quotes(input->path()) +
                " e o substituiria; escolha outro nome (--nome) ou outra pasta (-o)";
      return false;
    }
  }
  return true;
}

// The figure, drawn for the options.
DrawnFigure figure_document(const Options& options, const StormSummary& summary) {
  FigureSources sources;
  sources.curve_name = options.curve;
  sources.hyetograph_name = options.hyetograph;
  sources.title = options.title;
  sources.title_block = options.title_block;
  sources.width = options.width;
  sources.writer = program_and_version();
  return draw_figure(summary, sources);
}

// A result, into its temporary file.
bool write_result(const Options& options, Result result, const std::string& text,
                  ReplacingFile& file, std::string& problem) {
  // The outcome of the write is taken from the close. The target is not replaced yet: the caller
  // keeps `file` until the common commit.
  if (!file.open(result_path(options, result), problem)) return false;
  file.write(text);
  return file.close(problem);
}

}  // namespace

std::string result_path(const Options& options, Result result) {
  return output_path(options, result_ending(result));
}

std::string output_path(const Options& options, std::string_view ending) {
  std::string name = options.output_name + std::string(ending);
  if (options.output_folder.empty()) return name;
  return platform::file_name_text(platform::file_path(options.output_folder) /
                                  platform::file_path(name));
}

int draw(const Options& options, RowsRead rows_read, FigureSize* figure_size) {
  std::string problem;
  TableFile curve;
  TableFile hyetograph;
  if (!curve.open(options.curve, problem) || !hyetograph.open(options.hyetograph, problem) ||
      !check_lengths(curve, hyetograph, problem) ||
      !check_output_folder(options.output_folder, problem) ||
      !check_distinct_files(options, curve, hyetograph, problem)) {
    return report(exit_bad_input, problem);
  }

  // Read before the pass, so that a missing picture stops the run at once.
  ReportPicture picture;
  if (!options.report_picture.empty() &&
      !read_report_picture(options.report_picture, picture, problem)) {
    return report(exit_bad_input, problem);
  }

  std::uintmax_t rows = std::max(curve.row_count(), hyetograph.row_count());
  // Refused before anything is written: no result is replaced.
  if (options.workbook) problem = xlsx_rows_problem(rows);
  if (!problem.empty()) return report(exit_bad_input, problem);
  // The series and gage names: those of the results, or SWMM's own default.
  std::string swmm_name = options.output_name == default_output_name
                              ? default_swmm_name
                              : plain_swmm_name(options.output_name);
  PassResults results(rows);
  results.spreadsheet_form =
      options.english_spreadsheet ? SpreadsheetForm::english : SpreadsheetForm::portuguese;
  auto start = [&](PassResults& fresh, std::string& reason) {
    fresh.accumulator = StormAccumulator(rows);
    fresh.report_table.reset();
    if (options.report) {
      fresh.report_table.emplace(options.full_table ? std::numeric_limits<std::uint64_t>::max()
                                                    : whole_table_limit);
    }
    fresh.swmm.reset();
    if (options.swmm) {
      fresh.swmm = std::make_unique<SwmmSink>(SwmmLabels{.hyetograph = options.hyetograph,
                                                         .series = swmm_name,
                                                         .writer = program_and_version()},
                                              rows, result_path(options, Result::swmm_block));
    }
    // The ones before, and their temporary files, go first.
    fresh.workbook.reset();
    if (options.workbook) {
      fresh.workbook = std::make_unique<XlsxSink>(fresh.spreadsheet_form,
                                                  result_path(options, Result::workbook));
      if (!fresh.workbook->start(reason)) return false;
    }
    fresh.spreadsheet.reset();
    if (!options.spreadsheet) return true;
    fresh.spreadsheet = std::make_unique<ReplacingFile>();
    if (!fresh.spreadsheet->open(result_path(options, Result::spreadsheet), reason)) return false;
    fresh.spreadsheet->write(spreadsheet_header(fresh.spreadsheet_form));
    return true;
  };
  if (!read_tables(curve, hyetograph, results, start, problem, rows_read)) {
    return report(exit_bad_input, problem);
  }
  ReplacingFile* spreadsheet = results.spreadsheet.get();
  // Closed before the figure is written: when the disk fills up, the file
  // named is the one that filled it.
  if (spreadsheet && !spreadsheet->close(problem)) return report(exit_bad_input, problem);

  const StormSummary& summary = results.accumulator.summary();
  // The report holds the figure too; a run for the other results draws none.
  DrawnFigure drawn;
  if (options.figure || options.report) drawn = figure_document(options, summary);
  if (!options.report_picture.empty()) {
    problem = picture_fit_problem(picture, options.report_picture, drawn.size);
    if (!problem.empty()) return report(exit_bad_input, problem);
  }
  ReplacingFile figure;
  if (options.figure && !write_result(options, Result::figure, drawn.svg, figure, problem)) {
    return report(exit_bad_input, problem);
  }
  std::unique_ptr<ReplacingFile> report_file;
  if (options.report) {
    report_file = std::make_unique<ReplacingFile>();
    std::string document =
        report_document(options, summary, *results.report_table, drawn, picture.bytes);
    if (!write_result(options, Result::report, document, *report_file, problem)) {
      return report(exit_bad_input, problem);
    }
  }

  ReplacingFile workbook;
  if (options.workbook && !results.workbook->write_book(workbook, problem)) {
    return report(exit_bad_input, problem);
  }

  ReplacingFile swmm_block;
  if (options.swmm && !results.swmm->write(swmm_totals(summary), swmm_block, problem)) {
    return report(exit_bad_input, problem);
  }

  // Every output is complete before any replaces an earlier one.
  if (!commit_together(
          {spreadsheet, options.workbook ? &workbook : nullptr, options.figure ? &figure : nullptr,
           options.swmm ? &swmm_block : nullptr, report_file.get()},
          problem)) {
    // Empty when a signal came, which ends the run by itself where there are
    // signals.
    return problem.empty() ? exit_bad_input : report(exit_bad_input, problem);
  }
  if (options.figure && figure_size) *figure_size = drawn.size;
  // What a run killed outright left here.
  for (const std::string& left : foreign_temporary_warnings(options.output_folder)) {
    print(standard_error, "pluvo-grafico: aviso: " + left + "\n");
  }
  if (spreadsheet) {
    std::string cut = spreadsheet_rows_warning(rows);
    if (!cut.empty()) print(standard_error, "pluvo-grafico: aviso: " + cut + "\n");
  }
  // A table that does not end at its duration is drawn, and said so.
  std::string warning = totals_warning(summary);
  if (!warning.empty()) print(standard_error, "pluvo-grafico: aviso: " + warning + "\n");
  if (options.figure && drawn.title_shortened) {
    print(standard_error, "pluvo-grafico: aviso: " + shortened_title_warning() + "\n");
  }
  if (options.figure) {
    for (const std::string& text : drawn.shortened_texts) {
      print(standard_error, "pluvo-grafico: aviso: " + shortened_text_warning(text) + "\n");
    }
  }
  if (options.swmm && options.output_name != default_output_name &&
      swmm_name != options.output_name) {
    print(standard_error, "pluvo-grafico: aviso: o nome '" + options.output_name +
                              "' não serve ao SWMM; o bloco do SWMM usa '" + swmm_name + "'\n");
  }
  return exit_success;
}

int run_program(const std::vector<std::string>& arguments) {
  // Set at each run: the page runs pluvo-estudo in the same module.
  set_program_name("pluvo-grafico");
  CommandLine command = parse_command_line(arguments);
  switch (command.action) {
    case Action::help: return answer(help_text(), "a ajuda");
    case Action::version: return answer(version_text(), "a versão");
    case Action::usage_error:
      return report(exit_usage, command.error + "; veja 'pluvo-grafico --help'");
    case Action::run: break;
  }
  int status = draw(command.options);
  // Every file of the run's is closed and removed or in place by now.
  std::string left = files_left_behind();
  if (left.empty()) return status;
  return report(status == exit_success ? exit_bad_input : status, left);
}

}  // namespace grafico
