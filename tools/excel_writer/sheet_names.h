// Sheet names as the workbook takes them: at most 31 characters, none of
// []:*?/\ (nor a control character), not blank, no apostrophe at either
// end, unique ignoring case, and not "History" (a name the workbook keeps
// for itself). Names given in UTF-8.
#pragma once

#include <string>
#include <vector>

namespace xlsw {

inline constexpr size_t kMaxSheetName = 31;

// The names the sheets get, in order: each offender is renamed, forbidden
// characters and an apostrophe at either end becoming "_", a blank name
// "Sheet", a long one cut to 31 characters; then " (2)", " (3)"... on a
// collision with an earlier sheet, cutting the name further to make room.
std::vector<std::string> AssignSheetNames(const std::vector<std::string>& wanted);

// The sheet as a formula or link names it: quoted (apostrophes doubled)
// unless the name is plain letters, digits, "_" and "." and cannot be read
// as a cell reference.
std::string SheetReference(const std::string& name);
// "C4" for row 4, column 3 (both from 1).
std::string CellReference(int row, int column);

}  // namespace xlsw
