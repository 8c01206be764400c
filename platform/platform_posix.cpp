// POSIX layer: signals and the stack walker; the descriptor calls it shares
// with the browser layer are in posix_descriptors.cpp, the memory left is read
// from Linux's files in linux/memory_files.cpp.
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace platform {

namespace {
constexpr int fatal_signals[] = {SIGQUIT, SIGILL, SIGABRT, SIGFPE,
                                 SIGSEGV, SIGBUS, SIGSYS,  SIGTRAP};
// Every signal another process or a limit sends whose default ends the
// process: interrupt, termination, hang-up, quit (Ctrl+\ at a terminal), the user's two,
// the three timers and the CPU-time limit. Not the program's own faults
// (SEGV, BUS, FPE, ILL), nor the stop signals; PIPE and XFSZ are ignored.
constexpr int ending_signals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1,
                                  SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU};

SignalHandler ending_handler = nullptr;  // set before any handler is installed

// The disposition is the default again (SA_RESETHAND) and the signal is not
// blocked in here (SA_NODEFER): raised again, it ends the process at once.
extern "C" void handle_ending_signal(int signal_number) {
  ending_handler(signal_number);
  ::raise(signal_number);
}

sigset_t ending_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : ending_signals) sigaddset(&set, signal_number);
  return set;
}
}  // namespace

void set_binary_standard_output() {}  // POSIX streams have one mode only

std::size_t capture_frames(void** frames, std::size_t capacity) {
  int found = ::backtrace(frames, static_cast<int>(capacity));
  return found > 0 ? static_cast<std::size_t>(found) : 0;
}

bool frame_name(void* address, char* name, std::size_t capacity) {
  Dl_info info;
  if (capacity == 0 || ::dladdr(address, &info) == 0 || info.dli_sname == nullptr) return false;
  int status = 0;
  char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
  const char* shown = status == 0 && demangled != nullptr ? demangled : info.dli_sname;
  std::strncpy(name, shown, capacity - 1);
  name[capacity - 1] = '\0';
  std::free(demangled);
  return true;
}

void install_fatal_signal_handlers(SignalHandler handler) {
  // The first walk loads the unwinder, so the handler itself never has to.
  void* warm_up[1];
  ::backtrace(warm_up, 1);
  for (int signal_number : fatal_signals) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // The flags are unsigned constants for a signed field.
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
    ::sigaction(signal_number, &action, nullptr);
  }
}

void install_ending_signal_handlers(SignalHandler handler) {
  ending_handler = handler;
  for (int signal_number : ending_signals) {
    struct sigaction current;
    if (::sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
      continue;  // nohup, or a background job of a shell without job control
    }
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handle_ending_signal;
    sigemptyset(&action.sa_mask);
    // The flags are unsigned constants for a signed field.
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
    ::sigaction(signal_number, &action, nullptr);
  }
}

void hold_ending_signals() {
  sigset_t set = ending_signal_set();
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool ending_signal_waiting() {
  sigset_t waiting;
  if (::sigpending(&waiting) != 0) return false;
  for (int signal_number : ending_signals) {
    if (sigismember(&waiting, signal_number) == 1) return true;
  }
  return false;
}

void let_ending_signals_through() {
  sigset_t set = ending_signal_set();
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void show_utf8_on_console() {}  // terminals take the bytes as the locale says

void ignore_write_failure_signals() {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

void reraise_with_default_action(int signal_number) {
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

int lock_folder(const char* path, bool wait) {
  int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return -1;
  const int operation = wait ? LOCK_EX : LOCK_EX | LOCK_NB;
  for (;;) {
    if (::flock(folder, operation) == 0) return folder;
    if (errno != EINTR) break;
  }
  const bool busy = errno == EWOULDBLOCK;
  ::close(folder);
  return busy ? folder_busy : -1;
}

// Closing the descriptor lets the lock go.
void unlock_folder(int handle) {
  if (handle >= 0) ::close(handle);
}

// A device here is full when the system says so.
int refuse_past_capacity(int, std::size_t) { return 0; }

}  // namespace platform
