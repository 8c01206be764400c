// The child process for a WebAssembly test run by node: the module has no
// fork of its own, so node's child_process starts the child. A program built
// to a node script (`pluvo.js`) runs under the same node, the way the
// emulator runs the tests themselves.
#include <emscripten.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace support {

namespace fs = std::filesystem;

namespace {

// Starts `program` with the arguments in `argument_lines` (one a line) and
// waits for it. Standard input is `input` through a pipe, or the file
// `stdin_path`; standard output and standard error pipes, or the files
// named. Returns a buffer from malloc: exit status (-1 after a signal),
// signal number, the two lengths (four 32-bit words), then the bytes of
// standard output and of standard error.
// clang-format off
EM_JS(void*, spawn_child, (const char* program_text, const char* argument_lines,
                           const char* directory_text, const unsigned char* input,
                           std::size_t input_size, const char* stdin_path_text,
                           const char* stdout_path_text, const char* stderr_path_text,
                           int as_nobody), {
  const childProcess = require("child_process");
  const nodeFs = require("fs");
  let program = UTF8ToString(program_text);
  const lines = UTF8ToString(argument_lines);
  let args = lines === "" ? [] : lines.split("\n");
  if (program.endsWith(".js")) {
    args = ["--no-experimental-fetch", program].concat(args);
    program = process.execPath;
  }
  const paths = [UTF8ToString(stdin_path_text), UTF8ToString(stdout_path_text),
                 UTF8ToString(stderr_path_text)];
  const stdio = ["pipe", "pipe", "pipe"];
  const opened = [];
  paths.forEach(function(path, stream) {
    if (path) {
      stdio[stream] = nodeFs.openSync(path, stream === 0 ? "r" : "w");
      opened.push(stdio[stream]);
    }
  });
  const options = { cwd: UTF8ToString(directory_text), stdio: stdio, maxBuffer: 1 << 30 };
  if (!paths[0]) options.input = Buffer.from(HEAPU8.subarray(input, input + input_size));
  if (as_nobody) { options.uid = 65534; options.gid = 65534; }
  const run = childProcess.spawnSync(program, args, options);
  opened.forEach(function(descriptor) { nodeFs.closeSync(descriptor); });
  if (run.error) throw run.error;
  const out = run.stdout || new Uint8Array(0);
  const err = run.stderr || new Uint8Array(0);
  const result = _malloc(16 + out.length + err.length);
  HEAP32[(result >> 2) + 0] = run.status === null ? -1 : run.status;
  HEAP32[(result >> 2) + 1] = run.signal ? require("os").constants.signals[run.signal] : 0;
  HEAPU32[(result >> 2) + 2] = out.length;
  HEAPU32[(result >> 2) + 3] = err.length;
  HEAPU8.set(out, result + 16);
  HEAPU8.set(err, result + 16 + out.length);
  return result;
});
// clang-format on

}  // namespace

RunResult run_program(const std::string& executable, const std::vector<std::string>& arguments,
                      const std::string& directory, std::string_view input,
                      const RunOptions& options) {
  // A child started by node cannot be given closed standard descriptors (node
  // opens /dev/null in their place), nor run code after fork, nor be sent a
  // signal while it waits; the tests that need these are not run under node.
  if (options.close_stdin || options.close_stdout || options.close_stderr || options.signal != 0 ||
      options.in_child)
    throw std::logic_error("closed descriptors, signals and in_child have no node equivalent");

  TemporaryFolder capture("pluvo-capture");
  capture.write("in", input);
  std::string out_path;
  if (!options.stdout_path.empty()) {
    out_path = options.stdout_path;
  } else if (options.stdout_to_file) {
    out_path = capture.file("out");
  }
  std::string err_path = options.stderr_to_file ? capture.file("err") : "";

  std::string program = executable;
  bool switch_user = options.as_nobody && ::getuid() == 0;
  if (switch_user) {
    // The build tree may sit where nobody cannot reach; run a copy, with the
    // module beside a script.
    fs::permissions(capture.path(), fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
    program = capture.file(fs::path(executable).filename().string());
    fs::copy_file(executable, program);
    fs::path module = fs::path(executable).replace_extension(".wasm");
    if (fs::exists(module)) fs::copy_file(module, fs::path(program).replace_extension(".wasm"));
  }
  std::string argument_lines;
  for (const std::string& argument : arguments) {
    if (!argument_lines.empty()) argument_lines += '\n';
    argument_lines += argument;
  }

  void* raw = spawn_child(program.c_str(), argument_lines.c_str(), directory.c_str(),
                          reinterpret_cast<const unsigned char*>(input.data()), input.size(),
                          options.stdin_from_file ? capture.file("in").c_str() : "",
                          out_path.c_str(), err_path.c_str(), switch_user ? 1 : 0);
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
  if (options.stderr_to_file) result.err = read_file(err_path);
  return result;
}

}  // namespace support
