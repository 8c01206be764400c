/*
 * Runs headless Chromium on a local page file and has it write a PNG. The availability check gives
 * an empty string when chromium is found, otherwise the reason to show. Browser output and errors
 * are joined in the log.
 */
#include "grafico_test/browser_screenshot.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "grafico_test/program_runner.h"

namespace grafico_test {

std::string browser_missing() {
  if (!have_command("chromium")) {
    return "chromium is not installed (Debian: apt-get install chromium; .ci/run installs it)";
  }
  return "";
}

bool screenshot(const std::string& page, int width, int height, const std::string& png,
                std::string& log) {
  Folder profile;
  Folder here;
  std::vector<std::string> arguments = {
      "--headless",
      "--disable-gpu",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--hide-scrollbars",
      "--user-data-dir=" + profile.path(),
      "--screenshot=" + png,
      "--window-size=" + std::to_string(width) + "," + std::to_string(height),
  };
  // Chromium's sandbox refuses to start as root.
  if (::geteuid() == 0) arguments.push_back("--no-sandbox");
  // A file URL needs the full path, so a relative page is resolved first.
  arguments.push_back("file://" + std::filesystem::absolute(page).string());
  std::string program = "chromium";
  if (have_command("timeout")) {
    // Chromium becomes an argument of timeout, which ends it after 120 seconds.
    arguments.insert(arguments.begin(), {"120", "chromium"});
    program = "timeout";
  }
  Result result = run(here, program, arguments);
  log = result.out + result.err;
  // The exit status isn't consulted.
  return std::filesystem::exists(png) && std::filesystem::file_size(png) > 0;
}

}  // namespace grafico_test
