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

void CClipboard::ParseClipboardText(std::string text) {
  std::vector<std::string> lines;
  CBriskString(WithoutCarriageReturns(std::move(text))).Tokenize("\n", lines);
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (const std::string& line : lines) {
    std::vector<std::string> cells;
    CBriskString(line).Tokenize("\t", cells);
    rows_.push_back(std::move(cells));
  }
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
