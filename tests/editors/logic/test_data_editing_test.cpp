// The test-data screens' decisions: set names, table choices, moves, the
// records' columns and colours.
#include "editors/logic/test_data_editing.h"

#include <gtest/gtest.h>

#include "model/column_snapshots.h"
#include "tests/editors/logic/project_fixture.h"

using namespace editors;

namespace {

// Tests the decisions behind the test-data screens on a real project document: which set names and
// table choices are accepted, what swapping and rebinding change, and how records map to grid
// columns. A rebinding takes two steps: ValidateTableChoice says whether to accept, refuse or ask,
// and BindDataTable then carries it out and drops the rows without asking again. Sets, tables and
// rows are addressed by numbers from 1. Two helpers render headers and values as text in grid
// order.
class TestDataEditing : public ProjectFixture {};

TEST_F(TestDataEditing, SetNamesAreTrimmedAndMustBeFreshAndUsableAsFolders) {
  CZDataTableList* set1 = AddSet("SET1");
  CZDataTableList* set2 = AddSet("SET2");
  const CZDataList& data = *doc->GetDataList();
  struct Case {
    // The set being renamed, or null when the name is for a new one. Only the set itself may keep
    // a name already in the list.
    const CZDataTableList* row;
    const char* text;
    const char* message;
  } cases[] = {
      {nullptr, "  SET3  ", ""},
      {nullptr, "   ", kEmptySetName},
      {nullptr, "", kEmptySetName},
      {nullptr, "SET1", kSetNameUsed},
      {set2, " SET1", kSetNameUsed},
      {set1, "SET1", ""},  // its own name again
      {nullptr, "..", kUnsafeSetName},
      {nullptr, "A/B", kUnsafeSetName},
  };
  // Blanks are trimmed before the checks, so three spaces count as empty and " SET1" as a
  // duplicate. A set name must also work as a folder name, which rules out ".." and "A/B".
  for (const Case& c : cases) EXPECT_EQ(ValidateSetName(data, c.row, c.text), c.message) << c.text;
  EXPECT_EQ(std::string(kEmptySetName), "空の名称は認められません。");
  EXPECT_EQ(std::string(kSetNameUsed), "重複している名称があります。");
}

TEST_F(TestDataEditing, SwappingSetsExchangesNumbersAndFolderOrder) {
  CZDataTableList* a = AddSet("A");
  CZDataTableList* b = AddSet("B");
  CZVRKNodeArray& nodes = *doc->GetNodeArray();
  CZVRKNode* folderA = nodes.FindById(a->GetNode()->GetParentId());
  CZVRKNode* folderB = nodes.FindById(b->GetNode()->GetParentId());
  // Read before the swap, which exchanges them. The order belongs to the folders above the sets'
  // nodes, not to those nodes.
  const int orderA = folderA->GetSortKey(), orderB = folderB->GetSortKey();
  // Here +1 moves up and -1 down, the reverse of MoveCodeItems and SwapCodeTableOrder.
  EXPECT_TRUE(SwapSets(*doc->GetDataList(), nodes, 2, 1));  // B up
  EXPECT_EQ(doc->GetDataList()->GetAt(0), b);
  EXPECT_EQ(b->GetNumber(), 1);
  EXPECT_EQ(a->GetNumber(), 2);
  EXPECT_EQ(folderA->GetSortKey(), orderB);
  EXPECT_EQ(folderB->GetSortKey(), orderA);
  EXPECT_FALSE(SwapSets(*doc->GetDataList(), nodes, 1, 1));  // the first up
  EXPECT_FALSE(SwapSets(*doc->GetDataList(), nodes, 2, -1));  // the last down
}

TEST_F(TestDataEditing, TableChoicesMustNameAFreeTableDefinition) {
  CZDataTableList* set = AddSet("SET1");
  CZDataTable* emp = AddDataTable(set, "T_EMP");
  CZDataTable* empty = AddDataTable(set, "");
  const CZVRKTableList& tables = *doc->GetTableList();
  struct Case {
    const CZDataTable* row;
    const char* text;
    TableChoice::Outcome outcome;
    const char* message;
  } cases[] = {
      {empty, " T_DEPT ", TableChoice::kAccept, ""},
      {empty, "社員", TableChoice::kRefuse, kUnknownTable},  // a logical name
      {empty, "T_EMP", TableChoice::kRefuse, kTableUsedTwice},
      {nullptr, "T_EMP", TableChoice::kRefuse, kTableUsedTwice},
      {emp, " T_EMP ", TableChoice::kAccept, ""},
      {emp, "T_DEPT", TableChoice::kAccept, ""},  // no rows: no question
      {emp, "", TableChoice::kAccept, ""},
  };
  for (const Case& c : cases) {
    // A table counts as used only when another row has it: T_EMP is refused for the unbound row
    // and for null, but accepted for the row that already holds it. Only physical names are
    // recognised.
    TableChoice choice = ValidateTableChoice(*set, tables, c.row, c.text, Folder());
    EXPECT_EQ(choice.outcome, c.outcome) << c.text;
    EXPECT_EQ(choice.message, c.message) << c.text;
  }
  EXPECT_EQ(std::string(kUnknownTable), "存在しないテーブルは認められません。");
  EXPECT_EQ(std::string(kTableUsedTwice), "テーブルの重複は認められません。");
}

TEST_F(TestDataEditing, RebindingATableWithRowsAsksAndThenDropsTheRows) {
  CZDataTableList* set = AddSet("SET1");
  CZDataTable* emp = AddDataTable(set, "T_EMP");
  // A single row is enough to turn the change of table into a question.
  emp->AddRow()->SetValue(0, "001");
  const CZVRKTableList& tables = *doc->GetTableList();
  TableChoice choice = ValidateTableChoice(*set, tables, emp, "T_DEPT", Folder());
  EXPECT_EQ(choice.outcome, TableChoice::kAsk);
  EXPECT_EQ(choice.message, "テーブル名が変わるため、既存のデータが破棄されます、よろしいですか？");
  // Its own table again asks nothing and keeps the rows and their columns.
  EXPECT_EQ(ValidateTableChoice(*set, tables, emp, "T_EMP", Folder()).outcome, TableChoice::kAccept);
  // Binding the table it already has, blanks trimmed, must change nothing: the row, its value and
  // the three columns stay.
  BindDataTable(*emp, tables, " T_EMP ");
  ASSERT_EQ(emp->GetRowSize(), 1);
  EXPECT_EQ(emp->GetRowAt(0)->GetValue(0), "001");
  EXPECT_EQ(emp->GetAttrSDList().GetSize(), 3);

  // A real change drops the rows and takes the columns of the new table, so three become T_DEPT's
  // one.
  BindDataTable(*emp, tables, "T_DEPT");
  EXPECT_EQ(emp->GetRowSize(), 0);
  EXPECT_EQ(emp->GetTable(), Table("T_DEPT"));
  EXPECT_EQ(emp->GetAttrSDList().GetSize(), 1);
  EXPECT_EQ(emp->GetNode()->GetName(), Table("T_DEPT")->GetLabel());
  // An empty name unbinds: both the table pointer and the stored physical name are cleared.
  BindDataTable(*emp, tables, "");
  EXPECT_EQ(emp->GetTable(), nullptr);
  EXPECT_EQ(emp->GetTablePhysicalName(), "");
}

TEST_F(TestDataEditing, RowsNotLoadedAreCountedFromTheDataFile) {
  CZDataTableList* set = AddSet("SET1");
  CZDataTable* emp = AddDataTable(set, "T_EMP");
  emp->AddRow()->SetValue(0, "001");
  const std::string path = emp->MakeDataFilePath(Folder(), "SET1");
  ASSERT_EQ(emp->SerializeFile(0, path), 1);
  // With the rows gone from memory and marked as not loaded, only the file written above can tell
  // that there is one.
  emp->RemoveAllRows();
  emp->SetRowsLoaded(0);
  EXPECT_TRUE(DataTableHasRows(*emp, Folder(), "SET1"));
  EXPECT_EQ(ValidateTableChoice(*set, *doc->GetTableList(), emp, "T_DEPT", Folder()).outcome, TableChoice::kAsk);
  // Once marked as loaded, the empty list in memory decides, although the file still holds its
  // row.
  emp->SetRowsLoaded(1);
  EXPECT_FALSE(DataTableHasRows(*emp, Folder(), "SET1"));
}

TEST_F(TestDataEditing, DataFileIsCountedUnderTheProjectsHoldOfItsFolder) {
  CZDataTableList* set = AddSet("SET1");
  CZDataTable* emp = AddDataTable(set, "T_EMP");
  const std::string path = emp->MakeDataFilePath(Folder(), "SET1");
  ASSERT_EQ(emp->SerializeFile(0, path), 1);  // no rows
  emp->SetRowsLoaded(0);
  int holds = 0;
  // Counts how often a hold is asked for, and lets the read go ahead each time.
  const files::ReadHoldSource held = [&] {
    ++holds;
    return files::NoHoldNeeded();
  };
  EXPECT_FALSE(DataTableHasRows(*emp, Folder(), "SET1", held));
  EXPECT_EQ(holds, 1);
  // Not held (the user stopped waiting for another window's save): it may
  // hold rows, and the rebinding asks before they go.
  const files::ReadHoldSource refused = [] { return files::ReadHold(); };
  // The file has no rows, yet the answer is true: when it cannot be read under a hold, a wrong "no
  // rows" would let a rebinding drop data without asking.
  EXPECT_TRUE(DataTableHasRows(*emp, Folder(), "SET1", refused));
  EXPECT_EQ(ValidateTableChoice(*set, *doc->GetTableList(), emp, "T_DEPT", Folder(), refused).outcome,
            TableChoice::kAsk);
  // No file, nothing to read: nothing held.
  ASSERT_TRUE(files::DeleteFile(path));
  EXPECT_FALSE(DataTableHasRows(*emp, Folder(), "SET1", held));
  // Still 1 from the first call, so the source was not called for a file that does not exist.
  EXPECT_EQ(holds, 1);
}

TEST_F(TestDataEditing, DropDownsOfferTheRowsOwnTableAndTheFreeOnes) {
  AddTable("T_ITEM", "品目", {"ITEM_CD"});
  CZDataTableList* set = AddSet("SET1");
  AddDataTable(set, "T_DEPT");
  AddDataTable(set, "T_ITEM");
  const CZVRKTableList& tables = *doc->GetTableList();
  EXPECT_EQ(TableNameList(tables), "T_EMP|T_DEPT|T_ITEM");
  // Row 1 keeps its own T_DEPT on offer, while T_ITEM is left out because row 2 uses it. The names
  // follow the order of the table list.
  EXPECT_EQ(FreeTableNameList(*set, tables, 1), "T_EMP|T_DEPT");
  EXPECT_EQ(FreeTableNameList(*set, tables, 2), "T_EMP|T_ITEM");
  EXPECT_EQ(FreeTableNameList(*set, tables, 3), "T_EMP");  // the trailing row
}

TEST_F(TestDataEditing, SwappingDataTablesExchangesNumbersAndNodeOrder) {
  CZDataTableList* set = AddSet("SET1");
  CZDataTable* a = AddDataTable(set, "T_EMP");
  CZDataTable* b = AddDataTable(set, "T_DEPT");
  const int orderA = a->GetNode()->GetSortKey(), orderB = b->GetNode()->GetSortKey();
  EXPECT_TRUE(SwapDataTables(*set, 1, -1));  // the first down
  EXPECT_EQ(set->GetAt(0), b);
  EXPECT_EQ(a->GetNode()->GetSortKey(), orderB);
  EXPECT_EQ(b->GetNode()->GetSortKey(), orderA);
  // The table now in first place cannot move up.
  EXPECT_FALSE(SwapDataTables(*set, 1, 1));
}

TEST(RecordColours, ByInsertStatus) {
  EXPECT_EQ(RecordRowColour(kRowInserted), 0xFFDFDFu);
  EXPECT_EQ(RecordRowColour(kRowInsertError), 0x8080FFu);
  EXPECT_EQ(RecordRowColour(kRowToInsert), 0xFFFFFFu);
}

// Headers by grid column, "-" for a column without one.
std::string Headers(const CZDataTable& table) {
  // One slot for each grid column, preset to "-", so a column without a header shows up in the
  // comparison instead of closing the gap.
  std::vector<std::string> headers(static_cast<size_t>(RecordColumnCount(table)), "-");
  headers[0] = "No";
  for (const RecordColumn& c : RecordColumns(table)) headers[static_cast<size_t>(c.gridColumn)] = c.header;
  std::string s;
  for (const std::string& h : headers) s += h + " ";
  return s;
}

// Each row's values in grid column order.
std::string Values(const CZDataTable& table) {
  std::string s;
  for (int r = 0; r < table.GetRowSize(); ++r) {
    std::vector<std::string> cells(static_cast<size_t>(RecordColumnCount(table)));
    // The value is read by its snapshot index but placed by its grid column, so the text follows
    // the grid even where the two orders differ.
    for (const RecordColumn& c : RecordColumns(table))
      cells[static_cast<size_t>(c.gridColumn)] = table.GetRowAt(r)->GetValue(c.snapshot);
    // Starts at 1 because column 0 is No, which holds no value.
    for (size_t i = 1; i < cells.size(); ++i) s += "[" + cells[i] + "]";
    s += "\n";
  }
  return s;
}

TEST_F(TestDataEditing, RecordColumnsFollowTheTableDefinition) {
  CZDataTableList* set = AddSet("SET1");
  CZDataTable* emp = AddDataTable(set, "T_EMP");
  CZDataItemList* row = emp->AddRow();
  row->SetValue(0, "001");
  row->SetValue(1, "山田");
  row->SetValue(2, "D01");
  EXPECT_EQ(Headers(*emp), "No EMP_NO EMP_NAME DEPT_CD ");

  // A column added, another removed; any refresh matches the columns.
  CZVRKTable* t = Table("T_EMP");
  AddColumn(t, "HIRED");
  t->RemoveAttr(t->GetAttrAt(1));  // EMP_NAME
  // Values must stay with their columns: D01 moves from third to second place, 山田 goes with the
  // removed EMP_NAME, and HIRED starts empty.
  emp->MatchColumns();
  EXPECT_EQ(Headers(*emp), "No EMP_NO DEPT_CD HIRED ");
  EXPECT_EQ(Values(*emp), "[001][D01][]\n");
  // Three table columns and the No column.
  EXPECT_EQ(RecordColumnCount(*emp), 4);
}

TEST_F(TestDataEditing, RowsAreInsertedAtTheirPlaceAndRenumbered) {
  CZDataTableList* set = AddSet("SET1");
  CZDataTable* emp = AddDataTable(set, "T_EMP");
  // The calls build the order out of turn: A goes in first, 0 appends C, then 2 puts B between
  // them and C becomes 3.
  InsertRecordRow(*emp, 1)->SetValue(0, "A");
  InsertRecordRow(*emp, 0)->SetValue(0, "C");  // the trailing row
  InsertRecordRow(*emp, 2)->SetValue(0, "B");
  ASSERT_EQ(emp->GetRowSize(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(emp->GetRowAt(i)->GetNumber(), i + 1);
    EXPECT_EQ(emp->GetRowAt(i)->GetValue(0), std::string(1, static_cast<char>('A' + i)));
  }
  // Both rows are looked up before the call starts removing, so the positions 0 and 2 refer to A
  // and C. B is then renumbered from 2 to 1.
  RemoveRecordRows(*emp, {emp->GetRowAt(0), emp->GetRowAt(2)});
  ASSERT_EQ(emp->GetRowSize(), 1);
  EXPECT_EQ(emp->GetRowAt(0)->GetNumber(), 1);
  EXPECT_EQ(emp->GetRowAt(0)->GetValue(0), "B");
}

TEST_F(TestDataEditing, RecordsTitleNamesSetAndTable) {
  CZDataTableList* set = AddSet("SET1");
  CZDataTable* emp = AddDataTable(set, "T_EMP");
  CZVRKNode* folder = doc->GetNodeArray()->FindById(emp->GetNode()->GetParentId());
  // The set's part comes from the folder's name, the table's part from the node of the table
  // definition.
  EXPECT_EQ(RecordsTitle(folder, *emp), "SET1." + Table("T_EMP")->GetNode()->GetName());
}

}  // namespace
