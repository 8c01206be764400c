// Runs the built program in a fresh directory with given standard input and
// captures everything it leaves behind; what its tests expect of it.
#pragma once

#include <string>
#include <string_view>

#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace e2e {

/// A fresh, empty working directory, removed with everything in it.
using RunDirectory = support::TemporaryFolder;
using RunOptions = support::RunOptions;
using RunResult = support::RunResult;

/// The whole content of a file, empty when it cannot be read.
inline std::string read_file(const std::string& path) { return support::read_file(path); }

/// Runs pluvo in `directory` with `input` on standard input.
RunResult run_pluvo(const RunDirectory& directory, std::string_view input,
                    const RunOptions& options = {});

/// Whether this test binary, and so the program beside it, runs under
/// AddressSanitizer, whose runtime cannot start under an address-space limit.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool sanitized = true;
#else
inline constexpr bool sanitized = false;
#endif
#else
inline constexpr bool sanitized = false;
#endif

/// The worked example typed at the prompts: k = 120, m = b = n = 0, 10 years,
/// 60 minutes in steps of 10, then the final value.
inline constexpr const char* worked_input = "0\n120 0 0 0\n10\n60\n10\n0\n";
/// Its two result files, byte for byte.
extern const std::string worked_curve;
extern const std::string worked_hyetograph;

/// The bytes of one output record holding one text.
std::string text_record(std::string_view text);
/// The record with no items.
inline const std::string empty_record = "\r\n";

/// The console output of the whole dialogue up to (and including) the
/// interval prompt; `typed` selects the coefficient prompt.
std::string dialogue_until_interval(bool typed);
/// The result report and closing lines after the tables were written.
std::string report(std::string_view intensidade_field, std::string_view precipitacao_field);

/// The first two lines of an input/output failure report, each with its line feed.
std::string io_report_head(int line, int unit, std::string_view file, std::string_view message);
/// Whether `err` starts with `head` and goes on with the stack-trace block.
bool is_report(const std::string& err, const std::string& head);

}  // namespace e2e
