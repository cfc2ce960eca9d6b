// The indexes the node list, the table list, the code-table list and the
// test data keep (names, name suffixes, nodes, bound tables) answer what a
// plain pass over their objects answers, after every kind of change the
// program makes to what they hold: renames by every way there is, new
// objects, copies, moves and drops, deletions, saving and reading (whole,
// stopped part way, with a damaged definition), fixing a version, and
// another project opened meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/project_session.h"
#include "app/table_naming.h"
#include "app/tree_drop_rules.h"
#include "history/version_list.h"
#include "model/code_tables.h"
#include "model/project_nodes.h"
#include "model/search_condition.h"
#include "model/table_definitions.h"
#include "model/table_search.h"
#include "model/test_data.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "tests/app/session_fixture.h"

namespace {

// ------------------------------------------------ what a plain pass says

int ScanMaxNameSuffix(const CZVRKNodeArray& nodes, int kind, const std::string& name) {
  // -1 is the answer when no node of this kind has the name.
  int best = -1;
  const std::string withTilde = name + "~";
  for (int i = 0; i < nodes.GetSize(); ++i) {
    const CZVRKNode* n = nodes.GetAt(i);
    if (n->GetKind() != kind) continue;
    // The name counts by itself or followed by a tilde: for T_A, the nodes T_A and T_A~02 are
    // taken, T_AB is not.
    if (n->GetName() == name || n->GetName().compare(0, withTilde.size(), withTilde) == 0)
      best = std::max(best, n->GetNameSuffix());
  }
  return best;
}

// Gives the name unchanged when best stays at 0 or below, else its base with a two-digit suffix.
// The largest value MatchBaseSuffix returns is used as it is, with nothing added: for T_A~02 the
// base is T_A, and a largest value of 3 gives T_A~03.
std::string ScanUniqueName(const CZVRKTableList& list, bool physical, const std::string& name,
                           const CZVRKTable* leaveOut) {
  // The search goes by CP932 characters, because the tilde's byte value can also be the second
  // byte of a double-byte character.
  const size_t last = cp932::FindLastChar(name, '~');
  const std::string nameBase = last == std::string::npos ? name : name.substr(0, last);
  int best = -2;
  for (int i = 0; i < list.GetSize(); ++i) {
    const CZVRKTable* t = list.GetAt(i);
    if (t != leaveOut)
      best = std::max(best, CZVRKTable::MatchBaseSuffix(nameBase, physical ? t->GetPhysicalName() : t->GetLogicalName()));
  }
  if (best <= 0) return name;
  // A tilde at the very front is not cut off, since the base would then be empty; the whole name
  // is used as the base.
  const std::string base = (last != std::string::npos && last > 0) ? name.substr(0, last) : name;
  return cp932::Format("%s~%02d", base.c_str(), best);
}

template <class T>
std::set<T*> AsSet(const std::vector<T*>& v) {
  return std::set<T*>(v.begin(), v.end());
}

// Every name a probe may ask for: the names there are, their beginnings
// before each "~", and the names new objects get.
std::vector<std::string> ProbeNames(const CZVRKNodeArray& nodes, const CZVRKTableList& tables) {
  // These are asked for even when no object has them, so that the answer for an absent name is
  // checked too.
  std::set<std::string> names = {"新TBL_定義", "Code_定義", "新DATA_定義", "データリスト", "T_A", "T_A~", "表A", "NOPE"};
  auto add = [&](const std::string& n) {
    names.insert(n);
    for (size_t p = 0; p < n.size(); ++p)
      if (n[p] == '~') names.insert(n.substr(0, p));
  };
  for (int i = 0; i < nodes.GetSize(); ++i) add(nodes.GetAt(i)->GetName());
  for (int i = 0; i < tables.GetSize(); ++i) {
    add(tables.GetAt(i)->GetPhysicalName());
    add(tables.GetAt(i)->GetLogicalName());
  }
  return {names.begin(), names.end()};
}

// Every index against the pass over what it indexes.
void ExpectIndexesAsScans(CQuillmarkDoc& doc) {
  const CZVRKNodeArray& nodes = *doc.GetNodeArray();
  const CZVRKTableList& tables = *doc.GetTableList();
  const CZCode_List& codes = *doc.GetCodeList();
  const CZDataList& data = *doc.GetDataList();
  const std::vector<std::string> probes = ProbeNames(nodes, tables);
  for (const std::string& name : probes) {
    SCOPED_TRACE(name);
    for (int kind = NODE_TABLE_GEN; kind <= NODE_HISTORY_PULL; ++kind)
      EXPECT_EQ(nodes.GetMaxNameSuffix(kind, name), ScanMaxNameSuffix(nodes, kind, name)) << "kind " << kind;
    std::set<CZVRKNode*> named;
    for (int i = 0; i < nodes.GetSize(); ++i)
      if (nodes.GetAt(i)->GetName() == name) named.insert(nodes.GetAt(i));
    EXPECT_EQ(AsSet(nodes.NodesNamed(name)), named);
    // Mode 1 goes by logical name, mode 2 by physical name.
    for (int mode : {1, 2}) {
      std::set<CZVRKTable*> same;
      CZVRKTable* first = nullptr;
      for (int i = 0; i < tables.GetSize(); ++i) {
        CZVRKTable* t = tables.GetAt(i);
        if ((mode == 1 ? t->GetLogicalName() : t->GetPhysicalName()) != name) continue;
        same.insert(t);
        // TablesNamed must give all the tables of the name, FindByName only the one standing first
        // in the list.
        if (!first) first = t;
      }
      EXPECT_EQ(AsSet(tables.TablesNamed(name, mode)), same) << "mode " << mode;
      EXPECT_EQ(tables.FindByName(name, mode), first) << "mode " << mode;
    }
    // Each table is left out in turn, as when it is the one being named; nullptr leaves none out.
    std::vector<const CZVRKTable*> leaveOuts{nullptr};
    for (int i = 0; i < tables.GetSize(); ++i) leaveOuts.push_back(tables.GetAt(i));
    for (const CZVRKTable* leaveOut : leaveOuts) {
      EXPECT_EQ(tables.MakeUniquePhysicalName(name, leaveOut), ScanUniqueName(tables, true, name, leaveOut));
      EXPECT_EQ(tables.MakeUniqueLogicalName(name, leaveOut), ScanUniqueName(tables, false, name, leaveOut));
    }
    // An empty name is expected to count as used even with no code table at all.
    bool codeNamed = name.empty();
    for (int i = 0; i < codes.GetSize(); ++i) codeNamed = codeNamed || codes.GetAt(i)->GetName() == name;
    EXPECT_EQ(codes.IsNameUsed(1, name), codeNamed ? 1 : 0);
    std::vector<const CZVRKNode*> excluded{nullptr};
    for (int i = 0; i < data.GetSize(); ++i) excluded.push_back(data.GetAt(i)->GetNode());
    // Here two overloads are held against each other, with no own node and then with each set's
    // node: the answer given the node list must equal the one without it.
    for (const CZVRKNode* own : excluded) EXPECT_EQ(data.IsSetNameUsed(own, name, nodes), data.IsSetNameUsed(own, name));
    for (int i = 0; i < data.GetSize(); ++i) {
      const CZDataTableList* set = data.GetAt(i);
      std::vector<const CZVRKNode*> owns{nullptr};
      for (int j = 0; j < set->GetSize(); ++j) owns.push_back(set->GetAt(j)->GetNode());
      for (const CZVRKNode* own : owns)
        EXPECT_EQ(set->IsTableUsed(own, name, tables), set->IsTableUsed(own, name)) << "set " << set->GetName();
    }
  }
  // Objects by node: the first in list order bound to it.
  for (int i = 0; i < nodes.GetSize(); ++i) {
    // The loops stop at the first bound object; a node bound to none must give nullptr.
    CZVRKNode* node = nodes.GetAt(i);
    CZVRKTable* table = nullptr;
    for (int j = 0; j < tables.GetSize() && !table; ++j)
      if (tables.GetAt(j)->GetNode() == node) table = tables.GetAt(j);
    EXPECT_EQ(tables.FindByNode(node), table) << node->GetName();
    CZCode_Arry* arry = nullptr;
    for (int j = 0; j < codes.GetSize() && !arry; ++j)
      if (codes.GetAt(j)->GetNode() == node) arry = codes.GetAt(j);
    EXPECT_EQ(codes.FindByNode(node), arry) << node->GetName();
  }
  // No object holds a node the node list no longer has.
  for (int j = 0; j < tables.GetSize(); ++j)
    if (tables.GetAt(j)->GetNode()) { EXPECT_GE(nodes.IndexOf(tables.GetAt(j)->GetNode()), 0); }
  // An unbound object is allowed and passes; a node or table that is held must still be in its
  // list.
  for (int j = 0; j < codes.GetSize(); ++j)
    if (codes.GetAt(j)->GetNode()) { EXPECT_GE(nodes.IndexOf(codes.GetAt(j)->GetNode()), 0); }
  for (int i = 0; i < data.GetSize(); ++i) {
    if (data.GetAt(i)->GetNode()) { EXPECT_GE(nodes.IndexOf(data.GetAt(i)->GetNode()), 0); }
    for (int j = 0; j < data.GetAt(i)->GetSize(); ++j) {
      const CZDataTable* dt = data.GetAt(i)->GetAt(j);
      if (dt->GetNode()) { EXPECT_GE(nodes.IndexOf(dt->GetNode()), 0); }
      if (dt->GetTable()) { EXPECT_GE(tables.IndexOf(dt->GetTable()), 0); }
    }
  }
}

// The order the table list's sort gives (by number; numbered 1 to n),
// against a sort of the numbers as they were.
void ExpectTableSortAsFullSort(CZVRKTableList& tables) {
  // The numbers are taken down before SortTables, which overwrites them.
  std::vector<std::pair<int, CZVRKTable*>> before;
  for (int i = 0; i < tables.GetSize(); ++i) before.push_back({tables.GetAt(i)->GetSortNo(), tables.GetAt(i)});
  std::set<int> numbers;
  for (const auto& b : before) numbers.insert(b.first);
  // With numbers 1, 2, 2 the set has two entries against three tables, and the function returns
  // without sorting.
  if (numbers.size() != before.size()) return;  // equal numbers keep the exchange sort's order
  std::sort(before.begin(), before.end());
  tables.SortTables();
  for (int i = 0; i < tables.GetSize(); ++i) {
    EXPECT_EQ(tables.GetAt(i), before[static_cast<size_t>(i)].second) << i;
    EXPECT_EQ(tables.GetAt(i)->GetSortNo(), i + 1);
  }
}

class ListIndexes : public SessionFixture {
 protected:
  // Asks the session on each call, since closing and opening a project replaces the document. It
  // may be called only while a project is open, as it dereferences the pointer.
  CQuillmarkDoc& Doc() { return *session.GetDocument(); }
  CZVRKNodeArray& Nodes() { return *session.GetNodeArray(); }
  CZVRKTableList& Tables() { return *session.GetTableList(); }
  CZCode_List& Codes() { return *session.GetCodeList(); }
  CZDataList& Data() { return *session.GetDataList(); }
  std::string Project() const { return tmp / "Sales/Sales.wqp"; }
  std::string Work() const { return tmp / "Sales/_work"; }

