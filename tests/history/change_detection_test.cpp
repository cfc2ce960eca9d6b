// The change detection between two versions' table definitions: both sides
// are written as working folders through the model, the history of the
// later version is created from them, and its records are read back as
// lines "kind.sub-kind table flags | description".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "history/version_list.h"
#include "history/work_tables.h"
#include "model/table_definitions.h"
#include "model/working_files.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"
#include "tests/model/table_fixtures.h"
#include "tests/test_support.h"

namespace {

// Type and size are kept apart here and joined in the records: "VARCHAR2" and "20" read back as
// "VARCHAR2(20)". The two flags default to 0, so a fifth initializer alone sets Not Null.
struct Col {
  std::string physical, logical, type, size;
  int notNull = 0, primaryKey = 0;
};
// Keys are physical column names of the same table; WriteSide looks them up among the columns it
// has just added.
struct Idx {
  std::string name;
  std::vector<std::string> keys;
};
struct Tbl {
  std::string physical, logical;
  std::vector<Col> cols;
  std::vector<Idx> idx;
};
using Side = std::vector<Tbl>;

// Writes the side as a working folder: the table list and one definition
// file per table (tables of one name get files of their own).
void WriteSide(const std::string& work, const Side& side) {
  // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
  // checks.
  ASSERT_TRUE(files::CreateFolderTree(work));
  CZVRKTableList list;
  int no = 0;
  for (const Tbl& t : side) {
    CZVRKTable* table = list.AddTable();
    ++no;
    table->SetNodeId(100 + no);
    table->SetSortNo(no);
    table->SetPhysicalName(t.physical);
    table->SetLogicalName(t.logical);
    for (const Col& c : t.cols) fixture::AddColumn(*table, c.physical, c.logical, c.type, c.size, c.notNull, c.primaryKey);
    // Indexes come after the columns because each key is resolved to a column of this table. Their
    // numbers follow the position, starting at 1.
    for (size_t i = 0; i < t.idx.size(); ++i) {
      CZIdxTable* x = table->GetIdxTableList().AddIdx();
      x->SetNo(static_cast<int>(i) + 1);
      x->SetName(t.idx[i].name);
      for (const std::string& k : t.idx[i].keys) x->AddKey(table->FindAttrByPhysicalName(k));
    }
    // The first table gets T01.def, the second T02.def. Numbering by position rather than by name
    // keeps two tables called EMP from overwriting each other.
    table->SetFileName(cp932::Format("T%02d.def", no));
    ASSERT_EQ(workfile::Exchange(0, files::Join(work, table->GetFileName()), "TABLE_ATTRIBUTE",
                                 [&](Archive& ar) { return table->SerializeRecord(1, ar); }),
              1);
  }
  // The list is written last, once each table has its file name.
  ASSERT_EQ(list.SerializeTableList(0, work), 1);
}

// Kind 1 is a table, 2 a column, 3 an index and 4 a version revision; for the first three,
// sub-kind 1 is added, 2 changed and 3 deleted. So "2.2 EMP f1" is a changed column of EMP. A
// version revision has no table name, which leaves two spaces in "4.0  f0".
std::string Line(const CZVRKHistoryData& r) {
  return cp932::Format("%d.%d %s f%d | ", r.m_kind, r.m_subKind, r.m_tableName.c_str(), r.m_columnChanges) +
         r.GetDescription();
}

// Holds a project with two versions, 1.0 fixed in the folder S_1_0 and 1.1 still without a folder,
// so that creating the history of 1.1 compares the project's _work with S_1_0/_work.
class DetectionTest : public ::testing::Test {
 protected:
  DetectionTest() {
    versions.AddVersion("1.0", "S_1_0");
    versions.AddVersion("1.1", "");
  }
  // Creates the history of 1.1 against 1.0's snapshot.
  std::vector<std::string> Detect(const Side& before, const Side& after) {
    // Neither folder is emptied first, so a test that detects more than once has to delete the old
    // trees itself.
    WriteSide(tmp / "S_1_0/_work", before);
    WriteSide(tmp / "_work", after);
    EXPECT_EQ(versions.CreateVersionHistory(1, tmp.Path(), "1.1"), 1);
    std::vector<std::string> lines;
    for (int i = 0; i < History().GetCount(); ++i) lines.push_back(Line(*History().GetAt(i)));
    return lines;
  }
  CZVRKHistoryList& History() { return versions.GetHistoryList(); }
  // For tests that expect a single record; the reference points into the history list and ends
  // with the record.
  CZVRKHistoryData& Only() {
    EXPECT_EQ(History().GetCount(), 1);
    return *History().GetAt(0);
  }

