#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Work handed to the main thread from any thread, run where the frame drains the queue. Owns the
// queued tasks; a task that throws costs one error line and the rest still run.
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
