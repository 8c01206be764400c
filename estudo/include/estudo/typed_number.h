// The numbers of the study's options: one rule for every one, lists
// included. The comma is always a decimal mark; a list's values are split
// by blanks or ';'.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "estudo/study_request.h"

namespace estudo {

/// Reads `text` (digits with at most one decimal mark, '.' or ','; a sign in
/// front) into `number`. False with `problem` saying why, for the option
/// `option` ("--tr"): no digits, a stray character, or two marks, whose
/// reading it shows.
bool read_typed_number(std::string_view option, std::string_view text, TypedNumber& number,
                       std::string& problem);

/// Every value of a list, appended to `numbers`; false with one problem for
/// each value that does not read, or for a list with no value.
bool read_number_list(std::string_view option, std::string_view text,
                      std::vector<TypedNumber>& numbers, std::vector<std::string>& problems);

/// A decimal text divides another exactly: `whole` is a whole number of
/// `part`s, as the typed decimals say (7.5 of 2.5), never as their nearest
/// binary values do; every digit counts, however many are typed, and zeros
/// at either end change nothing.
bool divides_exactly(std::string_view part, std::string_view whole);

}  // namespace estudo
