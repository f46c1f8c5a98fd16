/*
 * Checks reading and writing of whole text files on a real file system. Reading refuses whatever
 * is not a regular file or is too large, and gives the reason through an optional out parameter. A
 * write goes through a temporary file beside the target, which is then renamed over it. Both
 * reading and writing clear away temporaries left by writers that died, and a file lock tells
 * those from the ones still in use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/scene/TextFile.h"
#include "support/TempFolder.h"

using platform::TextFile;

namespace {

// A file of `bytes` that takes no room on the disk.
void MakeSparse(const std::filesystem::path& file, std::uintmax_t bytes) {
  // The unnamed stream creates an empty file and closes it at once. The file has to exist before
  // resize_file can stretch it, and the added part reads as zeros.
  std::ofstream{file};
  std::filesystem::resize_file(file, bytes);
}

struct NotAFileCase {
  std::string name;
  // Puts something other than a regular file at the given path. The lambdas below capture nothing,
  // so they convert to this plain function pointer.
  void (*make)(const std::filesystem::path& at);
  std::string reason;
};

class TextFileNotAFile : public ::testing::TestWithParam<NotAFileCase> {};

// A pipe without a writer would block an ordinary open; a link to an endless device would read
// until memory runs out.
TEST_P(TextFileNotAFile, IsRefusedAtOnceWithTheReason) {
  TempFolder folder;
  const std::filesystem::path file = folder / "preferences.json";
  GetParam().make(file);
  std::string reason;
  // The failure is reported twice: an empty result for the code and a reason for people.
  EXPECT_EQ(TextFile::Read(file, &reason), std::nullopt);
  EXPECT_EQ(reason, GetParam().reason);
}

// A link is judged by what it points to, which is why the link to a device gets the same reason as
// the pipe. ASSERT_EQ can be used in the pipe's lambda because that lambda returns nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TextFileNotAFile,
    ::testing::Values(
        NotAFileCase{"Folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); },
                     "a folder, not a file"},
        NotAFileCase{"Pipe", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
                     "not a regular file"},
        NotAFileCase{"LinkToAnEndlessDevice",
                     [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); },
                     "not a regular file"}),
    [](const auto& row) { return row.param.name; });

TEST(TextFile, AFileUpToTheLimitIsReadAndOneByteMoreIsRefused) {
  TempFolder folder;
  MakeSparse(folder / "full.json", TextFile::kMaxBytes);
  // One byte past the limit, to show that the limit itself is still allowed and the check is not
  // off by one.
  MakeSparse(folder / "over.json", TextFile::kMaxBytes + 1);
  // Called without a reason, which callers may leave out.
  const std::optional<std::string> full = TextFile::Read(folder / "full.json");
  ASSERT_TRUE(full.has_value());
  EXPECT_EQ(full->size(), TextFile::kMaxBytes);
  std::string reason;
  EXPECT_EQ(TextFile::Read(folder / "over.json", &reason), std::nullopt);
  EXPECT_EQ(reason, "larger than 64 MiB");
}

// What a writer killed between making its temporary file and renaming it leaves behind.
void LeaveTemporary(const std::filesystem::path& file) { std::ofstream{file} << "half a write"; }

struct StaleCase {
  std::string name;
  // Does one ordinary operation on the file and tells whether it succeeded; the clearing is
  // expected as its side effect.
  bool (*touch)(const std::filesystem::path& file);
};

class TextFileStaleTemporaries : public ::testing::TestWithParam<StaleCase> {};

TEST_P(TextFileStaleTemporaries, OfTheSameFileAreRemovedAndOthersKept) {
  TempFolder folder;
  const std::filesystem::path file = folder / "preferences.json";
  // Comes before the leftovers are made, since a write would sweep them away. It also gives the
  // loading case a file to read.
  ASSERT_TRUE(TextFile::Write(file, "{}"));
  // This name and the next fit the pattern of a temporary: the full file name, a dot and six
  // letters or digits.
  LeaveTemporary(folder / "preferences.json.a1B2c3");
  LeaveTemporary(folder / "preferences.json.Zz9Yy8");
  LeaveTemporary(folder / "preferences.json.a1B2c");       // too short for the pattern
  LeaveTemporary(folder / "preferences.json.a1B2c3d");     // too long
  LeaveTemporary(folder / "preferences.json.a1-2c3");      // not the pattern's letters
  LeaveTemporary(folder / "other.json.a1B2c3");            // another file's
  // The operation itself must still succeed while it clears up.
  EXPECT_TRUE(GetParam().touch(file));
  EXPECT_FALSE(std::filesystem::exists(folder / "preferences.json.a1B2c3"));
  EXPECT_FALSE(std::filesystem::exists(folder / "preferences.json.Zz9Yy8"));
  EXPECT_TRUE(std::filesystem::exists(folder / "preferences.json.a1B2c"));
  EXPECT_TRUE(std::filesystem::exists(folder / "preferences.json.a1B2c3d"));
  EXPECT_TRUE(std::filesystem::exists(folder / "preferences.json.a1-2c3"));
  EXPECT_TRUE(std::filesystem::exists(folder / "other.json.a1B2c3"));
}

// The same expectations run for both operations, so a program that only ever loads a file also
// gets rid of leftovers.
INSTANTIATE_TEST_SUITE_P(
    Roads, TextFileStaleTemporaries,
    ::testing::Values(
        StaleCase{"OnTheNextWrite", [](const std::filesystem::path& file) { return TextFile::Write(file, "{\"a\": 1}"); }},
        StaleCase{"OnTheNextLoad", [](const std::filesystem::path& file) { return TextFile::Read(file).has_value(); }}),
    [](const auto& row) { return row.param.name; });

TEST(TextFile, ALiveWritersTemporaryFileIsLeftAlone) {
  TempFolder folder;
  const std::filesystem::path file = folder / "events.jsonl";
  const std::filesystem::path live = folder / "events.jsonl.Q7r8S9";
  LeaveTemporary(live);
  // flock works on an open descriptor, and read access is enough even for an exclusive lock.
  const int fd = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  // The lock belongs to this opening of the file, not to the process. When TextFile opens the same
  // file again, it meets the lock just as it would meet that of another program.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // as a writer holds it until its rename
  EXPECT_TRUE(TextFile::Write(file, "one"));
  EXPECT_EQ(TextFile::Read(file), "one");
  // Neither the write nor the read above may remove it, although its name fits the pattern.
  EXPECT_TRUE(std::filesystem::exists(live));
  ::close(fd);
  // Closing the descriptor released the lock, so this write finds the same file unlocked and
  // clears it.
  EXPECT_TRUE(TextFile::Write(file, "two"));
  EXPECT_FALSE(std::filesystem::exists(live)) << "once its writer is gone it is stale";
}

TEST(TextFile, AWriteLeavesOnlyTheFileBehind) {
  TempFolder folder;
  // Repeated, so that replacing an existing file is covered as well as creating a new one.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(TextFile::Write(folder / "table.txt", "text " + std::to_string(i)));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename().string());
  }
  // The order of a directory listing is unspecified, but with one expected name it does not
  // matter. A temporary left by any of the three writes would appear here as an extra name.
  EXPECT_THAT(names, ::testing::ElementsAre("table.txt"));
  EXPECT_EQ(TextFile::Read(folder / "table.txt"), "text 2");
}

}  // namespace
