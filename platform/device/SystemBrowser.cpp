/*
 * Starts one child process per address and keeps its process id until the child has been waited
 * for, so that finished openers do not remain as zombies.
 */
#include "platform/device/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

extern char** environ;

namespace platform {

SystemBrowser::SystemBrowser(std::string program) : program_(std::move(program)) {}

void SystemBrowser::Open(const std::string& url) {
  CollectFinished();
  // An address that starts with '-' would be read as an option of the opener.
  if (url.empty() || url.front() == '-') {
    Log::Error("The browser does not open the address '" + url + "'.");
    return;
  }
  // The argument array takes pointers to mutable characters, hence the local copies.
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // The error number is the return value, so errno is not consulted.
  const int failure = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (failure != 0) {
    Log::Error("The browser could not be started (" + program_ + "): " + std::strerror(failure));
    return;
  }
  running_.push_back(pid);
}

void SystemBrowser::WaitForOpeners() {
  for (pid_t pid : running_) waitpid(pid, nullptr, 0);
  running_.clear();
}

void SystemBrowser::CollectFinished() {
  // With WNOHANG, waitpid returns 0 only for a child that is still running. A collected child and
  // an error both drop the entry.
  running_.erase(std::remove_if(running_.begin(), running_.end(),
                                [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                 running_.end());
}

}  // namespace platform
