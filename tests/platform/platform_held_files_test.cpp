// The browser layer's files held in the module's memory, through the
// descriptor calls the programs make: the bytes written are the bytes read,
// by the program and by the worker, they follow the file through a rename
// and a second name and go with its last name, a file with content before it
// was opened stays the file system's, and the capacity of a file holds for
// held ones. Every expected byte is the text written in the test itself.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <string>

#include "platform/platform.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

int open_or_fail(const std::string& name, platform::OpenMode mode) {
  int error = 0;
  const int descriptor = platform::open_file(name.c_str(), mode, error);
  EXPECT_GE(descriptor, 0) << name << ": " << platform::error_text(error);
  return descriptor;
}

int write(int descriptor, std::string_view text) {
  return platform::write_all(descriptor, reinterpret_cast<const unsigned char*>(text.data()),
                             text.size());
}

std::string read_at(int descriptor, std::size_t count, std::uint64_t offset) {
  std::string bytes(count, '\0');
  int error = 0;
  bytes.resize(platform::read_at(descriptor, reinterpret_cast<unsigned char*>(bytes.data()), count,
                                 offset, error));
  EXPECT_EQ(error, 0);
  return bytes;
}

std::string held(const std::string& name) {
  const platform::HeldBytes bytes = platform::held_bytes(name.c_str());
  if (!bytes.held) return "(not held)";
  return std::string(reinterpret_cast<const char*>(bytes.data),
                     static_cast<std::size_t>(bytes.size));
}

class HeldFiles : public ::testing::Test {
 protected:
  void SetUp() override { platform::keep_files_in_memory(); }
  support::TemporaryFolder folder{"pluvo-held"};
};

TEST_F(HeldFiles, WritesAreReadBackByTheProgramAndTheWorkerWhileTheFileSystemKeepsTheName) {
  const std::string name = folder.file("pluvo.dat");
  const int descriptor = open_or_fail(name, platform::OpenMode::read_write_create);
  ASSERT_EQ(write(descriptor, " 0.1\r\n"), 0);
  ASSERT_EQ(write(descriptor, " 0.2\r\n"), 0);
  EXPECT_EQ(read_at(descriptor, 100, 0), " 0.1\r\n 0.2\r\n");
  EXPECT_EQ(read_at(descriptor, 4, 7), "0.2\r");
  EXPECT_EQ(read_at(descriptor, 4, 12), "");
  EXPECT_EQ(platform::query_file(descriptor).size, 12);
  EXPECT_TRUE(platform::query_file(descriptor).regular);
  EXPECT_EQ(held(name), " 0.1\r\n 0.2\r\n");
  // The name is the file system's, its bytes are not there.
  EXPECT_TRUE(fs::is_regular_file(name));
  EXPECT_EQ(fs::file_size(name), 0u);
  // A write past the end (the file cut behind the position) leaves a hole
  // that reads as zeros.
  const int other = open_or_fail(folder.file("buraco.dat"), platform::OpenMode::read_write_new);
  ASSERT_EQ(write(other, "ab"), 0);
  ASSERT_TRUE(platform::set_length(other, 0));
  ASSERT_EQ(write(other, "c"), 0);
  EXPECT_EQ(held(folder.file("buraco.dat")), std::string("\0\0c", 3));
  EXPECT_EQ(platform::close_descriptor(other), 0);
  // Cut, then lengthened: the hole reads as zeros.
  ASSERT_TRUE(platform::set_length(descriptor, 4));
  EXPECT_EQ(held(name), " 0.1");
  ASSERT_TRUE(platform::set_length(descriptor, 6));
  EXPECT_EQ(held(name), std::string(" 0.1\0\0", 6));
  EXPECT_EQ(platform::close_descriptor(descriptor), 0);
  // Opened again to read, as pluvo-grafico opens a table.
  const int reader = open_or_fail(name, platform::OpenMode::read_only_at_once);
  EXPECT_EQ(read_at(reader, 100, 0), std::string(" 0.1\0\0", 6));
  unsigned char first[3] = {};
  EXPECT_EQ(platform::read_some(reader, first, 3), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(first), 3), " 0.");
  EXPECT_EQ(platform::close_descriptor(reader), 0);
}

