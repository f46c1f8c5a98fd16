/*
 * Writes small services.json files into a temporary folder and loads them as settings. One test
 * checks that named fields are taken and that others keep their defaults; a table of bad files
 * checks that Load throws a runtime_error whose message names both the file and the culprit.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>

#include "platform/scene/TextFile.h"
#include "platform/services/ServiceSettings.h"
#include "support/TempFolder.h"

namespace {

TEST(ServiceSettings, AFileSetsTheFieldsItNamesAndLeavesTheRestAtTheirDefaults) {
  const TempFolder folder;
  platform::TextFile::Write(folder / "services.json", R"({"analyticsCollectorUrl": "https://collector.test/events",
    "adManagerIds": ["first", "second"], "requestTimeoutMs": 2500, "httpProxy": ""})");

  const platform::ServiceSettings settings = platform::ServiceSettings::Load(folder / "services.json");

  EXPECT_EQ(settings.analyticsCollectorUrl, "https://collector.test/events");
  EXPECT_THAT(settings.adManagerIds, ::testing::ElementsAre("first", "second"));
  // The file gives a plain number of milliseconds, which the settings hold as a duration.
  EXPECT_EQ(settings.requestTimeout.count(), 2500);
  // httpProxy is optional: the file names it, so it holds a value instead of nullopt.
  EXPECT_EQ(settings.httpProxy, std::optional<std::string>(""));
  EXPECT_TRUE(settings.remoteConfigUrl.empty());
  EXPECT_EQ(settings.analyticsBatchSize, 50);
}

struct RefusedCase {
  // Ends up in the test's name, so it has to be unique in the table and made of letters, digits or
  // underscores, as GoogleTest demands.
  const char* name;
  const char* text;
  const char* named;  // what the message must name
};

class ServiceSettingsRefusal : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ServiceSettingsRefusal, NamesTheFileAndWhatIsWrong) {
  const TempFolder folder;
  platform::TextFile::Write(folder / "services.json", GetParam().text);
  try {
    platform::ServiceSettings::Load(folder / "services.json");
    // Reaching this line means that Load took the bad file; without it, a case that throws nothing
    // would pass.
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("services.json"));
    EXPECT_THAT(e.what(), ::testing::HasSubstr(GetParam().named));
  }
}

INSTANTIATE_TEST_SUITE_P(
    ServiceSettings, ServiceSettingsRefusal,
    ::testing::Values(RefusedCase{"NotJson", "{nope", "not a JSON object"},
                      RefusedCase{"UnknownField", R"({"adsUrll": "x"})", "'adsUrll'"},
                      RefusedCase{"WrongType", R"({"adManagerIds": "one"})", "'adManagerIds'"},
                      RefusedCase{"ZeroTimeout", R"({"requestTimeoutMs": 0})", "'requestTimeoutMs'"},
                      RefusedCase{"EmptyBatches", R"({"analyticsBatchSize": 0})", "'analyticsBatchSize'"}),
    [](const ::testing::TestParamInfo<RefusedCase>& row) { return std::string(row.param.name); });

}  // namespace
