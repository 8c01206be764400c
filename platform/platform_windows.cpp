// Windows layer: C runtime descriptors, files, error texts, signals and the
// stack walker. Standard input keeps the runtime's default (text) mode, so a
// CR LF that comes from a file or a pipe reaches the reader as a line feed.
// Names are UTF-8 inside: files open by their UTF-16 names, and text for a
// console goes to it as UTF-16.
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <thread>

#include "platform/platform.h"
#include "platform/utf16.h"
#include "platform/utf8.h"

namespace platform {

namespace {
// The same request cap as elsewhere; it also fits the runtime's unsigned count.
constexpr std::size_t max_write_request = 2147479552;

// The fatal signals among the eight that the Windows runtime raises.
constexpr int fatal_signals[] = {SIGILL, SIGABRT, SIGFPE, SIGSEGV};

// A bad descriptor (a standard stream the parent did not give us) must come
// back as EBADF from the runtime, not end the process.
void ignore_invalid_parameter(const wchar_t*, const wchar_t*, const wchar_t*, unsigned,
                              std::uintptr_t) {}

struct InvalidParameterPolicy {
  InvalidParameterPolicy() { _set_invalid_parameter_handler(ignore_invalid_parameter); }
};
const InvalidParameterPolicy invalid_parameter_policy;

// The system's UTF-16 form of a UTF-8 name.
std::wstring wide_name(const char* name) {
  std::u16string wide = utf16_from_utf8(name);
  return std::wstring(wide.begin(), wide.end());
}

// Standard output and error, once show_utf8_on_console found them to be a
// console: text goes to it as UTF-16, which it shows whatever its code page.
// The bytes of a character that a write cut short wait for the next one.
bool console_text[3] = {false, false, false};
std::string console_tail[3];

// Units per console write, ending before a high surrogate so that no pair is
// split between two.
constexpr std::size_t console_piece = 8192;

int write_console(int descriptor, const unsigned char* data, std::size_t size) {
  std::string& tail = console_tail[descriptor];
  std::string text = tail;
  text.append(reinterpret_cast<const char*>(data), size);
  std::size_t kept = unfinished_utf8_tail(text);
  tail = text.substr(text.size() - kept);
  text.resize(text.size() - kept);
  std::u16string utf16 = utf16_from_utf8(text);
  std::wstring wide(utf16.begin(), utf16.end());
  HANDLE console = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
  for (std::size_t at = 0; at < wide.size();) {
    std::size_t request = wide.size() - at < console_piece ? wide.size() - at : console_piece;
    if (at + request < wide.size() && wide[at + request - 1] >= 0xD800 &&
        wide[at + request - 1] <= 0xDBFF) {
      --request;
    }
    DWORD written = 0;
    if (!WriteConsoleW(console, wide.data() + at, static_cast<DWORD>(request), &written, nullptr) ||
        written == 0) {
      return EIO;
    }
    at += written;
  }
  return 0;
}
}  // namespace

int write_all(int descriptor, const unsigned char* data, std::size_t size) {
  if (descriptor >= stdout_descriptor && descriptor <= stderr_descriptor &&
      console_text[descriptor]) {
    return write_console(descriptor, data, size);
  }
  while (size > 0) {
    std::size_t request = size < max_write_request ? size : max_write_request;
    int written = ::_write(descriptor, data, static_cast<unsigned>(request));
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return ENOSPC;  // nothing accepted: the disk is full
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

std::size_t read_some(int descriptor, unsigned char* buffer, std::size_t capacity) {
  for (;;) {
    int got = ::_read(descriptor, buffer, static_cast<unsigned>(capacity));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return 0;
  }
}

std::size_t read_at(int descriptor, unsigned char* buffer, std::size_t capacity,
                    std::uint64_t offset, int& error_number) {
  HANDLE file = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
  std::size_t got = 0;
  while (got < capacity) {
    // An offset of its own in each request: the file's position is not used.
    OVERLAPPED at{};
    std::uint64_t position = offset + got;
    at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    std::size_t left = capacity - got;
    DWORD request = static_cast<DWORD>(left < max_write_request ? left : max_write_request);
    DWORD count = 0;
    if (!ReadFile(file, buffer + got, request, &count, &at)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      error_number = EIO;
      break;
    }
    if (count == 0) break;
    got += count;
  }
  return got;
}

int write_at(int descriptor, const unsigned char* data, std::size_t size, std::uint64_t offset) {
  HANDLE file = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
  while (size > 0) {
    // An offset of its own in each request: the file's position is not used.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD request = static_cast<DWORD>(size < max_write_request ? size : max_write_request);
    DWORD count = 0;
    if (!WriteFile(file, data, request, &count, &at)) return EIO;
    if (count == 0) return ENOSPC;  // nothing accepted: the disk is full
    data += count;
    offset += count;
    size -= count;
  }
  return 0;
}

int move_to_end(int descriptor) { return ::_lseeki64(descriptor, 0, SEEK_END) < 0 ? errno : 0; }

FileInfo query_file(int descriptor) {
  struct _stat64 status;
  FileInfo info;
  if (::_fstat64(descriptor, &status) != 0) return info;
  info.known = true;
  info.regular = (status.st_mode & _S_IFMT) == _S_IFREG;
  info.size = status.st_size;
  return info;
}

int open_file(const char* name, OpenMode mode, int& error_number) {
  int flags = 0;
  switch (mode) {
    case OpenMode::read_write_create: flags = _O_RDWR | _O_CREAT; break;
    case OpenMode::read_only: flags = _O_RDONLY; break;
    case OpenMode::write_only_create: flags = _O_WRONLY | _O_CREAT; break;
    case OpenMode::write_only_new: flags = _O_WRONLY | _O_CREAT | _O_EXCL; break;
    case OpenMode::read_write_new: flags = _O_RDWR | _O_CREAT | _O_EXCL; break;
    case OpenMode::read_only_at_once: flags = _O_RDONLY; break;  // opening never waits here
  }
  // Read and write for everyone is all the runtime's permission bits can say.
  int descriptor = ::_wsopen(wide_name(name).c_str(), flags | _O_BINARY | _O_NOINHERIT, _SH_DENYNO,
                             _S_IREAD | _S_IWRITE);
  if (descriptor < 0) error_number = errno;
  return descriptor;
}

bool set_length(int descriptor, std::int64_t length) {
  return ::_chsize_s(descriptor, static_cast<__int64>(length)) == 0;
}

namespace {
FileIdentity identity_of(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information;
  if (handle == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(handle, &information)) {
    return {};
  }
  FileIdentity identity;
  identity.known = true;
  identity.volume = information.dwVolumeSerialNumber;
  identity.file =
      (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
  return identity;
}
}  // namespace

FileIdentity identify_descriptor(int descriptor) {
  return identity_of(reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor)));
}

FileIdentity identify_name(const char* name) {
  // No access asked, the link itself, and folders too.
  HANDLE handle = ::CreateFileW(
      wide_name(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {};
  FileIdentity identity = identity_of(handle);
  ::CloseHandle(handle);
  return identity;
}

int close_descriptor(int descriptor) { return ::_close(descriptor) == 0 ? 0 : errno; }

int flush_to_device(int descriptor) { return ::_commit(descriptor) == 0 ? 0 : errno; }

int move_above_standard(int descriptor, int& error_number) {
  // A duplicate takes the lowest free descriptor, so the low ones are held
  // until one lands above 2; there are at most three of them.
  int held[3];
  int count = 0;
  int moved = descriptor;
  while (moved >= 0 && moved <= stderr_descriptor && count < 3) {
    held[count++] = moved;
    moved = ::_dup(descriptor);
  }
  if (moved < 0) error_number = errno;
  while (count > 0) ::_close(held[--count]);
  return moved;
}

void set_binary_standard_output() {
  ::_setmode(stdout_descriptor, _O_BINARY);
  ::_setmode(stderr_descriptor, _O_BINARY);
}

const char* error_text(int error_number) { return std::strerror(error_number); }

int last_error() { return errno; }

std::size_t capture_frames(void** frames, std::size_t capacity) {
  DWORD wanted = capacity < 0xFFFF ? static_cast<DWORD>(capacity) : 0xFFFF;
  std::size_t found = ::RtlCaptureStackBackTrace(0, wanted, frames, nullptr);
  // A walk that reaches a null return address has left the thread's frames.
  for (std::size_t i = 0; i < found; ++i) {
    if (frames[i] == nullptr) return i;
  }
  return found;
}

// The executable carries no symbol table the system can read: every frame
// shows without a name.
bool frame_name(void*, char*, std::size_t) { return false; }

void install_fatal_signal_handlers(SignalHandler handler) {
  for (int signal_number : fatal_signals) std::signal(signal_number, handler);
}

// The console's code page stays as the user has it: the text goes to it as
// UTF-16.
void show_utf8_on_console() {
  for (int descriptor : {stdout_descriptor, stderr_descriptor}) {
    DWORD mode = 0;
    HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
    console_text[descriptor] = handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
  }
}

void ignore_write_failure_signals() {}  // write failures are error numbers here already

namespace {
SignalHandler ending_handler = nullptr;
std::atomic<bool> ending_held{false};
std::atomic<bool> ending_came{false};

// Runs on a thread of its own for Ctrl+C, Ctrl+Break and a closed console
// window; while the signals are held it waits for the hold to end. FALSE
// lets the default handler end the process.
BOOL WINAPI handle_console_event(DWORD) {
  ending_came.store(true);
  while (ending_held.load()) Sleep(1);
  ending_handler(SIGINT);
  return FALSE;
}
}  // namespace

void install_ending_signal_handlers(SignalHandler handler) {
  ending_handler = handler;
  SetConsoleCtrlHandler(handle_console_event, TRUE);
}

void hold_ending_signals() {
  ending_came.store(false);
  ending_held.store(true);
}

bool ending_signal_waiting() { return ending_came.load(); }

void let_ending_signals_through() { ending_held.store(false); }

// Called on the console handler's thread, where allocating is safe.
int remove_file(const char* path) { return ::_wunlink(wide_name(path).c_str()) == 0 ? 0 : errno; }

// Windows commits memory when it is requested: a request beyond the machine
// fails at once, with its own error number.
std::uint64_t obtainable_memory() { return std::numeric_limits<std::uint64_t>::max(); }

// A process's group affinity is rarely narrowed on Windows; the machine's
// count stands for it.
unsigned usable_processors() {
  unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? count : 1;
}

const char* signal_name(int signal_number) {
  switch (signal_number) {
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    case SIGFPE: return "SIGFPE";
    case SIGSEGV: return "SIGSEGV";
    default: return "UNKNOWN";
  }
}

const char* signal_description(int signal_number) {
  switch (signal_number) {
    case SIGILL: return "Illegal instruction";
    case SIGABRT: return "Process abort signal";
    case SIGFPE: return "Floating-point exception - erroneous arithmetic operation";
    case SIGSEGV: return "Segmentation fault - invalid memory reference";
    default: return "Unknown signal";
  }
}

// The runtime's default action for a raised signal ends the process with
// exit status 3.
void reraise_with_default_action(int signal_number) {
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

void exit_process(int status) { std::exit(status); }

void abort_process() { std::abort(); }

// Byte-range locks take files, not folders: the folder's lock is a mutex
// named by its volume's serial number and its file index, which every path
// to it shares. The system lets a mutex go when its process ends, as it
// does a lock of a file.
int lock_folder(const char* path, bool wait) {
  HANDLE folder = ::CreateFileW(wide_name(path).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return -1;
  BY_HANDLE_FILE_INFORMATION identity;
  const bool known = ::GetFileInformationByHandle(folder, &identity) != 0 &&
                     (identity.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  ::CloseHandle(folder);
  if (!known) return -1;
  const std::wstring name =
      L"Local\\pluvo-pasta-" + std::to_wstring(identity.dwVolumeSerialNumber) + L"-" +
      std::to_wstring(identity.nFileIndexHigh) + L"-" + std::to_wstring(identity.nFileIndexLow);
  HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name.c_str());
  if (mutex == nullptr) return -1;
  // Abandoned: its last owner ended without letting it go.
  const DWORD waited = ::WaitForSingleObject(mutex, wait ? INFINITE : 0);
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return HandleToLong(mutex);
  ::CloseHandle(mutex);
  return waited == WAIT_TIMEOUT ? folder_busy : -1;
}

void unlock_folder(int handle) {
  if (handle < 0) return;
  HANDLE mutex = LongToHandle(handle);
  ::ReleaseMutex(mutex);
  ::CloseHandle(mutex);
}

}  // namespace platform