TEST_F(HeldFiles, TheBytesFollowTheFileThroughARenameAndGoWithItsLastName) {
  const std::string temporary = folder.file(".abc.tmp");
  const std::string target = folder.file("hietograma_pluvo.svg");
  const int descriptor = open_or_fail(temporary, platform::OpenMode::read_write_new);
  ASSERT_EQ(write(descriptor, "<svg/>"), 0);
  EXPECT_EQ(platform::close_descriptor(descriptor), 0);
  fs::rename(temporary, target);
  EXPECT_EQ(held(temporary), "(not held)");
  EXPECT_EQ(held(target), "<svg/>");
  // A second name is the same file; removing one name leaves the bytes.
  const std::string second = folder.file("segundo.svg");
  std::error_code no_links;
  fs::create_hard_link(target, second, no_links);
  if (!no_links) {
    EXPECT_EQ(held(second), "<svg/>");
    EXPECT_EQ(platform::remove_file(second.c_str()), 0);
    EXPECT_EQ(held(target), "<svg/>");
  }
  // A descriptor open at the removal of the last name still reads them.
  const int reader = open_or_fail(target, platform::OpenMode::read_only);
  EXPECT_EQ(platform::remove_file(target.c_str()), 0);
  EXPECT_EQ(held(target), "(not held)");
  EXPECT_EQ(read_at(reader, 100, 0), "<svg/>");
  EXPECT_EQ(platform::close_descriptor(reader), 0);
}

TEST_F(HeldFiles, AFileWithContentBeforeItWasOpenedStaysTheFileSystems) {
  folder.write("antes.dat", "old");
  const std::string name = folder.file("antes.dat");
  const int descriptor = open_or_fail(name, platform::OpenMode::write_only_create);
  ASSERT_EQ(write(descriptor, "new!"), 0);
  EXPECT_EQ(platform::close_descriptor(descriptor), 0);
  EXPECT_EQ(held(name), "(not held)");
  EXPECT_EQ(folder.read("antes.dat"), "new!");
}

TEST_F(HeldFiles, AFileHandedInIsHeldAndReadAsWritten) {
  const std::string name = folder.file("hietograma_pluvo.dat");
  unsigned char* bytes = platform::hold_file(name.c_str(), 5);
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 5; ++i) bytes[i] = static_cast<unsigned char>('a' + i);
  EXPECT_EQ(held(name), "abcde");
  const int reader = open_or_fail(name, platform::OpenMode::read_only_at_once);
  EXPECT_EQ(platform::query_file(reader).size, 5);
  EXPECT_EQ(read_at(reader, 3, 2), "cde");
  EXPECT_EQ(platform::close_descriptor(reader), 0);
}

TEST_F(HeldFiles, RoomReservedKeepsTheLengthAndTheBytes) {
  const std::string name = folder.file("reservado.dat");
  const int descriptor = open_or_fail(name, platform::OpenMode::write_only_new);
  ASSERT_EQ(write(descriptor, "abc"), 0);
  EXPECT_TRUE(platform::reserve_held_file(descriptor, 1 << 20));
  EXPECT_EQ(held(name), "abc");
  ASSERT_EQ(write(descriptor, "def"), 0);
  EXPECT_EQ(held(name), "abcdef");
  EXPECT_EQ(platform::close_descriptor(descriptor), 0);
  // A file of the file system has no room to reserve.
  folder.write("comum.dat", "x");
  const int plain = open_or_fail(folder.file("comum.dat"), platform::OpenMode::write_only_create);
  EXPECT_FALSE(platform::reserve_held_file(plain, 1 << 20));
  EXPECT_EQ(platform::close_descriptor(plain), 0);
}

// Past what a held file may keep (the module's memory, or a bound), the
// file goes on in the file system with the bytes written so far.
TEST_F(HeldFiles, AFileTheMemoryCannotHoldGoesOnInTheFileSystem) {
  const std::string name = folder.file("grande.dat");
  platform::limit_held_file(8);
  const int descriptor = open_or_fail(name, platform::OpenMode::read_write_new);
  ASSERT_EQ(write(descriptor, "12345"), 0);
  EXPECT_EQ(held(name), "12345");
  ASSERT_EQ(write(descriptor, "678901"), 0);
  EXPECT_EQ(held(name), "(not held)");
  ASSERT_EQ(write(descriptor, "!"), 0);
  EXPECT_EQ(read_at(descriptor, 100, 0), "12345678901!");
  EXPECT_EQ(platform::query_file(descriptor).size, 12);
  EXPECT_EQ(platform::close_descriptor(descriptor), 0);
  platform::limit_held_file(std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(folder.read("grande.dat"), "12345678901!");
}

TEST_F(HeldFiles, AWritePastTheCapacityIsRefusedAsOnAFullDevice) {
  const std::string name = folder.file("cheio.dat");
  platform::set_file_capacity(8);
  const int descriptor = open_or_fail(name, platform::OpenMode::write_only_new);
  EXPECT_EQ(write(descriptor, "12345"), 0);
  EXPECT_EQ(write(descriptor, "6789"), ENOSPC);
  EXPECT_EQ(write(descriptor, "678"), 0);
  platform::set_file_capacity(std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(platform::close_descriptor(descriptor), 0);
  EXPECT_EQ(held(name), "12345678");
}

}  // namespace
