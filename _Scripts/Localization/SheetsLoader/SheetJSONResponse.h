#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// A value range as the spreadsheet service answers it: the rows, each the cell texts from
// column A on.
struct SheetJSONResponse {
  std::string range;
  std::string majorDimension;
  std::vector<std::vector<std::string>> values;
};

// Throws nlohmann::json::exception for an answer without rows of texts.
inline void from_json(const nlohmann::json& json, SheetJSONResponse& response) {
  response.range = json.value("range", "");
  response.majorDimension = json.value("majorDimension", "");
  json.at("values").get_to(response.values);
}