  testsupport::TempFolder tmp;
  // Collects the messages instead of showing them, so a test can check the text of a refusal or
  // that nothing was said.
  ScriptedPrompts prompts;
  CZVRKVersionList versions;
};

// The base most cases start from: ID is Not Null and the primary key, while EMP_1 covers the other
// two columns, so ID can be renamed without touching an index key.
const Tbl kEmp{"EMP", "社員", {{"ID", "番号", "NUMBER", "6", 1, 1}, {"NAME", "氏名", "VARCHAR2", "20"}, {"AGE", "年齢", "NUMBER", "3"}}, {{"EMP_1", {"NAME", "AGE"}}}};

// Works on a copy and replaces the whole column at its old position, names included. Index keys
// are not adjusted, so a column that an index uses must keep its physical name here. An unknown
// name leaves the table as it was.
Tbl WithColumn(Tbl t, const std::string& physical, Col c) {
  for (Col& x : t.cols)
    if (x.physical == physical) x = c;
  return t;
}

// A version without differences still gets a record, of kind 4, so its history is not empty.
TEST_F(DetectionTest, IdenticalSidesGiveOneVersionRevision) {
  EXPECT_EQ(Detect({kEmp}, {kEmp}), std::vector<std::string>{"4.0  f0 | バージョン 改定"});
  CZVRKHistoryData& r = Only();
  EXPECT_EQ(r.GetKindText(), "版改定");
  EXPECT_EQ(r.GetVersionName(), "1.1");
  EXPECT_EQ(r.GetVersion(), versions.FindVersion("1.1"));
  EXPECT_EQ(r.GetDate().size(), 10u);
  EXPECT_TRUE(prompts.Records().empty());
}

// Change flag 1 stands for the name and type side of a column. Since it is the only flag set, the
// detail texts hold the type and size without the constraint text.
TEST_F(DetectionTest, ColumnSizeChangeIsATypeChange) {
  Detect({kEmp}, {WithColumn(kEmp, "NAME", {"NAME", "氏名", "VARCHAR2", "40"})});
  CZVRKHistoryData& r = Only();
  EXPECT_EQ(r.m_kind, 2);
  EXPECT_EQ(r.m_subKind, 2);
  EXPECT_EQ(r.m_columnChanges, 1);
  EXPECT_EQ(r.m_oldItem, "NAME");
  EXPECT_EQ(r.m_newItem, "NAME");
  EXPECT_EQ(r.m_oldDetail, "VARCHAR2(20)");
  EXPECT_EQ(r.m_newDetail, "VARCHAR2(40)");
  EXPECT_EQ(r.m_tableName, "EMP");
  EXPECT_EQ(r.m_tableLogicalName, "社員");
  EXPECT_EQ(r.GetDescription(), "EMP テーブル 項目変更 NAME(氏名)[VARCHAR2(20)] → NAME(氏名)[VARCHAR2(40)]");
  EXPECT_EQ(r.GetKindText(), "項目型変更");
  // The snapshots show each side's column for the printed history.
  EXPECT_EQ(r.m_oldSnapshot.m_typeSize, "VARCHAR2(20)");
  EXPECT_EQ(r.m_newSnapshot.m_typeSize, "VARCHAR2(40)");
  EXPECT_EQ(r.m_oldSnapshot.m_state, "旧");
  EXPECT_EQ(r.m_newSnapshot.m_state, "新");
  EXPECT_EQ(r.m_newSnapshot.m_itemLogicalName, "氏名");
  EXPECT_EQ(r.m_newSnapshot.m_detail, "VARCHAR2(40)");
  EXPECT_EQ(r.m_newSnapshot.m_version, "1.1");
}

// Change flag 2 stands for the constraints. The details then leave out NUMBER(3), but the
// snapshots still carry it because they describe the whole column whatever changed.
TEST_F(DetectionTest, NotNullAloneCarriesOnlyTheConstraintTexts) {
  Detect({kEmp}, {WithColumn(kEmp, "AGE", {"AGE", "年齢", "NUMBER", "3", 1})});
  CZVRKHistoryData& r = Only();
  EXPECT_EQ(r.m_columnChanges, 2);
  EXPECT_EQ(r.m_newDetail, "( Not Null )");
  EXPECT_EQ(r.m_oldDetail, "( なし )");
  EXPECT_EQ(r.GetKindText(), "キー設定");
  EXPECT_EQ(r.m_newSnapshot.m_notNullMark, "●");
  EXPECT_EQ(r.m_oldSnapshot.m_notNullMark, "");
  EXPECT_EQ(r.m_newSnapshot.m_typeSize, "NUMBER(3)");
}

// An added column has flags 1 and 2 together, giving 3, so its detail joins both texts:
// "VARCHAR2(15)" and "( なし )". The old item holds the word for added instead of a column name,
// while the old snapshot's item stays empty.
TEST_F(DetectionTest, AddedColumnIsMarkedAdded) {
  Tbl after = kEmp;
  after.cols.push_back({"TEL", "電話", "VARCHAR2", "15"});
  Detect({kEmp}, {after});
  CZVRKHistoryData& r = Only();
  EXPECT_EQ(r.m_subKind, 1);
  EXPECT_EQ(r.m_columnChanges, 3);
  EXPECT_EQ(r.m_oldItem, "追加");
  EXPECT_EQ(r.m_newItem, "TEL");
  EXPECT_EQ(r.m_newDetail, "VARCHAR2(15)( なし )");
  EXPECT_EQ(r.m_oldDetail, "");
  EXPECT_EQ(r.GetKindText(), "項目追加");
  EXPECT_EQ(r.GetDescription(), "EMP テーブル TEL(電話) 項目追加");
  EXPECT_EQ(r.m_oldSnapshot.m_item, "");  // no column before
  EXPECT_EQ(r.m_newSnapshot.m_item, "TEL");
}

// The mirror of an added column: the marker word moves to the new item and the texts to the old
// detail.
TEST_F(DetectionTest, DeletedColumnTextsBecomeTheOldDetail) {
  Tbl after = kEmp;
  after.cols.pop_back();  // AGE goes, and with it its key in EMP_1
  after.idx[0].keys = {"NAME"};
  Detect({kEmp}, {after});
  // The column record comes before the index record of the same table.
  ASSERT_EQ(History().GetCount(), 2);
  CZVRKHistoryData& r = *History().GetAt(0);
  EXPECT_EQ(r.m_newItem, "削除");
  EXPECT_EQ(r.m_oldDetail, "NUMBER(3)( なし )");
  EXPECT_EQ(r.m_newDetail, "");
  EXPECT_EQ(r.m_oldSnapshot.m_item, "AGE");
  EXPECT_EQ(r.m_newSnapshot.m_item, "");
  EXPECT_EQ(Line(*History().GetAt(1)), "3.2 EMP f0 | インデックステーブル項目変更 [ EMP_1 ] (NAME,AGE) → (NAME)");
}

// The lines are compared whole and in order, so a case also fixes the sequence of its records.
struct EdgeCase {
  const char* name;
  Side before, after;
  std::vector<std::string> lines;
};

// Changes only the table's names; its columns and indexes stay, which is what lets a renamed table
// still be paired by its columns.
Tbl Renamed(Tbl t, const std::string& physical, const std::string& logical) {
  t.physical = physical;
  t.logical = logical;
  return t;
}

// Shares no column with kEmp, so the two can never be paired by their columns.
const Tbl kDept{"DEPT", "部署", {{"CODE", "部署コード", "CHAR", "4", 1, 1}, {"TITLE", "部署名", "VARCHAR2", "40"}}, {{"DEPT_1", {"TITLE"}}}};

// Tables are paired by physical name or, failing that, by equal columns; what finds no partner is
// added or deleted. Within a pair, the order of columns, indexes and keys does not count.
TEST_F(DetectionTest, EdgeCases) {
  Tbl reordered = kEmp;
  std::swap(reordered.cols[1], reordered.cols[2]);
  reordered.idx[0].keys = {"AGE", "NAME"};
  // Its counterpart is twoIndexes, so EMP_2 must exist here too or it would be reported as
  // deleted.
  reordered.idx.push_back({"EMP_2", {"ID"}});
  Tbl twoIndexes = kEmp;
  twoIndexes.idx.push_back({"EMP_2", {"ID"}});
  Tbl twoIndexesSwapped = kEmp;
  // Putting EMP_2 in front also swaps the numbers WriteSide gives: EMP_1 goes from 1 to 2, and
  // that must not count as a change.
  twoIndexesSwapped.idx.insert(twoIndexesSwapped.idx.begin(), Idx{"EMP_2", {"ID"}});
  // With the keys unchanged, the index is recognised under its new name and gives one rename
  // record instead of an addition and a deletion.
  Tbl indexRenamed = kEmp;
  indexRenamed.idx[0].name = "EMP_9";
  Tbl keysChanged = kEmp;
  keysChanged.idx[0].keys = {"ID"};
  Tbl staff = Renamed(kEmp, "STAFF", "職員");
  // Not Null plays no part in pairing by columns, so this is still EMP renamed, with a column
  // record for AGE after the table record.
  Tbl staffNotNull = WithColumn(staff, "AGE", {"AGE", "年齢", "NUMBER", "3", 1});
  // A size of 4 instead of 3 is enough to break the pairing by columns. With both names changed as
  // well, nothing links the tables, and the result is four records: STAFF and its index added, EMP
  // and its index deleted.
  Tbl staffWider = WithColumn(staff, "AGE", {"AGE", "年齢", "NUMBER", "4"});
  // Two empty column lists are equal, so A and B pair as a rename.
  Tbl emptyA{"A", "甲", {}, {}};
  Tbl emptyB{"B", "乙", {}, {}};

  // Records follow the current tables in their order, with the deleted tables at the end. In the
  // last case the current side has EMP(社員B) and then EMP(社員): the first takes the old EMP although
  // the second matches it exactly, so the second is reported as new.
  const std::vector<EdgeCase> cases = {
      {"logical name alone changed: paired by physical name",
       {kEmp},
       {Renamed(kEmp, "EMP", "従業員")},
       {"1.2 EMP f0 | テーブル名変更 EMP(社員) → EMP(従業員)"}},
      {"both names changed, columns the same: paired by its columns",
       {kEmp},
       {staff},
       {"1.2 STAFF f0 | テーブル名変更 EMP(社員) → STAFF(職員)"}},
      {"pairing by columns ignores Not Null, which then gives a column record",
       {kEmp},
       {staffNotNull},
       {"1.2 STAFF f0 | テーブル名変更 EMP(社員) → STAFF(職員)",
        "2.2 STAFF f2 | STAFF テーブル 項目変更 AGE(年齢)[( なし )] → AGE(年齢)[( Not Null )]"}},
      {"both names and a column changed: one table added, one deleted",
       {kEmp},
       {staffWider},
       {"1.1 STAFF f0 | STAFF(職員) テーブル新規作成", "3.1 STAFF f0 | インデックステーブル追加 [ EMP_1 ](NAME,AGE)",
        "1.3 EMP f0 | EMP(社員) テーブル削除", "3.3 EMP f0 | インデックステーブル削除 [ EMP_1 ] (NAME,AGE)"}},
      {"column renamed under its logical name",
       {kEmp},
       {WithColumn(kEmp, "ID", {"EMP_ID", "番号", "NUMBER", "6", 1, 1})},
       {"2.2 EMP f1 | EMP テーブル 項目変更 ID(番号)[NUMBER(6)] → EMP_ID(番号)[NUMBER(6)]"}},
      {"both column names changed: added and deleted",
       {kEmp},
       {WithColumn(kEmp, "ID", {"EMP_ID", "社員番号", "NUMBER", "6", 1, 1})},
       {"2.1 EMP f3 | EMP テーブル EMP_ID(社員番号) 項目追加", "2.3 EMP f3 | EMP テーブル ID(番号) 項目削除"}},
      {"columns, keys and indexes reordered: nothing",
       {twoIndexes},
       {reordered},
       {"4.0  f0 | バージョン 改定"}},
      {"indexes reordered: nothing", {twoIndexes}, {twoIndexesSwapped}, {"4.0  f0 | バージョン 改定"}},
      {"index renamed", {kEmp}, {indexRenamed}, {"3.2 EMP f0 | インデックステーブル名変更 [ EMP_1 ] → [ EMP_9 ]"}},
      {"index keys changed",
       {kEmp},
       {keysChanged},
       {"3.2 EMP f0 | インデックステーブル項目変更 [ EMP_1 ] (NAME,AGE) → (ID)"}},
      {"deleted tables come after every current table",
       {kEmp, kDept},
       {WithColumn(kDept, "TITLE", {"TITLE", "部署名", "VARCHAR2", "60"})},
       {"2.2 DEPT f1 | DEPT テーブル 項目変更 TITLE(部署名)[VARCHAR2(40)] → TITLE(部署名)[VARCHAR2(60)]",
        "1.3 EMP f0 | EMP(社員) テーブル削除", "3.3 EMP f0 | インデックステーブル削除 [ EMP_1 ] (NAME,AGE)"}},
      {"added table with its index, after the tables before it",
       {kDept},
       {kDept, kEmp},
       {"1.1 EMP f0 | EMP(社員) テーブル新規作成", "3.1 EMP f0 | インデックステーブル追加 [ EMP_1 ](NAME,AGE)"}},
      {"tables without columns pair by their (empty) columns",
       {emptyA},
       {emptyB},
       {"1.2 B f0 | テーブル名変更 A(甲) → B(乙)"}},
      {"of two tables of one name the first free one wins",
       {kEmp},
       {Renamed(kEmp, "EMP", "社員B"), kEmp},
       {"1.2 EMP f0 | テーブル名変更 EMP(社員) → EMP(社員B)", "1.1 EMP f0 | EMP(社員) テーブル新規作成",
        "3.1 EMP f0 | インデックステーブル追加 [ EMP_1 ](NAME,AGE)"}},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture. Clearing the records and both trees keeps, for example, the
    // T02.def of a two-table side out of the next case.
    History().RemoveAll();
    files::DeleteTree(tmp / "S_1_0");
    files::DeleteTree(tmp / "_work");
    EXPECT_EQ(Detect(c.before, c.after), c.lines);
  }
}

// The item fields stay empty for an index; its name and keys are found in the snapshots, as item
// and detail.
TEST_F(DetectionTest, IndexNameChangeKeepsTheKeysInItsSnapshots) {
  Tbl renamed = kEmp;
  renamed.idx[0].name = "EMP_9";
  Detect({kEmp}, {renamed});
  CZVRKHistoryData& r = Only();
  EXPECT_EQ(r.m_oldItem, "");
  EXPECT_EQ(r.m_newItem, "");
  EXPECT_EQ(r.m_oldSnapshot.m_item, "EMP_1");
  EXPECT_EQ(r.m_oldSnapshot.m_detail, "NAME,AGE");
  EXPECT_EQ(r.m_newSnapshot.m_item, "EMP_9");
  EXPECT_EQ(r.m_newSnapshot.m_detail, "NAME,AGE");
}

// The table list still names EMP, so the tables pair by name and no table record appears. The
// sides are written directly, not through Detect, because the file has to go between the writing
// and the comparison.
TEST_F(DetectionTest, MissingDefinitionFileComparesAsATableWithoutColumns) {
  WriteSide(tmp / "S_1_0/_work", {kEmp});
  WriteSide(tmp / "_work", {kEmp});
  ASSERT_TRUE(files::DeleteFile(tmp / "S_1_0/_work/T01.def"));
  ASSERT_EQ(versions.CreateVersionHistory(1, tmp.Path(), "1.1"), 1);
  // Every column and the index of the current side are new.
  std::vector<std::string> lines;
  for (int i = 0; i < History().GetCount(); ++i) lines.push_back(Line(*History().GetAt(i)));
  EXPECT_EQ(lines, (std::vector<std::string>{"2.1 EMP f3 | EMP テーブル ID(番号) 項目追加",
                                             "2.1 EMP f3 | EMP テーブル NAME(氏名) 項目追加",
                                             "2.1 EMP f3 | EMP テーブル AGE(年齢) 項目追加",
                                             "3.1 EMP f0 | インデックステーブル追加 [ EMP_1 ](NAME,AGE)"}));
}

// ------------------------------------------------------------ creation

class CreationTest : public DetectionTest {};

// Uses a list of its own because the fixture's already has two versions. With no earlier version
// there is nothing to compare, and no working folder is written. The second creation replaces the
// record instead of adding another.
TEST_F(CreationTest, FirstVersionGetsOneFirstEditionHowEverOftenCreated) {
  CZVRKVersionList list;
  list.AddVersion("初版", "");
  ASSERT_EQ(list.CreateVersionHistory(1, tmp.Path(), "初版"), 1);
  ASSERT_EQ(list.CreateVersionHistory(1, tmp.Path(), "初版"), 1);
  ASSERT_EQ(list.GetHistoryList().GetCount(), 1);
  CZVRKHistoryData& r = *list.GetHistoryList().GetAt(0);
  EXPECT_EQ(r.m_kind, 5);
  EXPECT_EQ(r.m_subKind, 4);
  EXPECT_EQ(r.GetDescription(), "初版発行");
  EXPECT_EQ(r.GetVersionName(), "初版");
}

// Before the second creation the list holds a (1.0), the revision of 1.1, and b (1.0). Recreating
// 1.1 takes out the middle record and appends the new one, leaving a, b and the column record.
// Comparing pointers shows that a and b are the same objects, not copies.
TEST_F(CreationTest, RecreatingReplacesOnlyThatVersionsRecords) {
  CZVRKVersion* v10 = versions.FindVersion("1.0");
  CZVRKHistoryData* a = History().Add(History().NewRecord(v10));
  a->m_kind = kHistoryFirstEdition;
  Detect({kEmp}, {kEmp});
  CZVRKHistoryData* b = History().Add(History().NewRecord(v10));
  b->m_kind = kHistoryVersionRevision;
  b->m_remarks = "後から";
  // The second creation of 1.1 finds a changed column.
  files::DeleteTree(tmp / "_work");
  WriteSide(tmp / "_work", {WithColumn(kEmp, "NAME", {"NAME", "氏名", "VARCHAR2", "40"})});
  ASSERT_EQ(versions.CreateVersionHistory(1, tmp.Path(), "1.1"), 1);
  ASSERT_EQ(History().GetCount(), 3);
  EXPECT_EQ(History().GetAt(0), a);
  EXPECT_EQ(History().GetAt(1), b);
  EXPECT_EQ(History().GetAt(2)->m_kind, kHistoryColumn);
}

TEST_F(CreationTest, UnknownVersionIsRefused) {
  EXPECT_EQ(versions.CreateVersionHistory(1, tmp.Path(), "9.9"), 0);
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"最新バージョンが存在しません。"});
}

