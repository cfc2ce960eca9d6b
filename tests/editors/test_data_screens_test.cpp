// The data-set list, data tables and records screens over the fake grid,
// on a project made by the project document.
#include "editors/test_data_screens.h"

#include <gtest/gtest.h>

#include "app/command_ids.h"
#include "app/display_documents.h"
#include "editors/logic/test_data_editing.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "tests/editors/data_screen_fixture.h"

using namespace editors;
using fakegrid::kCellBackColor;
using fakegrid::kEditable;

namespace {

using fakegrid::kCellComboBox;
using fakegrid::kColComboBox;

class TestDataScreens : public DataScreenFixture {
 protected:
  CZ_DListView* OpenSets() {
    setsDoc_ = std::make_unique<CZDspDListDoc>();
    setsDoc_->AttachNode(doc->GetNodeArray()->FindByKind(NODE_DATA_LIST));
    setsDoc_->SetDataList(doc->GetDataList());
    return Open<CZ_DListView>(setsDoc_.get());
  }
  CZ_DTListView* OpenTables(CZDataTableList* set) {
    tablesDoc_ = std::make_unique<CZDspDTListDoc>();
    tablesDoc_->AttachNode(set->GetNode(), doc->GetDataList());
    return Open<CZ_DTListView>(tablesDoc_.get());
  }
  CZ_DTAttrView* OpenRecords(CZDataTable* table) {
    recordsDoc_ = std::make_unique<CZDspDTAttrDoc>();
    recordsDoc_->AttachNode(table->GetNode(), doc->GetDataList(), Folder());
    return Open<CZ_DTAttrView>(recordsDoc_.get());
  }
  int64_t Back(int r, int c) { return fake().CellAttr(kCellBackColor, r, c); }

