#include "grid/clipboard_block.h"

#include <algorithm>

#include "grid/brisk_string.h"

namespace grid {

namespace {
// Carriage returns are single bytes that no double-byte character holds
// (trail bytes start at 0x40), so they can go byte by byte.
std::string WithoutCarriageReturns(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}
}  // namespace

bool CClipboard::SetClipboardText(ClipboardPort* port, const std::string& text) {
  if (text.empty() || !port) return false;
  return port->SetText(text);
}

std::string CClipboard::QuoteCell(const std::string& text) {
  if (text.find('\n') == std::string::npos) return text;  // LF is never a trail byte
  return "\"" + WithoutCarriageReturns(text) + "\"";
}

// Lines split at line feeds and cells at tabs, both outside quotes. A
// line never ends inside quotes, so one pass over both separators splits
// exactly as splitting the lines first and then each line would.
void CClipboard::ParseClipboardText(std::string text) {
  const CBriskString all(WithoutCarriageReturns(std::move(text)));
  std::vector<std::string> row;
  char last = '\n';  // the separator before the field at hand
  all.ForEachField("\n\t", [&](std::string_view cell, char separator) {
    if (separator == '\0' && last == '\n' && cell.empty()) return;  // an empty last line
    row.emplace_back(cell);
    if (separator != '\t') {
      const size_t width = row.size();
      rows_.push_back(std::move(row));
      row = {};
      row.reserve(width);  // rows mostly have the same width
    }
    last = separator;
  });
}

int CClipboard::GetMaxColCount() const {
  size_t widest = 0;
  for (const auto& row : rows_) widest = std::max(widest, row.size());
  return static_cast<int>(widest);
}

void CClipboard::PadRows(int count) {
  for (auto& row : rows_)
    if (static_cast<int>(row.size()) < count) row.resize(static_cast<size_t>(count));
}

}  // namespace grid
