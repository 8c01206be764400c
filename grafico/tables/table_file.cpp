/*
 * Opens a result file, refuses what is not a regular one, and hands out its records in sequence or
 * by position. A successful open comes first, since it sets the descriptor, size and buffer that
 * the rest rely on. In sequence, next takes 54-byte slices of buffer_, has refill top it up when
 * less than a record is left, and turns a rejected slice into a Portuguese message. By position,
 * read_records goes past that buffer and its counters. Both paths end in the member read_at, which
 * picks the descriptor or the content held in memory.
 */
#include "grafico/table_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "grafico/console.h"
#include "grafico/system_error_text.h"
#include "platform/file_names.h"
#include "platform/platform.h"

namespace grafico {

namespace {

// A whole number of records, so a record never straddles two reads unless
// the file itself is out of step.
constexpr std::size_t buffer_records = 4096;

}  // namespace

// An input read only has no bytes a failed close could lose.
TableFile::~TableFile() {
  // -1 marks an object that holds no open file, so there is nothing to close.
  if (descriptor_ >= 0) platform::close_descriptor(descriptor_);
}

bool TableFile::open(const std::string& path, std::string& problem) {
  path_ = path;
  std::error_code error;
  // status follows links, so a link to a regular file passes the checks below.
  auto status = std::filesystem::status(platform::file_path(path), error);
  if (error || !std::filesystem::exists(status)) {
    problem =
        "o arquivo " + in_quotes(path) + " não existe (rode o pluvo antes, ou indique o caminho)";
    return false;
  }
  if (std::filesystem::is_directory(status)) {
    problem = in_quotes(path) + " é uma pasta, não um arquivo";
    return false;
  }
  // Told before it is opened: a named pipe with no writer would block the
  // open for good.
  if (!std::filesystem::is_regular_file(status)) {
    problem = in_quotes(path) + " não é um arquivo comum";
    return false;
  }
  int open_error = 0;
  // Never waiting, should a named pipe have taken the file's place since.
  descriptor_ =
      platform::open_file(path.c_str(), platform::OpenMode::read_only_at_once, open_error);
  // With a standard stream closed, an open can be given number 0, 1 or 2, and output meant for
  // that stream would then go to this descriptor. The test after this one covers a failed move as
  // well as a failed open, with open_error holding the reason.
  if (descriptor_ >= 0 && descriptor_ <= platform::stderr_descriptor) {
    descriptor_ = platform::move_above_standard(descriptor_, open_error);
  }
  if (descriptor_ < 0) {
    problem = "não foi possível abrir " + in_quotes(path) + ": " + system_error_text(open_error);
    return false;
  }
  // The size of what was opened, should the name have changed meanwhile.
  platform::FileInfo info = platform::query_file(descriptor_);
  if (!info.known || !info.regular || info.size < 0) {
    problem = in_quotes(path) + " não é um arquivo comum";
    return false;
  }
  size_ = static_cast<std::uintmax_t>(info.size);
  if (size_ == 0 && !read_whole(problem)) return false;
  // 4096 records of 54 bytes make 221184 bytes; next and refill need this size set before they
  // run.
  buffer_.resize(buffer_records * textio::result_record_size);
  return true;
}

// A regular file of size 0 may still have content (the kernel's files under
// /proc say 0): what a read gives is the content.
bool TableFile::read_whole(std::string& problem) {
  std::string piece(1 << 16, '\0');
  for (;;) {
    int error = 0;
    // The length gathered so far is the offset of the next piece, so no separate position is kept.
    std::size_t got = platform::read_at(descriptor_, reinterpret_cast<unsigned char*>(piece.data()),
                                        piece.size(), content_.size(), error);
    if (error != 0) {
      problem = "não foi possível ler " + in_quotes(path_) + ": " + system_error_text(error);
      return false;
    }
    content_.append(piece, 0, got);
    // A piece that is not full marks the end. Content of exactly 65536 bytes takes a second read,
    // which gives 0 bytes.
    if (got < piece.size()) break;
  }
  // Set only once everything is in: from here read_at serves the content, and size_ replaces the
  // reported 0 so that row_count is right.
  read_whole_ = true;
  size_ = content_.size();
  return true;
}

std::size_t TableFile::read_at(unsigned char* buffer, std::size_t capacity, std::uint64_t offset,
                               int& error) const {
  if (!read_whole_) return platform::read_at(descriptor_, buffer, capacity, offset, error);
  // Tested first because the unsigned subtraction below would wrap for an offset past the end.
  // error is not touched on this path, so callers set it to 0 beforehand.
  if (offset >= content_.size()) return 0;
  // Below the content's size, so it fits a size_t.
  auto count = static_cast<std::size_t>(
      std::min<std::uint64_t>(capacity, content_.size() - static_cast<std::size_t>(offset)));
  std::memcpy(buffer, content_.data() + offset, count);
  return count;
}

bool TableFile::same_file(const TableFile& other) const {
  // Compares the open files rather than their names, so two links to one file count as the same.
  return platform::identify_descriptor(descriptor_)
      .same_as(platform::identify_descriptor(other.descriptor_));
}

bool TableFile::named_by(const std::string& path) const {
  return platform::identify_descriptor(descriptor_).same_as(platform::identify_name(path.c_str()));
}

bool TableFile::refill(std::string& problem) {
  std::size_t left = end_ - begin_;
  // The unread bytes, [begin_, end_), go to the front so the read can fill all the rest. Source
  // and destination may overlap, hence memmove.
  std::memmove(buffer_.data(), buffer_.data() + begin_, left);
  begin_ = 0;
  end_ = left;
  if (at_end_) return true;
  int error = 0;
  std::size_t wanted = buffer_.size() - end_;
  auto* free_space = reinterpret_cast<unsigned char*>(buffer_.data() + end_);
  std::size_t got = read_at(free_space, wanted, read_offset_, error);
  // Both advance by the same count, even on an error, so read_offset_ stays the file position just
  // after the buffered bytes.
  end_ += got;
  read_offset_ += got;
  if (error != 0) {
    problem = "não foi possível ler " + in_quotes(path_) + ": " + system_error_text(error);
    return false;
  }
  // A short read means the end: later calls to next no longer refill, and a tail under 54 bytes is
  // left to be reported as incomplete.
  if (got < wanted) at_end_ = true;
  return true;
}

bool TableFile::read_records(std::uint64_t first, std::size_t count, char* bytes) const {
  int error = 0;
  // Records 2 to 4 (first 2, count 3) are the 162 bytes from offset 108. No member changes, which
  // is what lets threads call this together.
  std::size_t size = count * textio::result_record_size;
  return read_at(reinterpret_cast<unsigned char*>(bytes), size, first * textio::result_record_size,
                 error) == size &&
         error == 0;
}

std::string TableFile::describe_layout(const char* record, std::size_t available) const {
  const std::size_t size = textio::result_record_size;
  const std::string size_text = std::to_string(size);
  const std::string field_text = std::to_string(textio::real_field_width);
  std::string where = "a linha " + std::to_string(line_) + " de " + in_quotes(path_);
  std::string_view bytes(record, available < size ? available : size);
  std::size_t line_feed = bytes.find('\n');
  // A line feed at index 53 is in its place. One at index 52, as when the CR is absent, gives a
  // line of 53 bytes. This goes before the test for a short tail, so a tail with an early line
  // feed is described by its line length.
  if (line_feed != std::string_view::npos && line_feed + 1 != size) {
    return where + " tem " + std::to_string(line_feed + 1) + " bytes; cada linha deve ter " +
           size_text + ", terminados em CR LF";
  }
  if (available < size) {
    return where + " está incompleta: tem " + std::to_string(available) + " bytes em vez de " +
           size_text + ", terminados em CR LF";
  }
  if (line_feed == std::string_view::npos) {
    return where + " passa de " + size_text + " bytes ou não termina em CR LF";
  }
  // Left for a record whose line feed is in place but whose blanks or CR are not.
  return where + " não tem a forma de um registro do pluvo (branco, número de " + field_text +
         " caracteres, branco, número de " + field_text + " caracteres, CR LF)";
}

bool TableFile::next(Row& row, std::string& problem) {
  if (end_ - begin_ < textio::result_record_size && !at_end_) {
    if (!refill(problem)) return false;
  }
  // Counted before the checks, so the messages below name the line being read.
  ++line_;
  std::size_t available = end_ - begin_;
  if (available == 0) {
    problem = in_quotes(path_) + " terminou antes da linha " + std::to_string(line_);
    return false;
  }
  const char* record = buffer_.data() + begin_;
  // A short tail never reaches parse_record, so the view cannot run past the bytes read.
  RecordError error = available < textio::result_record_size
                          ? RecordError::bad_layout
                          : parse_record(std::string_view(record, textio::result_record_size), row);
  switch (error) {
    case RecordError::none: begin_ += textio::result_record_size; return true;
    case RecordError::bad_layout: problem = describe_layout(record, available); return false;
    case RecordError::first_field:
    case RecordError::second_field: {
      // The fields start at offsets 1 and 27, the same places parse_record cuts them from.
      const char* field =
          record + (error == RecordError::first_field ? 1 : textio::real_field_width + 2);
      std::string text = escaped(std::string_view(field, textio::real_field_width));
      problem = "a linha " + std::to_string(line_) + " de " + in_quotes(path_) + " tem um " +
                (error == RecordError::first_field ? "primeiro" : "segundo") +
                " número que não se lê: \"" + text + "\"";
      return false;
    }
  }
  return false;
}

}  // namespace grafico