  std::unique_ptr<CZDspDListDoc> setsDoc_;
  std::unique_ptr<CZDspDTListDoc> tablesDoc_;
  std::unique_ptr<CZDspDTAttrDoc> recordsDoc_;
};

TEST_F(TestDataScreens, TypedSetNamesAreTrimmedAndMakeBothNodes) {
  AddSet("SET1");
  OpenSets();
  EXPECT_EQ(fake().RowText(0), "No|データ名称|備考");
  EXPECT_EQ(fake().RowText(1), "1|SET1|");
  EXPECT_FALSE(fake().Edit(2, 1, "   "));
  EXPECT_EQ(prompts.LastText(), "空の名称は認められません。");
  EXPECT_FALSE(fake().Edit(2, 1, "SET1"));
  EXPECT_EQ(prompts.LastText(), "重複している名称があります。");
  EXPECT_FALSE(fake().Edit(2, 1, "A/B"));
  EXPECT_EQ(prompts.LastText(), kUnsafeSetName);
  ASSERT_TRUE(fake().Edit(2, 1, "  SET2  "));
  CZDataList& data = *doc->GetDataList();
  ASSERT_EQ(data.GetSize(), 2);
  CZDataTableList* set2 = data.GetAt(1);
  EXPECT_EQ(set2->GetName(), "SET2");
  EXPECT_EQ(doc->GetNodeArray()->FindById(set2->GetNode()->GetParentId())->GetName(), "SET2");
  EXPECT_EQ(fake().RowText(2), "2|SET2|");
  EXPECT_EQ(fake().rows, 4);
  EXPECT_EQ(services.hints.back(), 16);
  // Renaming a set to its own name is accepted.
  EXPECT_TRUE(fake().Edit(2, 1, "SET2 "));
}

TEST_F(TestDataScreens, SetsMoveAndAreDeletedAfterTheQuestion) {
  AddSet("A");
  AddSet("B");
  OpenSets();
  fake().Click(2, 1);
  CommandState state;
  ASSERT_TRUE(screen->QueryCommand(IDA_LINE_DWN, state));
  EXPECT_FALSE(state.enabled);
  screen->OnCommand(IDA_LINE_UPP);
  EXPECT_EQ(fake().RowText(1), "1|B|");
  EXPECT_EQ(fake().row, 1);
  prompts.QueueAnswer(PromptAnswer::kCancel);
  screen->OnCommand(IDA_LINE_DEL);
  EXPECT_EQ(doc->GetDataList()->GetSize(), 2);
  prompts.QueueAnswer(PromptAnswer::kOk);
  screen->OnCommand(IDA_LINE_DEL);
  EXPECT_EQ(doc->GetDataList()->GetSize(), 1);
  EXPECT_EQ(fake().RowText(1), "1|A|");
  // A set-wide database command on the trailing row has no set.
  fake().Click(2, 1);
  static_cast<CZ_DListView*>(screen.get())->RunSetCommand(IDA_DB_TBLINS_ALL);
  EXPECT_EQ(prompts.LastText(), kNoSetInRow);
}

TEST_F(TestDataScreens, DataTablesChooseFreeTablesFromTheDropDown) {
  CZDataTableList* set = AddSet("SET1");
  OpenTables(set);
  EXPECT_EQ(fake().ColAttrText(kColComboBox, 1), "T_EMP|T_DEPT");
  fake().Click(1, 1);
  EXPECT_EQ(fake().CellAttrText(kCellComboBox, 1, 1), "T_EMP|T_DEPT");
  EXPECT_FALSE(fake().Edit(1, 1, "社員"));
  EXPECT_EQ(prompts.LastText(), "存在しないテーブルは認められません。");
  ASSERT_TRUE(fake().Edit(1, 1, " T_EMP "));
  ASSERT_EQ(set->GetSize(), 1);
  CZDataTable* emp = set->GetAt(0);
  EXPECT_EQ(emp->GetTable(), Table("T_EMP"));
  EXPECT_EQ(emp->GetNode()->GetName(), Table("T_EMP")->GetLabel());
  EXPECT_EQ(fake().RowText(1), "1|T_EMP|");
  EXPECT_EQ(services.hints.back(), 13);
  fake().Click(2, 2);
  fake().Click(2, 1);
  EXPECT_EQ(fake().CellAttrText(kCellComboBox, 2, 1), "T_DEPT");
  EXPECT_FALSE(fake().Edit(2, 1, "T_EMP"));
  EXPECT_EQ(prompts.LastText(), "テーブルの重複は認められません。");
}

// A paste into either list stores every cell as it comes; the refill and
// the hint (16 for sets, 13 for data tables) that each cell asks for are
// done once, after the paste's last cell. A block that reaches the
// trailing row makes one data table there at once, which the row's next
// cell goes into; its hint 16 comes after the paste too.
TEST_F(TestDataScreens, APasteIntoEitherListRefillsAndHintsOnceAfterIt) {
  CZDataTableList* set = AddSet("SET1");
  AddSet("SET2");
  AddDataTable(set, "T_EMP");
  struct Case {
    bool sets;
    std::vector<std::vector<std::string>> block;
    std::vector<int> during, after;
  };
  for (const Case& c : {Case{true, {{"SET_A", "備考A"}, {" SET_B ", "備考B"}}, {}, {16}},
                        Case{false, {{"T_EMP", "備考1"}, {"T_DEPT", " 備考2 "}}, {}, {13, 16}}}) {
    SCOPED_TRACE(c.sets ? "data sets" : "data tables");
    if (c.sets) OpenSets();
    else OpenTables(set);
    services.hints.clear();
    const int refills = fake().rowsPuts;
    fake().Paste(1, 1, c.block);
    if (c.sets) {
      EXPECT_EQ(set->GetName(), "SET_A");
      EXPECT_EQ(doc->GetDataList()->GetAt(1)->GetName(), "SET_B");
      EXPECT_EQ(doc->GetDataList()->GetAt(1)->GetRemarks(), "備考B");
      EXPECT_EQ(fake().rowsPuts, refills);
    } else {
      ASSERT_EQ(set->GetSize(), 2);
      EXPECT_EQ(set->GetAt(0)->GetRemarks(), "備考1");
      EXPECT_EQ(set->GetAt(1)->GetTable(), Table("T_DEPT"));
      EXPECT_EQ(set->GetAt(1)->GetRemarks(), "備考2");
    }
    EXPECT_EQ(services.hints, c.during);
    const int duringPaste = fake().rowsPuts;
    window.RunPending();
    EXPECT_GT(fake().rowsPuts, duringPaste);
    EXPECT_EQ(services.hints, c.after);
    EXPECT_EQ(fake().RowText(2), c.sets ? "2|SET_B|備考B" : "2|T_DEPT|備考2");
    EXPECT_EQ(fake().rows, 4);
  }
}

// Lines pasted at the new-row line of the three screens, or from the last
// row past it, make the sets, data tables or data rows they need after the
// last one, each from its own line; the refill and the hints follow once,
// after the paste.
TEST_F(TestDataScreens, LinesPastedAtTheNewRowLineMakeTheirObjects) {
  enum Screen { kSets, kTables, kRecords };
  struct Case {
    const char* name;
    Screen screen;
    bool fromLastRow;  // else from the new-row line
    int lines;
    std::vector<int> hints;  // after the paste, none before its end
  };
  const Case cases[] = {
      {"three sets into an empty list", kSets, false, 3, {16}},
      {"sets past the last row", kSets, true, 3, {16}},
      {"one set at the new-row line", kSets, false, 1, {16}},
      {"three data tables into a new set", kTables, false, 3, {16, 13}},
      {"data tables past the last row", kTables, true, 3, {13, 16}},
      {"one data table at the new-row line", kTables, false, 1, {16, 13}},
      {"three data rows into a new data table", kRecords, false, 3, {}},
      {"data rows past the last row", kRecords, true, 3, {}},
      {"one data row at the new-row line", kRecords, false, 1, {}},
  };
  for (const char* t : {"T_P1", "T_P2", "T_P3", "T_P4"}) AddTable(t, "表", {"C1"});
  int run = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ++run;
    CZDataList& data = *doc->GetDataList();
    CZDataTableList* set = nullptr;
    CZDataTable* table = nullptr;
    if (k.screen == kSets) {
      OpenSets();
    } else {
      set = AddSet("SET" + std::to_string(run));
      if (k.screen == kRecords) {
        table = AddDataTable(set, "T_EMP");
        if (k.fromLastRow) InsertRecordRow(*table, 0);
        OpenRecords(table);
      } else {
        if (k.fromLastRow) AddDataTable(set, "T_EMP");
        OpenTables(set);
      }
    }
    auto count = [&] { return k.screen == kSets ? data.GetSize() : k.screen == kTables ? set->GetSize() : table->GetRowSize(); };
    const int before = count();
    const int row = k.fromLastRow ? before : before + 1;
    std::vector<std::vector<std::string>> block;
    for (int i = 1; i <= k.lines; ++i) {
      const std::string first = k.screen == kSets ? cp932::Format("S%d_%d", run, i)
                                : k.screen == kTables ? cp932::Format("T_P%d", i)
                                                      : cp932::Format("V%d_%d", run, i);
      block.push_back({first, "備考" + std::to_string(i)});
    }
    services.hints.clear();
    fake().Paste(row, 1, block);
    EXPECT_TRUE(services.hints.empty());
    window.RunPending();
    const int n = row - 1 + k.lines;
    ASSERT_EQ(count(), n);
    EXPECT_EQ(fake().rows, n + 2);
    EXPECT_EQ(fake().RowText(n), std::to_string(n) + "|" + block.back()[0] + "|" + block.back()[1] +
                                     (k.screen == kRecords ? "|" : ""));
    if (k.screen == kSets) EXPECT_EQ(data.GetAt(n - 1)->GetName(), block.back()[0]);
    if (k.screen == kTables) EXPECT_EQ(set->GetAt(n - 1)->GetTable(), Table(block.back()[0]));
    if (k.screen == kRecords) EXPECT_EQ(table->GetRowAt(n - 1)->GetValue(1), "備考" + std::to_string(k.lines));
    EXPECT_EQ(services.hints, k.hints);
    EXPECT_TRUE(prompts.Messages().empty());
  }
}

