// Outputs put in place together: all new or all as before, whichever rename
// fails; temporaries created where no file is, never through a planted link.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "grafico/commit.h"
#include "grafico/replacing_file.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using support::TemporaryFolder;

constexpr const char* outputs[] = {"figura.svg", "planilha.csv", "modelo.inp"};

void write_output(grafico::ReplacingFile& file, const std::string& target,
                  const std::string& text) {
  std::string problem;
  ASSERT_TRUE(file.open(target, problem)) << problem;
  file.write(text);
  ASSERT_TRUE(file.close(problem)) << problem;
}

struct RollbackCase {
  const char* name;
  int failing_rename;       // from 1; the one that fails with EBUSY
  bool first_target_there;  // whether the first output replaces a file
};

const RollbackCase rollback_cases[] = {
    {"the first rename fails", 1, true},
    {"the second rename fails: the first output is put back", 2, true},
    {"the last rename fails: both earlier outputs are put back", 3, true},
    {"the second fails where the first output is new: it is removed again", 2, false},
};

TEST(CommitTogether, ARenameThatFailsLeavesEveryOutputAsBefore) {
  for (const RollbackCase& c : rollback_cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    for (std::size_t i = 0; i < 3; ++i) {
      if (i > 0 || c.first_target_there) folder.write(outputs[i], "old " + std::to_string(i));
    }
    std::vector<std::string> before = folder.names();
    grafico::ReplacingFile files[3];
    for (std::size_t i = 0; i < 3; ++i) {
      write_output(files[i], folder.file(outputs[i]), "new " + std::to_string(i));
    }
    int renames = 0;
    auto failing = [&](const fs::path& from, const fs::path& to, std::error_code& error) {
      if (++renames == c.failing_rename) {
        error = std::error_code(EBUSY, std::generic_category());
      } else {
        fs::rename(from, to, error);
      }
    };
    std::string problem;
    EXPECT_FALSE(grafico::commit_together({&files[0], &files[1], &files[2]}, problem, failing));
    std::string failed = outputs[c.failing_rename - 1];
    EXPECT_EQ(problem,
              "não foi possível gravar '" + folder.file(failed) + "': o recurso está ocupado");
    for (auto& file : files) file.abandon();
    EXPECT_EQ(folder.names(), before);
    for (std::size_t i = 0; i < 3; ++i) {
      if (i > 0 || c.first_target_there) {
        EXPECT_EQ(folder.read(outputs[i]), "old " + std::to_string(i));
      }
    }
  }
}

TEST(CommitTogether, EveryOutputReplacesItsTargetAndNothingElseStays) {
  TemporaryFolder folder;
  folder.write(outputs[1], "old");
  grafico::ReplacingFile files[3];
  for (std::size_t i = 0; i < 3; ++i) {
    write_output(files[i], folder.file(outputs[i]), "new " + std::to_string(i));
  }
  std::string problem;
  ASSERT_TRUE(grafico::commit_together({&files[0], nullptr, &files[1], &files[2]}, problem))
      << problem;
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"figura.svg", "modelo.inp", "planilha.csv"}));
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(folder.read(outputs[i]), "new " + std::to_string(i));
  }
}

// Names handed out in turn, for a folder whose first names are taken.
grafico::TemporaryNames names_in_turn(std::vector<std::string> names) {
  auto next = std::make_shared<std::size_t>(0);
  return [names, next] { return names[(*next)++ % names.size()]; };
}

TEST(ReplacingFile, ATemporaryIsNeverOpenedThroughANameThatExists) {
  TemporaryFolder folder;
  folder.write("taken.tmp", "someone else's");
  bool links = true;
#ifndef _WIN32
  std::error_code error;
  fs::create_symlink(folder.file("elsewhere.svg"), folder.file("planted.tmp"), error);
  links = !error;
#else
  links = false;
#endif
  std::vector<std::string> names{"taken.tmp"};
  if (links) names.push_back("planted.tmp");
  names.push_back("free.tmp");
  grafico::ReplacingFile file;
  std::string problem;
  ASSERT_TRUE(file.open(folder.file("figura.svg"), problem, names_in_turn(names))) << problem;
  EXPECT_EQ(file.temporary(), folder.file("free.tmp"));
  file.write("figure");
  ASSERT_TRUE(file.close(problem)) << problem;
  EXPECT_EQ(folder.read("taken.tmp"), "someone else's");
  EXPECT_EQ(folder.read("free.tmp"), "figure");
  if (links) {
    // The link is still a dangling link, and nothing was made at its end.
    EXPECT_TRUE(fs::is_symlink(folder.file("planted.tmp")));
    EXPECT_FALSE(fs::exists(folder.file("elsewhere.svg")));
  }
  file.abandon();
  EXPECT_FALSE(folder.exists("free.tmp"));
}

// The series of a SWMM block goes to a temporary first and is read back
// after the block's head: through the temporary's descriptor, so that a file
// put in its name meanwhile is never what is read. By one thread, or by
// several at once, each a share at its place (2.5 MB in 1 MiB pieces: six
// threads leave three shares empty); what is written after it follows it.
TEST(ReplacingFile, AppendsWhatItHoldsReadThroughItsDescriptor) {
  std::string text;
  for (int i = 0; text.size() < 2'500'000; ++i) text += std::to_string(i) + "\r\n";
  for (unsigned copiers : {1u, 2u, 3u, 6u}) {
    SCOPED_TRACE(copiers);
    TemporaryFolder folder;
    grafico::ReplacingFile series;
    grafico::ReplacingFile block;
    std::string problem;
    ASSERT_TRUE(series.open(folder.file("modelo.inp"), problem)) << problem;
    series.write(text.substr(0, 100));
    series.write(text.substr(100));
#ifndef _WIN32
    folder.write("other.txt", "someone else's");
    fs::rename(folder.file("other.txt"), series.temporary());
#endif
    ASSERT_TRUE(block.open(folder.file("modelo.inp"), problem)) << problem;
    block.write("head\r\n");
    ASSERT_TRUE(series.append_to(block, problem, copiers)) << problem;
    block.write("tail\r\n");
    ASSERT_TRUE(block.close(problem)) << problem;
    EXPECT_TRUE(folder.read(fs::path(block.temporary()).filename().string()) ==
                "head\r\n" + text + "tail\r\n");
  }
}

TEST(ReplacingFile, ATemporaryNameIsShortWhateverTheTargetsLength) {
  std::string name = grafico::random_temporary_name();
  EXPECT_EQ(name.size(), grafico::temporary_name_length);
  EXPECT_EQ(name.front(), '.');
  EXPECT_EQ(name.substr(name.size() - 4), ".tmp");
  // A target whose name is at the common limit of 255 bytes.
  TemporaryFolder folder;
  std::string target = folder.file(std::string(251, 'n') + ".svg");
  grafico::ReplacingFile file;
  std::string problem;
  ASSERT_TRUE(file.open(target, problem)) << problem;
  EXPECT_EQ(fs::path(file.temporary()).parent_path(), fs::path(target).parent_path());
}

}  // namespace
