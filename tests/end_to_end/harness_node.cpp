// Runs the built program in a fresh directory with given standard input and
// captures everything it leaves behind: the WebAssembly side, where this test
// itself runs under node and starts `node pluvo.js` through node's own
// child_process (the module has no fork of its own).
#include "end_to_end/harness.h"

#include <emscripten.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace e2e {

namespace fs = std::filesystem;

namespace {

// Starts node on the program and waits for it. Standard input is `input`
// through a pipe, or the file `stdin_path`; standard output a pipe, or the
// file `stdout_path`; standard error always a pipe. Returns a buffer from
// malloc: exit status, signal number, the two lengths (four 32-bit words),
// then the bytes of standard output and of standard error.
// clang-format off
EM_JS(void*, spawn_program, (const char* program_text, const char* directory_text,
                             const unsigned char* input, std::size_t input_size,
                             const char* stdin_path_text, const char* stdout_path_text,
                             int as_nobody), {
  const childProcess = require("child_process");
  const nodeFs = require("fs");
  const program = UTF8ToString(program_text);
  const stdinPath = UTF8ToString(stdin_path_text);
  const stdoutPath = UTF8ToString(stdout_path_text);
  const opened = [];
  const stdio = ["pipe", "pipe", "pipe"];
  if (stdinPath) { stdio[0] = nodeFs.openSync(stdinPath, "r"); opened.push(stdio[0]); }
  if (stdoutPath) { stdio[1] = nodeFs.openSync(stdoutPath, "w"); opened.push(stdio[1]); }
  const options = {
    cwd: UTF8ToString(directory_text),
    stdio: stdio,
    maxBuffer: 1 << 30,
  };
  if (!stdinPath) options.input = Buffer.from(HEAPU8.subarray(input, input + input_size));
  if (as_nobody) { options.uid = 65534; options.gid = 65534; }
  const run = childProcess.spawnSync(process.execPath, ["--no-experimental-fetch", program], options);
  for (const descriptor of opened) nodeFs.closeSync(descriptor);
  if (run.error) throw run.error;
  const out = run.stdout || new Uint8Array(0);
  const err = run.stderr || new Uint8Array(0);
  const signals = require("os").constants.signals;
  const result = _malloc(16 + out.length + err.length);
  HEAP32[(result >> 2) + 0] = run.status === null ? -1 : run.status;
  HEAP32[(result >> 2) + 1] = run.signal ? signals[run.signal] : 0;
  HEAPU32[(result >> 2) + 2] = out.length;
  HEAPU32[(result >> 2) + 3] = err.length;
  HEAPU8.set(out, result + 16);
  HEAPU8.set(err, result + 16 + out.length);
  return result;
});
// clang-format on

std::string make_temporary_directory(const char* stem) {
  std::string pattern = (fs::temp_directory_path() / stem).string() + ".XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// The module beside the program's script, whatever it is named.
std::string module_beside(const std::string& script) {
  return fs::path(script).replace_extension(".wasm").string();
}

}  // namespace

RunDirectory::RunDirectory() : path_(make_temporary_directory("pluvo-run")) {}

RunDirectory::~RunDirectory() {
  std::error_code ignored;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

RunResult run_pluvo(const RunDirectory& directory, std::string_view input,
                    const RunOptions& options) {
  // A child started by node cannot be given closed standard descriptors (node
  // opens /dev/null in their place), nor run code after fork, nor be sent a
  // signal while it waits; tests that need these are not run under node.
  if (options.close_stdin || options.close_stdout || options.close_stderr ||
      options.signal != 0 || options.in_child)
    throw std::logic_error("closed descriptors, signals and in_child have no node equivalent");

  std::string capture = make_temporary_directory("pluvo-capture");
  std::string in_path = capture + "/in";
  {
    std::ofstream in(in_path, std::ios::binary);
    in.write(input.data(), static_cast<std::streamsize>(input.size()));
  }
  std::string out_path;
  if (!options.stdout_path.empty()) {
    out_path = options.stdout_path;
  } else if (options.stdout_to_file) {
    out_path = capture + "/out";
  }

  std::string program = PLUVO_EXECUTABLE;
  bool switch_user = options.as_nobody && ::getuid() == 0;
  if (switch_user) {
    // The build tree may sit where nobody cannot reach; run a copy.
    fs::permissions(capture, fs::perms::owner_all | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
    program = capture + "/pluvo.js";
    fs::copy_file(PLUVO_EXECUTABLE, program);
    fs::copy_file(module_beside(PLUVO_EXECUTABLE), module_beside(program));
  }

  void* raw = spawn_program(program.c_str(), directory.path().c_str(),
                            reinterpret_cast<const unsigned char*>(input.data()), input.size(),
                            options.stdin_from_file ? in_path.c_str() : "", out_path.c_str(),
                            switch_user ? 1 : 0);
  const auto* words = static_cast<const std::int32_t*>(raw);
  const auto* bytes = static_cast<const char*>(raw) + 16;
  auto out_size = static_cast<std::size_t>(static_cast<std::uint32_t>(words[2]));
  auto err_size = static_cast<std::size_t>(static_cast<std::uint32_t>(words[3]));
  RunResult result;
  result.exited = words[0] >= 0;
  result.exit_status = words[0];
  result.signal = words[1];
  result.out.assign(bytes, out_size);
  result.err.assign(bytes + out_size, err_size);
  std::free(raw);
  if (options.stdout_to_file && options.stdout_path.empty()) result.out = read_file(out_path);
  std::error_code ignored;
  fs::remove_all(capture, ignored);
  return result;
}

}  // namespace e2e
