/*
 * Reads and replaces whole files through POSIX calls, reporting failure by return value and an
 * optional message. Write follows a fixed order of temporary file, sync, rename and folder sync,
 * and the order is what keeps the target whole if a step fails or the machine stops.
 */
#include "platform/scene/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

}  // namespace

std::optional<std::string> TextFile::Read(const std::filesystem::path& file, std::string* error) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Fail(error, std::strerror(errno));
    return std::nullopt;
  }
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // Zero bytes mean the end of the file, so an empty file gives an empty string and not nullopt.
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      // The message is taken before close, which may change errno.
      Fail(error, std::strerror(errno));
      ::close(fd);
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

bool TextFile::Write(const std::filesystem::path& file, std::string_view text, std::string* error) {
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return Fail(error, ec.message());
  }
  // A name of its own, so that two writers of one file never share a temporary file.
  std::string temporary = file.string() + ".XXXXXX";
  // Replaces the X's in place, so `temporary` then holds the real name. The file sits beside the
  // target because a rename cannot cross file systems. It starts out private to its owner, hence
  // the fchmod that follows.
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Fail(error, std::strerror(errno));
  // The data reaches the disk before the rename, so a crash cannot leave an empty file behind.
  const bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  // Kept because close may overwrite errno.
  const int writeErrno = errno;
  // close stands first in the condition so that it runs whether or not the writing succeeded.
  if (::close(fd) != 0 || !written) {
    std::filesystem::remove(temporary, ec);
    return Fail(error, std::strerror(written ? errno : writeErrno));
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    // A separate code, so that the removal does not overwrite the reason the rename failed.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return Fail(error, ec.message());
  }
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
