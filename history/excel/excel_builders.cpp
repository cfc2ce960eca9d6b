// The design document's sheets: cover, contents with its links, table
// lists, table definitions, code lists and code tables. Rows and columns
// are the sheet's, 1 for the first.
#include <string>

#include "history/excel/excel_export.h"
#include "model/code_tables.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"

namespace {

constexpr const char* kContents = "目次";

// One data row line with one value.
void PutCell(CZVRKExcelSheet* sheet, int row, int column, const std::string& value) {
  sheet->AddRowLine(row)->AddCell(column, value);
}

// A copy line: the template row line of the tag goes to the row.
void PutCopy(CZVRKExcelSheet* sheet, int row, const char* tag) { sheet->AddCopyLine(row)->AddNamedCell(tag, tag); }

// The chapter texts of a definition or code table entry: its folder text
// (empty for the root's entries) and its own line.
struct ChapterTexts {
  std::string folder;
  std::string own;
};

ChapterTexts Chapter(const CZXlsSheetInfo* entry, int chapter, const std::string& name) {
  ChapterTexts t;
  if (entry->level > 2) {
    t.folder = cp932::Format("%d.%d. ", chapter, entry->number) + entry->name;
    t.own = cp932::Format("%d.%d.%d. ", chapter, entry->number, entry->subNumber) + name;
  } else {
    t.own = cp932::Format("%d.%d. ", chapter, entry->subNumber) + name;
  }
  return t;
}

// A cell of a chapter sheet that the contents links to: the text, and the
// entry's links resolved to it.
void PutTarget(CZXlsCellLinkList& links, CZVRKExcelSheet* sheet, const CZXlsSheetInfo* entry, int row, int column,
               const std::string& text) {
  PutCell(sheet, row, column, text);
  links.ResolveLinks(entry, sheet->GetSheetName(), row, column, text);
}

// A list sheet's first rows: the chapter heading when it is this sheet's,
// and below the root the folder's line "<chapter>.<number>. <name>".
CZVRKExcelSheet* AddListSheet(CZXlsCellLinkList& links, CZVRKExcelSheet* sheet, const CZXlsSheetInfo* entry,
                              int chapter, int folderNumber, const std::string& heading) {
  if (!heading.empty()) PutTarget(links, sheet, entry, 1, 1, heading);
  if (entry->level > 1)
    PutTarget(links, sheet, entry, 2, 2, cp932::Format("%d.%d. ", chapter, folderNumber) + entry->name);
  return sheet;
}

// A definition or code table sheet's first rows: the chapter heading (only
// the first sheet of a run carries it), the folder's line (only the first
// sheet of a folder), the sheet's own line.
void PutChapterRows(CZXlsCellLinkList& links, CZVRKExcelSheet* sheet, const CZXlsSheetInfo* entry, ChapterTexts t,
                    std::string& heading, std::string& lastFolder) {
  if (t.folder != lastFolder) {
    lastFolder = t.folder;
  } else {
    t.folder.clear();
  }
  if (!heading.empty()) PutTarget(links, sheet, entry, 1, 1, heading);
  if (!t.folder.empty()) PutTarget(links, sheet, entry, 2, 2, t.folder);
  PutTarget(links, sheet, entry, 3, 2, t.own);
  heading.clear();
}

}  // namespace

std::string CoverVersionText(const std::string& version) {
  size_t at = cp932::FindText(version, "版");
  if (at != std::string::npos && at > 0) return version;
  return "第 " + version + " 版";
}

int CZVRKExcelCtrl::BuildCoverSheet() {
  CZVRKExcelSheet* sheet = AddSheet("TMP表紙", "表紙");
  PutCell(sheet, 13, 5, m_env.title);
  PutCell(sheet, 15, 6, m_env.subName);
  PutCell(sheet, 25, 7, CoverVersionText(m_env.version));
  PutCell(sheet, 44, 7, Today());
  PutCell(sheet, 45, 7, m_env.author);
  return 1;
}

int CZVRKExcelCtrl::BuildContentsSheet(const CZXlsSheetInfoList& plan) {
  CZVRKExcelSheet* sheet = AddSheet("TMP目次", kContents);
  int row = 4;
  int tableFolder = 1;
  int codeFolder = 1;
  std::string lastDefinitionFolder;
  std::string lastCodeFolder;
  bool tableListHeading = true, definitionHeading = true, codeListHeading = true, codeHeading = true;

  const CZXlsSheetInfo* entry = nullptr;
  // A line of the contents: its cell links to the same text on the sheet
  // built for the entry.
  auto line = [&](int column, const std::string& text) {
    PutCell(sheet, row, column, text);
    m_links.AddLink(kContents, row, column, text, entry);
    ++row;
  };
  // A chapter heading, once, before the chapter's first line.
  auto heading = [&](bool& pending, bool gap, const char* text) {
    if (!pending) return;
    if (gap) ++row;
    line(3, text);
    pending = false;
  };
  // A folder line before the first line of a folder's tables or codes.
  auto folderLine = [&](const std::string& text, std::string& last) {
    if (text == last) return;
    last = text;
    if (!text.empty()) line(3 + entry->level - 2, text);
  };

  for (int i = 0; i < plan.GetSize(); ++i) {
    entry = plan.GetEntry(i);
    switch (entry->type) {
      case kSheetTableList:
        if (entry->output != 1 || entry->tables.empty()) break;
        heading(tableListHeading, false, "1. テーブル一覧");
        if (entry->level > 1) line(3 + entry->level - 1, cp932::Format("1.%d. ", tableFolder++) + entry->name);
        break;
      case kSheetTableDefinition: {
        if (entry->tables.empty()) break;
        heading(definitionHeading, true, "2. テーブル定義");
        ChapterTexts t = Chapter(entry, 2, entry->tables.front()->GetPhysicalName());
        folderLine(t.folder, lastDefinitionFolder);
        line(3 + entry->level - 1, t.own);
        break;
      }
      case kSheetCodeList:
        if (entry->codes.empty()) break;
        heading(codeListHeading, true, "3. コード表一覧");
        if (entry->level > 1) line(3 + entry->level - 1, cp932::Format("3.%d. ", codeFolder++) + entry->name);
        break;
      case kSheetCodeTable: {
        if (entry->codes.empty()) break;
        heading(codeHeading, true, "4. コード表");
        ChapterTexts t = Chapter(entry, 4, entry->codes.front()->GetName());
        folderLine(t.folder, lastCodeFolder);
        line(3 + entry->level - 1, t.own);
        break;
      }
      default:
        break;
    }
  }
  return 1;
}