// Sets pasted at the data-set list's new-row line, and tables at a set's,
// cost each line the same however many sets or data tables there are: the
// set's name is checked in the node list's index of names, the table in
// the table list's and the set's index of bindings, and the new one
// numbered after the last without a pass over the others. Lines 21 to 60
// of a paste read as many sets (data tables) and nodes with 600 more in the
// list; the refill after the paste is left out.
TEST_F(TestDataScreens, APastedLineCostsTheSameHoweverManyCameBefore) {
  struct Work {
    uint64_t items = 0, nodes = 0;
  };
  CZDataList& data = *doc->GetDataList();
  CZVRKNodeArray& nodes = *doc->GetNodeArray();
  for (int i = 1; i <= 2 * (20 + 60) + 600; ++i) AddTable(cp932::Format("T_%04d", i), "表", {"C1"});
  for (bool sets : {true, false}) {
    SCOPED_TRACE(sets ? "sets" : "data tables");
    CZDataTableList* set = sets ? nullptr : AddSet("SET_OF_TABLES");
    auto count = [&] { return sets ? data.GetSize() : set->GetSize(); };
    auto reads = [&] { return sets ? data.GetSetReads() : set->GetTableReads(); };
    int made = 0;
    auto paste = [&](int lines) {
      if (sets) OpenSets();
      else OpenTables(set);
      std::vector<std::vector<std::string>> block;
      for (int i = 0; i < lines; ++i) {
        ++made;
        block.push_back({sets ? cp932::Format("S%04d", made) : cp932::Format("T_%04d", made), "備考"});
      }
      const int before = count();
      const uint64_t items = reads(), read = nodes.GetNodeReads();
      fake().Paste(fake().rows - 1, 1, block);
      const Work w{reads() - items, nodes.GetNodeReads() - read};
      window.RunPending();
      EXPECT_EQ(count(), before + lines);
      EXPECT_TRUE(prompts.Messages().empty());
      return w;
    };
    const Work few20 = paste(20), few60 = paste(60);
    for (int i = 0; i < 600; ++i) {
      if (sets) AddSet(cp932::Format("OLD%04d", i));
      else AddDataTable(set, cp932::Format("T_%04d", 80 + i + 1));
    }
    made += 600;
    const Work many20 = paste(20), many60 = paste(60);
    EXPECT_EQ(many60.items - many20.items, few60.items - few20.items);
    EXPECT_EQ(many60.nodes - many20.nodes, few60.nodes - few20.nodes);
    EXPECT_LE(few60.items - few20.items, 40u * 8 + 40);
    // Every one numbered in order under the pasted name, its node (or its
    // folder's) ordered so.
    const int n = count();
    ASSERT_EQ(n, 20 + 60 + 600 + 20 + 60);
    for (int i = 0; i < n; ++i) {
      if (sets) {
        EXPECT_EQ(data.GetAt(i)->GetNumber(), i + 1);
      } else {
        EXPECT_EQ(set->GetAt(i)->GetNumber(), i + 1);
        EXPECT_EQ(set->GetAt(i)->GetTable(), Table(cp932::Format("T_%04d", i + 1)));
      }
    }
    if (sets) {
      EXPECT_EQ(data.GetAt(n - 1)->GetName(), "S0760");
    }
    // A name in use is still refused.
    if (sets) OpenSets();
    else OpenTables(set);
    fake().Paste(fake().rows - 1, 1, {{sets ? "S0007" : "T_0007"}});
    window.RunPending();
    EXPECT_EQ(count(), n);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].find(sets ? kSetNameUsed : kTableUsedTwice), std::string::npos);
    prompts.Clear();
  }
}

