#pragma once

#include <string>
#include <vector>

#include "platform/core/Fields.h"

// A value range as the spreadsheet service answers it: the rows, each the cell texts from
// column A on.
struct SheetJSONResponse {
  std::string range;
  std::string majorDimension;
  std::vector<std::vector<std::string>> values;

  void DeclareFields(platform::FieldVisitor& f) {
    f("range", range);
    f("majorDimension", majorDimension);
    f("values", values);
  }
};
