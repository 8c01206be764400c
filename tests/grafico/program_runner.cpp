#include "grafico/program_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace grafico_test {

namespace fs = std::filesystem;

namespace {

std::string fresh_directory(const char* stem) {
  std::random_device source;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path path = fs::temp_directory_path() / (std::string(stem) + std::to_string(source()));
    if (fs::create_directory(path)) return path.string();
  }
  throw std::runtime_error("no fresh directory");
}

// A word for sh: in single quotes, each quote of its own closed and escaped.
std::string shell_word(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The field of one value: right-justified in 25 characters, 17 significant
// digits, or the texts of the special values.
std::string field(double value) {
  if (std::isnan(value)) return "                      NaN";
  if (std::isinf(value)) return value > 0 ? "                 Infinity" : "                -Infinity";
  char text[64];
  std::snprintf(text, sizeof text, "%25.17G", value);
  return text;
}

}  // namespace

Folder::Folder() : path_(fresh_directory("pluvo-grafico-run")) {}

Folder::~Folder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string Folder::file(std::string_view name) const { return path_ + "/" + std::string(name); }

void Folder::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(file(name), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Folder::read(std::string_view name) const { return read_whole(file(name)); }

bool Folder::exists(std::string_view name) const { return fs::exists(file(name)); }

std::vector<std::string> Folder::names() const {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(path_)) {
    found.push_back(entry.path().filename().string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

Result run(const Folder& folder, const std::string& program,
           const std::vector<std::string>& arguments, std::string_view input) {
  // Captures live outside the run folder so they never show up in it.
  Folder capture;
  capture.write("in", input);
  std::string command = "cd ";
  command += shell_word(folder.path());
  command += " && ";
  command += shell_word(program);
  // Appended piece by piece: GCC 12 warns falsely on "text" + std::string.
  for (const std::string& argument : arguments) command.append(" ").append(shell_word(argument));
  command.append(" < ").append(shell_word(capture.file("in")));
  command.append(" > ").append(shell_word(capture.file("out")));
  command.append(" 2> ").append(shell_word(capture.file("err")));
  int status = std::system(command.c_str());
  Result result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = capture.read("out");
  result.err = capture.read("err");
  return result;
}

Result run_pluvo(const Folder& folder, std::string_view answers) {
  return run(folder, PLUVO_EXECUTABLE, {}, answers);
}

Result run_grafico(const Folder& folder, const std::vector<std::string>& arguments) {
  return run(folder, PLUVO_GRAFICO_EXECUTABLE, arguments);
}

std::vector<std::string> temporaries(const Folder& folder, const std::string& where) {
  std::vector<std::string> found;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder.file(where), ignored)) {
    std::string name = entry.path().filename().string();
    if (name.find(".tmp") != std::string::npos) found.push_back(name);
  }
  return found;
}

Result run_grafico(const Folder& folder, const std::vector<std::string>& arguments,
                   const Setup& setup) {
  Folder capture;
  std::string out_path = capture.file("out");
  std::string err_path = capture.file("err");
  std::vector<std::string> words = {PLUVO_GRAFICO_EXECUTABLE};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    int in = ::open("/dev/null", O_RDONLY);
    int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || ::chdir(folder.path().c_str()) != 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ, SIGPIPE}) ::signal(number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (setup.in_child) setup.in_child();
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (setup.signal != 0) {
    // Polled often: the program is fast, and the signal must come before it
    // ends.
    for (;;) {
      pid_t done = ::waitpid(child, &status, WNOHANG);
      if (done == child) break;
      if (!temporaries(folder, setup.watched).empty()) {
        ::kill(child, setup.signal);
        ::waitpid(child, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  } else {
    ::waitpid(child, &status, 0);
  }
  Result result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  result.out = capture.read("out");
  result.err = capture.read("err");
  return result;
}

bool have_command(const std::string& name) {
  return std::system(("command -v " + shell_word(name) + " > /dev/null 2>&1").c_str()) == 0;
}

std::string record(double first, double second) {
  std::string bytes(1, ' ');
  bytes += field(first);
  bytes += ' ';
  bytes += field(second);
  bytes += "\r\n";
  return bytes;
}

}  // namespace grafico_test
