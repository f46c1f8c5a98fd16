// The spreadsheet import from the command line, against a loopback server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "support/GameProcess.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

using ::testing::ElementsAre;

namespace {

const char* const kKey = "secret-sheets-key";
// One existing text with the ten fields of an item, as many as the columns A to J that the import
// asks for.
const char* const kTable = R"({"LocalizationItems": [{"Name": "old", "EnText": "Old", "RuText": "", "FrenchText": "",
  "GermanText": "", "SpanishText": "", "ArabText": "", "PortugueseText": "", "IndonesiaText": "", "TurkishText": ""}]})";

// The status and body are what the server answers; the exit code and line are what the game must
// make of them.
struct ImportRun {
  std::string name;
  int status;
  std::string body;
  int exitCode;
  std::string line;
};

void PrintTo(const ImportRun& row, std::ostream* out) { *out << row.name; }

class LocalizationImportRun : public ::testing::TestWithParam<ImportRun> {
 protected:
  // The handler is registered before the server starts, and services.json is written after,
  // because it carries the server's address. Each ofstream is a temporary that closes at the end
  // of its statement, so the files are complete before the game reads them.
  void SetUp() override {
    std::filesystem::create_directories(project / "Assets/Resources");
    std::ofstream(project / "Assets/Resources/LocalizationData.txt") << kTable;
    // The pattern takes any sheet id as one path segment, but the cell range must be exactly A2:J.
    server.Get(R"(/v4/spreadsheets/([^/]+)/values/A2:J)", [this](const httplib::Request&, httplib::Response& r) {
      r.status = GetParam().status;
      r.set_content(GetParam().body, "application/json");
    });
    server.Start();
    std::ofstream(project / "services.json") << R"({"sheetsBaseUrl": ")" << server.Url("/v4/spreadsheets/")
                                             << R"(", "sheetsApiKey": ")" << kKey << R"(", "requestTimeoutMs": 5000})";
  }

  // The key reaches the game only through the services file. GAME_SOURCE_DIR points to the
  // temporary project, so the import works on the table written in SetUp and not on the game's
  // own.
  GameRun Import() {
    return RunGame("--mode editor --services '" + (project / "services.json").string() +
                       "' --import-localization sheet-1",
                   "GAME_SOURCE_DIR='" + project.Path().string() + "'");
  }

  TempFolder project;
  LoopbackServer server;
};

TEST_P(LocalizationImportRun, SaysInOneLineHowItEndedAndNeverTheKey) {
  const GameRun run = Import();
  EXPECT_EQ(run.exitCode, GetParam().exitCode);
  // A single line compared whole leaves no place where the key could appear.
  EXPECT_THAT(run.lines, ElementsAre(GetParam().line));
}

// Rows are numbered as in the sheet: the range starts at A2, so the first row of an answer is row
// 2 in the message. An answer without rows is an error even with status 200, since it would
// otherwise empty the table.
INSTANTIATE_TEST_SUITE_P(
    Answers, LocalizationImportRun,
    ::testing::Values(
        ImportRun{"Imported", 200,
                  R"({"values": [["a","A","","","","","","","",""], ["b","B","","","","","","","",""]]})", 0,
                  "Imported 2 texts from sheet sheet-1 into the localization table."},
        ImportRun{"KeyRejected", 403, R"({"error": {"code": 403}})", 1, "network error: HTTP status 403"},
        ImportRun{"ServerError", 500, "oops", 1, "network error: HTTP status 500"},
        ImportRun{"ShortRow", 200, R"({"values": [["a","b"]]})", 1,
                  "error: Spreadsheet import stopped: row 2 has fewer than ten cells."},
        ImportRun{"ZeroRows", 200, R"({"range": "Sheet1!A2:J", "values": []})", 1,
                  "error: Spreadsheet import stopped: the answer holds no rows, so the table is kept as it is."}),
    [](const ::testing::TestParamInfo<ImportRun>& row) { return row.param.name; });

TEST(LocalizationImportRunRefused, AServerThatIsDownIsNamedAsTheCause) {
  const TempFolder project;
  std::filesystem::create_directories(project / "Assets/Resources");
  std::ofstream(project / "Assets/Resources/LocalizationData.txt") << kTable;
  LoopbackServer server;
  server.Start();
  const std::string url = server.Url("/v4/spreadsheets/");
  // Starting and then stopping the server yields a loopback address with a real port on which
  // nothing listens any more, so the connection is refused at once.
  server.Stop();
  std::ofstream(project / "services.json") << R"({"sheetsBaseUrl": ")" << url << R"(", "sheetsApiKey": ")" << kKey
                                           << R"("})";
  const GameRun run = RunGame("--mode editor --services '" + (project / "services.json").string() +
                                  "' --import-localization sheet-1",
                              "GAME_SOURCE_DIR='" + project.Path().string() + "'");
  EXPECT_EQ(run.exitCode, 1);
  // Ends the test here if the count differs, before lines[0] is read.
  ASSERT_EQ(run.lines.size(), 1u);
  // Only the start is compared, because the port that follows differs from run to run.
  EXPECT_THAT(run.lines[0], ::testing::StartsWith("network error: Failed to connect to 127.0.0.1"));
  EXPECT_THAT(run.lines[0], ::testing::Not(::testing::HasSubstr(kKey)));
}

}  // namespace
