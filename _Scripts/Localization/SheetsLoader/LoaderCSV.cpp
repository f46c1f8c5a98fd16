/*
 * Fills the localization table from a web spreadsheet when the component is created in the editor.
 * LoadSpreadsheet sends the request, waits over as many frames as the answer takes, and then
 * checks it in stages: HTTP success, readable JSON, a list of rows, and enough cells in each row.
 * A failure at one of these stages logs a line and ends the import before LocalizationManager is
 * reached, so the table is replaced as a whole or not at all.
 */
#include "Localization/SheetsLoader/LoaderCSV.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Localization/LocalizationManager.h"
#include "Localization/SheetsLoader/SheetJSONResponse.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/JsonDocument.h"
#include "platform/scene/LoadError.h"
#include "platform/services/ServiceSettings.h"

static const platform::RegisterComponent<LoaderCSV> registration("LoaderCSV");

namespace {

// One cell for each parameter of the TextItem constructor; cells beyond the tenth are ignored.
constexpr std::size_t kCells = 10;
constexpr const char* kAnswer = "the spreadsheet's answer";

// The answer's rows; the service may send members the import does not read.
SheetJSONResponse ReadSheet(const platform::JsonValue& answer) {
  const platform::DataLocation where{kAnswer, {}, {}, {}, {}};
  SheetJSONResponse sheet;
  platform::FieldReader(answer, where, platform::UnknownKeys::Skipped).Read(sheet);
  // Tells an answer without the member from one whose list is empty; the empty list passes here
  // and is stopped in LoadSpreadsheet.
  if (!answer.Find("values")) throw platform::LoadError(where, "no \"values\" member");
  return sheet;
}

}  // namespace

void LoaderCSV::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_sheetId", _sheetId);
}

void LoaderCSV::OnCreate() {
  if (platform::Device::IsEditor()) StartRoutine(LoadSpreadsheet());
}

platform::Routine LoaderCSV::LoadSpreadsheet() {
  const platform::ServiceSettings& settings = platform::ServiceSettings::Current();
  platform::HttpRequest request;
  // A sheet id of "abc" makes the address end in "abc/values/A2:J". No slash is added before the
  // id, so the base address has to end with its own.
  request.url = settings.sheetsBaseUrl + platform::Url::PathSegment(_sheetId) + ValuesUrl;
  request.headers.emplace_back(KeyHeader, settings.sheetsApiKey);
  request.timeout = settings.requestTimeout;
  request.proxy = settings.httpProxy;
  // Made before the send, so the completion has a place to write to however early it runs.
  answer_ = std::make_shared<std::optional<platform::HttpResponse>>();
  platform::Engine::Current().System<platform::HttpClient>().Send(
      std::move(request), [answer = answer_](const platform::HttpResponse& response) { *answer = response; });
  // The condition holds only `this`: GCC 12 loses a reference count of a shared pointer captured
  // by a lambda made inside a co_await expression.
  co_await platform::Until([this] { return answer_->has_value(); });
  // Set before the answer is judged, but nothing below suspends, so the rest of the import runs in
  // this same pass.
  finished_ = true;

  const platform::HttpResponse& response = **answer_;
  if (!response.Succeeded()) {
    platform::Log::Info("network error: " + (response.error.empty() ? "HTTP status " + std::to_string(response.status)
                                                                     : response.error));
    co_return;
  }
  SheetJSONResponse sheet;
  try {
    const platform::JsonDocument body = platform::JsonDocument::Parse(response.body, kAnswer);
    if (body.Root().IsNull()) {
      platform::Log::Error("Response is broken.");
      co_return;
    }
    sheet = ReadSheet(body.Root());
  } catch (const platform::LoadError& e) {
    platform::Log::Error(std::string("Spreadsheet import stopped: the answer is not a range of rows of texts: ") +
                         e.what());
    co_return;
  }
  if (sheet.values.empty()) {
    platform::Log::Error("Spreadsheet import stopped: the answer holds no rows, so the table is kept as it is.");
    co_return;
  }
  LocalizationData data;
  if (ConvertToLocalizationData(sheet.values, data)) LocalizationManager::UpdateLocalizationData(std::move(data));
}

bool LoaderCSV::ConvertToLocalizationData(const std::vector<std::vector<std::string>>& jsonArray, LocalizationData& data) {
  // Rows gather here and move into `data` only after the last one has passed, so a short row found
  // late leaves no half-filled table.
  std::vector<TextItem> items;
  for (std::size_t row = 0; row < jsonArray.size(); ++row) {
    const std::vector<std::string>& c = jsonArray[row];
    if (c.size() < kCells) {
      // Row 1 of the sheet is the heading row, so the first row read is row 2.
      platform::Log::Error("Spreadsheet import stopped: row " + std::to_string(row + 2) + " has fewer than ten cells.");
      return false;
    }
    items.emplace_back(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]);
  }
  data.LocalizationItems = std::move(items);
  return true;
}
