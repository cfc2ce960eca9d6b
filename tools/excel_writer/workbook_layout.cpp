#include "tools/excel_writer/workbook_layout.h"

#include <set>

#include "tools/excel_writer/sheet_names.h"

namespace xlsw {
namespace {

class SheetBuilder {
 public:
  explicit SheetBuilder(SheetOut& out) : out_(out) {}

  // A template cell at the row: its style on every column it spans, its
  // label in its first, and a merged range unless it would overlap one.
  void Put(int row, const TemplateCell& c) {
    for (int col = c.column; col <= c.lastColumn; ++col) out_.cells[{row, col}].style = c.style;
    if (c.label[0] != '\0') SetText(row, c.column, c.label);
    if (c.lastColumn > c.column && !Overlaps(row, c.column, c.lastColumn))
      out_.merges.push_back({row, c.column, c.lastColumn});
  }

  void SetText(int row, int column, const std::string& text) {
    CellOut& cell = out_.cells[{row, column}];
    cell.text = text;
    cell.hasText = true;
  }

 private:
  bool Overlaps(int row, int first, int last) const {
    for (const MergeOut& m : out_.merges)
      if (m.row == row && m.firstColumn <= last && first <= m.lastColumn) return true;
    return false;
  }

  SheetOut& out_;
};

SheetOut LaySheet(const DataSheet& data, const std::string& name) {
  SheetOut out;
  out.name = name;
  out.tmpl = data.tmpl;
  SheetBuilder b(out);
  const SheetTemplate& t = *data.tmpl;
  for (const TemplateRow& fixed : t.fixedRows)
    for (const TemplateCell& c : fixed.cells) b.Put(fixed.row, c);
  // A copy line's row line first, then the values.
  std::set<int> copied;
  for (const DataCopy& copy : data.copies) {
    for (const std::string& tag : copy.tags) {
      for (const TemplateCell& c : t.FindRowLine(tag)->cells) b.Put(copy.row, c);
    }
    copied.insert(copy.row);
  }
  if (t.bodyRow > 0) {
    std::set<int> bodied;
    for (const DataRow& row : data.rows) {
      if (row.row < t.bodyRow || copied.count(row.row) || !bodied.insert(row.row).second) continue;
      for (const TemplateCell& c : t.bodyCells) b.Put(row.row, c);
    }
  }
  for (const DataRow& row : data.rows)
    for (const DataCell& cell : row.cells) b.SetText(row.row, cell.column, cell.value);
  return out;
}

}  // namespace

std::string SheetOut::TextAt(int row, int column) const {
  auto it = cells.find({row, column});
  return it == cells.end() ? std::string() : it->second.text;
}

WorkbookOut LayOut(const DataFile& data) {
  WorkbookOut book;
  std::vector<std::string> wanted;
  for (const DataSheet& s : data.sheets) wanted.push_back(s.name);
  std::vector<std::string> names = AssignSheetNames(wanted);
  for (size_t i = 0; i < data.sheets.size(); ++i) book.sheets.push_back(LaySheet(data.sheets[i], names[i]));

  // The sheet an SC names: of those with that name in the data file, the
  // first whose cell holds the text, else the first.
  auto pick = [&](const std::string& raw, int row, int column, const std::string& text) -> SheetOut* {
    SheetOut* first = nullptr;
    for (size_t i = 0; i < data.sheets.size(); ++i) {
      if (data.sheets[i].rawName != raw) continue;
      if (book.sheets[i].TextAt(row, column) == text) return &book.sheets[i];
      if (!first) first = &book.sheets[i];
    }
    return first;
  };
  for (const DataLink& link : data.links) {
    if (link.rawTarget.empty()) continue;
    SheetOut* source = pick(link.rawSheet, link.row, link.column, link.text);
    SheetOut* target = pick(link.rawTarget, link.targetRow, link.targetColumn, link.targetText);
    if (!source || !target) continue;  // the reader made sure both exist
    // One link per cell: a later one replaces it.
    std::erase_if(source->links, [&](const LinkOut& l) { return l.row == link.row && l.column == link.column; });
    std::string shown = source->TextAt(link.row, link.column);
    if (shown.empty()) shown = link.text;
    source->links.push_back({link.row, link.column,
                             SheetReference(target->name) + "!" + CellReference(link.targetRow, link.targetColumn),
                             shown});
  }
  return book;
}

}  // namespace xlsw
