#include "grafico/replacing_file.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <random>
#include <system_error>

#include "grafico/console.h"
#include "grafico/system_error_text.h"
#include "grafico/temporary_registry.h"
#include "textio/file_names.h"
#include "textio/platform.h"

namespace grafico {

namespace platform = textio::platform;

namespace {

constexpr std::size_t write_buffer = 1 << 16;
// A file read back is copied in pieces this large: few reads, little memory.
constexpr std::size_t read_back_piece = 1 << 20;
// Names already taken are passed over; this many in a row means something
// other than chance.
constexpr int most_attempts = 100;

}  // namespace

std::string random_temporary_name() {
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  std::string name = ".";
  while (name.size() < temporary_name_length - 4) name += letters[pick(source)];
  return name + ".tmp";
}

ReplacingFile::~ReplacingFile() { abandon(); }

bool ReplacingFile::open(const std::string& target, std::string& problem,
                         const TemporaryNames& names) {
  target_ = target;
  std::filesystem::path folder = platform::file_path(target).parent_path();
  for (int attempt = 0; attempt < most_attempts && descriptor_ < 0; ++attempt) {
    std::string path = platform::file_name_text(folder / platform::file_path(names()));
    int error = 0;
    // Held off, so that no signal comes between the file and its ticket.
    platform::hold_ending_signals();
    descriptor_ = platform::open_file(path.c_str(), platform::OpenMode::read_write_new, error);
    // Not where a closed standard stream was: a message would land in it.
    if (descriptor_ >= 0 && descriptor_ <= platform::stderr_descriptor) {
      descriptor_ = platform::move_above_standard(descriptor_, error);
      if (descriptor_ < 0) platform::remove_file(path.c_str());
    }
    if (descriptor_ >= 0) {
      temporary_ = path;
      ticket_ = hold_temporary(path.c_str());
    }
    platform::let_ending_signals_through();
    if (descriptor_ < 0 && error != EEXIST) {
      problem = "não foi possível criar " + in_quotes(target) + ": " + system_error_text(error);
      return false;
    }
  }
  if (descriptor_ < 0) {
    problem = "não foi possível criar um arquivo temporário para " + in_quotes(target);
    return false;
  }
  buffer_.reserve(write_buffer);
  return true;
}

bool ReplacingFile::flush() {
  if (!failed_ && !buffer_.empty()) {
    int error = platform::write_all(
        descriptor_, reinterpret_cast<const unsigned char*>(buffer_.data()), buffer_.size());
    if (error != 0) {
      failed_ = true;
      error_ = error;
    }
  }
  buffer_.clear();
  return !failed_;
}

void ReplacingFile::write(std::string_view bytes) {
  if (failed_ || descriptor_ < 0) return;
  if (buffer_.size() + bytes.size() > write_buffer && !flush()) return;
  if (bytes.size() < write_buffer) {
    buffer_.append(bytes);
    return;
  }
  int error = platform::write_all(descriptor_, reinterpret_cast<const unsigned char*>(bytes.data()),
                                  bytes.size());
  if (error != 0) {
    failed_ = true;
    error_ = error;
  }
}

std::string ReplacingFile::write_failure(int error) const {
  return "não foi possível gravar " + in_quotes(target_) + ": " + system_error_text(error);
}

bool ReplacingFile::append_to(ReplacingFile& other, std::string& problem) {
  if (descriptor_ < 0) {
    problem = "o arquivo " + in_quotes(target_) + " não foi aberto";
    return false;
  }
  if (!flush()) {
    problem = write_failure(error_);
    return false;
  }
  std::string piece(read_back_piece, '\0');
  for (std::uint64_t offset = 0;;) {
    int error = 0;
    std::size_t count = platform::read_at(
        descriptor_, reinterpret_cast<unsigned char*>(piece.data()), piece.size(), offset, error);
    if (error != 0) {
      problem = write_failure(error);
      return false;
    }
    other.write({piece.data(), count});
    if (count < piece.size()) return true;
    offset += count;
  }
}

bool ReplacingFile::close(std::string& problem) {
  if (descriptor_ < 0) {
    problem = "o arquivo " + in_quotes(target_) + " não foi aberto";
    return false;
  }
  flush();
  platform::close_descriptor(descriptor_);
  descriptor_ = -1;
  if (failed_) {
    problem = write_failure(error_);
    return false;
  }
  return true;
}

void ReplacingFile::abandon() {
  if (descriptor_ >= 0) {
    platform::close_descriptor(descriptor_);
    descriptor_ = -1;
  }
  if (!temporary_.empty()) platform::remove_file(temporary_.c_str());
  let_temporary_go();
}

void ReplacingFile::let_temporary_go() {
  temporary_.clear();
  release_temporary(ticket_);
  ticket_ = -1;
}

}  // namespace grafico
