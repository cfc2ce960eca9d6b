/*
 * Checks the code list, its code tables and their entries: the file they share, their link to
 * project nodes, and sorting, copying, search and replace. SerializeFile writes with 0 and reads
 * with 1, and the outcome of a read decides whether a later write is let through. Tables are tied
 * to nodes by node id, so BindNodes has to run after reading before a table can be found by its
 * node. Search keeps a cursor in the object, and ReplaceCurrent acts on the place where the last
 * search stopped.
 */
#include "model/code_tables.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/project_nodes.h"
#include "model/search_condition.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"
#include "tests/test_support.h"

namespace {

using testsupport::I32;
using testsupport::Str;
using testsupport::TempFolder;



// The replacement may be left out for a plain search. It then stays empty, which matters when
// replacing, as an empty table name is refused.
CZSearchCond Cond(const std::string& find, int mode, const std::string& replace = {}) {
  CZSearchCond c;
  c.SetFindText(find);
  c.SetMatchMode(mode);
  c.SetReplaceText(replace);
  return c;
}

TEST(CodeTables, EmptyFileBytesCarryTheListNode) {
  TempFolder dir;
  CZVRKNodeArray nodes;
  nodes.AddNode(NODE_CODE_LIST, "コード一覧", 10, 9);
  CZCode_List list;
  // Binding takes over the id 10 of the list node, which is the last number in the bytes below.
  EXPECT_EQ(list.BindNodes(nodes), 1);
  ASSERT_EQ(list.SerializeFile(0, dir.File(kCodeListFile)), 1);
  std::string bytes;
  ASSERT_TRUE(files::ReadFile(dir.File(kCodeListFile), bytes));
  // After the tag come three versions, of the list, the code table and the entry, then the number
  // of tables and the node id of the list.
  EXPECT_EQ(bytes, Str("CODE_LIST") + I32(1) + I32(1) + I32(1) + I32(0) + I32(10));
}

TEST(CodeTables, FileLayoutAndRoundTrip) {
  TempFolder dir;
  CZCode_List list;
  CZCode_Arry* a = list.AddArry();
  a->SetNodeId(21);
  a->SetNumber(1);
  a->SetName("状態");
  a->SetSummary("表示区分");
  CZCodeItem* i1 = a->AddItem();
  i1->SetCode("0");
  i1->SetDetail("未処理");
  i1->SetNumber(1);
  CZCodeItem* i2 = a->AddItem();
  i2->SetCode("1");
  i2->SetDetail("済");
  i2->SetNumber(2);
  list.SetNodeId(10);
  ASSERT_EQ(list.SerializeFile(0, dir.File(kCodeListFile)), 1);

  std::string bytes;
  ASSERT_TRUE(files::ReadFile(dir.File(kCodeListFile), bytes));
  // Each table starts with its number of entries, then node id, number, name and summary. Its
  // entries follow as code, detail and number, with no version of their own because the header
  // holds it.
  const std::string expected = Str("CODE_LIST") + I32(1) + I32(1) + I32(1) + I32(1) + I32(10) + I32(2) + I32(21) +
                               I32(1) + Str("状態") + Str("表示区分") + Str("0") + Str("未処理") + I32(1) + Str("1") +
                               Str("済") + I32(2);
  EXPECT_EQ(bytes, expected);

  CZCode_List back;
  back.AddArry();  // reading replaces what was there
  ASSERT_EQ(back.SerializeFile(1, dir.File(kCodeListFile)), 1);
  ASSERT_EQ(back.GetSize(), 1);
  EXPECT_EQ(back.GetNodeId(), 10);
  const CZCode_Arry* r = back.GetAt(0);
  EXPECT_EQ(r->GetNodeId(), 21);
  EXPECT_EQ(r->GetName(), "状態");
  EXPECT_EQ(r->GetSummary(), "表示区分");
  EXPECT_EQ(r->GetCount(), 2);
  ASSERT_EQ(r->GetSize(), 2);
  EXPECT_EQ(r->GetAt(1)->GetDetail(), "済");
  // Written again, the same bytes.
  ASSERT_EQ(back.SerializeFile(0, dir.File("again.lst")), 1);
  std::string again;
  ASSERT_TRUE(files::ReadFile(dir.File("again.lst"), again));
  EXPECT_EQ(again, bytes);
}

TEST(CodeTables, MissingFileIsAnEmptyListAndSuccess) {
  TempFolder dir;
  CZCode_List list;
  EXPECT_EQ(list.SerializeFile(1, dir.File(kCodeListFile)), 1);
  EXPECT_EQ(list.GetSize(), 0);
  // A missing file counts as loaded, so a new project can go on to save its list.
  EXPECT_EQ(list.GetLoaded(), 1);
}

TEST(CodeTables, BadFilesFailAndAreNeverOverwritten) {
  // The cases below cut this text by byte offset: the tag takes 10 bytes and each number 4, so the
  // versions start at 10, 14 and 18 and the table count at 22. Changing the header means changing
  // those offsets.
  const std::string good = Str("CODE_LIST") + I32(1) + I32(1) + I32(1) + I32(2) + I32(10) +
                           /* table 1 */ I32(1) + I32(21) + I32(1) + Str("A") + Str("") + Str("x") + Str("y") + I32(1) +
                           /* table 2 */ I32(0) + I32(22) + I32(2) + Str("B") + Str("");
  struct Case {
    const char* what;
    std::string bytes;
    // The table being read when the failure occurs is counted too: a bad code-table or entry
    // version fails in table 1 and leaves 1, the cut in table 2 leaves 2. The huge count leaves
    // none.
    int tablesRead;
  } cases[] = {
      {"wrong tag", Str("CODE_LISX") + good.substr(10), 0},
      {"list version 2", Str("CODE_LIST") + I32(2) + good.substr(14), 0},
      {"code-table version 2", Str("CODE_LIST") + I32(1) + I32(2) + good.substr(18), 1},
      {"entry version 2", Str("CODE_LIST") + I32(1) + I32(1) + I32(2) + good.substr(22), 1},
      {"cut inside table 2", good.substr(0, good.size() - 3), 2},
      {"huge count", Str("CODE_LIST") + I32(1) + I32(1) + I32(1) + I32(0x7FFFFFFF) + I32(10), 0},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    ASSERT_TRUE(files::WriteFileAtomic(dir.File(kCodeListFile), c.bytes));
    CZCode_List list;
    EXPECT_EQ(list.SerializeFile(1, dir.File(kCodeListFile)), 0) << c.what;
    EXPECT_EQ(list.GetSize(), c.tablesRead) << c.what;
    // The cleared flag is what marks the contents as incomplete. A list that was never read can
    // still be written, as the layout test does.
    EXPECT_EQ(list.GetLoaded(), 0) << c.what;
    // The part read is not saved over the file.
    EXPECT_EQ(list.SerializeFile(0, dir.File(kCodeListFile)), 0) << c.what;
    // Reading the file back shows that the refused write left its bytes untouched, not just that
    // it returned 0.
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(dir.File(kCodeListFile), bytes));
    EXPECT_EQ(bytes, c.bytes) << c.what;
  }
  // The good file reads whole.
  TempFolder dir;
  ASSERT_TRUE(files::WriteFileAtomic(dir.File(kCodeListFile), good));
  CZCode_List list;
  EXPECT_EQ(list.SerializeFile(1, dir.File(kCodeListFile)), 1);
  EXPECT_EQ(list.GetSize(), 2);
}

