/*
 * Collects posted tasks in one list under the lock, then swaps that list out and runs it unlocked.
 */
#include "platform/core/MainThreadQueue.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace platform {

void MainThreadQueue::Post(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(mutex_);
  posted_.push_back(std::move(task));
}

void MainThreadQueue::RunPosted() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (posted_.empty()) return;
    // A task may call Post while it runs: the lock is free by then.
    running_.swap(posted_);
  }
  for (auto& task : running_) {
    try {
      task();
    } catch (const std::exception& e) {
      Log::Error(std::string("Exception in a main-thread task: ") + e.what());
    }
  }
  running_.clear();
}

}  // namespace platform
