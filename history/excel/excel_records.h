// The records of one Excel export, kept in memory until they are written
// as the data file for the workbook writer: per output sheet its template
// sheet, its name, the cell values by row and column and the template row
// lines to copy; beside them the links from a cell of one sheet to a cell of
// another. The controller (excel_export.h) owns the sheets and the links.
//
// The data file, one line per record, fields separated by one TAB, every
// line ending in CR LF, texts in code page 932 as they are held:
//   SH  template sheet, output sheet, number of data row lines
//   DT  row, number of cells n, then n pairs: column, value
//   CT  row, "ROW_LINE_COPY", "0", "0", number of cells n, then n pairs:
//       name, value (the builders put the copy tag in both)
//   SC  source sheet, row, column, text, target sheet, row, column, text
// Per sheet its SH line, its DT lines, its CT lines; after the last sheet
// every SC line. A TAB, CR or LF inside a text is written as one blank, so
// no text can break a line.
#pragma once

#include <memory>
#include <string>
#include <vector>

// One value of a row line, addressed by its column or by a name.
class CZVRKExcelCell {
 public:
  void SetByColumn(int column, const std::string& value);
  void SetByName(const std::string& name, const std::string& value);
  // The column ("%d") or the name, a TAB, the value.
  std::string GetLineText() const;

  int GetColumn() const { return m_column; }
  const std::string& GetValue() const { return m_value; }
  const std::string& GetName() const { return m_name; }
  int IsByName() const { return m_byName; }

 private:
  int m_column = 0;
  std::string m_value;
  std::string m_name;
  int m_byName = 0;
};

// One row of an output sheet: a data row line holds the values of the row;
// a copy line holds one named cell whose name and value are a copy tag,
// asking the writer to copy the template row line of that tag to the row.
class CZVRKExcelRowLine {
 public:
  explicit CZVRKExcelRowLine(int row = 0) : m_row(row) {}
  CZVRKExcelRowLine(const CZVRKExcelRowLine&) = delete;
  CZVRKExcelRowLine& operator=(const CZVRKExcelRowLine&) = delete;

  CZVRKExcelCell* AddCell(int column, const std::string& value);
  CZVRKExcelCell* AddNamedCell(const std::string& name, const std::string& value);
  // Empty without cells; else row, TAB, cell count, and per cell a TAB and
  // its line text.
  std::string GetDataText() const;
  // Empty without cells; else row, "ROW_LINE_COPY", "0", "0", the cell
  // count and the cells, TAB-separated.
  std::string GetCopyText() const;
  void RemoveAll() { m_cells.clear(); }

  int GetRow() const { return m_row; }
  int GetSize() const { return static_cast<int>(m_cells.size()); }
  // Null outside the line.
  CZVRKExcelCell* GetAt(int i) const;

 private:
  std::vector<std::unique_ptr<CZVRKExcelCell>> m_cells;
  int m_row;
};

// One output sheet: its data row lines and its copy lines, each in the
// order they were added (not sorted by row; two lines may share a row).
class CZVRKExcelSheet {
 public:
  CZVRKExcelSheet() = default;
  CZVRKExcelSheet(const CZVRKExcelSheet&) = delete;
  CZVRKExcelSheet& operator=(const CZVRKExcelSheet&) = delete;

  CZVRKExcelRowLine* AddRowLine(int row);
  CZVRKExcelRowLine* AddCopyLine(int row);
  // Null outside the lists.
  CZVRKExcelRowLine* GetRowLine(int i) const;
  CZVRKExcelRowLine* GetCopyLine(int i) const;
  int GetSize() const { return static_cast<int>(m_rows.size()); }
  int GetCopySize() const { return static_cast<int>(m_copies.size()); }

  // Empty when the template or the sheet name is empty; else template,
  // TAB, sheet name, TAB, the number of data row lines.
  std::string GetHeaderText() const;
  // Appends the sheet's SH, DT and CT lines; nothing for a sheet without
  // its two names. 1.
  int WriteTo(std::string& file) const;
  // Appends the CT lines. 1.
  int WriteCopyLines(std::string& file) const;
  void RemoveAll();

  void SetTemplateName(const std::string& name) { m_template = name; }
  void SetSheetName(const std::string& name) { m_name = name; }
  const std::string& GetTemplateName() const { return m_template; }
  const std::string& GetSheetName() const { return m_name; }

 private:
  std::vector<std::unique_ptr<CZVRKExcelRowLine>> m_rows;
  std::string m_template;
  std::string m_name;
  std::vector<std::unique_ptr<CZVRKExcelRowLine>> m_copies;
};

// A link from a cell of one sheet to a cell of another. The key names the
// sheet-plan entry whose sheet will hold the target (not owned).
struct CZXlsCellLink {
  std::string sheet;
  int row = 0;
  int column = 0;
  std::string text;
  std::string targetSheet;
  int targetRow = 0;
  int targetColumn = 0;
  std::string targetText;
  const void* key = nullptr;

  // The SC line's fields after the kind word.
  std::string GetLineText() const;
};

class CZXlsCellLinkList {
 public:
  CZXlsCellLinkList() = default;
  CZXlsCellLinkList(const CZXlsCellLinkList&) = delete;
  CZXlsCellLinkList& operator=(const CZXlsCellLinkList&) = delete;

  // A link from that cell with an empty target.
  CZXlsCellLink* AddLink(const std::string& sheet, int row, int column, const std::string& text, const void* key);
  // Every link of the key whose source text equals the text byte for byte
  // gets the target; a later call overwrites it. 1.
  int ResolveLinks(const void* key, const std::string& sheet, int row, int column, const std::string& text);
  // Appends the link and takes it (1); 0 and nothing changes when that
  // very object is in the list already.
  int AddUnique(CZXlsCellLink* link);
  // Positions outside the list are ignored.
  void RemoveAt(int i);
  // Deletes every link, the last one first.
  void RemoveAll();

  int GetSize() const { return static_cast<int>(m_links.size()); }
  CZXlsCellLink* GetAt(int i) const;

 private:
  std::vector<std::unique_ptr<CZXlsCellLink>> m_links;
};
