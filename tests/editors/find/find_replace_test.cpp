#include "editors/find/find_replace.h"

#include <gtest/gtest.h>

#include "model/table_search.h"
#include "platform/cp932.h"
#include "tests/editors/find/find_fixture.h"

namespace {

using findtest::FindFixture;
using findtest::Hint;
using namespace findtest;

bool Contains(const std::vector<Hint>& hints, Hint h) {
  for (const Hint& x : hints)
    if (x == h) return true;
  return false;
}

// Table list 1 hit, T_EMP 2, T_DEPT 1, code list 1, code table 1: starting
// at the third node in scope the walk goes to the end and wraps once.
TEST_F(FindFixture, RepeatedNextWrapsOnceThenEndsThePassAndStartsANewOne) {
  StartAt(kDept);
  const CZSearchControls c = Controls("EMP");
  std::vector<int> hits;
  for (int i = 0; i < 6; ++i) hits.push_back(Next(c));
  EXPECT_EQ(hits, (std::vector<int>{kDept, kCodeList, kCode, kTableList, kEmp, kEmp}));
  EXPECT_EQ(host.opened, (std::vector<int>{kDept, kCodeList, kCode, kTableList, kEmp}));
  EXPECT_TRUE(Contains(host.hints, {kEmp, CZFindReplace::kHintSearchHit}));
  host.hints.clear();

  EXPECT_EQ(Next(c), -1);
  EXPECT_EQ(prompts.Messages().back(), CZFindReplace::kPassEnded);
  // Every screen refreshed, then the origin's screen shows its place.
  EXPECT_EQ(host.hints, (std::vector<Hint>{{0, 0}, {kDept, 31}}));
  EXPECT_EQ(cond.GetCompanionText(), "");
  for (int i = 0; i < nodes.GetSize(); ++i) EXPECT_EQ(nodes.GetAt(i)->GetSearchMark(), 0);

  // The next press is a new pass from where the last one stood.
  EXPECT_EQ(Next(c), kEmp);
  EXPECT_EQ(emp->GetSearchIndex(), 0);
  EXPECT_EQ(Next(c), kEmp);
  EXPECT_EQ(Next(c), kDept);
}

TEST_F(FindFixture, ChangingOnlyTheMatchModeRestartsAtThePresentNode) {
  StartAt(kTableList);
  CZSearchControls c = Controls("EMP");
  EXPECT_EQ(Next(c), kTableList);
  EXPECT_EQ(Next(c), kEmp);
  EXPECT_EQ(Next(c), kEmp);
  EXPECT_EQ(emp->GetSearchIndex(), 1);
  c.matchMode = kMatchPrefix;
  EXPECT_EQ(Next(c), kEmp);
  EXPECT_EQ(emp->GetSearchIndex(), 0);
  EXPECT_EQ(window.GetOriginNode()->GetId(), kEmp);
  // T_EMP and MGR_EMP do not begin with EMP.
  EXPECT_EQ(Next(c), kEmp);
  EXPECT_EQ(Next(c), kCodeList);
  EXPECT_EQ(Next(c), kCode);
  EXPECT_EQ(Next(c), -1);
  EXPECT_EQ(prompts.Messages().back(), CZFindReplace::kPassEnded);
}

TEST_F(FindFixture, AStartOutsideTheScopeBeginsAtTheFirstNode) {
  StartAt(kHistory);
  EXPECT_EQ(Next(Controls("EMP")), kTableList);
  // The change history stays the origin of the search.
  EXPECT_EQ(window.GetOriginNode()->GetId(), kHistory);
}

TEST_F(FindFixture, AHitInTheEditedHistoryOpensNoScreen) {
  StartAt(kEdited);
  CZSearchControls c = Controls("EMP_NO");
  c.scopeTableLists = c.scopeTableDefs = c.scopeCodeTables = 0;
  c.scopeHistoryLists = 1;
  EXPECT_EQ(Next(c), kEdited);
  EXPECT_EQ(host.opened, (std::vector<int>{kEdited}));
  EXPECT_EQ(nodes.FindById(kEdited)->GetDocument(), nullptr);
  EXPECT_TRUE(host.hints.empty());
}

TEST_F(FindFixture, AnInvalidConditionSearchesNothing) {
  struct Case {
    const char* what;
    void (*spoil)(CZSearchControls&);
  };
  const Case cases[] = {
      {"empty find text", [](CZSearchControls& c) { c.findText.clear(); }},
      {"no match mode", [](CZSearchControls& c) { c.matchMode = kMatchNone; }},
      {"no scope", [](CZSearchControls& c) { c.scopeTableLists = c.scopeTableDefs = c.scopeCodeTables = 0; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    prompts.Clear();
    StartAt(kTableList);
    CZSearchControls c = Controls("EMP");
    k.spoil(c);
    window.OnNext(c);
    EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{CZFindReplace::kInvalidCondition}));
    EXPECT_TRUE(host.opened.empty());
    EXPECT_TRUE(host.hints.empty());
  }
  // What was read stays in the condition.
  EXPECT_EQ(cond.GetScopeTableLists(), 0);
  EXPECT_EQ(cond.GetFindText(), "EMP");
}

TEST_F(FindFixture, ANewSearchWithoutAHitSaysSoAndShowsTheOrigin) {
  host.OpenScreen(nodes.FindById(kEmp));
  StartAt(kEmp);
  EXPECT_EQ(Next(Controls("ZZZ")), -1);
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{CZFindReplace::kNothingFound}));
  EXPECT_EQ(host.hints, (std::vector<Hint>{{0, 0}, {kEmp, 31}}));
}

