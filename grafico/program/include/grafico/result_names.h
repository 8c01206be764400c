// The results' file names: the results' name and each result's ending, and
// the longest results' name, so that every result's file name fits where the
// file systems take names (the page asks its field's limit here).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "grafico/command_line.h"

namespace grafico {

/// The results a run writes, as its options ask.
enum class Result { figure, spreadsheet, workbook, swmm_block, report };

inline constexpr Result every_result[] = {Result::figure, Result::spreadsheet, Result::workbook,
                                          Result::swmm_block, Result::report};

/// What a result adds to the results' name: ".svg", ".csv", ".xlsx",
/// "_swmm.txt", ".html".
std::string_view result_ending(Result result);

/// The results the options ask for, in the order of their messages.
std::vector<Result> results_asked(const Options& options);

/// The longest file name in bytes that the usual file systems take: 255
/// (ext4, XFS, APFS; NTFS and exFAT count 255 UTF-16 units, which are never
/// more than the UTF-8 bytes).
inline constexpr std::size_t longest_file_name = 255;

/// Whether `name` stays in the output folder on every system: it holds no
/// '/' or '\\', which separate folders, nor ':', which names a drive on
/// Windows.
bool plain_file_name(std::string_view name);

/// The longest of the endings of `results`.
std::string_view longest_ending(std::span<const Result> results);

/// The longest results' name in bytes for `results`: with the longest of
/// their endings it is still a file name.
std::size_t longest_output_name(std::span<const Result> results);

}  // namespace grafico
