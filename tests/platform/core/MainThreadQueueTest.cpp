/*
 * Checks how a MainThreadQueue treats posted tasks: it runs them in posting order, on the thread
 * that calls RunPosted, and turns an exception into one error line. Tasks report through the
 * journal or plain counters, which the test reads after the run. The log is reached without an
 * instance, so the fixture clears it before each test to keep earlier error lines out.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "support/EngineTest.h"

using platform::MainThreadQueue;
using ::testing::ElementsAre;

namespace {

class MainThreadQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Log::Clear(); }
  MainThreadQueue queue;
  Journal journal;
};

TEST_F(MainThreadQueueTest, RunsTasksInPostingOrderAndLeavesTheirOwnPostsForTheNextRun) {
  queue.Post([&] {
    journal.Add("a");
    queue.Post([&] { journal.Add("posted by a"); });
  });
  queue.Post([&] { journal.Add("b"); });
  queue.RunPosted();
  EXPECT_THAT(journal.entries, ElementsAre("a", "b"));
  queue.RunPosted();
  EXPECT_THAT(journal.entries, ElementsAre("a", "b", "posted by a"));
}

TEST_F(MainThreadQueueTest, AFailingTaskCostsOneErrorLineAndTheRestStillRun) {
  queue.Post([] { throw std::runtime_error("lost answer"); });
  queue.Post([&] { journal.Add("next"); });
  queue.RunPosted();
  EXPECT_THAT(journal.entries, ElementsAre("next"));
  EXPECT_THAT(platform::Log::Texts(platform::LogLevel::Error),
              ElementsAre("Exception in a main-thread task: lost answer"));
}

TEST_F(MainThreadQueueTest, TasksPostedFromOtherThreadsWhileItRunsEachRunOnceOnTheRunningThread) {
  constexpr int kThreads = 4;
  constexpr int kTasksEach = 500;
  const std::thread::id main = std::this_thread::get_id();
  int ran = 0;  // touched only by the tasks, which must all run here
  int elsewhere = 0;
  std::atomic<int> postersLeft{kThreads};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&] {
      for (int i = 0; i < kTasksEach; ++i) {
        queue.Post([&] {
          ++ran;
          if (std::this_thread::get_id() != main) ++elsewhere;
        });
      }
      // Counted down after this thread's last Post, so once the loop below reads zero, every task
      // has been posted.
      --postersLeft;
    });
  }
  while (postersLeft.load() > 0) queue.RunPosted();
  for (std::thread& poster : posters) poster.join();
  // Tasks may arrive between the loop's last run and the countdown reaching zero; this run picks
  // them up, to make 4 * 500 = 2000.
  queue.RunPosted();
  EXPECT_EQ(ran, kThreads * kTasksEach);
  EXPECT_EQ(elsewhere, 0);
}

}  // namespace
