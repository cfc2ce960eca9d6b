// The controller of one Excel export: its six export commands build the
// sheet plan, mark what they output, build the sheets and their links,
// write the data file and hand it to the workbook writer's runner. A caller
// builds one controller per command and discards it afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "history/excel/excel_records.h"
#include "history/excel/excel_sheet_plan.h"

class CZCode_Arry;
class CZCode_List;
class CZVRKHistoryData;
class CZVRKHistoryList;
class CZVRKNodeArray;
class CZVRKTable;
class CZVRKTableList;

// What an export reads of the open project and of the application.
struct CZExcelEnvironment {
  CZVRKNodeArray* nodes = nullptr;
  CZVRKTableList* tables = nullptr;
  CZCode_List* codes = nullptr;
  // The automatic change history (the history sheet's input).
  CZVRKHistoryList* history = nullptr;
  // The system information: title, sub name, author; the project's
  // current version; the connection's database kind (type names).
  std::string title;
  std::string subName;
  std::string author;
  std::string version;
  int dbKind = 1;

  // 1 while a run of the writer is under way.
  std::function<int()> isRunning;
  // Starts the writer on the data file for the workbook at the output
  // path (without extension); 1 when it started. The runner owns the data
  // file from then on and removes it when the run ends.
  std::function<int(const std::string& dataFile, const std::string& outputPath)> runTool;
  // Today's date "%04d/%02d/%02d"; the system clock's UTC date when unset.
  std::function<std::string()> today;
  // Where the run's data file is made; the user's private folder when
  // empty.
  std::string dataFolder;
};

// A table of the history sheet's running state: the name of a table,
// column or index record and the version that record belongs to. One
// name in two versions is two tables, so a version's rows never continue
// the previous version's table, group or numbers; records without a table
// name (version records) are alike whatever their version.
struct CZHistorySheetTable {
  std::string name;
  std::string version;

  bool IsEmpty() const { return name.empty(); }
  // Whether the record is of this table.
  bool Holds(const CZVRKHistoryData& record) const;
  void Take(const CZVRKHistoryData& record);
};

class CZVRKExcelCtrl {
 public:
  static constexpr const char* kBusyMessage = "現在出力中です、実行できません。";
  static constexpr const char* kWriteFailed = "ファイル出力に失敗しました。";

  CZVRKExcelCtrl() = default;
  explicit CZVRKExcelCtrl(CZExcelEnvironment env) : m_env(std::move(env)) {}
  ~CZVRKExcelCtrl() { ClearSheets(); }
  CZVRKExcelCtrl(const CZVRKExcelCtrl&) = delete;
  CZVRKExcelCtrl& operator=(const CZVRKExcelCtrl&) = delete;

  // The six export commands; the output path is the workbook's path
  // without extension. 1 when the writer was started, else 0 (a refusal
  // or failure has been shown, or the caller reports it).
  int ExportAll(const std::string& outputPath);
  int ExportTableList(const std::string& outputPath);
  int ExportTableDefinition(const std::string& outputPath, const CZVRKTable* table);
  int ExportChangeHistory(const std::string& outputPath);
  int ExportCodeList(const std::string& outputPath);
  int ExportCodeTable(const std::string& outputPath, const CZCode_Arry* code);

  // Builds the marked entries' sheets, writes the data file, clears the
  // sheets and starts the writer. 0 when nothing was built or the file
  // could not be written, else the runner's result.
  int Export(const std::string& outputPath, CZXlsSheetInfoList& plan);

  // The builders (one sheet each).
  int BuildCoverSheet();
  int BuildContentsSheet(const CZXlsSheetInfoList& plan);
  int BuildTableListSheet(const CZXlsSheetInfo* entry, int folderNumber, const std::string& heading);
  // 0 without a table (the chapter heading entry). The heading is cleared
  // once used; the last folder text keeps a folder's text to its first
  // sheet.
  int BuildTableDefSheet(const CZXlsSheetInfo* entry, std::string& heading, std::string& lastFolder);
  int BuildCodeListSheet(const CZXlsSheetInfo* entry, int folderNumber, const std::string& heading);
  int BuildCodeTableSheet(const CZXlsSheetInfo* entry, std::string& heading, std::string& lastFolder);
  // The change-history sheet "履歴一覧" of the automatic history: version
  // rows and the table, column and index changes grouped by table and
  // numbered. Added also for an empty (or missing) history. 1.
  int BuildHistorySheet(const CZVRKHistoryList* history);
  // The history's rows from row 4 on, records in list order.
  void AddHistoryRows(CZVRKExcelSheet* sheet, const CZVRKHistoryList* history);
  // The row writers: each writes its lines from `row` on and leaves `row`
  // at the next free row. The numbers and last tables are the running
  // state of the sheet (see excel_history_sheet.cpp).
  void AddVersionRow(CZVRKExcelSheet* sheet, int& row, const CZVRKHistoryData& record);
  void AddTableChangeRows(CZVRKExcelSheet* sheet, int& row, int tableNumber, const CZHistorySheetTable& lastTable,
                          const CZVRKHistoryData& record);
  void AddColumnChangeRows(CZVRKExcelSheet* sheet, int& row, int tableNumber, int columnNumber,
                           const CZHistorySheetTable& lastTable, const CZHistorySheetTable& lastColumnTable,
                           const CZVRKHistoryData& record);
  void AddIndexChangeRows(CZVRKExcelSheet* sheet, int& row, int tableNumber, int indexNumber,
                          const CZHistorySheetTable& lastTable, const CZHistorySheetTable& lastIndexTable,
                          const CZVRKHistoryData& record);

  CZVRKExcelSheet* AddSheet(const std::string& templateName, const std::string& sheetName);
  int GetSize() const { return static_cast<int>(m_sheets.size()); }
  CZVRKExcelSheet* GetAt(int i) const;
  CZXlsCellLinkList& GetLinks() { return m_links; }

  // The data file's bytes: every sheet, then every link.
  std::string GetDataText() const;
  // Writes the data file at the path (replacing a file there). 1 written;
  // 0 after the message "ファイル出力に失敗しました。".
  int WriteDataFile(const std::string& path);
  // Writes the data file as a new private file of this run in the data
  // folder; its path goes to `path`. 1 written; 0 after the message.
  int WriteRunDataFile(std::string& path);
  void ClearSheets();

  const CZExcelEnvironment& Environment() const { return m_env; }

 private:
  // The command's common part: refuse while a run is under way, build and
  // mark the plan, export. 0 when refused or the plan cannot be built.
  int RunCommand(const std::string& outputPath, const std::function<void(CZXlsSheetInfoList&)>& mark);
  std::string Today() const;

  CZExcelEnvironment m_env;
  std::vector<std::unique_ptr<CZVRKExcelSheet>> m_sheets;
  CZXlsCellLinkList m_links;
};

// The cover's version text: unchanged when it holds "版" after its first
// character, else "第 %s 版".
std::string CoverVersionText(const std::string& version);
// The system clock's UTC date, "%04d/%02d/%02d".
std::string TodayUtcText();