TEST_F(FindFixture, ReplaceAllWithoutAHitReplacesNothing) {
  window.ToggleReplaceMode();
  StartAt(kTableList);
  window.OnReplaceAll(Controls("ZZZ", "X"));
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{CZFindReplace::kNothingReplaced}));
  EXPECT_FALSE(Contains(host.hints, {0, 31}));
}

TEST_F(FindFixture, ReplaceAllWithTheFindTextInTheReplacementEndsAfterOnePass) {
  window.ToggleReplaceMode();
  StartAt(kDept);
  CZSearchControls c = Controls("EMP", "EMP_X");
  c.scopeHistoryLists = 1;
  window.OnReplaceAll(c);
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{cp932::Format(CZFindReplace::kReplacedCount, 7)}));
  EXPECT_EQ(emp->GetPhysicalName(), "T_EMP_X");
  EXPECT_EQ(emp->GetAttrAt(0)->GetPhysicalName(), "EMP_X_NO");
  EXPECT_EQ(emp->GetAttrAt(1)->GetPhysicalName(), "EMP_X_NAME");
  EXPECT_EQ(emp->GetAttrAt(1)->GetRemarks(), "EMPの名前");  // remarks left out
  EXPECT_EQ(dept->GetAttrAt(1)->GetPhysicalName(), "MGR_EMP_X");
  EXPECT_EQ(code->GetName(), "EMP_X区分");
  EXPECT_EQ(code->GetAt(0)->GetDetail(), "EMP_X正社員");
  EXPECT_EQ(history.GetAt(0)->GetRow(CZVRKHistoryData::kRowNormal)->m_detail, "EMP_X_NO 桁数変更");
  // Every screen shows the result; the list hints came with each rename.
  EXPECT_TRUE(Contains(host.hints, {0, 31}));
  EXPECT_TRUE(Contains(host.hints, {0, 5}));
  // Nothing is opened by a replace-all.
  EXPECT_TRUE(host.opened.empty());
}

TEST_F(FindFixture, EveryReplaceMarksWhatItChangedModified) {
  window.ToggleReplaceMode();
  StartAt(kTableList);
  CZSearchControls c = Controls("EMP", "STAFF");
  c.scopeHistoryLists = 1;
  window.OnReplaceAll(c);
  EXPECT_EQ(emp->GetModified(), 1);
  EXPECT_EQ(dept->GetModified(), 1);
  for (int id : {kTableList, kEmp, kDept, kCodeList, kCode}) EXPECT_EQ(nodes.FindById(id)->GetModified(), 1) << id;
  EXPECT_EQ(nodes.FindById(kHistory)->GetModified(), 0);
  EXPECT_EQ(host.projectModified, 1);
}

TEST_F(FindFixture, ReplaceChangesTheHitShowsItAndMovesOn) {
  window.ToggleReplaceMode();
  host.OpenScreen(nodes.FindById(kEmp));
  StartAt(kEmp);
  const CZSearchControls c = Controls("EMP", "STAFF");
  EXPECT_EQ(Next(c), kEmp);
  host.hints.clear();
  window.OnReplace(c);
  EXPECT_EQ(emp->GetAttrAt(0)->GetPhysicalName(), "STAFF_NO");
  EXPECT_EQ(emp->GetSearchIndex(), 1);  // on EMP_NAME now
  EXPECT_EQ(host.hints, (std::vector<Hint>{{kEmp, 31}, {kEmp, 31}}));
}

