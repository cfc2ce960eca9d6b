// Test doubles for the project document: a tree that keeps items in memory,
// a host that records hints and answers the dialogs, and a temporary
// project folder with its own key folder for the sealed password.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/project_document.h"
#include "model/project_nodes.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "tests/model/table_fixtures.h"
#include "tests/test_support.h"

class FakeTree : public CZProjectTree {
 public:
  CZVRKNode* selected = nullptr;
  std::vector<CZVRKNode*> labelEdits;
  std::vector<int> hints;

  CZVRKNode* GetSelectedNode() override { return selected; }
  void SelectNode(CZVRKNode* node) override { selected = node; }
  void EditNodeLabel(CZVRKNode* node) override { labelEdits.push_back(node); }
  void OnUpdate(int hint) override { hints.push_back(hint); }

  // The texts the items were given, by node, and the sorts asked for.
  std::map<const CZVRKNode*, std::string> itemTexts;
  std::vector<CZVRKNode*> sorted;
  void SetNodeItemText(CZVRKNode* node, const std::string& text) override { itemTexts[node] = text; }
  void SortTreeChildren(CZVRKNode* node) override { sorted.push_back(node); }
};

class FakeHost : public CZAppHost {
 public:
  std::vector<int> hints;
  std::vector<CZVRKNode*> opened;
  int tableNameRuns = 0;
  int openEditorAnswer = 0;
  int searchClosed = 0;
  // The dialog: edits the holder and answers OK (1) or Cancel (0).
  std::function<int(CZDlgSysInput&)> dialog = [](CZDlgSysInput&) { return 0; };
  std::vector<int> dialogModes;

  void UpdateAllOpenScreens(int hint) override { hints.push_back(hint); }
  int OpenNodeScreen(CZVRKNode* node) override {
    opened.push_back(node);
    return 1;
  }
  int InputTableName(CZVRKTable*, int, int& openEditor) override {
    ++tableNameRuns;
    openEditor = openEditorAnswer;
    return 1;
  }
  int RunSysInputDialog(CZDlgSysInput& holder) override {
    dialogModes.push_back(holder.GetMode());
    return dialog(holder);
  }
  void CloseSearchWindow() override { ++searchClosed; }

  // The Excel output of the whole design: counted; while busy it refuses
  // with the runner's message, as the window's does.
  int excelRuns = 0;
  bool excelBusy = false;
  std::vector<CZVRKNode*> excelNodes;
  std::vector<std::string> categories;
  int ExportNodeToExcel(CZVRKNode* node) override {
    excelNodes.push_back(node);
    return 1;
  }
  int ActivateRibbonCategory(const std::string& name) override {
    categories.push_back(name);
    return 0;
  }
  int ExportAllTablesToExcel() override {
    if (excelBusy) {
      Prompts().Message("現在出力中です、実行できません。");
      return 0;
    }
    ++excelRuns;
    return 1;
  }
};

using testsupport::TempFolder;

// The system-information dialog of a new project answered with OK: the
// short name (read when the dialog runs) in the folder, for an Oracle
// database.
inline std::function<int(CZDlgSysInput&)> NewProjectAnswer(const std::string& folder, const std::string& shortName) {
  return [folder, &shortName](CZDlgSysInput& h) {
    CZDlgSysInput::Form f = h.BeginEdit();
    f.shortName = shortName;
    f.folder = folder;
    f.kindIndex = 1;
    return h.CheckAndStore(f) == CZDlgSysInput::CheckResult::kStored ? 1 : 0;
  };
}

// Every file below a folder with its bytes, by relative path.
inline std::map<std::string, std::string> Snapshot(const std::string& root, const std::string& rel = {}) {
  std::map<std::string, std::string> out;
  const std::string here = rel.empty() ? root : root + "/" + rel;
  for (const std::string& name : files::List(here)) {
    const std::string r = rel.empty() ? name : rel + "/" + name;
    if (files::FolderExists(root + "/" + r)) {
      auto sub = Snapshot(root, r);
      out.insert(sub.begin(), sub.end());
    } else {
      std::string bytes;
      files::ReadFile(root + "/" + r, bytes);
      out[r] = bytes;
    }
  }
  return out;
}

// The customer table CUSTOMER (顧客) with its node under the table root:
// ID, the key, and NAME, Not Null.
inline CZVRKTable* AddCustomerTable(CQuillmarkDoc& doc) {
  CZVRKNode* node = doc.NewTableNode(doc.GetNodeArray()->FindByKind(NODE_TBL_ROOT));
  CZVRKTable* table = node ? doc.GetTableList()->FindByNode(node) : nullptr;
  if (!table) return nullptr;
  table->SetPhysicalName("CUSTOMER");
  table->SetLogicalName("顧客");
  fixture::AddColumn(*table, "ID", "顧客番号", "NUMBER", "6", 1, 1);
  fixture::AddColumn(*table, "NAME", "顧客名", "VARCHAR2", "40", 1, 0);
  return table;
}

// A new data set with one data table of the table, bound to its node.
inline CZDataTable* AddDataSetWithTable(CQuillmarkDoc& doc, CZVRKTable* table) {
  CZVRKNode* listNode = doc.NewDataSetNode();
  CZDataTableList* set = doc.GetDataList()->AddSet();
  set->SetNode(listNode);
  CZDataTable* data = set->AddTable();
  data->SetNode(doc.NewDataTableNode(listNode));
  data->SetTable(table);
  return data;
}
