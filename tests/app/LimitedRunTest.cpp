#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/LimitedRun.h"

namespace {

constexpr LimitedRun::Limits kLimits{std::chrono::milliseconds(1500), std::size_t{256} << 20};

struct RunCase {
  std::string name;
  std::function<std::string()> work;
  LimitedRun::Ending ending;
  std::string report;
};

class LimitedRunEnding : public ::testing::TestWithParam<RunCase> {};

// What the fuzz test relies on to tell a hang or a blow-up from a refusal.
TEST_P(LimitedRunEnding, TellsHowTheChildEnded) {
  const LimitedRun::Outcome outcome = LimitedRun::Run(GetParam().work, kLimits);
  EXPECT_EQ(outcome.ending, GetParam().ending) << outcome.report;
  EXPECT_EQ(outcome.report.substr(0, GetParam().report.size()), GetParam().report);
}

// A plain build caps the child's address space, so an allocation fails ("grew past ..."); under
// the sanitizer the parent sees the child's memory grow ("grew by ...").
std::string Touching(std::size_t bytes) {
  std::vector<char> held;
  for (;;) {  // grows a page at a time, each one written, as a leak in a loop does
    held.resize(held.size() + bytes);
    std::memset(held.data() + held.size() - bytes, 1, bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, LimitedRunEnding,
    ::testing::Values(
        RunCase{"ItsReport", [] { return std::string(100000, 'r'); }, LimitedRun::Ending::Reported,
                std::string(100000, 'r')},
        RunCase{"AnExceptionItThrew", []() -> std::string { throw std::runtime_error("bad data"); },
                LimitedRun::Ending::Reported, "unexpected exception: bad data"},
        RunCase{"ASignalThatEndedIt", []() -> std::string { std::abort(); },
                LimitedRun::Ending::Crashed, "ended by signal Aborted"},
        RunCase{"AHang",
                []() -> std::string {
                  for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                },
                LimitedRun::Ending::TimedOut, "ran past 1500 ms"},
        RunCase{"AGrowthPastTheMemoryLimit", [] { return Touching(std::size_t{1} << 20); },
                LimitedRun::Ending::OverMemory, "gr"}),
    [](const auto& row) { return row.param.name; });

}  // namespace
