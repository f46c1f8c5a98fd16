#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/Script.h"
#include "platform/net/HttpClient.h"

struct LocalizationData;

// Inside the editor only: downloads the localization spreadsheet's rows (item name in column A,
// the nine languages in B to J, a heading row above) and puts them in use as the localization
// table, which rewrites its source file. The service's base address and key are settings
// (ServiceSettings), never written out.
class LoaderCSV : public platform::Script {
 public:
  static constexpr const char* ValuesUrl = "/values/A2:J";
  static constexpr const char* KeyHeader = "X-Goog-Api-Key";

  void DeclareFields(platform::FieldVisitor& f) override;

  // For a tool run without a scene file: the sheet the next creation imports.
  void SetSheetId(std::string sheetId) { _sheetId = std::move(sheetId); }
  // Set once the import has ended, whichever way.
  bool Finished() const { return finished_; }

 protected:
  void OnCreate() override;

 private:
  platform::Routine LoadSpreadsheet();
  // False, with an error line, at a row of fewer than ten cells; `data` is then unchanged.
  static bool ConvertToLocalizationData(const std::vector<std::vector<std::string>>& jsonArray, LocalizationData& data);

  std::string _sheetId;
  // Shared with the request's completion, which may come after this component has gone.
  std::shared_ptr<std::optional<platform::HttpResponse>> answer_;
  bool finished_ = false;
};
