#pragma once

#include <string>

// The editor's spreadsheet import, run from the command line: fetches the sheet's rows and, when
// they make a table, rewrites Assets/Resources/LocalizationData.txt of the project folder whole.
// Returns the exit code: 0 when the table was replaced, 1 when the import failed (the old table
// and file then stay as they were).
int ImportLocalization(const std::string& sheetId);
