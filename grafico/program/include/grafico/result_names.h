// The results' file names: the results' name and each result's ending, and
// the longest results' name, so that every result's file name fits where the
// file systems take names (the page asks its field's limit here).
#pragma once

#include <cstddef>
#include <string_view>

namespace grafico {

/// The results a run writes, as its options ask.
enum class Result { figure, spreadsheet, swmm_block, report };

/// What a result adds to the results' name: ".svg", ".csv", "_swmm.txt",
/// ".html".
std::string_view result_ending(Result result);

/// The longest file name in bytes that the usual file systems take: 255
/// (ext4, XFS, APFS; NTFS and exFAT count 255 UTF-16 units, which are never
/// more than the UTF-8 bytes).
inline constexpr std::size_t longest_file_name = 255;

/// The longest of the endings.
std::string_view longest_result_ending();

/// The longest results' name in bytes: with the longest ending it is still a
/// file name.
std::size_t longest_output_name();

}  // namespace grafico