// The existing record of 1.1 is the probe: creation normally replaces it, so finding it after each
// refusal proves that the snapshot is checked before anything is removed.
TEST_F(CreationTest, UnreadablePreviousSnapshotIsRefusedBeforeAnyRecordGoes) {
  CZVRKVersion* v11 = versions.FindVersion("1.1");
  History().Add(History().NewRecord(v11))->m_kind = kHistoryVersionRevision;
  WriteSide(tmp / "_work", {kEmp});
  // The last field is the path the message ends with: the project folder if the folder name is
  // unusable, otherwise the table list that could not be read.
  struct Case {
    const char* name;
    std::string folder;  // of 1.0
    std::function<void()> prepare;
    std::string file;
  };
  // The order matters, since files stay between cases: the missing list has to be tried before the
  // last case writes one with the wrong heading.
  const std::vector<Case> cases = {
      {"never fixed", "", [] {}, tmp.Path()},
      {"a folder outside the project", "../S_1_0", [] {}, tmp.Path()},
      {"no snapshot table list", "S_1_0", [] {}, tmp / "S_1_0/_work/TBL_LIST.lst"},
      {"table list of another kind", "S_1_0",
       [&] { ASSERT_TRUE(files::WriteFileAtomic(tmp / "S_1_0/_work/TBL_LIST.lst", testsupport::Str("CODE_LIST"))); },
       tmp / "S_1_0/_work/TBL_LIST.lst"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case expects exactly one message, so those of the case before must go.
    prompts.Clear();
    files::CreateFolderTree(tmp / "S_1_0/_work");
    versions.FindVersion("1.0")->SetFolderName(c.folder);
    c.prepare();
    EXPECT_EQ(versions.CreateVersionHistory(1, tmp.Path(), "1.1"), 0);
    EXPECT_EQ(prompts.Messages(),
              std::vector<std::string>{"前バージョン(1.0)の確定データが読めないため、変更履歴を作成できません。\n" + c.file});
    ASSERT_EQ(History().GetCount(), 1);
    EXPECT_EQ(History().GetAt(0)->m_kind, kHistoryVersionRevision);
  }
}

}  // namespace
