/*
 * Checks the editor tool that fetches the localization sheet over HTTP and replaces the table in
 * use and its file. A loopback server stands in for the sheet service and answers from the
 * fixture's fields, so a test sets status, body, delay or sheet id first, then calls StartServer
 * and Import. Import builds the tool's scene and delivers HTTP answers until the loader has
 * finished. After that the tests compare the request received, the table, the file and the log. A
 * failed import must leave the old table and file as they were.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>

#include "Localization/LocalizationManager.h"
#include "Localization/SheetsLoader/LoaderCSV.h"
#include "platform/core/Log.h"
#include "platform/scene/ProjectFolder.h"
#include "platform/scene/TextFile.h"
#include "support/EngineTest.h"
#include "support/LocalizationScope.h"
#include "support/LoopbackServer.h"
#include "support/SceneFields.h"
#include "support/ServicesScope.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Rows as the service sends them, with all nine languages.
const char* const kSheet = R"({"range": "Sheet1!A2:J3", "majorDimension": "ROWS", "values": [
  ["door_name", "Door", "Дверь", "Porte", "Tür", "Puerta", "باب", "Porta", "Pintu", "Kapı"],
  ["empty_cells", "", "", "", "", "", "", "", "", "son"]]})";

class LoaderCSVTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The loader makes no request outside the editor, so this has to be set before the scene is
    // built.
    scope.App().editor = true;
    // Points the project at the scope's own folder, so that the import writes its file there.
    scope.App().projectFolder = table.ProjectFolder().Path();
    // The handler reads `delayMs`, `status` and `body` when a request comes in, not now, so tests
    // may still change them after SetUp.
    server.Get(R"(/v4/spreadsheets/([^/]+)/values/A2:J)", [this](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      r.status = status;
      r.set_content(body, "application/json");
    });
  }

  void StartServer() {
    // The server is started before its address is asked for. The base URL ends in a slash because
    // the sheet id follows it directly.
    server.Start();
    scope.Services().sheetsBaseUrl = server.Url("/v4/spreadsheets/");
  }

  std::string TableFile() {
    // A missing file reads as empty text, so it can be compared like any other.
    return platform::TextFile::Read(platform::ProjectFolder::ResourceFile("LocalizationData")).value_or("");
  }

  // Builds the tool's scene and runs frames until the import has ended.
  void Import() {
    const std::string before = TableFile();
    // Kept for the failure tests, which compare the file after the import with this text.
    beforeFile = before;
    LoaderCSV* loader = nullptr;
    Build([&](platform::Engine& e) {
      loader = &e.CreateObject("Import").AddComponent<LoaderCSV>();
      SetField(*loader, "_sheetId", sheetId);
    });
    // Bounded, so a loader that never finishes lets the test go on to its checks instead of
    // hanging.
    for (int i = 0; i < 5 && !loader->Finished(); ++i) DeliverHttp(engine);
  }

  // The table before an import: a single item, whose English text is "en old_item".
  LocalizationScope table{{ItemNamingLanguages("old_item")}};
  ServicesScope scope;
  int status = 200;
  int delayMs = 0;
  std::string body = kSheet;
  std::string sheetId = "sheet-1";
  std::string beforeFile;
  // Last, so that it goes first: a slow answer still being made reads the fields above.
  LoopbackServer server;
};

TEST_F(LoaderCSVTest, TheRequestNamesTheSheetAndCarriesTheKeyInItsHeader) {
  scope.Services().sheetsApiKey = "sheet-key";
  StartServer();
  Import();
  const auto received = server.Received();
  // ASSERT, because the lines below index the first request.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "GET");
  EXPECT_EQ(received[0].path, "/v4/spreadsheets/sheet-1/values/A2:J");
  EXPECT_EQ(received[0].Header("X-Goog-Api-Key"), "sheet-key");
}

TEST_F(LoaderCSVTest, AGoodSheetBecomesTheTableInUseAndItsFileWithEveryLanguageIntact) {
  StartServer();
  Import();
  EXPECT_THAT(ErrorLines(), IsEmpty());
  const auto& items = LocalizationManager::LocalizationItems();
  ASSERT_EQ(items.size(), 2u);
  // The columns run name, English, Russian, French, German, Spanish, Arabic, Portuguese,
  // Indonesian, Turkish. The checks here and on the file below would catch two languages that were
  // swapped.
  EXPECT_EQ(items[0].Name, "door_name");
  EXPECT_EQ(items[0].RuText, "Дверь");
  EXPECT_EQ(items[0].ArabText, "باب");
  EXPECT_EQ(items[0].TurkishText, "Kapı");
  // Empty cells are kept as empty texts and must not shift the row: "son" in the tenth column
  // still ends up as the Turkish text.
  EXPECT_EQ(items[1].EnText, "");
  EXPECT_EQ(items[1].TurkishText, "son");
  table.SetLanguage("ru_RU");
  EXPECT_EQ(LocalizationManager::GetText("door_name"), "Дверь");
  // "NaN" is what GetText gives for a name the table does not hold.
  EXPECT_EQ(LocalizationManager::GetText("old_item"), "NaN") << "the old table is replaced whole";

  // Read back from disk, since the checks above only see the table in memory.
  const nlohmann::json written = nlohmann::json::parse(TableFile());
  EXPECT_EQ(written["LocalizationItems"][0]["FrenchText"], "Porte");
  EXPECT_EQ(written["LocalizationItems"][0]["GermanText"], "Tür");
  EXPECT_EQ(written["LocalizationItems"][0]["SpanishText"], "Puerta");
  EXPECT_EQ(written["LocalizationItems"][0]["PortugueseText"], "Porta");
  EXPECT_EQ(written["LocalizationItems"][0]["IndonesiaText"], "Pintu");
}

// A good sheet with one more member that nests `depth` arrays deep.
std::string SheetWithNestedMember(std::size_t depth) {
  // A depth of 2 gives "extra": [[]]. The row itself is complete with its ten cells, so only the
  // nesting can make the import fail.
  return R"({"values": [["a","b","c","d","e","f","g","h","i","j"]], "extra": )" + std::string(depth, '[') +
         std::string(depth, ']') + "}";
}

// One answer and the log line it must lead to. Failures of the request are logged as info and
// unusable content as an error, so each case fills just one of the two parts.
struct FailedImport {
  const char* name;
  int status;
  std::string body;
  int delayMs;
  bool serverUp;
  const char* infoPart;   // or ""
  const char* errorPart;  // or ""
};

class LoaderCSVFailure : public LoaderCSVTest, public ::testing::WithParamInterface<FailedImport> {};

TEST_P(LoaderCSVFailure, LeavesTheOldTableAndItsFileAndSaysSo) {
  const FailedImport& c = GetParam();
  status = c.status;
  body = c.body;
  delayMs = c.delayMs;
  // Short enough to keep the test quick, yet the slow case answers only after 400 ms and so runs
  // past it.
  scope.Services().requestTimeout = std::chrono::milliseconds(150);
  StartServer();
  // Stopped only after StartServer has set the base URL, so the loader has an address to try but
  // nothing listens there any more.
  if (!c.serverUp) server.Stop();
  Import();
  EXPECT_EQ(LocalizationManager::GetText("old_item"), "en old_item");
  EXPECT_EQ(TableFile(), beforeFile);
  // Info lines are compared only where a case expects one; error lines are checked in every case.
  if (*c.infoPart) {
    EXPECT_THAT(platform::Log::Texts(platform::LogLevel::Info), ElementsAre(::testing::HasSubstr(c.infoPart)));
  }
  if (*c.errorPart) {
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_THAT(ErrorLines()[0], ::testing::HasSubstr(c.errorPart));
  } else {
    EXPECT_THAT(ErrorLines(), IsEmpty());
  }
}

// The row numbers are those of the sheet, whose range starts at A2: the first row of values is row
// 2 and the second is row 3. With 'values' written twice, the second holds a good row, so a reader
// that kept the last one would import it. The NUL is added as a string of length one, since a C
// string literal would end at it.
INSTANTIATE_TEST_SUITE_P(
    LoaderCSV, LoaderCSVFailure,
    ::testing::Values(
        FailedImport{"KeyRejected", 403, R"({"error": {"code": 403}})", 0, true, "network error: HTTP status 403", ""},
        FailedImport{"ServerError", 500, "oops", 0, true, "network error: HTTP status 500", ""},
        FailedImport{"SlowPastTheTimeLimit", 200, kSheet, 400, true, "network error: Operation timed out", ""},
        FailedImport{"Refused", 200, kSheet, 0, false, "network error: Failed to connect", ""},
        FailedImport{"NullBody", 200, "null", 0, true, "", "Response is broken."},
        FailedImport{"NotJson", 200, "<html>", 0, true, "", "not a range"},
        FailedImport{"NoValues", 200, R"({"range": "A2:J"})", 0, true, "", "not a range"},
        FailedImport{"ZeroRows", 200, R"({"values": []})", 0, true, "", "holds no rows"},
        FailedImport{"RepeatedValues", 200, R"({"values": [], "values": [["a","b","c","d","e","f","g","h","i","j"]]})", 0,
                     true, "", "'values' is written twice"},
        FailedImport{"NulAfterTheAnswer", 200, std::string(kSheet) + std::string(1, '\0'), 0, true, "", "follows the document"},
        FailedImport{"ShortRow", 200, R"({"values": [["a","b","c","d","e","f","g","h","i"]]})", 0, true, "", "row 2"},
        FailedImport{"NestedPastTheLimit", 200, SheetWithNestedMember(200000), 0, true, "", "not a range"},
        FailedImport{"EmptyRowAmongRows",
                     200, R"({"values": [["a","b","c","d","e","f","g","h","i","j"], []]})", 0, true, "", "row 3"}),
    [](const ::testing::TestParamInfo<FailedImport>& row) { return std::string(row.param.name); });

TEST_F(LoaderCSVTest, ASheetIdStaysOneSegmentOfThePath) {
  server.Get("/admin", [](const httplib::Request&, httplib::Response& r) { r.set_content("{}", "application/json"); });
  // The route from SetUp takes no slash inside the id, while the decoded path of this request has
  // several; hence the wider pattern.
  server.Get(R"(/v4/spreadsheets/(.+)/values/A2:J)", [](const httplib::Request&, httplib::Response& r) {
    r.set_content("null", "application/json");
  });
  scope.Services().sheetsApiKey = "sheet-key";
  StartServer();
  // Sent as it is, the dots could lead out of the spreadsheets path and the question mark would
  // begin a query. The single request arriving with the whole id in its path shows that the id was
  // encoded.
  sheetId = "../../../admin?x=";
  Import();
  const auto received = server.Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].path, "/v4/spreadsheets/../../../admin?x=/values/A2:J") << "the server's decoded path";
}

TEST_F(LoaderCSVTest, ANestedSheetWithinTheLimitIsImported) {
  // Together with the failing case of 200000 levels this shows that the limit turns away only
  // extreme nesting, not any unknown member that nests.
  body = SheetWithNestedMember(100);
  StartServer();
  Import();
  EXPECT_THAT(ErrorLines(), IsEmpty());
  EXPECT_EQ(LocalizationManager::LocalizationItems().size(), 1u);
}

TEST_F(LoaderCSVTest, TheSameNameTwiceGivesTwoItemsAndLookupsFindTheUpperOne) {
  body = R"({"values": [["dup","first","","","","","","","",""], ["dup","second","","","","","","","",""]]})";
  StartServer();
  Import();
  EXPECT_EQ(LocalizationManager::LocalizationItems().size(), 2u);
  // Both rows are kept in the order of the sheet and the lookup stops at the first match.
  EXPECT_EQ(LocalizationManager::GetText("dup"), "first");
}

TEST_F(LoaderCSVTest, OutsideTheEditorNoRequestIsMade) {
  scope.App().editor = false;
  // The server is up although no request is expected; otherwise an attempt would go unseen and the
  // test would prove nothing.
  StartServer();
  Build([&](platform::Engine& e) { e.CreateObject("Import").AddComponent<LoaderCSV>(); });
  Frames(3);
  EXPECT_THAT(server.Received(), IsEmpty());
}

TEST_F(LoaderCSVTest, TheKeyIsNeverLogged) {
  scope.Services().sheetsApiKey = "secret-key-value";
  // A rejected request makes the loader log a line, so there is something to search for the key.
  status = 403;
  StartServer();
  Import();
  // Looks through the lines of every level, since a failed request is logged as info and not as an
  // error.
  for (const auto& line : platform::Log::Lines()) EXPECT_EQ(line.text.find("secret-key-value"), std::string::npos);
}

}  // namespace
