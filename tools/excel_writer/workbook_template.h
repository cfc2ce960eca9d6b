// The template workbook "ExcelTemplate.xls" as a model built into the
// writer: per template sheet its column widths, its fixed rows (headings
// and labels, and the styled slots the data fills), and for every copy tag
// the row line that a copy line puts into place. Texts are UTF-8.
#pragma once

#include <string>
#include <vector>

namespace xlsw {

enum class Style {
  kPlain,
  kTitle,       // the cover's system title
  kSubtitle,    // the cover's second lines
  kHeading,     // a chapter heading in row 1
  kSubheading,  // a folder or table line in rows 2 and 3
  kLabel,       // a column heading or a fixed label
  kCell,        // a bordered value
  kCellCenter,  // a bordered value, centred (numbers, marks)
  kLink,        // a link of the contents
  kVersion,     // a version row of the history
  kAdded,       // a row of something added
  kDeleted,     // a row of something deleted
  kBefore,      // the old side of a change
  kAfter,       // the new side of a change
};

// A cell of a template row: its column (and the last column when it spans
// merged cells), its style, and a fixed label (empty: a slot the data
// fills).
struct TemplateCell {
  int column;
  int lastColumn;
  Style style;
  const char* label;
};

struct TemplateRow {
  int row;  // the sheet row of a fixed row; unused for a tagged row line
  std::vector<TemplateCell> cells;
};

struct TaggedRowLine {
  const char* tag;
  std::vector<TemplateCell> cells;
};

struct SheetTemplate {
  const char* name;
  // Widths by column, in characters.
  std::vector<std::pair<int, double>> widths;
  std::vector<TemplateRow> fixedRows;
  std::vector<TaggedRowLine> rowLines;
  // A data row at or below this row that no copy line formats gets the
  // body cells (0: none).
  int bodyRow;
  std::vector<TemplateCell> bodyCells;
  // Printed across (the lists); every sheet is printed one page wide.
  bool landscape = true;

  const TaggedRowLine* FindRowLine(const std::string& tag) const;
};

// The template sheets of "ExcelTemplate.xls".
const std::vector<SheetTemplate>& TemplateSheets();
// The template sheet of that name, or null.
const SheetTemplate* FindTemplate(const std::string& name);

// The name under which the runner passes the template.
inline constexpr const char* kTemplateFileName = "ExcelTemplate.xls";

}  // namespace xlsw
