/*
 * Holds the cells, row lines and links of an export and turns them into the text of the data file.
 * Text is built from the inside out: a cell gives its pair, a row line puts its row and cell count
 * before the pairs, and a sheet appends its finished lines to the caller's string. Counts are
 * taken at that moment, so cells must be added before the sheet is written. Links need two steps,
 * first the source cell, later the target once its place is known. The lists own their objects,
 * and the pointers they hand out last until the object is removed.
 */
#include "history/excel/excel_records.h"

#include <initializer_list>

#include "platform/cp932.h"

namespace {

// A TAB, CR or LF would break the line grammar; each becomes one blank.
std::string Field(const std::string& text) {
  if (text.find_first_of("\t\r\n") == std::string::npos) return text;
  return cp932::OneLine(text);
}

std::string Number(int n) { return cp932::Format("%d", n); }

// The fields joined by TABs (appended in place: GCC 12 warns falsely on
// chains of temporary concatenations).
std::string Joined(std::initializer_list<std::string> fields) {
  std::string out;
  for (const std::string& f : fields) {
    // The address test recognises the first field even when it is empty: "" and "a" give a TAB and
    // then "a". Testing only the collected text would lose that TAB and shift the later fields.
    if (!out.empty() || &f != fields.begin()) out += '\t';
    out += f;
  }
  return out;
}

}  // namespace

void CZVRKExcelCell::SetByColumn(int column, const std::string& value) {
  m_column = column;
  m_value = value;
  m_name.clear();
  m_byName = 0;
}

void CZVRKExcelCell::SetByName(const std::string& name, const std::string& value) {
  m_column = 0;
  m_value = value;
  m_name = name;
  m_byName = 1;
}

std::string CZVRKExcelCell::GetLineText() const {
  return Joined({m_byName ? Field(m_name) : Number(m_column), Field(m_value)});
}

CZVRKExcelCell* CZVRKExcelRowLine::AddCell(int column, const std::string& value) {
  auto cell = std::make_unique<CZVRKExcelCell>();
  cell->SetByColumn(column, value);
  m_cells.push_back(std::move(cell));
  // The local pointer is empty after the move, so the address comes from the list. It stays valid
  // while the list grows, because only the owning pointers are moved.
  return m_cells.back().get();
}

CZVRKExcelCell* CZVRKExcelRowLine::AddNamedCell(const std::string& name, const std::string& value) {
  auto cell = std::make_unique<CZVRKExcelCell>();
  cell->SetByName(name, value);
  m_cells.push_back(std::move(cell));
  return m_cells.back().get();
}

CZVRKExcelCell* CZVRKExcelRowLine::GetAt(int i) const {
  return i >= 0 && i < GetSize() ? m_cells[static_cast<size_t>(i)].get() : nullptr;
}

std::string CZVRKExcelRowLine::GetDataText() const {
  if (m_cells.empty()) return {};
  std::string text = Joined({Number(m_row), Number(GetSize())});
  // Row 4 with "1" in column 2 and "T" in column 4 gives the fields 4, 2, 2, 1, 4, T; the second
  // field is the cell count.
  for (const auto& cell : m_cells) text += '\t' + cell->GetLineText();
  return text;
}

std::string CZVRKExcelRowLine::GetCopyText() const {
  if (m_cells.empty()) return {};
  std::string text = Joined({Number(m_row), "ROW_LINE_COPY", "0", "0", Number(GetSize())});
  for (const auto& cell : m_cells) text += '\t' + cell->GetLineText();
  return text;
}

CZVRKExcelRowLine* CZVRKExcelSheet::AddRowLine(int row) {
  m_rows.push_back(std::make_unique<CZVRKExcelRowLine>(row));
  return m_rows.back().get();
}

CZVRKExcelRowLine* CZVRKExcelSheet::AddCopyLine(int row) {
  m_copies.push_back(std::make_unique<CZVRKExcelRowLine>(row));
  return m_copies.back().get();
}

CZVRKExcelRowLine* CZVRKExcelSheet::GetRowLine(int i) const {
  return i >= 0 && i < GetSize() ? m_rows[static_cast<size_t>(i)].get() : nullptr;
}

CZVRKExcelRowLine* CZVRKExcelSheet::GetCopyLine(int i) const {
  return i >= 0 && i < GetCopySize() ? m_copies[static_cast<size_t>(i)].get() : nullptr;
}

std::string CZVRKExcelSheet::GetHeaderText() const {
  if (m_template.empty() || m_name.empty()) return {};
  return Joined({Field(m_template), Field(m_name), Number(GetSize())});
}

int CZVRKExcelSheet::WriteTo(std::string& file) const {
  std::string header = GetHeaderText();
  if (header.empty()) return 1;
  file += "SH\t" + header + "\r\n";
  for (const auto& line : m_rows) {
    std::string text = line->GetDataText();
    if (!text.empty()) file += "DT\t" + text + "\r\n";
  }
  return WriteCopyLines(file);
}

int CZVRKExcelSheet::WriteCopyLines(std::string& file) const {
  for (const auto& line : m_copies) {
    std::string text = line->GetCopyText();
    if (!text.empty()) file += "CT\t" + text + "\r\n";
  }
  return 1;
}

// The template and sheet names stay, so the sheet can be filled again; row line pointers handed
// out earlier become invalid.
void CZVRKExcelSheet::RemoveAll() {
  m_rows.clear();
  m_copies.clear();
}

std::string CZXlsCellLink::GetLineText() const {
  // A link that was never resolved still gives eight fields, with empty texts and zeros for its
  // target.
  return Joined({Field(sheet), Number(row), Number(column), Field(text), Field(targetSheet), Number(targetRow),
                 Number(targetColumn), Field(targetText)});
}

CZXlsCellLink* CZXlsCellLinkList::AddLink(const std::string& sheet, int row, int column, const std::string& text,
                                          const void* key) {
  auto link = std::make_unique<CZXlsCellLink>();
  link->sheet = sheet;
  link->row = row;
  link->column = column;
  link->text = text;
  link->key = key;
  m_links.push_back(std::move(link));
  return m_links.back().get();
}

int CZXlsCellLinkList::ResolveLinks(const void* key, const std::string& sheet, int row, int column,
                                    const std::string& text) {
  // The loop runs on after a match, since several cells may point to the same target. Keys are
  // compared by address only, and finding no match also returns 1.
  for (const auto& link : m_links) {
    if (link->key != key || link->text != text) continue;
    link->targetSheet = sheet;
    link->targetRow = row;
    link->targetColumn = column;
    link->targetText = text;
  }
  return 1;
}

int CZXlsCellLinkList::AddUnique(CZXlsCellLink* link) {
  if (!link) return 0;
  // Compares addresses, not contents: holding one object twice would delete it twice. On 0 the
  // list takes no new ownership.
  for (const auto& held : m_links) {
    if (held.get() == link) return 0;
  }
  m_links.emplace_back(link);
  return 1;
}

void CZXlsCellLinkList::RemoveAt(int i) {
  // Later links move down one position, so a loop that removes while counting upwards would skip
  // one.
  if (i >= 0 && i < GetSize()) m_links.erase(m_links.begin() + i);
}

void CZXlsCellLinkList::RemoveAll() {
  while (!m_links.empty()) m_links.pop_back();
}

CZXlsCellLink* CZXlsCellLinkList::GetAt(int i) const {
  return i >= 0 && i < GetSize() ? m_links[static_cast<size_t>(i)].get() : nullptr;
}
