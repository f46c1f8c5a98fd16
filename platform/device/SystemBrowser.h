#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/device/Browser.h"

namespace platform {

// Opens addresses with the desktop's opener program, started directly with the address as its one
// argument. The game does not wait for it; finished openers are collected at the next Open.
class SystemBrowser final : public Browser {
 public:
  explicit SystemBrowser(std::string program = "xdg-open");
  void Open(const std::string& url) override;
  // Waits until every opener started so far has ended.
  void WaitForOpeners();

 private:
  void CollectFinished();

  std::string program_;
  std::vector<pid_t> running_;
};

}  // namespace platform
