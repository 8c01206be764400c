// The two kinds of stream that carry finished records to the operating system.
//
// A direct stream writes every hand-over at once: consoles and pipes see each
// record as soon as it ends. A buffered stream keeps an 8192-byte holding
// buffer so that a disk file is written in pieces of 4096 bytes or more:
//   1. a hand-over is appended when it fits behind pending bytes, or when
//      nothing is pending and it is at most half the buffer;
//   2. otherwise the pending bytes are written out first, then the hand-over
//      goes to the emptied buffer if it is at most half the buffer, or
//      straight to the file if larger;
//   3. at each record end, 4096 or more pending bytes are written out.
// Every operation returns 0 or the error number of the failed write; bytes a
// failed write did not take are dropped, so a failure is reported once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace textio {

class OutputStream {
 public:
  static constexpr std::size_t holding_size = 8192;
  static constexpr std::size_t half_holding = holding_size / 2;

  OutputStream() = default;
  ~OutputStream();
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;

  /// Attaches the descriptor. A buffered stream obtains its holding buffer
  /// here (a failure ends the run with the storage-failure report).
  void attach(int descriptor, bool buffered);

  int hand_over(const unsigned char* data, std::size_t size);
  /// The end-of-record rule of a buffered stream; nothing for a direct one.
  int end_record();
  /// Writes out every pending byte.
  int write_out();
  /// Writes out, then releases the holding buffer; the descriptor stays open.
  int detach();

  bool buffered() const { return holding_ != nullptr; }
  int descriptor() const { return descriptor_; }
  std::size_t pending() const { return pending_; }
  /// File offset of the next byte handed over.
  std::int64_t logical_offset() const { return logical_offset_; }

 private:
  int descriptor_ = -1;
  unsigned char* holding_ = nullptr;
  std::size_t pending_ = 0;
  std::int64_t logical_offset_ = 0;
};

}  // namespace textio
