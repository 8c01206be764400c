// The folder's lock, that makes two runs putting files in one folder take
// turns: while one holds it another's attempt is refused, by whatever path
// it names the folder, and one that waits gets it once it is let go; another
// folder is free meanwhile. Each attempt is made on a thread of its own, as
// another run's would be (on Windows the thread that takes the lock owns
// it).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "support/temporary_folder.h"

namespace {

// What lock_folder gives another thread that does not wait; a lock it gets
// it lets go at once.
int attempt(const std::string& path) {
  int result = -3;
  std::thread other([&] {
    result = platform::lock_folder(path.c_str(), false);
    if (result >= 0) platform::unlock_folder(result);
  });
  other.join();
  return result;
}

TEST(FolderLock, ARunThatHoldsAFolderMakesAnotherWait) {
  support::TemporaryFolder root("pluvo-lock");
  const std::string held_path = root.file("resultados");
  const std::string other_path = root.file("outra");
  ASSERT_TRUE(std::filesystem::create_directory(held_path));
  ASSERT_TRUE(std::filesystem::create_directory(other_path));

  int held = platform::lock_folder(held_path.c_str());
  ASSERT_GE(held, 0);
  EXPECT_EQ(attempt(held_path), platform::folder_busy);
  EXPECT_EQ(attempt(root.file("resultados/.")), platform::folder_busy);
  EXPECT_EQ(attempt(root.file("outra/../resultados")), platform::folder_busy);
  EXPECT_GE(attempt(other_path), 0);

  // One that waits is let in when the holder lets go.
  int waited = -3;
  std::thread waiting([&] {
    waited = platform::lock_folder(held_path.c_str());
    if (waited >= 0) platform::unlock_folder(waited);
  });
  platform::unlock_folder(held);
  waiting.join();
  EXPECT_GE(waited, 0);
  EXPECT_GE(attempt(held_path), 0);

  // No folder, no lock: the caller goes on without one.
  EXPECT_EQ(platform::lock_folder(root.file("nenhuma").c_str(), false), -1);
}

}  // namespace