TEST_F(TestDataScreens, RebindingADataTableWithRowsAsksFirst) {
  CZDataTableList* set = AddSet("SET1");
  CZDataTable* emp = AddDataTable(set, "T_EMP");
  emp->AddRow()->SetValue(0, "001");
  OpenTables(set);
  prompts.QueueAnswer(PromptAnswer::kNo);
  EXPECT_FALSE(fake().Edit(1, 1, "T_DEPT"));
  EXPECT_EQ(prompts.LastText(), kRowsWillGo);
  EXPECT_EQ(prompts.Records().back().defaultButton, PromptAnswer::kNo);
  EXPECT_EQ(emp->GetRowSize(), 1);
  prompts.QueueAnswer(PromptAnswer::kYes);
  ASSERT_TRUE(fake().Edit(1, 1, "T_DEPT"));
  EXPECT_EQ(emp->GetRowSize(), 0);
  EXPECT_EQ(emp->GetTable(), Table("T_DEPT"));
  // Cleared: unbound, and the table commands say so.
  ASSERT_TRUE(fake().Edit(1, 1, ""));
  EXPECT_EQ(emp->GetTable(), nullptr);
  fake().Click(1, 1);
  static_cast<CZ_DTListView*>(screen.get())->RunTableCommand(IDA_DB_TBLINS);
  EXPECT_EQ(prompts.LastText(), kNoCurrentTable);
}

