#pragma once

#include <string>
#include <vector>

#include "platform/device/Browser.h"

namespace platform {

// The browser of a run without a screen: it keeps every address it was asked to open.
class HeadlessBrowser final : public Browser {
 public:
  void Open(const std::string& url) override;
  const std::vector<std::string>& Requests() const { return requests_; }

 private:
  std::vector<std::string> requests_;
};

}  // namespace platform
