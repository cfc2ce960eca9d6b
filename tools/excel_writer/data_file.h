// The data file the design tool writes for one export, read strictly:
// code page 932, every line ending in CR LF, fields separated by one TAB,
//   SH  template, sheet, number of data row lines            (4 fields)
//   DT  row, n, then n pairs: column, value                   (3 + 2n)
//   CT  row, "ROW_LINE_COPY", "0", "0", n, then n pairs:
//       tag, tag                                              (6 + 2n)
//   SC  sheet, row, column, text, target sheet, row, column,
//       text                                                  (9 fields)
// Numbers are decimal; rows 1 to 1,048,576, columns 1 to 16,384. DT and CT
// lines belong to the SH line before them; a template, a tag or a sheet
// named by an SC that is not known is an error, as is any byte that does
// not convert. An SC whose target sheet is empty is a link no sheet took
// (its target numbers are not checked beyond being decimal). A sheet name
// may be empty: the workbook names it as it names a blank one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/excel_writer/workbook_template.h"

namespace xlsw {

inline constexpr int kMaxRow = 1048576;
inline constexpr int kMaxColumn = 16384;
// The longest text a cell holds, in characters.
inline constexpr size_t kMaxCellText = 32767;

struct DataCell {
  int column = 0;
  std::string value;  // UTF-8
};

struct DataRow {
  int row = 0;
  std::vector<DataCell> cells;
};

struct DataCopy {
  int row = 0;
  std::vector<std::string> tags;
};

struct DataSheet {
  const SheetTemplate* tmpl = nullptr;
  std::string rawName;  // as in the file (CP932), which SC lines name
  std::string name;     // UTF-8
  int count = 0;
  std::vector<DataRow> rows;
  std::vector<DataCopy> copies;
  int line = 0;
};

struct DataLink {
  std::string rawSheet;
  int row = 0;
  int column = 0;
  std::string text;  // UTF-8
  std::string rawTarget;
  int targetRow = 0;
  int targetColumn = 0;
  std::string targetText;
  int line = 0;
};

struct DataFile {
  std::vector<DataSheet> sheets;
  std::vector<DataLink> links;
};

struct DataError {
  int line = 0;  // 0: the file as a whole
  std::string reason;
};

// False with the first error; `out` is then incomplete.
bool ReadDataFile(std::string_view bytes, DataFile& out, DataError& error);

// Code page 932 to UTF-8 through iconv; false when a byte does not map or
// the text ends inside a character.
bool Cp932ToUtf8(std::string_view text, std::string& out);

// Number of characters of a UTF-8 text.
size_t Utf8Length(std::string_view text);

}  // namespace xlsw
