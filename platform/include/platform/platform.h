// The few operating-system calls the record layer needs, behind one small
// interface so that another platform's layer can sit beside the POSIX one.
// Every call that can be interrupted by a signal is repeated here; callers see
// only success or the error number captured at the moment of failure.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr int stdin_descriptor = 0;
inline constexpr int stdout_descriptor = 1;
inline constexpr int stderr_descriptor = 2;

/// Writes all `size` bytes at the descriptor's position, in calls of at most
/// 2147479552 bytes, following partial writes. Returns 0 or the error number.
int write_all(int descriptor, const unsigned char* data, std::size_t size);

/// The error number of a write of `size` bytes that the descriptor's device
/// cannot take (ENOSPC past the browser's file capacity), or 0. write_all asks
/// it first, where it shares the POSIX calls.
int refuse_past_capacity(int descriptor, std::size_t size);

#ifdef __EMSCRIPTEN__
/// The most bytes a regular file may hold in the module's file system, as if
/// its device were full beyond them: a page cannot be handed a larger one.
/// Until it is set, no bound.
void set_file_capacity(std::uint64_t bytes);

/// From now on a regular file this program opens to write, empty, keeps its
/// bytes in the module's own memory rather than in the module's file system,
/// which keeps its name (as an empty file: a size is asked of the
/// descriptor). Files held already stay held whatever is kept.
void keep_files_in_memory();

/// A held file that would grow past `bytes`, or past what the module's memory
/// can give, goes on in the file system with its bytes so far (no longer
/// held). Until it is set, only the memory bounds it.
void limit_held_file(std::uint64_t bytes);

/// The bytes of the file `name` when they are held; `held` false when not.
/// They stay where they are until the file is written, cut or removed.
struct HeldBytes {
  const unsigned char* data = nullptr;
  std::uint64_t size = 0;
  bool held = false;
};
HeldBytes held_bytes(const char* name);

/// Room for the held file on `descriptor` to grow to `bytes` without its
/// bytes moving or being zeroed first (its length stays). False when the
/// file is not held, or the memory cannot be had.
bool reserve_held_file(int descriptor, std::uint64_t bytes);

/// Makes `name` a held file of `size` bytes (zeros, or its old bytes cut or
/// lengthened), and gives where its bytes are, to be filled; nullptr when it
/// cannot be made or the memory cannot be had.
unsigned char* hold_file(const char* name, std::uint64_t size);
#endif

/// One read request of at most `capacity` bytes. Returns the count; 0 means
/// end of input or a failed request.
std::size_t read_some(int descriptor, unsigned char* buffer, std::size_t capacity);

/// Reads up to `capacity` bytes from `offset` in the file, following short
/// reads, without moving the descriptor's position: threads may read one
/// descriptor at once. Returns the count (less only at the end of the file),
/// with `error_number` set, and the count so far, when a read fails.
std::size_t read_at(int descriptor, unsigned char* buffer, std::size_t capacity,
                    std::uint64_t offset, int& error_number);

/// Writes all `size` bytes at `offset` in the file, following partial
/// writes, without moving the descriptor's position: threads may write one
/// descriptor at once, each its own range. Returns 0 or the error number.
/// The browser's file capacity is not asked: its build starts no threads.
int write_at(int descriptor, const unsigned char* data, std::size_t size, std::uint64_t offset);

/// Puts the descriptor's position at the file's end, where write_all goes
/// on after writes at offsets. Returns 0 or the error number.
int move_to_end(int descriptor);

/// What the stream layer needs to know about a descriptor.
struct FileInfo {
  bool known = false;    // the query succeeded
  bool regular = false;  // a regular file: gets a buffered stream
  std::int64_t size = 0;
};
FileInfo query_file(int descriptor);

/// What tells one file from another whatever its names: the device and the
/// inode on POSIX, the volume's serial number and the file index on Windows.
struct FileIdentity {
  bool known = false;
  std::uint64_t volume = 0;
  std::uint64_t file = 0;
  bool same_as(const FileIdentity& other) const {
    return known && other.known && volume == other.volume && file == other.file;
  }
};
/// The file open on the descriptor.
FileIdentity identify_descriptor(int descriptor);
/// The file the name itself is, a symbolic link not followed (renaming over
/// the name replaces the link, never what it points to); unknown when there
/// is none.
FileIdentity identify_name(const char* name);

enum class OpenMode {
  read_write_create,  // read and write, create if absent, never truncate
  read_only,          // read only, never create
  write_only_create,  // write only, create if absent, never truncate
  write_only_new,     // write only, created here and now: fails when the name
                      // exists, a symbolic link included (EEXIST)
  read_write_new,     // the same, and read back through its descriptor
  read_only_at_once,  // read only, never create, never waiting: a named pipe
                      // with no writer opens at once instead of blocking
};