TEST_F(TestDataScreens, TestDataScreensStayEditableOnAFixedVersion) {
  services.versionFixed = 1;
  CZDataTableList* set = AddSet("SET1");
  CZDataTable* emp = AddDataTable(set, "T_EMP");
  OpenSets();
  EXPECT_EQ(fake().Prop(kEditable), 19);
  OpenTables(set);
  EXPECT_EQ(fake().Prop(kEditable), 19);
  OpenRecords(emp);
  EXPECT_EQ(fake().Prop(kEditable), 19);
  EXPECT_TRUE(fake().Edit(1, 1, "001"));
}

TEST_F(TestDataScreens, RecordsShowTheLiveColumnsAndColourRowsByStatus) {
  CZDataTableList* set = AddSet("SET1");
  CZDataTable* emp = AddDataTable(set, "T_EMP");
  for (int status : {1, 2, 0}) {
    CZDataItemList* row = InsertRecordRow(*emp, 0);
    row->SetStatus(status);
    row->SetValue(0, std::to_string(status));
  }
  OpenRecords(emp);
  EXPECT_EQ(fake().RowText(0), "No|EMP_NO|EMP_NAME|DEPT_CD");
  EXPECT_EQ(recordsDoc_->GetTitle(), "SET1." + Table("T_EMP")->GetNode()->GetName());
  EXPECT_EQ(Back(1, 1), 0xFFDFDF);
  EXPECT_EQ(Back(2, 3), 0x8080FF);
  EXPECT_EQ(Back(3, 2), 0xFFFFFF);
  EXPECT_EQ(Back(1, 0), 0);  // column 0 keeps its own colour
  EXPECT_EQ(fake().RowText(4), "|||");

  // A column added to the definition, another removed; any hint matches.
  CZVRKTable* t = Table("T_EMP");
  AddColumn(t, "HIRED");
  t->RemoveAttr(t->GetAttrAt(1));
  screen->OnUpdate(8);
  EXPECT_EQ(fake().RowText(0), "No|EMP_NO|DEPT_CD|HIRED");
  EXPECT_EQ(fake().RowText(1), "1|1||");
}

TEST_F(TestDataScreens, RecordsAreTypedTrimmedAndTheTrailingRowAddsOnlyForText) {
  CZDataTableList* set = AddSet("SET1");
  CZDataTable* emp = AddDataTable(set, "T_EMP");
  OpenRecords(emp);
  EXPECT_EQ(fake().rows, 2);
  fake().Select(1, 1, 1, 1);
  fake().DeleteKey();
  EXPECT_EQ(emp->GetRowSize(), 0);
  ASSERT_TRUE(fake().Edit(1, 1, " 001 "));
  ASSERT_TRUE(fake().Edit(1, 2, "山田"));
  ASSERT_TRUE(fake().Edit(1, 3, "D01"));
  ASSERT_EQ(emp->GetRowSize(), 1);
  EXPECT_EQ(emp->GetRowAt(0)->GetValue(0), "001");
  EXPECT_EQ(emp->GetRowAt(0)->GetValue(2), "D01");
  EXPECT_EQ(fake().rows, 3);
  EXPECT_EQ(fake().Text(1, 1), "001");
  EXPECT_EQ(Back(1, 1), 0xFFFFFF);
  EXPECT_EQ(emp->GetNode()->GetModified(), 1);
  EXPECT_TRUE(services.hints.empty());
  fake().Select(1, 2, 1, 2);
  fake().DeleteKey();
  EXPECT_EQ(emp->GetRowAt(0)->GetValue(1), "");
  // Deleting the last row leaves none.
  fake().Click(1, 1);
  screen->OnCommand(IDA_LINE_DEL);
  EXPECT_EQ(emp->GetRowSize(), 0);
  EXPECT_FALSE(DataTableHasRows(*emp, Folder(), "SET1"));
  static_cast<CZ_DTAttrView*>(screen.get())->RunDbCommand(IDA_DB_INS);
  EXPECT_EQ(prompts.LastText(), "投入すべきデータがありません。");
}