TEST(CodeTables, SortingRenumbers) {
  CZCode_Arry a;
  // Sorting puts the numbers in the order 1, 3, 9999 and then renumbers them 1, 2, 3. A large
  // number such as 9999 therefore places an entry at the end without leaving a gap.
  for (int n : {3, 1, 9999}) a.AddItem()->SetNumber(n);
  a.GetAt(0)->SetCode("three");
  a.GetAt(2)->SetCode("new");
  EXPECT_EQ(a.SortItems(), 3);
  EXPECT_EQ(a.GetAt(1)->GetCode(), "three");
  EXPECT_EQ(a.GetAt(2)->GetCode(), "new");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.GetAt(i)->GetNumber(), i + 1);
}

TEST(CodeTables, CellTexts) {
  CZCodeItem item;
  // Column 0 is the number and takes the leading digits, so 12abc gives 12 and an empty text gives
  // 0. Columns 1 and 2 are code and detail; another column is ignored when set and reads as empty.
  item.SetCellText(0, "12abc");
  EXPECT_EQ(item.GetNumber(), 12);
  item.SetCellText(0, "");
  EXPECT_EQ(item.GetNumber(), 0);
  item.SetCellText(1, "C");
  item.SetCellText(2, "D");
  item.SetCellText(3, "ignored");
  EXPECT_EQ(item.GetCellText(0), "0");
  EXPECT_EQ(item.GetCellText(1), "C");
  EXPECT_EQ(item.GetCellText(2), "D");
  EXPECT_EQ(item.GetCellText(3), "");

  CZVRKNodeArray nodes;
  CZVRKNode* node = nodes.AddNode(NODE_CODE, "Code_定義", 30, 10);
  CZCode_Arry a;
  a.BindNode(node);
  EXPECT_EQ(a.GetNodeId(), 30);
  // The name of a bound table goes through to its node, so the project tree and the table cannot
  // show different names.
  a.SetCellText(1, "区分");
  EXPECT_EQ(node->GetName(), "区分");
  a.SetCellText(2, "概要");
  EXPECT_EQ(a.GetCellText(2), "概要");
}

