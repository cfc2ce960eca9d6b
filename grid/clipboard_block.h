// The grid's clipboard text: cells separated by tabs, CR LF after every
// row (the last included). A cell holding a line feed is written without
// its carriage returns and enclosed in double quotes. On reading, carriage
// returns are dropped, and tabs and line feeds between double quotes or
// apostrophes do not split; the quotes stay part of the cell.
#pragma once

#include <string>
#include <vector>

#include "grid/ports.h"

namespace grid {

// A parsed clipboard block: rows of cell texts.
class CClipboard {
 public:
  // Puts the text on the clipboard; an empty text, or no clipboard, is
  // not written (false).
  static bool SetClipboardText(ClipboardPort* port, const std::string& text);
  // One cell as the copy writes it.
  static std::string QuoteCell(const std::string& text);

  // Appends the rows and cells read from the text.
  void ParseClipboardText(std::string text);
  int GetSize() const { return static_cast<int>(rows_.size()); }
  // The largest number of cells in a row (0 without rows).
  int GetMaxColCount() const;
  // Appends empty cells to every shorter row until it has count cells.
  void PadRows(int count);
  // The position must lie inside the block.
  const std::string& GetClipCell(int row, int col) const { return rows_.at(row).at(col); }

 private:
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace grid