TEST_F(TestDataScreens, RecordsOfATableNotReadWholeShowTheStoredColumnsAndAnEditChangesItsFieldOnly) {
  CZDataTableList* set = AddSet("SET1");
  CZDataTable* emp = AddDataTable(set, "T_EMP");
  emp->MatchColumns();
  for (const std::string id : {"1", "2"}) {
    CZDataItemList* row = AppendRecordRow(*emp);
    row->SetValue(0, id);
    row->SetValue(1, "Taro" + id);
    row->SetValue(2, "D" + id);
  }
  ASSERT_EQ(doc->SaveProject(), 1);
  const std::string definition = Folder() + "/_work/T_EMP", data = Folder() + "/_work/SET1/T_EMP.dat";
  auto bytesOf = [](const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(files::ReadFile(path, bytes));
    return bytes;
  };
  // The definition cut inside its last column.
  const std::string cut = bytesOf(definition).substr(0, bytesOf(definition).size() - 30);
  auto reopen = [&] {
    screen.reset();
    recordsDoc_.reset();
    doc.reset();
    doc = CQuillmarkDoc::OpenProject(app, Folder() + "/Sales.wqp");
    ASSERT_TRUE(doc);
    services.doc = doc.get();
    services.tables = doc->GetTableList();
    services.codes = doc->GetCodeList();
    emp = doc->GetDataList()->GetAt(0)->GetAt(0);
  };
  doc.reset();
  ASSERT_TRUE(files::WriteFileAtomic(definition, cut));
  reopen();
  ASSERT_EQ(Table("T_EMP")->IsReadIncomplete(), 1);
  ASSERT_EQ(Table("T_EMP")->GetAttrSize(), 2);
  const std::string stored = bytesOf(data);

  // The stored values under the stored names, each in its own field.
  OpenRecords(emp);
  EXPECT_EQ(fake().RowText(0), "No|EMP_NO|EMP_NAME|DEPT_CD");
  EXPECT_EQ(fake().RowText(1), "1|1|Taro1|D1");
  EXPECT_EQ(fake().RowText(2), "2|2|Taro2|D2");
  // Saved without an edit of them, the data file keeps its bytes.
  ASSERT_EQ(doc->SaveProject(), 1);
  EXPECT_EQ(bytesOf(data), stored);

  // An edit of one field changes that field only.
  ASSERT_TRUE(fake().Edit(2, 2, "Q"));
  EXPECT_EQ(fake().RowText(2), "2|2|Q|D2");
  ASSERT_EQ(doc->SaveProject(), 1);
  reopen();
  OpenRecords(emp);
  EXPECT_EQ(fake().RowText(1), "1|1|Taro1|D1");
  EXPECT_EQ(fake().RowText(2), "2|2|Q|D2");
  EXPECT_EQ(bytesOf(definition), cut);
}

TEST_F(TestDataScreens, AnUnreadableDataFileLeavesTheRecordsReadOnly) {
  CZDataTableList* set = AddSet("SET1");
  CZDataTable* emp = AddDataTable(set, "T_EMP");
  const std::string path = emp->MakeDataFilePath(Folder(), "SET1");
  files::EnsureFolder(files::FolderPart(path));
  ASSERT_TRUE(files::WriteFileAtomic(path, "not a data file"));
  emp->SetRowsLoaded(0);
  OpenRecords(emp);
  EXPECT_EQ(prompts.LastText(), std::string(CZ_DTAttrView::kUnreadableFile) + path);
  EXPECT_EQ(fake().Prop(kEditable), 0);
  EXPECT_FALSE(fake().Edit(1, 1, "001"));
  screen->OnCommand(IDA_LINE_INS);
  EXPECT_EQ(emp->GetRowSize(), 0);
  EXPECT_EQ(emp->SerializeFile(0, path), 0);  // never written over
}

}  // namespace