int CZVRKExcelCtrl::BuildTableListSheet(const CZXlsSheetInfo* entry, int folderNumber, const std::string& heading) {
  CZVRKExcelSheet* sheet = AddListSheet(m_links, AddSheet("TMPテーブル一覧", entry->name), entry, 1, folderNumber, heading);
  for (size_t j = 0; j < entry->tables.size(); ++j) {
    const CZVRKTable* table = entry->tables[j];
    CZVRKExcelRowLine* line = sheet->AddRowLine(4 + static_cast<int>(j));
    line->AddCell(2, cp932::Format("%d", static_cast<int>(j) + 1));
    line->AddCell(3, table->GetPhysicalName());
    line->AddCell(5, table->GetLogicalName());
    line->AddCell(7, table->GetRemarks());
  }
  return 1;
}

int CZVRKExcelCtrl::BuildTableDefSheet(const CZXlsSheetInfo* entry, std::string& heading, std::string& lastFolder) {
  if (entry->tables.empty()) return 0;
  const CZVRKTable* table = entry->tables.front();
  CZVRKExcelSheet* sheet = AddSheet("TMPテーブル定義", table->GetPhysicalName());
  PutChapterRows(m_links, sheet, entry, Chapter(entry, 2, table->GetPhysicalName()), heading, lastFolder);
  CZVRKExcelRowLine* info = sheet->AddRowLine(4);
  info->AddCell(4, table->GetLogicalName());
  info->AddCell(8, table->GetRemarks());

  int row = 5;
  if (table->GetIdxCount() > 0) {
    PutCopy(sheet, row++, "IDX_HEAD");
    for (int i = 0; i < table->GetIdxCount(); ++i, ++row) {
      const CZIdxTable* index = table->GetIdxTable(i);
      PutCopy(sheet, row, "IDX_ATTR");
      CZVRKExcelRowLine* line = sheet->AddRowLine(row);
      line->AddCell(2, cp932::Format("%d", i + 1));
      line->AddCell(3, index ? index->GetName() : std::string());
      line->AddCell(6, index ? index->GetKeysText() : std::string());
    }
  }
  PutCopy(sheet, row++, "HEAD");
  for (int j = 0; j < table->GetAttrSize(); ++j, ++row) {
    const CZTableAttr* attr = table->GetAttrAt(j);
    CZVRKExcelRowLine* line = sheet->AddRowLine(row);
    line->AddCell(2, cp932::Format("%d", j + 1));
    line->AddCell(3, attr->GetPhysicalName());
    line->AddCell(5, attr->GetLogicalName());
    line->AddCell(7, attr->GetTypeName(m_env.dbKind));
    line->AddCell(8, attr->GetSize());
    line->AddCell(9, attr->GetNotNull() == 1 ? "○" : "");
    line->AddCell(10, attr->GetPrimaryKey() == 1 ? "○" : "");
    line->AddCell(11, attr->GetRemarks());
  }
  return 1;
}

int CZVRKExcelCtrl::BuildCodeListSheet(const CZXlsSheetInfo* entry, int folderNumber, const std::string& heading) {
  CZVRKExcelSheet* sheet = AddListSheet(m_links, AddSheet("TMPコード表一覧", entry->name), entry, 3, folderNumber, heading);
  for (size_t j = 0; j < entry->codes.size(); ++j) {
    const CZCode_Arry* code = entry->codes[j];
    CZVRKExcelRowLine* line = sheet->AddRowLine(4 + static_cast<int>(j));
    line->AddCell(2, cp932::Format("%d", static_cast<int>(j) + 1));
    line->AddCell(3, code->GetName());
    line->AddCell(5, code->GetSummary());
  }
  return 1;
}

int CZVRKExcelCtrl::BuildCodeTableSheet(const CZXlsSheetInfo* entry, std::string& heading, std::string& lastFolder) {
  if (entry->codes.empty()) return 0;
  const CZCode_Arry* code = entry->codes.front();
  CZVRKExcelSheet* sheet = AddSheet("TMPコード表", code->GetName());
  PutChapterRows(m_links, sheet, entry, Chapter(entry, 4, code->GetName()), heading, lastFolder);
  PutCell(sheet, 4, 4, code->GetSummary());
  for (int j = 0; j < code->GetSize(); ++j) {
    const CZCodeItem* item = code->GetAt(j);
    CZVRKExcelRowLine* line = sheet->AddRowLine(6 + j);
    line->AddCell(2, cp932::Format("%d", j + 1));
    line->AddCell(3, item ? item->GetCode() : std::string());
    line->AddCell(5, item ? item->GetDetail() : std::string());
  }
  return 1;
}
