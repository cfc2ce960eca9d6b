// A small project for the Excel export tests: the default tree with tables
// and code tables placed in folders, and an export environment that keeps
// the data file the writer would have been given.
#pragma once

#include <string>
#include <vector>

#include "history/excel/excel_export.h"
#include "model/code_tables.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "platform/files.h"

namespace excelfix {

// Holds the nodes, tables and codes itself; the helpers return plain pointers into them.
// Environment hands out pointers to these members and captures this, so the project must outlive
// each environment and controller made from it and must not be moved.
class Project {
 public:
  Project() {
    // The default tree comes first, because TableRoot and CodeRoot look up their nodes in it by
    // kind.
    nodes.CreateDefaultTree();
    nodes.LinkParents();
  }

  CZVRKNode* TableRoot() const { return nodes.FindByKind(NODE_TBL_ROOT); }
  CZVRKNode* CodeRoot() const { return nodes.FindByKind(NODE_CODE_GEN); }

  CZVRKNode* Folder(CZVRKNode* parent, const std::string& name, int order) {
    // The parent decides the kind: below the code root or a code folder it is a code folder,
    // anywhere else a table folder.
    int kind = parent->GetKind() == NODE_CODE_GEN || parent->GetKind() == NODE_CODE_FOLDER ? NODE_CODE_FOLDER
                                                                                           : NODE_TBL_FOLDER;
    return Node(kind, parent, name, order);
  }
  CZVRKTable* Table(CZVRKNode* parent, const std::string& physical, const std::string& logical = "", int order = -1) {
    // The node is made first and the table is then created for it. The physical name serves as
    // node name too, and order -1 means behind the existing siblings.
    CZVRKTable* t = tables.CreateTableForNode(Node(NODE_TBL, parent, physical, order));
    t->SetPhysicalName(physical);
    t->SetLogicalName(logical);
    return t;
  }
  CZCode_Arry* Code(CZVRKNode* parent, const std::string& name, const std::string& summary = "", int order = -1) {
    CZVRKNode* node = Node(NODE_CODE, parent, name, order);
    CZCode_Arry* code = codes.AddArry();
    // A code table is created without a node, unlike a table, so the link is set by hand.
    code->SetNode(node);
    code->SetName(name);
    code->SetSummary(summary);
    return code;
  }
  static CZTableAttr* Column(CZVRKTable* t, const std::string& physical, const std::string& logical,
                             const std::string& type, const std::string& size, int notNull = 0, int key = 0,
                             const std::string& remarks = "") {
    CZTableAttr* a = t->AddAttr(1);
    a->SetPhysicalName(physical);
    a->SetLogicalName(logical);
    // The type is set under 1, the same value that Environment gives as dbKind.
    a->SetTypeName(1, type);
    a->SetSize(size);
    a->SetNotNull(notNull);
    a->SetPrimaryKey(key);
    a->SetRemarks(remarks);
    // Set after the column was added, so the size already includes it and the first column gets
    // number 1.
    a->SetNo(t->GetAttrSize());
    return a;
  }

  // An environment over this project; the writer is not run: the data
  // file's bytes and the output path are kept.
  CZExcelEnvironment Environment(const std::string& dataFolder) {
    CZExcelEnvironment env;
    env.nodes = &nodes;
    env.tables = &tables;
    env.codes = &codes;
    env.title = "販売管理システム";
    env.subName = "基本設計書";
    env.author = "山田 太郎";
    env.version = "1.0";
    env.dbKind = 1;
    // A fixed date keeps the cover sheet, and with it the golden file, the same on every day.
    env.today = [] { return std::string("2024/01/10"); };
    env.dataFolder = dataFolder;
    // The member is read at each call, so a test can change running or started after the
    // environment was made.
    env.isRunning = [this] { return running; };
    env.runTool = [this](const std::string& dataFile, const std::string& output) {
      runs.push_back(output);
      // The bytes are read during the call, so tests can look at them later without the file still
      // having to exist.
      files::ReadFile(dataFile, lastData);
      dataFiles.push_back(dataFile);
      return started;
    };
    return env;
  }

  CZVRKNodeArray nodes;
  CZVRKTableList tables;
  CZCode_List codes;
  int running = 0;
  int started = 1;
  std::vector<std::string> runs;
  std::vector<std::string> dataFiles;
  std::string lastData;

 private:
  CZVRKNode* Node(int kind, CZVRKNode* parent, const std::string& name, int order) {
    // Siblings are counted before the node is added, so it does not count itself. Given orders are
    // not looked at: beside nodes with 0, 1 and 5 the next one gets 3 and sorts before the 5.
    if (order < 0) {
      order = 0;
      for (int i = 0; i < nodes.GetSize(); ++i)
        if (nodes.GetAt(i)->GetParentId() == parent->GetId()) ++order;
    }
    CZVRKNode* n = nodes.AddNode(kind, name, nodes.GetNextId(), parent->GetId());
    // Parent id and parent pointer are both needed. LinkParents ran only in the constructor and
    // does not cover nodes added later.
    n->SetParent(parent);
    n->SetOrder(order);
    return n;
  }
};

// The data file's lines, CP932, without their CR LF.
inline std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find("\r\n", at);
    // A last line without CR LF is kept up to the end of the text. A closing CR LF does not add an
    // empty line, while an empty line in between is kept.
    if (end == std::string::npos) end = bytes.size();
    out.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

// Lines shown as UTF-8, TAB as an arrow, for readable failures.
inline std::string Shown(const std::string& cp932Text) {
  std::string utf8;
  // Text that is not valid CP932 gives this fixed marker in place of an error.
  if (!cp932::ToUtf8(cp932Text, utf8)) return "<not CP932>";
  std::string out;
  // Replaced after the conversion, byte by byte. In UTF-8 the value of TAB does not occur inside a
  // longer character, so no character is torn apart.
  for (char c : utf8) out += c == '\t' ? std::string("\xE2\x86\x92") : std::string(1, c);
  return out;
}

}  // namespace excelfix
