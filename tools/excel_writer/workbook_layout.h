// What each sheet of the workbook holds, worked out before anything is
// written: the template's fixed rows, each copy line's tagged row line,
// then the data values, all as text; the merged ranges; the sheet names
// after renaming; and the links from cell to cell.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/excel_writer/data_file.h"
#include "tools/excel_writer/workbook_template.h"

namespace xlsw {

struct CellOut {
  std::string text;
  Style style = Style::kPlain;
  bool hasText = false;
};

struct MergeOut {
  int row;
  int firstColumn;
  int lastColumn;
};

struct LinkOut {
  int row;
  int column;
  std::string location;  // sheet reference "!" cell reference
  std::string text;      // what the cell shows
};

struct SheetOut {
  std::string name;  // after renaming
  const SheetTemplate* tmpl = nullptr;
  std::map<std::pair<int, int>, CellOut> cells;  // (row, column)
  std::vector<MergeOut> merges;
  std::vector<LinkOut> links;

  // The cell's text, empty when it holds none.
  std::string TextAt(int row, int column) const;
};

struct WorkbookOut {
  std::vector<SheetOut> sheets;
};

// Lays the data file out. Links go from (and to) the sheet whose name in
// the data file equals the link's sheet exactly; of several, the first
// whose cell holds the link's text, else the first. A link without a
// target sheet leaves its cell plain.
WorkbookOut LayOut(const DataFile& data);

}  // namespace xlsw
