/*
 * Checks how service settings are read from a JSON file: which fields take effect, which contents
 * are refused, and what a refusal says. Each test writes services.json into a temporary folder of
 * its own and reads it back through ServiceSettings::Load, so no test sees another's file. Refused
 * and accepted contents are two tables, each run through one parameterised test. A limit has a row
 * on either side, as with timeouts of 600000 and 600001 milliseconds, so a changed limit means
 * changing both tables.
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
  EXPECT_EQ(settings.requestTimeout.count(), 2500);
  EXPECT_EQ(settings.httpProxy, std::optional<std::string>(""));
  // The file names neither of these two fields, so the values are the defaults; a new default
  // batch size has to be entered here too.
  EXPECT_TRUE(settings.remoteConfigUrl.empty());
  EXPECT_EQ(settings.analyticsBatchSize, 50);
}

struct RefusedCase {
  // Becomes part of the test's name, so GoogleTest needs it unique within the table and made of
  // letters, digits and underscores.
  const char* name;
  // Owns its text because the TooDeep row is put together at run time; the accepted table gets by
  // with literals.
  std::string text;
  const char* named;  // what the message must name
};

class ServiceSettingsRefusal : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ServiceSettingsRefusal, NamesTheFileAndWhatIsWrong) {
  const TempFolder folder;
  platform::TextFile::Write(folder / "services.json", GetParam().text);
  try {
    platform::ServiceSettings::Load(folder / "services.json");
    // FAIL records the failure and returns, so a load that goes through cannot pass with neither
    // expectation checked.
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("services.json"));
    EXPECT_THAT(e.what(), ::testing::HasSubstr(GetParam().named));
  }
}

INSTANTIATE_TEST_SUITE_P(
    ServiceSettings, ServiceSettingsRefusal,
    ::testing::Values(RefusedCase{"NotJson", "{nope", "not valid JSON"},
                      RefusedCase{"UnknownField", R"({"adsUrll": "x"})", "'adsUrll'"},
                      RefusedCase{"WrongType", R"({"adManagerIds": "one"})", "'adManagerIds'"},
                      RefusedCase{"ZeroTimeout", R"({"requestTimeoutMs": 0})", "'requestTimeoutMs'"},
                      RefusedCase{"EmptyBatches", R"({"analyticsBatchSize": 0})", "'analyticsBatchSize'"},
                      RefusedCase{"TimeoutPastTenMinutes", R"({"requestTimeoutMs": 600001})", "'requestTimeoutMs'"},
                      RefusedCase{"TimeoutNearTheLargestInteger", R"({"requestTimeoutMs": 9223372036854775000})",
                                  "'requestTimeoutMs'"},
                      RefusedCase{"CarriageReturnAndLineFeedInSheetsKey",
                                  "{\"sheetsApiKey\": \"abc\\r\\nX-Injected: 1\"}", "'sheetsApiKey'"},
                      RefusedCase{"LineFeedInAnalyticsKey", "{\"analyticsKey\": \"abc\\ndef\"}", "'analyticsKey'"},
                      RefusedCase{"CarriageReturnInRemoteKey", "{\"remoteConfigKey\": \"abc\\r\"}", "'remoteConfigKey'"},
                      RefusedCase{"LineFeedInManagerId", "{\"adManagerIds\": [\"ok\", \"a\\nb\"]}", "'adManagerIds'"},
                      RefusedCase{"RemoteKeyOverPlainHttp",
                                  R"({"remoteConfigUrl": "http://config.example.test", "remoteConfigKey": "k"})",
                                  "field 'remoteConfigUrl': must be an https address"},
                      RefusedCase{"SheetsKeyOverPlainHttp",
                                  R"({"sheetsBaseUrl": "http://sheets.example.test/v4/spreadsheets/", "sheetsApiKey": "k"})",
                                  "'sheetsApiKey' is sent only over https"},
                      RefusedCase{"AnalyticsKeyToALoopbackLookalike",
                                  R"({"analyticsCollectorUrl": "http://127.0.0.1.example.test/e", "analyticsKey": "k"})",
                                  "'analyticsCollectorUrl'"},
                      RefusedCase{"TooDeep", "{\"adManagerIds\": " + std::string(200, '[') + std::string(200, ']') + "}",
                                  "nested deeper"}),
    [](const ::testing::TestParamInfo<RefusedCase>& row) { return std::string(row.param.name); });

TEST(ServiceSettings, ARefusedKeyIsNotRepeatedInTheMessage) {
  const TempFolder folder;
  // A key over plain http, refused as in the RemoteKeyOverPlainHttp row. The value is long and
  // distinctive because the table's "k" could turn up in a message by chance.
  platform::TextFile::Write(folder / "services.json",
                            R"({"remoteConfigUrl": "http://config.example.test", "remoteConfigKey": "secret-key-value"})");
  try {
    platform::ServiceSettings::Load(folder / "services.json");
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), ::testing::Not(::testing::HasSubstr("secret-key-value")));
  }
}

struct AcceptedCase {
  const char* name;
  const char* text;
};

class ServiceSettingsAccepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(ServiceSettingsAccepted, Loads) {
  const TempFolder folder;
  platform::TextFile::Write(folder / "services.json", GetParam().text);
  EXPECT_NO_THROW(platform::ServiceSettings::Load(folder / "services.json"));
}

INSTANTIATE_TEST_SUITE_P(
    ServiceSettings, ServiceSettingsAccepted,
    ::testing::Values(
        AcceptedCase{"KeyOverHttps", R"({"remoteConfigUrl": "https://config.example.test", "remoteConfigKey": "k"})"},
        AcceptedCase{"KeyOverHttpsInCapitals", R"({"sheetsBaseUrl": "HTTPS://sheets.example.test/", "sheetsApiKey": "k"})"},
        AcceptedCase{"KeyToLoopbackAddress", R"({"analyticsCollectorUrl": "http://127.0.0.1:8080/e", "analyticsKey": "k"})"},
        AcceptedCase{"KeyToLocalhost", R"({"remoteConfigUrl": "http://localhost:9000", "remoteConfigKey": "k"})"},
        AcceptedCase{"KeyToLoopbackV6", R"({"remoteConfigUrl": "http://[::1]:9000", "remoteConfigKey": "k"})"},
        AcceptedCase{"PlainHttpWithoutKey", R"({"remoteConfigUrl": "http://config.example.test"})"},
        AcceptedCase{"TimeoutOfTenMinutes", R"({"requestTimeoutMs": 600000})"},
        AcceptedCase{"KeyWithSpacesAndPunctuation", R"({"analyticsKey": "a b;c=d"})"}),
    [](const ::testing::TestParamInfo<AcceptedCase>& row) { return std::string(row.param.name); });

}  // namespace