  // Making the node also makes its table, which is then found through the node. UpdateNodeText
  // comes after both names, so the node's text is renewed once they are set.
  CZVRKTable* NewTable(const std::string& physical, const std::string& logical) {
    CZVRKTable* t = Tables().FindByNode(session.NewTableNode(nullptr));
    t->SetPhysicalName(physical);
    t->SetLogicalName(logical);
    t->UpdateNodeText();
    t->AddAttr(1)->SetPhysicalName("ID");
    return t;
  }
  CZCode_Arry* NewCode(const std::string& name) {
    CZCode_Arry* arry = Codes().FindByNode(session.NewCodeTableNode(nullptr));
    arry->SetCellText(1, name);
    Codes().SortArrys();
    return arry;
  }
  // A set has two nodes: NewDataSetNode gives the list node, and that node's parent is the set's
  // folder. The name is put on the set and on the folder.
  CZDataTableList* NewSet(const std::string& name) {
    CZVRKNode* listNode = session.NewDataSetNode();
    CZDataTableList* set = Data().AddSet();
    set->SetNumber(Data().GetSize());
    set->SetNode(listNode);
    set->SetName(name);
    Nodes().FindById(listNode->GetParentId())->SetName(name);
    return set;
  }
  CZDataTable* NewDataTable(CZDataTableList* set, const std::string& table) {
    CZDataTable* dt = set->AddTable();
    dt->SetNumber(set->GetSize());
    // The node goes under the set's folder, beside the list node, not under the list node itself.
    dt->SetNode(session.NewDataTableNode(Nodes().FindById(set->GetNode()->GetParentId())));
    dt->SetRowsLoaded(1);
    dt->BindTableByName(table, Tables());
    return dt;
  }
  CZVRKTable* Table(const std::string& physical) { return Tables().FindByName(physical, 2); }
  CZVRKNode* NodeNamed(const std::string& name) {
    for (int i = 0; i < Nodes().GetSize(); ++i)
      if (Nodes().GetAt(i)->GetName() == name) return Nodes().GetAt(i);
    return nullptr;
  }
  void Reopen() {
    ASSERT_TRUE(session.SaveProject());
    session.CloseProject();
    ASSERT_TRUE(session.OpenProject(Project()));
  }
  // The file cut to its first `keep` bytes.
  static void Cut(const std::string& path, size_t keep) {
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(path, bytes));
    // The bytes are already in memory when trunc empties the file. A file shorter than keep is
    // written back whole.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(std::min(keep, bytes.size())));
  }
};

