#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Owns the work posted to the main thread from any thread until the frame drains it; a task that
// throws costs one error line. Relies on nothing.
class MainThreadQueue {
 public:
  void Post(std::function<void()> task);
  // Runs the tasks posted before this call, in posting order; those they post wait for the next.
  void RunPosted();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> running_;
};

}  // namespace platform