TEST_F(FindFixture, AFixedVersionDisablesAndRefusesEveryReplace) {
  window.ToggleReplaceMode();
  EXPECT_TRUE(window.ReplaceControlsEnabled());
  host.fixed = 1;
  EXPECT_FALSE(window.ReplaceModeButtonEnabled());
  EXPECT_FALSE(window.ReplaceControlsEnabled());
  StartAt(kEmp);
  window.OnReplaceAll(Controls("EMP", "X"));
  window.OnReplace(Controls("EMP", "X"));
  EXPECT_EQ(emp->GetAttrAt(0)->GetPhysicalName(), "EMP_NO");
  EXPECT_TRUE(prompts.Messages().empty());
  // Finding still works.
  EXPECT_EQ(Next(Controls("EMP")), kEmp);
}

TEST_F(FindFixture, TheConditionComesBackAtTheNextOpening) {
  StartAt(kTableList);
  CZSearchControls c = Controls("部署", "課");
  c.matchMode = kMatchSuffix;
  c.scopeTableLists = 0;
  c.scopeHistoryLists = 1;
  c.includeRemarks = 1;
  window.OnNext(c);
  window.OnCloseButton();
  CZFindReplace reopened(host);
  reopened.SetSearchCond(&cond);
  const CZSearchControls shown = reopened.LoadFromCond();
  EXPECT_EQ(shown.findText, "部署");
  EXPECT_EQ(shown.replaceText, "課");
  EXPECT_EQ(shown.matchMode, kMatchSuffix);
  EXPECT_EQ(shown.scopeTableLists, 0);
  EXPECT_EQ(shown.scopeTableDefs, 1);
  EXPECT_EQ(shown.scopeCodeTables, 1);
  EXPECT_EQ(shown.scopeHistoryLists, 1);
  EXPECT_EQ(shown.includeRemarks, 1);
}

TEST_F(FindFixture, CloseButtonAndCloseBox) {
  StartAt(kTableList);
  EXPECT_EQ(Next(Controls("EMP")), kTableList);
  // The close box asks the application and ends the search under way.
  EXPECT_EQ(window.OnCloseBox(), 0);
  EXPECT_EQ(host.closeRequests, 1);
  EXPECT_EQ(cond.GetCompanionText(), "");
  // "閉じる" marks the window closing; its close box then asks no more.
  window.OnCloseButton();
  EXPECT_EQ(host.closeRequests, 2);
  EXPECT_EQ(window.OnCloseBox(), 1);
  EXPECT_EQ(host.closeRequests, 2);
}

// The window keeps node ids: a node deleted between two steps is neither
// searched, written into nor shown.
TEST_F(FindFixture, ANodeDeletedBetweenTwoStepsIsLeftAlone) {
  window.ToggleReplaceMode();
  StartAt(kDept);
  const CZSearchControls c = Controls("EMP", "STAFF");
  EXPECT_EQ(Next(c), kDept);
  // The definition goes with its node, as deleting it in the tree does.
  CZVRKNode* deptNode = nodes.FindById(kDept);
  tables.RemoveTable(dept);
  dept = nullptr;
  nodes.RemoveNode(deptNode);
  EXPECT_EQ(window.ReplaceInNode(1), 0);
  host.hints.clear();
  // The walk starts again at the start of the array.
  EXPECT_EQ(Next(c), kTableList);
  EXPECT_EQ(Next(c), kEmp);
  EXPECT_EQ(Next(c), kEmp);
  EXPECT_EQ(Next(c), kCodeList);
  EXPECT_EQ(Next(c), kCode);
  EXPECT_EQ(Next(c), -1);
  // The deleted origin gets no hint.
  EXPECT_EQ(host.hints.back(), (Hint{0, 0}));
}

TEST_F(FindFixture, ReplaceKeepsColumnNamesOfOneTableApart) {
  window.ToggleReplaceMode();
  StartAt(kEmp);
  CZSearchControls c = Controls("_NAME", "_NO");
  c.scopeTableLists = c.scopeCodeTables = 0;
  EXPECT_EQ(Next(c), kEmp);
  window.OnReplace(c);
  EXPECT_EQ(prompts.Messages().at(0), CZFindReplace::kDuplicateColumnName);
  EXPECT_EQ(emp->GetAttrAt(1)->GetPhysicalName(), "EMP_NAME");

  // Replace-all leaves such a hit out and says how many it left.
  prompts.Clear();
  AddColumn(dept, "BOSS_NAME", "部署長", "");
  window.OnReplaceAll(c);
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{cp932::Format(CZFindReplace::kReplacedCount, 1) +
                                                          cp932::Format(CZFindReplace::kDuplicatesLeft, 1)}));
  EXPECT_EQ(emp->GetAttrAt(1)->GetPhysicalName(), "EMP_NAME");
  EXPECT_EQ(dept->GetAttrAt(2)->GetPhysicalName(), "BOSS_NO");
}