TEST(CodeTables, BindingAfterReading) {
  CZVRKNodeArray nodes;
  nodes.AddNode(NODE_CODE_LIST, "コード一覧", 10, 9);
  CZVRKNode* n30 = nodes.AddNode(NODE_CODE, "A", 30, 10);
  CZCode_List list;
  list.AddArry()->SetNodeId(30);
  // No node has the id 77. The table is kept with its id and a null node, so it can still be found
  // by id and the reference is not lost.
  list.AddArry()->SetNodeId(77);
  EXPECT_EQ(list.BindNodes(nodes), 1);
  EXPECT_EQ(list.GetAt(0)->GetNode(), n30);
  EXPECT_EQ(list.GetAt(1)->GetNode(), nullptr);
  EXPECT_EQ(list.GetAt(1)->GetNodeId(), 77);
  EXPECT_EQ(list.FindByNode(n30), list.GetAt(0));
  EXPECT_EQ(list.FindByNodeId(77), list.GetAt(1));

  CZVRKNodeArray noList;
  CZCode_List other;
  // The result tells whether the list node was found, not whether the tables were: above it was 1
  // despite the unmatched table.
  EXPECT_EQ(other.BindNodes(noList), 0);
}

TEST(CodeTables, CopyOntoANodeWithoutCodeTable) {
  CZVRKNodeArray nodes;
  CZVRKNode* src = nodes.AddNode(NODE_CODE, "A", 30, 10);
  CZVRKNode* dst = nodes.AddNode(NODE_CODE, "Copy", 31, 10);
  CZVRKNode* none = nodes.AddNode(NODE_CODE, "None", 32, 10);
  CZCode_List list;
  CZCode_Arry* a = list.AddArry();
  a->BindNode(src);
  a->SetNumber(1);
  a->SetName("A");
  a->SetSummary("sum");
  // The entries are added as 2, 1 so that the check below can tell that the copy is in number
  // order.
  for (int n : {2, 1}) {
    CZCodeItem* i = a->AddItem();
    i->SetNumber(n);
    i->SetCode(std::to_string(n));
  }
  CZCode_Arry* b = list.AddArry();
  b->SetNumber(2);

  // The copy takes its name from the target node and leaves the summary empty; just the entries
  // come from the source.
  ASSERT_EQ(list.CopyArry(src, dst), 1);
  ASSERT_EQ(list.GetSize(), 3);
  CZCode_Arry* copy = list.FindByNode(dst);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "Copy");
  EXPECT_EQ(copy->GetSummary(), "");
  EXPECT_EQ(copy->GetNumber(), 3);  // behind the numbered ones
  ASSERT_EQ(copy->GetSize(), 2);
  EXPECT_EQ(copy->GetAt(0)->GetCode(), "1");
  EXPECT_NE(copy->GetAt(0), a->GetAt(0));  // copies, not shared
  // Copying again replaces the entries, name kept.
  copy->SetName("Kept");
  a->RemoveItem(a->GetAt(0));
  ASSERT_EQ(list.CopyArry(src, dst), 1);
  // One entry and not three: the old entries of the target are dropped before the remaining one is
  // copied.
  EXPECT_EQ(copy->GetSize(), 1);
  EXPECT_EQ(copy->GetName(), "Kept");
  // No source: 0 (the target is still made, as a new code table).
  EXPECT_EQ(list.CopyArry(none, dst), 0);
  EXPECT_EQ(list.CopyArry(nullptr, dst), 0);
}

