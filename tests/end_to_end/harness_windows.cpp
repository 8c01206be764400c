// Runs the built program in a fresh directory with given standard input and
// captures everything it leaves behind: the Windows side, through
// CreateProcess with redirected standard handles.
#include "end_to_end/harness.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;

namespace {

std::string make_temporary_directory(const char* stem) {
  static std::mt19937_64 generator(std::random_device{}() ^ ::GetCurrentProcessId());
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate =
        fs::temp_directory_path() / (std::string(stem) + "." + std::to_string(generator()));
    std::error_code error;
    if (fs::create_directory(candidate, error)) return candidate.string();
  }
  throw std::runtime_error("cannot create a temporary directory");
}

// A pipe whose one end, and only that end, the child inherits.
struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  explicit Pipe(bool child_reads) {
    if (!::CreatePipe(&read, &write, nullptr, 0)) throw std::runtime_error("CreatePipe failed");
    ::SetHandleInformation(child_reads ? read : write, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  }
};

HANDLE open_inheritable(const std::string& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE file = ::CreateFileA(path.c_str(), access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
  return file;
}

void close(HANDLE& handle) {
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  handle = nullptr;
}

std::thread drain(HANDLE reader, std::string& into) {
  return std::thread([reader, &into] {
    char chunk[65536];
    DWORD got = 0;
    while (::ReadFile(reader, chunk, sizeof chunk, &got, nullptr) && got > 0) into.append(chunk, got);
  });
}

}  // namespace

RunDirectory::RunDirectory() : path_(make_temporary_directory("pluvo-run")) {}

RunDirectory::~RunDirectory() {
  std::error_code ignored;
  // A test may have made files read-only, which stops their removal here.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path_, ignored))
    fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
  fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

RunResult run_pluvo(const RunDirectory& directory, std::string_view input,
                    const RunOptions& options) {
  // Signals cannot be sent to another process, and there is no fork to run
  // code in; a test that needs either must not reach this point.
  if (options.signal != 0 || options.in_child)
    throw std::logic_error("signals and in_child have no Windows equivalent");

  // Captures live outside the run directory so they never show up in it.
  std::string capture = make_temporary_directory("pluvo-capture");
  std::string out_path = options.stdout_path.empty() ? capture + "\\out" : options.stdout_path;
  std::string in_path = capture + "\\in";
  {
    std::ofstream in(in_path, std::ios::binary);
    in.write(input.data(), static_cast<std::streamsize>(input.size()));
  }

  HANDLE child_in = nullptr;
  HANDLE child_out = nullptr;
  HANDLE feed = nullptr;
  HANDLE out_reader = nullptr;
  if (options.close_stdin) {
    // no handle at all
  } else if (options.stdin_from_file) {
    child_in = open_inheritable(in_path, GENERIC_READ, OPEN_EXISTING);
  } else {
    Pipe pipe(true);
    child_in = pipe.read;
    feed = pipe.write;
  }
  bool output_through_pipe = !options.stdout_to_file && options.stdout_path.empty();
  if (options.close_stdout) {
    // no handle at all
  } else if (output_through_pipe) {
    Pipe pipe(false);
    child_out = pipe.write;
    out_reader = pipe.read;
  } else {
    child_out = open_inheritable(out_path, GENERIC_WRITE, CREATE_ALWAYS);
  }
  Pipe error_pipe(false);
  HANDLE child_err = options.close_stderr ? nullptr : error_pipe.write;

  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = child_in;
  startup.hStdOutput = child_out;
  startup.hStdError = child_err;
  PROCESS_INFORMATION process = {};
  std::string command_line = "pluvo";
  std::string working_directory = directory.path();
  // Wine's process creation fails now and then under load (an internal
  // error before the program runs); a few attempts ride that out.
  for (int attempt = 1;; ++attempt) {
    if (::CreateProcessA(PLUVO_EXECUTABLE, command_line.data(), nullptr, nullptr, TRUE, 0,
                         nullptr, working_directory.c_str(), &startup, &process))
      break;
    DWORD error = ::GetLastError();
    if (attempt == 5) throw std::runtime_error("CreateProcess failed: " + std::to_string(error));
    ::Sleep(100u * static_cast<DWORD>(attempt));
  }
  // Only the child holds its ends now, so its exit ends our reads.
  close(child_in);
  close(child_out);
  close(error_pipe.write);
  ::CloseHandle(process.hThread);

  RunResult result;
  std::thread feeder;
  if (feed != nullptr) {
    feeder = std::thread([feed, bytes = std::string(input)]() mutable {
      std::size_t done = 0;
      while (done < bytes.size()) {
        DWORD written = 0;
        if (!::WriteFile(feed, bytes.data() + done, static_cast<DWORD>(bytes.size() - done),
                         &written, nullptr))
          break;
        done += written;
      }
      ::CloseHandle(feed);
    });
  }
  std::thread drainer;
  if (out_reader != nullptr) drainer = drain(out_reader, result.out);
  std::thread error_drainer = drain(error_pipe.read, result.err);

  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hProcess);
  error_drainer.join();
  if (drainer.joinable()) drainer.join();
  if (feeder.joinable()) feeder.join();
  close(error_pipe.read);
  close(out_reader);

  // A Windows process always ends with an exit code; there is no signal death.
  result.exited = true;
  result.exit_status = static_cast<int>(code);
  if (!output_through_pipe && options.stdout_path.empty()) result.out = read_file(out_path);
  std::error_code ignored;
  fs::remove_all(capture, ignored);
  return result;
}

}  // namespace e2e