// Columns of several tables that share one entry: each hit is renamed
// through the dictionaries on its own, so the renamed columns end up
// sharing one entry again (the one the new name already has, or one new
// entry), the flags follow, and a hit whose table already has the new
// name is left.
TEST_F(FindFixture, ReplaceAllKeepsSharedColumnsSharedAndChecksEveryHit) {
  CZVRKTable* t1 = AddTable(10, "T_A", "A");
  CZVRKTable* t2 = AddTable(11, "T_B", "B");
  CZVRKTable* t3 = AddTable(12, "T_C", "C");
  CZTableAttr* code = AddColumn(t1, "EMP_CODE", "社員コード", "");
  CZTableAttr* kind = AddColumn(t1, "EMP_KIND", "社員区分", "");
  t2->AddAttrCopy(*code);
  t2->AddAttrCopy(*kind);
  t3->AddAttrCopy(*code);
  CZTableAttr* staff = AddColumn(t3, "STAFF_CODE", "職員コード", "");
  tables.UpdateSharedFlags();
  for (CZVRKTable* t : {t1, t2, t3}) t->SetModified(0);
  CZAttrBasic* oldCode = code->GetAttrBasic();
  CZAttrBasic* oldKind = kind->GetAttrBasic();
  CZAttrBasic* empNo = emp->GetAttrAt(0)->GetAttrBasic();

  window.ToggleReplaceMode();
  StartAt(kTableList);
  CZSearchControls c = Controls("EMP_", "STAFF_");
  c.scopeTableLists = c.scopeCodeTables = 0;
  window.OnReplaceAll(c);
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{cp932::Format(CZFindReplace::kReplacedCount, 6) +
                                                          cp932::Format(CZFindReplace::kDuplicatesLeft, 1)}));
  // An entry of its own is renamed in place.
  EXPECT_EQ(emp->GetAttrAt(0)->GetAttrBasic(), empNo);
  EXPECT_EQ(empNo->GetName(), "STAFF_NO");
  // The new name's entry is taken by every renamed column.
  for (CZVRKTable* t : {t1, t2}) {
    EXPECT_EQ(t->GetAttrAt(0)->GetAttrBasic(), staff->GetAttrBasic()) << t->GetPhysicalName();
    EXPECT_EQ(t->GetAttrAt(0)->GetLogicalName(), "社員コード");
  }
  EXPECT_EQ(staff->GetAttrBasic()->GetShared(), 1);
  EXPECT_EQ(t3->GetAttrAt(0)->GetAttrBasic(), oldCode);
  EXPECT_EQ(oldCode->GetName(), "EMP_CODE");
  EXPECT_EQ(oldCode->GetShared(), 0);
  // A name no column had: one new entry, shared by both.
  CZAttrBasic* newKind = t1->GetAttrAt(1)->GetAttrBasic();
  EXPECT_NE(newKind, oldKind);
  EXPECT_EQ(t2->GetAttrAt(1)->GetAttrBasic(), newKind);
  EXPECT_EQ(newKind->GetName(), "STAFF_KIND");
  EXPECT_EQ(newKind->GetShared(), 1);
  EXPECT_EQ(oldKind->GetName(), "EMP_KIND");
  EXPECT_EQ(oldKind->GetShared(), 0);
  EXPECT_EQ(t1->GetModified(), 1);
  EXPECT_EQ(t2->GetModified(), 1);
  EXPECT_EQ(t3->GetModified(), 0);
}

// "\" is the second byte of "表" and "ソ": the search and the replace see
// whole characters only.
TEST_F(FindFixture, ABackslashNeverHitsTheSecondByteOfACharacter) {
  window.ToggleReplaceMode();
  StartAt(kTableList);
  dept->SetLogicalName("ソース表");
  EXPECT_EQ(Next(Controls("\\")), -1);
  EXPECT_EQ(prompts.Messages().back(), CZFindReplace::kNothingFound);
  emp->SetLogicalName("表\\示");
  window.OnReplaceAll(Controls("\\", "/"));
  EXPECT_EQ(emp->GetLogicalName(), "表/示");
  EXPECT_EQ(dept->GetLogicalName(), "ソース表");
}

}  // namespace
