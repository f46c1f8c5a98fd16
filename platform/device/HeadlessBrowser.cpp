/*
 * Records the requested addresses in call order, repeated ones included.
 */
#include "platform/device/HeadlessBrowser.h"

namespace platform {

void HeadlessBrowser::Open(const std::string& url) { requests_.push_back(url); }

}  // namespace platform
