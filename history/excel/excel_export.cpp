/*
 * Runs one export from command to started writer. A command goes through RunCommand, which builds
 * the plan and lets the command mark entries; Export then turns the marked entries into sheets in
 * plan order, writes them with their links to a data file and passes that file to the runner. The
 * sheets and links gather in m_sheets and m_links, shared by the builders, and are cleared once
 * the file has been attempted or an exception ends the command.
 */
#include "history/excel/excel_export.h"

#include <ctime>
#include <exception>

#include "model/code_tables.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/private_files.h"
#include "platform/prompts.h"

std::string TodayUtcText() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // tm_year counts from 1900 and tm_mon from 0, so 124, 0 and 5 give "2024/01/05".
  return cp932::Format("%04d/%02d/%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
}

std::string CZVRKExcelCtrl::Today() const { return m_env.today ? m_env.today() : TodayUtcText(); }

// The controller owns the sheet. The returned pointer stays good while more sheets are added,
// since the vector moves only the owning pointers, and it ends with ClearSheets.
CZVRKExcelSheet* CZVRKExcelCtrl::AddSheet(const std::string& templateName, const std::string& sheetName) {
  auto sheet = std::make_unique<CZVRKExcelSheet>();
  sheet->SetTemplateName(templateName);
  sheet->SetSheetName(sheetName);
  m_sheets.push_back(std::move(sheet));
  return m_sheets.back().get();
}

CZVRKExcelSheet* CZVRKExcelCtrl::GetAt(int i) const {
  return i >= 0 && i < GetSize() ? m_sheets[static_cast<size_t>(i)].get() : nullptr;
}

void CZVRKExcelCtrl::ClearSheets() {
  for (auto& sheet : m_sheets) sheet->RemoveAll();
  m_sheets.clear();
  m_links.RemoveAll();
}

std::string CZVRKExcelCtrl::GetDataText() const {
  std::string file;
  for (const auto& sheet : m_sheets) sheet->WriteTo(file);
  // Links follow the sheets, one "SC" line each, in the order they were added.
  for (int i = 0; i < m_links.GetSize(); ++i) file += "SC\t" + m_links.GetAt(i)->GetLineText() + "\r\n";
  return file;
}

int CZVRKExcelCtrl::WriteDataFile(const std::string& path) {
  if (!files::WriteFileAtomic(path, GetDataText())) {
    Prompts().Message(kWriteFailed, PromptButtons::kOk);
    return 0;
  }
  return 1;
}

int CZVRKExcelCtrl::WriteRunDataFile(std::string& path) {
  std::string folder = m_env.dataFolder;
  // The user's folder is looked up only when the environment names none.
  if (folder.empty() && !private_files::UserFolder(folder)) {
    Prompts().Message(kWriteFailed, PromptButtons::kOk);
    return 0;
  }
  if (!private_files::CreateFile(folder, "TMP_EXCEL_DATA.", ".txt", GetDataText(), path)) {
    Prompts().Message(kWriteFailed, PromptButtons::kOk);
    return 0;
  }
  return 1;
}

int CZVRKExcelCtrl::RunCommand(const std::string& outputPath,
                               const std::function<void(CZXlsSheetInfoList&)>& mark) {
  // An unset isRunning counts as no run under way.
  if (m_env.isRunning && m_env.isRunning()) {
    Prompts().Message(kBusyMessage, PromptButtons::kOk);
    return 0;
  }
  // A failure below (a text that does not convert, memory) ends this
  // command with its reason shown; the program goes on.
  try {
    CZXlsSheetInfoList plan(m_env.tables, m_env.nodes, m_env.codes);
    if (!plan.BuildPlan()) return 0;
    mark(plan);
    return Export(outputPath, plan);
  } catch (const std::exception& e) {
    // The exception may come halfway through building, so the partial sheets and links are dropped
    // before the message.
    ClearSheets();
    std::string reason;
    // The message box gets CP932 text; a reason that cannot be converted is replaced by a fixed
    // one, so the user still sees a message.
    if (!cp932::FromUtf8(e.what(), reason)) reason = "unexpected error";
    Prompts().Message(reason);
    return 0;
  }
}

