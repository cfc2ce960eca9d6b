// Excel output of a node's content or of the whole design document: the
// output path in the project folder, the refusals, and the failure message.
// The export itself (writing the data file and starting the Excel program)
// is the export controller's, one per run.
#pragma once

#include <functional>
#include <memory>
#include <string>

class CZCode_Arry;
class CZCode_List;
class CZVRKNode;
class CZVRKTable;
class CZVRKTableList;

// One export run; each operation refuses while a run is under way and
// gives 1 when the run was started.
class CZExcelExport {
 public:
  virtual ~CZExcelExport() = default;
  virtual int ExportAll(const std::string& outputPath) = 0;
  virtual int ExportTableList(const std::string& outputPath, CZVRKTableList* tables) = 0;
  virtual int ExportTableDefinition(const std::string& outputPath, CZVRKTable* table) = 0;
  virtual int ExportChangeHistory(const std::string& outputPath) = 0;
  virtual int ExportCodeList(const std::string& outputPath) = 0;
  virtual int ExportCodeTable(const std::string& outputPath, CZCode_Arry* code) = 0;
};

struct ExcelOutputContext {
  std::string projectFolder;
  CZVRKTableList* tables = nullptr;
  CZCode_List* codes = nullptr;
  // Makes the controller of one run; null: no export is possible.
  std::function<std::unique_ptr<CZExcelExport>()> makeExport;
};

// By the node's kind: 6 the table list, 7 the table definition, 8 the
// change history, 16 the code list, 17 the code table; 1 when started.
int ExportNodeToExcel(CZVRKNode* node, const ExcelOutputContext& context);
// The whole design document as "<project folder>/全テーブル".
int ExportAllTablesToExcel(const ExcelOutputContext& context);
