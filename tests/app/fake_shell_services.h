// A stand-in for the shell's services for the tests of the node screens: it
// records what a screen asked for and answers from fields the test sets.
// The shared update handlers are the port's own.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/shell_services.h"
#include "model/er_drawing_settings.h"

class FakeShellServices : public CZShellServices {
 public:
  // Answers.
  int versionFixed = 0;
  CZVRKTableList* tables = nullptr;
  CZCode_List* codes = nullptr;
  CZVRKProp prop;
  std::string programFolder = "/opt/orvane";
  int openEditorAnswer = 0;  // what the table-name dialog leaves in its flag
  int saveResult = 1;
  int excelResult = 1;
  int excelRunning = 0;
  std::string projectFolder;
  int databaseKind = 1;
  CZDataListDBCtrl* database = nullptr;
  ProjectPort* project = nullptr;

  // What the screen asked for, in order.
  std::vector<CZVRKTable*> relabelled;
  std::vector<CZVRKNode*> sorted;
  std::map<const CZVRKNode*, std::string> itemTexts;
  int codeNumberings = 0;
  int saves = 0;
  std::vector<int> hints;
  std::vector<CZVRKNode*> opened;
  std::vector<CZVRKTable*> namedTables;
  std::vector<std::string> categories;
  std::vector<CZVRKNode*> excelNodes;
  int excelAll = 0;
  // The find window's openings: mode and node.
  std::vector<std::pair<int, CZVRKNode*>> searches;

  void RefreshTableNodeNames(CZVRKTable* table) override { relabelled.push_back(table); }
  void SortTreeChildren(CZVRKNode* node) override { sorted.push_back(node); }
  void SetNodeItemText(CZVRKNode* node, const std::string& text) override { itemTexts[node] = text; }
  void NumberCodeTables() override { ++codeNumberings; }
  int IsVersionFixed() const override { return versionFixed; }
  std::string GetProjectFolder() override { return projectFolder; }
  int GetDatabaseKind() override { return databaseKind; }
  CZDataListDBCtrl* GetDatabase() override { return database; }
  ProjectPort* GetProjectPort() override { return project; }
  CZVRKTableList* GetProjectTableList() override { return tables; }
  CZCode_List* GetProjectCodeList() override { return codes; }
  int SaveProject() override {
    ++saves;
    return saveResult;
  }
  CZVRKProp& GetProp() override { return prop; }
  std::string GetProgramFolder() const override { return programFolder; }
  void UpdateAllOpenScreens(int hint) override { hints.push_back(hint); }
  int OpenNodeScreen(CZVRKNode* node) override {
    opened.push_back(node);
    return node ? 1 : 0;
  }
  int InputTableName(CZVRKTable* table, int, int& openEditor) override {
    if (!table) {
      openEditor = 0;
      return 0;
    }
    namedTables.push_back(table);
    openEditor = openEditorAnswer;
    return 1;
  }
  int ActivateRibbonCategory(const std::string& name) override {
    categories.push_back(name);
    return 0;
  }
  int ExportNodeToExcel(CZVRKNode* node) override {
    excelNodes.push_back(node);
    return excelResult;
  }
  int ExportAllTablesToExcel() override {
    ++excelAll;
    return excelResult;
  }
  int IsExcelRunning() override { return excelRunning; }
  int ShowSearchDialog(int mode, CZVRKNode* node) override {
    searches.push_back({mode, node});
    return 1;
  }
};
