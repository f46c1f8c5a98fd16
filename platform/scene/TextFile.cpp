#include "platform/scene/TextFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kTemporaryMarks = 6;  // the X's of mkostemp's pattern
constexpr int kTemporaryAttempts = 4;

// Always returns false, so a caller can record the message and return in one statement. A null
// `error` means that the caller does not want the text.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// One write may take only part of the text: if 4 of 10 bytes go out, the loop continues with the
// other 6. A call interrupted by a signal is tried again.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// "<file>.XXXXXX" as mkostemp fills it in.
bool IsTemporaryOf(const std::string& name, const std::string& file) {
  if (name.size() != file.size() + 1 + kTemporaryMarks || !name.starts_with(file) || name[file.size()] != '.') {
    return false;
  }
  for (std::size_t i = file.size() + 1; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (!std::isalnum(c)) return false;
  }
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A writer holds a lock on its temporary file until the rename, so one that can be locked is a
// dead writer's. Checked again after the lock: the name may have been given to another file.
void RemoveIfStale(const std::filesystem::path& temporary) {
  const int fd = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened{}, named{};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
      ::lstat(temporary.c_str(), &named) == 0 && SameFile(opened, named)) {
    ::unlink(temporary.c_str());
  }
  ::close(fd);
}

void RemoveStaleTemporaries(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const std::string name = file.filename().string();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsTemporaryOf(it->path().filename().string(), name)) RemoveIfStale(it->path());
  }
}

// A locked temporary file beside `file`, or -1. A reader that cleaned up between the making and
// the lock may have removed it, so the name is checked to still be this file.
int OpenTemporary(const std::filesystem::path& file, std::string& temporary) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    temporary = file.string() + "." + std::string(kTemporaryMarks, 'X');
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat opened{}, named{};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(temporary.c_str(), &named) == 0 &&
        SameFile(opened, named)) {
      return fd;
    }
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

// Reads to the end, refusing to hold more than the limit even when the file grows meanwhile.
std::optional<std::string> ReadOpen(int fd, std::string* error) {
  struct stat status{};
  if (::fstat(fd, &status) != 0) {
    Fail(error, std::strerror(errno));
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    Fail(error, S_ISDIR(status.st_mode) ? "a folder, not a file" : "not a regular file");
    return std::nullopt;
  }
  const auto tooLarge = [&] {
    Fail(error, "larger than " + std::to_string(TextFile::kMaxBytes >> 20) + " MiB");
    return std::nullopt;
  };
  if (static_cast<std::uintmax_t>(status.st_size) > TextFile::kMaxBytes) return tooLarge();
  std::string text;
  text.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(error, std::strerror(errno));
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > TextFile::kMaxBytes) return tooLarge();
  }
  return text;
}

}  // namespace

std::optional<std::string> TextFile::Read(const std::filesystem::path& file, std::string* error) {
  RemoveStaleTemporaries(file);
  // Without O_NONBLOCK, opening a pipe would wait for a writer.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Fail(error, std::strerror(errno));
    return std::nullopt;
  }
  std::optional<std::string> text = ReadOpen(fd, error);
  ::close(fd);
  if (text && text->starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
  return text;
}

bool TextFile::Write(const std::filesystem::path& file, std::string_view text, std::string* error) {
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return Fail(error, ec.message());
  }
  RemoveStaleTemporaries(file);
  // A name of its own, so that two writers of one file never share a temporary file.
  std::string temporary;
  const int fd = OpenTemporary(file, temporary);
  if (fd < 0) return Fail(error, std::strerror(errno));
  // The data reaches the disk before the rename, so a crash cannot leave an empty file behind.
  const bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  const int writeErrno = errno;
  if (!written) {
    std::filesystem::remove(temporary, ec);
    ::close(fd);
    return Fail(error, std::strerror(writeErrno));
  }
  // Renamed while still locked, so that no cleaner takes it for a dead writer's.
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    ::close(fd);
    return Fail(error, ec.message());
  }
  ::close(fd);
  // The rename itself lasts only once the folder's entry is on the disk.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return Fail(error, std::strerror(errno));
  const bool synced = ::fsync(folderFd) == 0;
  const int syncErrno = errno;
  ::close(folderFd);
  return synced || Fail(error, std::strerror(syncErrno));
}

}  // namespace platform