// One session goes through all the steps, and each builds on the names, list positions and sets
// the earlier ones left. Moving, adding or removing a step changes what later lookups such as
// Table("T_A~07") find. After every step the indexes are compared with plain passes, then the
// table list's sort is checked. The starting project has its indexes checked once before the first
// step.
TEST_F(ListIndexes, EveryIndexAnswersAsAPassOverItsObjectsAfterEveryChange) {
  ASSERT_TRUE(session.NewProject());
  // Names with suffixes and shared beginnings, a folder of tables, code
  // tables and two sets of data tables.
  NewTable("T_A", "表A");
  NewTable("T_A~02", "表A~02");
  NewTable("T_B", "表B");
  // The steps capture this pointer and use it until the folder is deleted. They must stand before
  // the first step that closes the project, since the nodes are read anew then.
  CZVRKNode* folder = Doc().AddChildNode(Nodes().FindByKind(NODE_TBL_ROOT), NODE_TBL_FOLDER, "フォルダ");
  {
    CZVRKTable* inFolder = Tables().FindByNode(session.NewTableNode(folder));
    inFolder->SetPhysicalName("T_C");
    inFolder->SetLogicalName("表C");
  }
  NewCode("区分A");
  NewCode("区分B");
  CZDataTableList* set1 = NewSet("SET1");
  NewDataTable(set1, "T_A");
  NewDataTable(set1, "T_B");
  NewSet("SET2");
  NewDataTable(Data().GetAt(1), "T_A");
  ASSERT_TRUE(session.SaveProject());
  ExpectIndexesAsScans(Doc());

  struct Step {
    const char* what;
    std::function<void()> run;
  };
  // The bodies run in the loop below, not here, so each lookup sees the project as it is at that
  // step.
  const std::vector<Step> steps = {
      {"a table renamed in the tree (its logical name)",
       [&] { Doc().ApplyNodeLabel(Table("T_B")->GetNode(), "表A"); }},
      {"the table list's name cells", [&] {
         Table("T_B")->SetCellText(kTblPhysicalName, "T_A~07");
         // The line before renamed T_B, so the table is found by its new name from here on.
         Table("T_A~07")->SetCellText(kTblLogicalName, "表B");
       }},
      {"the table-name dialog", [&] {
         auto naming = session.GetTableNaming(Table("T_A~07")->GetNode());
         naming->ApplyNames(naming->MakeUniquePhysicalName("T_A"), "表A~01", "");
       }},
      {"find and replace in the table list and the code-table list", [&] {
         CZSearchCond cond;
         cond.SetMatchMode(kMatchPartial);
         cond.SetFindText("区分A");
         cond.SetReplaceText("区分Z");
         // ReplaceCurrent works on the hit SearchFirst left, so the search has to succeed first.
         // The same condition then serves the table list with new texts.
         ASSERT_TRUE(Codes().SearchFirst(cond));
         EXPECT_TRUE(Codes().ReplaceCurrent(cond));
         cond.SetFindText("T_C");
         cond.SetReplaceText("T_A~09");
         ASSERT_TRUE(tablesearch::SearchFirst(Tables(), cond));
         EXPECT_TRUE(tablesearch::ReplaceCurrent(Tables(), cond));
       }},
      {"a code table and a data set renamed in the tree", [&] {
         Doc().ApplyNodeLabel(Codes().GetAt(1)->GetNode(), "区分A");
         CZVRKNode* setFolder = Nodes().FindById(Data().GetAt(1)->GetNode()->GetParentId());
         // The first set already has the name SET1, so this asks for a name in use. The next line
         // renames the list node, not the folder.
         Doc().ApplyNodeLabel(setFolder, "SET1");
         Doc().ApplyNodeLabel(Data().GetAt(1)->GetNode(), "SET3");
       }},
      {"new tables, code tables, sets and data tables", [&] {
         session.NewTableNode(nullptr);
         session.NewTableNode(folder);
         NewCode("区分C");
         session.NewCodeTableNode(nullptr);
         NewDataTable(NewSet("SET4"), "T_A");
       }},
      {"a table and a code table copied", [&] {
         Doc().CopyNode(Table("T_A")->GetNode());
         Doc().CopyNode(Codes().GetAt(0)->GetNode());
       }},
      {"moves and drops", [&] {
         Doc().MoveNode(1, Table("T_A~02")->GetNode());
         DropBranch(Nodes(), Table("T_A")->GetNode(), folder, false, session.GetBranchCopier());
         DropBranch(Nodes(), Table("T_A~02")->GetNode(), folder, true, session.GetBranchCopier());
         DropBranch(Nodes(), Codes().GetAt(0)->GetNode(), Nodes().FindByKind(NODE_CODE_GEN), true,
                    session.GetBranchCopier());
       }},
      {"a table deleted with its data tables", [&] { Doc().DeleteNode(Table("T_B~01") ? Table("T_B~01")->GetNode() : Table("T_A~02")->GetNode()); }},
      {"a folder deleted with its tables", [&] {
         // The answer is queued before the deletion, which asks for it while it runs.
         prompts.QueueAnswer(PromptAnswer::kOk);
         Doc().DeleteNode(folder);
       }},
      {"a code table and a data set deleted", [&] {
         Doc().DeleteNode(Codes().GetAt(0)->GetNode());
         prompts.QueueAnswer(PromptAnswer::kOk);
         Doc().DeleteNode(Nodes().FindById(Data().GetAt(0)->GetNode()->GetParentId()));
       }},
      {"saved and read again", [&] { Reopen(); }},
      {"a table and a code table whose nodes are gone, a new node given each one's id, then deleted", [&] {
         // As a list read with a node missing leaves them: unbound, naming
         // the id, which a node made since may have been given.
         CZVRKTable* orphan = Tables().GetAt(0);
         // The node is kept for its id after the table lets go of it, and is not read again once
         // RemoveNode has run.
         CZVRKNode* gone = orphan->GetNode();
         orphan->SetNode(nullptr);
         orphan->SetNodeId(gone->GetId());
         Nodes().RemoveNode(gone);
         CZVRKNode* fresh = session.NewTableNode(nullptr);
         // Now two tables name the same id: the orphan by its stored number and the new table
         // through its node. The lookup by id must give the new, bound one.
         fresh->SetId(orphan->GetNodeId());
         EXPECT_EQ(Tables().FindByNodeId(fresh->GetId()), Tables().FindByNode(fresh));
         CZCode_Arry* lost = Codes().GetAt(0);
         gone = lost->GetNode();
         lost->SetNode(nullptr);
         lost->SetNodeId(gone->GetId());
         Nodes().RemoveNode(gone);
         CZVRKNode* freshCode = session.NewCodeTableNode(nullptr);
         freshCode->SetId(lost->GetNodeId());
         EXPECT_EQ(Codes().FindByNodeId(freshCode->GetId()), Codes().FindByNode(freshCode));
         // Checked here as well, because the shared id is gone again by the end of the step.
         ExpectIndexesAsScans(Doc());
         // Deleting the new nodes deletes their own objects; the others stay.
         Doc().DeleteNode(fresh);
         Doc().DeleteNode(freshCode);
         EXPECT_GE(Tables().IndexOf(orphan), 0);
         // With the new node gone, the id leads to the unbound code table again.
         EXPECT_EQ(Codes().FindByNodeId(lost->GetNodeId()), lost);
       }},
      {"a definition file damaged, then read", [&] {
         CZVRKTable* t = Tables().GetAt(0);
         ASSERT_TRUE(session.SaveProject());
         Cut(files::Join(Work(), t->GetFileName()), 40);
         session.CloseProject();
         ASSERT_TRUE(session.OpenProject(Project()));
       }},
      {"another table's definition in a table's file, read", [&] {
         ASSERT_GE(Tables().GetSize(), 2);
         // Both paths are taken while the project is open, since the tables go with it when it
         // closes.
         const std::string one = files::Join(Work(), Tables().GetAt(1)->GetFileName());
         const std::string other = files::Join(Work(), Tables().GetAt(Tables().GetSize() - 1)->GetFileName());
         session.CloseProject();
         ASSERT_TRUE(files::CopyFile(other, one));
         ASSERT_TRUE(session.OpenProject(Project()));
       }},
      {"the code-table and data lists read part way", [&] {
         session.CloseProject();
         // The lists are cut with the project closed, so nothing rewrites them before they are
         // read; the opening must still succeed.
         Cut(files::Join(Work(), "CodeData.lst"), 120);
         Cut(files::Join(Work(), "DataList.lst"), 90);
         ASSERT_TRUE(session.OpenProject(Project()));
       }},
      {"a version fixed", [&] {
         // Without a version in the list this step changes nothing, and the checks run on the same
         // state.
         if (Doc().GetVersionList()->GetCount() > 0) Doc().FixVersion(Doc().GetVersionList()->GetAt(0)->GetName());
       }},
      {"another project opened, then this one again", [&] {
         session.CloseProject();
         nextShortName = "Other";
         ASSERT_TRUE(session.NewProject());
         NewTable("T_A", "表A");
         // The second project is checked too: nothing from the first may remain in the answers for
         // T_A and 表A.
         ExpectIndexesAsScans(Doc());
         ASSERT_TRUE(session.SaveProject());
         session.CloseProject();
         ASSERT_TRUE(session.OpenProject(Project()));
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    // An ASSERT that fails inside a step ends only that step. This one ends the test, before Doc()
    // would use a missing document.
    ASSERT_TRUE(session.IsProjectOpen());
    ExpectIndexesAsScans(Doc());
    // The sort check comes last because it sorts and renumbers the list itself; the next step
    // starts from that order.
    ExpectTableSortAsFullSort(Tables());
  }
}

}  // namespace