/// Opens `name` (UTF-8 text; on Windows the file of its UTF-16 name) in
/// binary mode with creation permissions 0666 (before the umask). Returns the descriptor, or -1
/// with `error_number` set.
int open_file(const char* name, OpenMode mode, int& error_number);

/// Sets the file's length. Returns false when it cannot be set.
bool set_length(int descriptor, std::int64_t length);

/// Closes the descriptor; an interrupted close counts as done. Returns 0 or
/// the error number: on a network or full file system the last bytes may be
/// refused only here.
int close_descriptor(int descriptor);

/// Hands the file's bytes to its device (fsync), so that a name put on it
/// afterwards never names an empty file after a power loss. Returns 0 or the
/// error number.
int flush_to_device(int descriptor);

/// Moves a descriptor that landed on 0, 1 or 2 to a higher free one.
/// Returns the new descriptor, or -1 with `error_number` set.
int move_above_standard(int descriptor, int& error_number);

/// Switches standard output and standard error to binary mode where the
/// platform distinguishes modes.
void set_binary_standard_output();

/// Makes a console on standard output or error show the UTF-8 text written to
/// it as such: on Windows, where a console has a code page of its own (the
/// OEM one, which garbles accents), that text goes to it as UTF-16 from then
/// on; a pipe or a file still gets the bytes.
void show_utf8_on_console();

/// The platform's text for an error number.
const char* error_text(int error_number);

/// The error number left by the last failed call, allocations included: read
/// it right after the call fails, before anything else can change it.
int last_error();

/// Fills `frames` with return addresses of the active call frames, innermost
/// first. Returns how many were found (0 where the platform gives none).
std::size_t capture_frames(void** frames, std::size_t capacity);

/// Writes the (demangled where known) name of the function holding `address`
/// into `name`; returns false when it has no name.
bool frame_name(void* address, char* name, std::size_t capacity);

/// Handler of a fatal signal; receives the signal number.
using SignalHandler = void (*)(int);

/// Installs `handler` for each fatal signal the platform offers among quit,
/// illegal instruction, abort, floating-point exception, segmentation
/// violation, bus error, bad system call and breakpoint trap.
void install_fatal_signal_handlers(SignalHandler handler);

/// Installs `handler` for the signals that ask the process to end: interrupt,
/// termination, hang-up, quit, the two user signals, the three timers' and
/// the CPU-time limit's (on Windows Ctrl+C, Ctrl+Break and a closed console),
/// each unless the process was started ignoring it (nohup). Once the handler
/// returns the process ends as the signal would have ended it. A process
/// that installs these does not install the fatal ones: quit is in both.
void install_ending_signal_handlers(SignalHandler handler);

/// Holds the ending signals off: one that comes waits, unhandled, until
/// `let_ending_signals_through`. Calls do not nest.
void hold_ending_signals();

/// Whether an ending signal came while they were held.
bool ending_signal_waiting();

/// Ends the hold: a signal that came meanwhile is handled now.
void let_ending_signals_through();

/// Waits for, and takes, the exclusive lock of the folder `path`: two runs
/// that put files in one folder take turns, whatever path each names it by
/// (flock on POSIX; on Windows, whose byte-range locks take files only, a
/// mutex named by the folder's volume and file index). With `wait` false it
/// returns `folder_busy` at once while another holds the lock. Returns a
/// handle for `unlock_folder`, or -1 where the folder cannot be locked (a
/// network file system may refuse, and the browser has no such lock): the
/// caller goes on without it. The thread that took the lock lets it go.
inline constexpr int folder_busy = -2;
int lock_folder(const char* path, bool wait = true);
void unlock_folder(int handle);

/// Removes the file `path` (UTF-8, as for open_file); safe in a signal
/// handler. Returns 0 or the error number.
int remove_file(const char* path);

/// Makes a write to a pipe whose reader has gone, or past the file-size
/// limit, fail with an error number instead of raising a signal, where the
/// platform has those signals.
void ignore_write_failure_signals();

/// The bytes of memory the system can still provide to this process at this
/// moment: on Linux the available memory plus free swap, no more than any
/// memory cgroup of the process still allows, and no more than the
/// address-space limit (platform/memory_files.h reads it under other roots).
/// The largest value where the platform commits memory when it is requested,
/// so that the request itself fails.
std::uint64_t obtainable_memory();

/// The processors the calling thread may run on at once, at least 1: on
/// Linux those of its affinity mask (taskset, a container's cpuset), which a
/// new thread inherits; elsewhere every processor of the machine.
unsigned usable_processors();

/// Name and description of a fatal signal, for its report.
const char* signal_name(int signal_number);
const char* signal_description(int signal_number);

/// Restores the default action of the signal and raises it again.
void reraise_with_default_action(int signal_number);

[[noreturn]] void exit_process(int status);
[[noreturn]] void abort_process();

}  // namespace platform
