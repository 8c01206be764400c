// The child process on Windows: CreateProcess with redirected standard
// handles; the parent feeds and drains the pipes on threads of its own.
#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace support {

namespace fs = std::filesystem;

namespace {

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
  HANDLE file =
      ::CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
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
    while (::ReadFile(reader, chunk, sizeof chunk, &got, nullptr) && got > 0)
      into.append(chunk, got);
  });
}

// One word of a command line as the C runtime splits it again: quoted when
// it holds a blank or a quote, backslashes doubled before a quote.
std::string command_word(const std::string& word) {
  if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) return word;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

}  // namespace

RunResult run_program(const std::string& executable, const std::vector<std::string>& arguments,
                      const std::string& directory, std::string_view input,
                      const RunOptions& options) {
  // Signals cannot be sent to another process, and there is no fork to run
  // code in; a test that needs either must not reach this point.
  if (options.signal != 0 || options.in_child)
    throw std::logic_error("signals and in_child have no Windows equivalent");

  TemporaryFolder capture("pluvo-capture");
  std::string out_path = options.stdout_path.empty() ? capture.file("out") : options.stdout_path;
  std::string err_path = capture.file("err");
  std::string in_path = capture.file("in");
  capture.write("in", input);

  HANDLE child_in = nullptr;
  HANDLE child_out = nullptr;
  HANDLE child_err = nullptr;
  HANDLE feed = nullptr;
  HANDLE out_reader = nullptr;
  HANDLE err_reader = nullptr;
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
  if (options.stderr_to_file) {
    child_err = open_inheritable(err_path, GENERIC_WRITE, CREATE_ALWAYS);
  } else {
    Pipe pipe(false);
    child_err = pipe.write;
    err_reader = pipe.read;
  }

  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = child_in;
  startup.hStdOutput = child_out;
  startup.hStdError = options.close_stderr ? nullptr : child_err;
  PROCESS_INFORMATION process = {};
  // The first word is the name as typed at a prompt; with no folder in the
  // executable's name, the program is looked up on the search path.
  std::string command_line = command_word(fs::path(executable).stem().string());
  // Appended piece by piece: GCC 12 warns falsely on "text" + std::string.
  for (const std::string& argument : arguments)
    command_line.append(" ").append(command_word(argument));
  bool search_path = executable.find_first_of("/\\") == std::string::npos;
  // Wine's process creation fails now and then under load (an internal
  // error before the program runs); a few attempts ride that out.
  for (int attempt = 1;; ++attempt) {
    if (::CreateProcessA(search_path ? nullptr : executable.c_str(), command_line.data(), nullptr,
                         nullptr, TRUE, 0, nullptr, directory.c_str(), &startup, &process))
      break;
    DWORD error = ::GetLastError();
    if (attempt == 5) throw std::runtime_error("CreateProcess failed: " + std::to_string(error));
    ::Sleep(100u * static_cast<DWORD>(attempt));
  }
  // Only the child holds its ends now, so its exit ends our reads.
  close(child_in);
  close(child_out);
  close(child_err);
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
  std::thread error_drainer;
  if (err_reader != nullptr) error_drainer = drain(err_reader, result.err);

  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hProcess);
  if (error_drainer.joinable()) error_drainer.join();
  if (drainer.joinable()) drainer.join();
  if (feeder.joinable()) feeder.join();
  close(err_reader);
  close(out_reader);

  // A Windows process always ends with an exit code; there is no signal death.
  result.exited = true;
  result.exit_status = static_cast<int>(code);
  if (!output_through_pipe && options.stdout_path.empty()) result.out = read_file(out_path);
  if (options.stderr_to_file) result.err = read_file(err_path);
  return result;
}

}  // namespace support