TEST(CodeTables, EntrySearchVisitsCodeThenDetail) {
  CZCode_Arry a;
  for (auto [c, d] : {std::pair{"A", "x"}, {"B", "y"}}) {
    CZCodeItem* i = a.AddItem();
    i->SetCode(c);
    i->SetDetail(d);
  }
  CZSearchCond y = Cond("y", kMatchExact);
  EXPECT_EQ(a.SearchFirst(y), 1);
  EXPECT_EQ(a.GetSearchIndex(), 1);
  EXPECT_EQ(a.GetSearchColumn(), 2);
  EXPECT_EQ(a.SearchNext(y), 0);
  // Once the search has run out it stays at 0 and does not start again from the top.
  EXPECT_EQ(a.SearchNext(y), 0);

  // Every field in order with a partial match of everything.
  CZSearchCond any = Cond("", kMatchPartial);
  std::vector<std::pair<int, int>> visited;
  // An empty text matches any field in partial mode, so the hits show the full path: column 1,
  // then 2 of an entry, then the next entry.
  for (int hit = a.SearchFirst(any); hit; hit = a.SearchNext(any))
    visited.emplace_back(a.GetSearchIndex(), a.GetSearchColumn());
  EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 1}, {1, 2}}));

  // Replace at the cursor; codes are not checked for uniqueness.
  CZSearchCond b = Cond("B", kMatchExact, "A");
  ASSERT_EQ(a.SearchFirst(b), 1);
  EXPECT_EQ(a.ReplaceCurrent(b), 1);
  EXPECT_EQ(a.GetAt(1)->GetCode(), "A");
  // The cursor is still on the same field, but its text is now A, so the condition is checked
  // again before replacing.
  EXPECT_EQ(a.ReplaceCurrent(b), 0);  // no longer matches
}

TEST(CodeTables, NameReplaceRefusals) {
  // The list reports a refusal through a prompt, and this object collects the messages for
  // comparison.
  ScriptedPrompts prompts;
  CZCode_List list;
  for (auto [n, s] : {std::pair{"ABC", "共通"}, {"XYZ", "共通"}}) {
    CZCode_Arry* a = list.AddArry();
    a->SetName(n);
    a->SetSummary(s);
  }
  struct Case {
    const char* find;
    const char* replace;
    int column;
    int result;
    const char* message;
  } cases[] = {
      {"ABC", "XYZ", 1, 0, "コード名の置換に失敗しました\n ABC -> XYZ"},
      {"ABC", "", 1, 0, "コード名の置換に失敗しました\n ABC -> "},
      {"ABC", "abc", 1, 1, nullptr},  // exact comparison: another case is free
      {"共通", "XYZ", 2, 1, nullptr},  // summaries are never refused
  };
  // The cases share one list and their order matters: the two refusals leave ABC in place for the
  // third, which turns it into abc. The fourth finds the summary of the first table, since the
  // search starts from the top each time.
  for (const auto& c : cases) {
    prompts.Clear();
    CZSearchCond cond = Cond(c.find, kMatchExact, c.replace);
    ASSERT_EQ(list.SearchFirst(cond), 1) << c.find;
    EXPECT_EQ(list.GetSearchColumn(), c.column);
    EXPECT_EQ(list.ReplaceCurrent(cond), c.result) << c.find;
    if (c.message) {
      ASSERT_EQ(prompts.Messages().size(), 1u);
      EXPECT_EQ(prompts.Messages()[0], c.message);
      // A refused replacement must leave the name as it was, besides showing the message.
      EXPECT_EQ(list.GetAt(0)->GetName(), "ABC");
    } else {
      EXPECT_TRUE(prompts.Messages().empty());
    }
  }
  EXPECT_EQ(list.GetAt(0)->GetName(), "abc");
  // The summary may equal the name of the other table, because the uniqueness rule covers names
  // and not summaries.
  EXPECT_EQ(list.GetAt(0)->GetSummary(), "XYZ");
  EXPECT_EQ(list.IsNameUsed(2, ""), 0);
  EXPECT_EQ(list.IsNameUsed(1, "XYZ"), 1);
}

}  // namespace