int CZVRKExcelCtrl::ExportAll(const std::string& outputPath) {
  // The export commands differ only in this callback, which marks the plan entries to build;
  // RunCommand calls it after the plan is built and before Export reads the marks.
  return RunCommand(outputPath, [](CZXlsSheetInfoList& plan) { plan.SetOutputAll(1); });
}

int CZVRKExcelCtrl::ExportTableList(const std::string& outputPath) {
  return RunCommand(outputPath, [](CZXlsSheetInfoList& plan) { plan.SetOutputByType(kSheetTableList, 1); });
}

int CZVRKExcelCtrl::ExportTableDefinition(const std::string& outputPath, const CZVRKTable* table) {
  return RunCommand(outputPath, [table](CZXlsSheetInfoList& plan) { plan.SetOutputForTable(table, 1); });
}

int CZVRKExcelCtrl::ExportChangeHistory(const std::string& outputPath) {
  return RunCommand(outputPath, [](CZXlsSheetInfoList& plan) { plan.SetOutputByType(kSheetHistory, 1); });
}

int CZVRKExcelCtrl::ExportCodeList(const std::string& outputPath) {
  return RunCommand(outputPath, [](CZXlsSheetInfoList& plan) { plan.SetOutputByType(kSheetCodeList, 1); });
}

int CZVRKExcelCtrl::ExportCodeTable(const std::string& outputPath, const CZCode_Arry* code) {
  return RunCommand(outputPath, [code](CZXlsSheetInfoList& plan) { plan.SetOutputForCode(code, 1); });
}

int CZVRKExcelCtrl::Export(const std::string& outputPath, CZXlsSheetInfoList& plan) {
  std::string tableListHeading = "1. テーブル一覧";
  std::string definitionHeading = "2. テーブル定義";
  std::string codeListHeading = "3. コード表一覧";
  std::string codeHeading = "4. コード表";
  int tableListNumber = 1;
  int codeListNumber = 1;
  // The last folder text lets the builder print a folder's line only on the first sheet of that
  // folder; definitions and code tables keep separate ones.
  std::string lastDefinitionFolder;
  std::string lastCodeFolder;

  for (int i = 0; i < plan.GetSize(); ++i) {
    const CZXlsSheetInfo* entry = plan.GetEntry(i);
    if (entry->output != 1) continue;
    switch (entry->type) {
      case kSheetCover:
        BuildCoverSheet();
        break;
      case kSheetHistory:
        BuildHistorySheet(m_env.history);
        break;
      case kSheetContents:
        BuildContentsSheet(plan);
        break;
      case kSheetTableList:
        if (entry->tables.empty()) break;
        BuildTableListSheet(entry, tableListNumber, tableListHeading);
        // The list builders take the heading as const, so it is cleared here after its first use;
        // the definition and code table builders clear theirs themselves.
        tableListHeading.clear();
        // Only entries below the root use up a number. Table lists at levels 1, 2 and 2 give no
        // folder line, then "1.1. " and "1.2. ". BuildContentsSheet counts table folders by the
        // same tests, so change both together.
        if (entry->level > 1) ++tableListNumber;
        break;
      case kSheetTableDefinition:
        BuildTableDefSheet(entry, definitionHeading, lastDefinitionFolder);
        break;
      case kSheetCodeList:
        if (entry->codes.empty()) break;
        BuildCodeListSheet(entry, codeListNumber, codeListHeading);
        codeListHeading.clear();
        if (entry->level > 1) ++codeListNumber;
        break;
      case kSheetCodeTable:
        BuildCodeTableSheet(entry, codeHeading, lastCodeFolder);
        break;
      default:
        break;
    }
  }

  // Nothing to show (a list export of a project without such lists): the
  // writer is not started for an empty workbook.
  if (m_sheets.empty()) return 0;
  std::string dataFile;
  const int written = WriteRunDataFile(dataFile);
  // The data file already holds the text, or writing it failed; clearing before the check empties
  // the controller either way.
  ClearSheets();
  if (!written) return 0;
  if (!m_env.runTool) {
    // Without a runner nobody takes over the data file, so it is removed here.
    files::DeleteFile(dataFile);
    return 0;
  }
  return m_env.runTool(dataFile, outputPath) ? 1 : 0;
}
