#include "grafico/replacing_file.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#include "grafico/console.h"
#include "grafico/system_error_text.h"

namespace grafico {

namespace {

constexpr std::size_t write_buffer = 1 << 16;

std::string in_quotes(const std::string& path) { return "'" + path + "'"; }

// A name no other run picks: the target's name, a dot and random digits.
std::string temporary_beside(const std::string& target) {
  std::random_device source;
  std::uniform_int_distribution<unsigned> digits(0, 999999);
  return target + ".tmp" + std::to_string(digits(source));
}

}  // namespace

ReplacingFile::~ReplacingFile() {
  if (!committed_) abandon();
}

bool ReplacingFile::open(const std::string& target, std::string& problem) {
  target_ = target;
  for (int attempt = 0; attempt < 8 && file_ == nullptr; ++attempt) {
    temporary_ = temporary_beside(target);
    std::error_code ignored;
    if (std::filesystem::exists(temporary_, ignored)) continue;
    // Held before it exists, so that no moment leaves it behind.
    ticket_ = hold_temporary(temporary_.c_str());
    errno = 0;
    file_ = std::fopen(temporary_.c_str(), "wb");
    if (file_ == nullptr) {
      int error = errno;
      release_ticket();
      problem = "não foi possível criar " + in_quotes(target) + ": " + system_error_text(error);
      temporary_.clear();
      return false;
    }
  }
  if (file_ == nullptr) {
    problem = "não foi possível criar um arquivo temporário para " + in_quotes(target);
    return false;
  }
  std::setvbuf(file_, nullptr, _IOFBF, write_buffer);
  return true;
}

void ReplacingFile::write(std::string_view bytes) {
  if (failed_ || file_ == nullptr) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    failed_ = true;
    error_ = errno;
  }
}

bool ReplacingFile::close(std::string& problem) {
  if (file_ == nullptr) {
    problem = "o arquivo " + in_quotes(target_) + " não foi aberto";
    return false;
  }
  errno = 0;
  if (std::fflush(file_) != 0 && !failed_) {
    failed_ = true;
    error_ = errno;
  }
  errno = 0;
  if (std::fclose(file_) != 0 && !failed_) {
    failed_ = true;
    error_ = errno;
  }
  file_ = nullptr;
  if (failed_) {
    problem = "não foi possível gravar " + in_quotes(target_) + ": " + system_error_text(error_);
    return false;
  }
  return true;
}

bool ReplacingFile::commit(std::string& problem) {
  std::error_code error;
  std::filesystem::rename(temporary_, target_, error);
  if (error) {
    problem = "não foi possível gravar " + in_quotes(target_) + ": " +
              system_error_text(error);
    return false;
  }
  committed_ = true;
  // After the rename: a signal before it still finds the temporary to remove.
  release_ticket();
  return true;
}

void ReplacingFile::abandon() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temporary_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
    temporary_.clear();
  }
  release_ticket();
}

void ReplacingFile::release_ticket() {
  release_temporary(ticket_);
  ticket_ = -1;
}

bool commit_together(std::initializer_list<ReplacingFile*> files, std::string& problem) {
  for (const ReplacingFile* file : files) {
    if (file == nullptr) continue;
    std::error_code ignored;
    if (std::filesystem::is_directory(file->target(), ignored)) {
      problem = "não foi possível gravar " + in_quotes(file->target()) + ": " +
                system_error_text(EISDIR);
      return false;
    }
  }
  for (ReplacingFile* file : files) {
    if (file != nullptr && !file->commit(problem)) return false;
  }
  return true;
}

}  // namespace grafico
