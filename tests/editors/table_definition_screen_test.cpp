// The table definition screen over the fake grid: layout, refill colours,
// validation, write-back through the dictionaries with the candidate
// lists, the trailing row, index membership, the line and index commands,
// their enabling, the context menu and the messages.
#include "editors/table_definition_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/display_documents.h"
#include "model/search_condition.h"
#include "model/search_results.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "tests/editors/screen_fixture.h"
#include "tests/editors/table_fixture.h"
#include "tests/test_support.h"

using editors::CZ_TblAttrView;
using fakegrid::FakeGrid;

namespace {

class TableDefinitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h_.services().tables = &f_.tables;
    Open(f_.emp);
  }
  void Open(CZVRKTable* table) {
    screen_.reset();
    doc_ = std::make_unique<CZDspTblAttrDoc>();
    doc_->AttachNode(table->GetNode(), &f_.tables);
    screen_ = std::make_unique<CZ_TblAttrView>(h_.Context(doc_.get()));
    screen_->BindGridEvents();
    h_.window().route = screen_.get();
    screen_->OnUpdate(1);
  }
  FakeGrid& g() { return h_.fake(); }
  bool Enabled(int id) {
    CommandState s;
    EXPECT_TRUE(screen_->QueryCommand(id, s)) << id;
    return s.enabled;
  }
  std::vector<std::string> Names(CZVRKTable* t) {
    std::vector<std::string> out;
    for (int i = 0; i < t->GetAttrSize(); ++i) out.push_back(std::to_string(t->GetAttrAt(i)->GetNo()) + ":" + t->GetAttrAt(i)->GetPhysicalName());
    return out;
  }

  editors_test::ScreenHarness h_;
  editors_test::TableFixture f_;
  std::unique_ptr<CZDspTblAttrDoc> doc_;
  std::unique_ptr<CZ_TblAttrView> screen_;
};

TEST_F(TableDefinitionTest, LayoutOfThreeColumnsAndTwoIndexes) {
  EXPECT_EQ(g().cols, 11);
  EXPECT_EQ(g().rows, 5);
  EXPECT_EQ(g().RowText(0), "No|常表示|物理名|名称|型|サイズ|Not Null|キー|1|2|備考");
  // The widths are the least; columns widen to their texts.
  EXPECT_EQ(g().Widths(fakegrid::kMinColPixels), "25,25,150,150,92,50,30,30,30,30,100");
  EXPECT_EQ(g().Prop(fakegrid::kAutoResize), 1);
  EXPECT_EQ(g().Prop(fakegrid::kDefaultColPixels), 100);
  EXPECT_EQ(g().Prop(fakegrid::kMultiSelect), 1);
  EXPECT_EQ(g().Prop(fakegrid::kExtendPaste), 3);
  EXPECT_EQ(g().ColAttrText(fakegrid::kColComboBox, 4).substr(0, 24), "VARCHAR;VARCHAR;VARCHAR|");
  EXPECT_EQ(g().ColAttr(fakegrid::kColAlignment, 0), 7);
  for (int c : {1, 6, 7, 8, 9}) EXPECT_TRUE(g().colAttrs[c].count(fakegrid::kColCheckBox)) << c;
  EXPECT_EQ(g().RowText(1), "1||EMP_NO|社員番号|VARCHAR2|10|||||");
  EXPECT_EQ(g().RowText(4), "||||||||||");
  // Index 1 holds EMP_NO, index 2 DEPT_CD.
  EXPECT_EQ(g().Check(1, 8), 1);
  EXPECT_EQ(g().Check(1, 9), 0);
  EXPECT_EQ(g().Check(3, 9), 1);
  EXPECT_EQ(g().CellAttr(fakegrid::kCellAlignment, 1, 5), 7);
  EXPECT_EQ(g().CellAttr(fakegrid::kCellAlignment, 0, 8), 4);
}

TEST_F(TableDefinitionTest, CheckFlagsPaintPinkAndSharedEntriesBlue) {
  f_.emp->GetAttrAt(1)->SetCheckFlags("0011000001");
  // EMP_NO's physical entry used by two tables is shared.
  CZTableAttr* user = f_.dept->AddAttr(1);
  user->SetNo(3);
  user->SetAttrBasic(f_.emp->GetAttrAt(0)->GetAttrBasic());
  f_.tables.UpdateSharedFlags();
  screen_->OnUpdate(0);
  EXPECT_EQ(g().CellAttr(fakegrid::kCellBackColor, 2, 2), 0x8080FF);
  EXPECT_EQ(g().CellAttr(fakegrid::kCellBackColor, 2, 3), 0x8080FF);
  EXPECT_EQ(g().CellAttr(fakegrid::kCellBackColor, 2, 4), 0xFFFFFF);
  EXPECT_EQ(g().CellAttr(fakegrid::kCellForeColor, 1, 2), 0xFF0000);
  EXPECT_EQ(g().CellAttr(fakegrid::kCellForeColor, 2, 2), 0);
}

TEST_F(TableDefinitionTest, DuplicateNamesAreRefusedWithinTheTableOnly) {
  EXPECT_FALSE(g().Edit(2, 2, " EMP_NO "));
  EXPECT_EQ(h_.prompts().Messages(), (std::vector<std::string>{"同一テーブル内で同じ物理名、名称は入力できません。"}));
  EXPECT_TRUE(g().editorOpen);
  EXPECT_EQ(f_.emp->GetAttrAt(1)->GetPhysicalName(), "EMP_NAME");
  // The trailing row keeps the rule too.
  EXPECT_FALSE(g().Edit(4, 3, "社員名"));
  EXPECT_EQ(f_.emp->GetAttrSize(), 3);
  // In another table the same name is accepted, stored trimmed.
  Open(f_.dept);
  h_.prompts().Clear();
  EXPECT_TRUE(g().Edit(2, 2, " EMP_NO "));
  EXPECT_TRUE(h_.prompts().Messages().empty());
  EXPECT_EQ(f_.dept->GetAttrAt(1)->GetPhysicalName(), "EMP_NO");
  EXPECT_EQ(g().Text(2, 2), "EMP_NO");
}

TEST_F(TableDefinitionTest, ANameEditOffersTheNamesAndSizesOfOtherTables) {
  Open(f_.dept);
  ASSERT_TRUE(g().Edit(3, 2, "EMP_NO"));  // the trailing row
  ASSERT_EQ(f_.dept->GetAttrSize(), 3);
  EXPECT_EQ(g().rows, 5);
  EXPECT_EQ(g().CellAttr(fakegrid::kCellType, 3, 3), 1);
  EXPECT_EQ(g().CellAttrText(fakegrid::kCellComboBox, 3, 3), "|社員番号|社員No");
  EXPECT_EQ(g().CellAttrText(fakegrid::kCellComboBox, 3, 5), "|10|8");
  EXPECT_EQ(g().CellAttr(fakegrid::kCellType, 3, 2), 0);
  // Delete on the name cell empties the name and makes it a text cell.
  g().Select(3, 3, 3, 3);
  g().DeleteKey();
  EXPECT_EQ(g().CellAttr(fakegrid::kCellType, 3, 3), 0);
}

// A block of cells written into a copy of T_EMP, cell by cell as typed
// edits report them and as one paste (whose name edits share one edit
// index until the paste ends): the copy's columns take the texts and T_EMP
// keeps its own.
TEST_F(TableDefinitionTest, CellsPastedIntoACopyLeaveTheOriginalAlone) {
  const std::vector<std::vector<std::string>> block = {{"STAFF_NO", "職員番号", "CHAR", "12"},
                                                       {"STAFF_NAME", "職員名", "NVARCHAR2", "20"}};
  auto columns = [](const CZVRKTable* t) {
    std::vector<std::string> out;
    for (int i = 0; i < t->GetAttrSize(); ++i)
      out.push_back(t->GetAttrAt(i)->GetPhysicalName() + "|" + t->GetAttrAt(i)->GetLogicalName() + "|" +
                    t->GetAttrAt(i)->GetTypeSizeText(1));
    return out;
  };
  for (const bool asOnePaste : {false, true}) {
    SCOPED_TRACE(asOnePaste ? "one paste" : "cell by cell");
    CZVRKNode* node = f_.nodes.AddNode(NODE_TBL, asOnePaste ? "社員B" : "社員A", f_.nodes.GetNextId(),
                                       f_.root->GetId());
    ASSERT_EQ(f_.tables.CopyTable(f_.emp->GetNode(), node), 1);
    CZVRKTable* copy = f_.tables.FindByNode(node);
    Open(copy);
    if (asOnePaste) {
      g().Paste(1, 2, block);
      h_.window().RunPending();
    } else {
      for (size_t r = 0; r < block.size(); ++r) {
        for (size_t c = 0; c < block[r].size(); ++c) {
          const int32_t row = static_cast<int32_t>(r) + 1, col = static_cast<int32_t>(c) + 2;
          int32_t cancel = 0;
          screen_->OnGridValidateEdit(row, col, block[r][c], &cancel);
          ASSERT_EQ(cancel, 0) << row << "," << col;
          screen_->OnGridEndEdit(row, col, block[r][c]);
          screen_->OnGridAfterEdit(row, col);
        }
      }
    }
    EXPECT_EQ(columns(copy), (std::vector<std::string>{"STAFF_NO|職員番号|CHAR(12)", "STAFF_NAME|職員名|NVARCHAR2(20)",
                                                       "DEPT_CD|部署コード|VARCHAR2(20)"}));
    EXPECT_EQ(columns(f_.emp), (std::vector<std::string>{"EMP_NO|社員番号|VARCHAR2(10)", "EMP_NAME|社員名|VARCHAR2(40)",
                                                         "DEPT_CD|部署コード|VARCHAR2(20)"}));
    // A typed edit in the copy after the paste still lands in the copy alone.
    ASSERT_TRUE(g().Edit(3, 3, "所属"));
    EXPECT_EQ(copy->GetAttrAt(2)->GetLogicalName(), "所属");
    EXPECT_EQ(f_.emp->GetAttrAt(2)->GetLogicalName(), "部署コード");
  }
}

TEST_F(TableDefinitionTest, TrailingRowAddsAColumnAndBlanksAddNothing) {
  int32_t cancel = 0;
  screen_->OnGridValidateEdit(4, 2, "", &cancel);  // an empty text there is refused silently
  EXPECT_EQ(cancel, 1);
  EXPECT_TRUE(g().Edit(4, 2, "   "));
  EXPECT_EQ(f_.emp->GetAttrSize(), 3);
  EXPECT_TRUE(g().Edit(4, 2, "NEW_COL"));
  ASSERT_EQ(f_.emp->GetAttrSize(), 4);
  EXPECT_EQ(f_.emp->GetAttrAt(3)->GetNo(), 4);
  EXPECT_EQ(g().RowText(4).substr(0, 11), "4||NEW_COL|");
  EXPECT_EQ(g().rows, 6);
  EXPECT_EQ(g().RowText(5), "||||||||||");
  EXPECT_EQ(f_.emp->GetModified(), 1);
  EXPECT_EQ(f_.emp->GetNode()->GetModified(), 1);
  EXPECT_NE(std::find(h_.services().hints.begin(), h_.services().hints.end(), 6), h_.services().hints.end());
  EXPECT_EQ(h_.services().hints.back(), 8);
  EXPECT_TRUE(h_.prompts().Messages().empty());
}

// A paste writes every cell into the model as it comes; the refill and
// hint 8 each edit asks for are done once, after the paste's last cell
// (when the toolkit runs what the screen left for later).
TEST_F(TableDefinitionTest, APasteRefillsAndHintsOnceAfterItsLastCell) {
  h_.services().hints.clear();
  const int refills = g().rowsPuts;
  g().Paste(1, 2, {{"A_NO", "番号A", "NUMBER"}, {"B_NAME", "名前B", "VARCHAR2"}, {" C_CD ", "コードC", "CHAR"}});
  EXPECT_EQ(Names(f_.emp), (std::vector<std::string>{"1:A_NO", "2:B_NAME", "3:C_CD"}));
  EXPECT_EQ(f_.emp->GetAttrAt(2)->GetLogicalName(), "コードC");
  EXPECT_EQ(f_.emp->GetAttrAt(0)->GetTypeName(1), "NUMBER");
  EXPECT_EQ(g().Text(3, 2), "C_CD");  // trimmed at once
  EXPECT_EQ(g().rowsPuts, refills);
  EXPECT_TRUE(h_.services().hints.empty());
  h_.window().RunPending();
  EXPECT_EQ(g().rowsPuts, refills + 1);
  EXPECT_EQ(h_.services().hints, std::vector<int>{8});
  EXPECT_EQ(g().RowText(3).rfind("3||C_CD|コードC|CHAR|", 0), 0u) << g().RowText(3);
  EXPECT_EQ(f_.emp->GetModified(), 1);
  // A typed edit after it refills and hints at once.
  ASSERT_TRUE(g().Edit(1, 3, "番号"));
  EXPECT_EQ(g().rowsPuts, refills + 2);
  EXPECT_EQ(h_.services().hints, (std::vector<int>{8, 8}));
  EXPECT_TRUE(h_.window().later.empty());
}

// The Delete key over a block empties every cell in the column records as
// it goes (names, type and size, the flags, the index keys); the refill
// and hint 8 that each cell asks for are done once, after the key, when
// the toolkit runs what the screen left for later.
TEST_F(TableDefinitionTest, TheDeleteKeyOverABlockRefillsAndHintsOnceAfterIt) {
  f_.emp->GetAttrAt(0)->SetNotNull(1);
  f_.emp->GetAttrAt(2)->SetPrimaryKey(1);
  screen_->OnUpdate(0);
  h_.services().hints.clear();
  const int refills = g().rowsPuts;
  g().Select(1, 2, 3, 9);
  g().DeleteKey();
  for (int i = 0; i < 3; ++i) {
    const CZTableAttr* a = f_.emp->GetAttrAt(i);
    EXPECT_EQ(a->GetPhysicalName() + a->GetLogicalName() + a->GetTypeName(1) + a->GetSize(), "") << i;
    EXPECT_EQ(a->GetNotNull() + a->GetPrimaryKey(), 0) << i;
  }
  EXPECT_FALSE(f_.emp->GetIdxTable(0)->HasKeyNo(1));
  EXPECT_FALSE(f_.emp->GetIdxTable(1)->HasKeyNo(3));
  EXPECT_EQ(g().rowsPuts, refills);
  EXPECT_TRUE(h_.services().hints.empty());
  h_.window().RunPending();
  EXPECT_EQ(g().rowsPuts, refills + 1);
  EXPECT_EQ(h_.services().hints, std::vector<int>{8});
  EXPECT_EQ(g().RowText(3), "3||||||||||");
  // A typed edit after it refills and hints at once.
  ASSERT_TRUE(g().Edit(1, 2, "EMP_ID"));
  EXPECT_EQ(g().rowsPuts, refills + 2);
  EXPECT_EQ(h_.services().hints, (std::vector<int>{8, 8}));
}

// A paste that reaches the trailing row adds one column there: the row
// shows the new column's number at once, so the row's other cells go into
// it.
TEST_F(TableDefinitionTest, APasteIntoTheTrailingRowAddsOneColumn) {
  g().Paste(3, 2, {{"X1", "名X1", "DATE"}, {"X2", "名X2", "DATE"}});
  h_.window().RunPending();
  ASSERT_EQ(f_.emp->GetAttrSize(), 4);
  EXPECT_EQ(Names(f_.emp), (std::vector<std::string>{"1:EMP_NO", "2:EMP_NAME", "3:X1", "4:X2"}));
  EXPECT_EQ(f_.emp->GetAttrAt(3)->GetLogicalName(), "名X2");
  EXPECT_EQ(f_.emp->GetAttrAt(3)->GetTypeName(1), "DATE");
  EXPECT_EQ(g().rows, 6);
  EXPECT_EQ(g().RowText(5), "||||||||||");
}

// A column list pasted at the new-row line, or from a row above it past the
// last row, makes the columns it needs, numbered after the last, each
// from its own line whichever row is current; the rows are added for the
// paste and every cell lands as typed. One refill and one round of hints
// follow it.
TEST_F(TableDefinitionTest, AColumnListPastedAtTheNewRowLineMakesItsColumns) {
  struct Case {
    const char* name;
    bool oneColumn;  // the table has EMP_NO, else no column yet
    int row;         // the corner, in 物理名
    int lines;       // of the block
    bool extends;    // rows are added for the paste
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"three lines into a new table", false, 1, 3, true, {"1:C1", "2:C2", "3:C3"}},
      {"past the last row from the table's last column", true, 1, 3, true, {"1:C1", "2:C2", "3:C3"}},
      {"one line at the new-row line", true, 2, 1, false, {"1:EMP_NO", "2:C1"}},
  };
  int made = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::string name = "T_NEW" + std::to_string(++made);
    CZVRKTable* table =
        f_.AddTable(name, "新表", k.oneColumn ? std::vector<editors_test::ColumnSpec>{{"EMP_NO", "社員No", "NUMBER", "8"}}
                                               : std::vector<editors_test::ColumnSpec>{});
    Open(table);
    h_.services().hints.clear();
    h_.prompts().Clear();
    const int refills = g().rowsPuts;
    std::vector<std::vector<std::string>> block;
    for (int i = 1; i <= k.lines; ++i)
      block.push_back({"C" + std::to_string(i), "項目" + std::to_string(i), "VARCHAR2", std::to_string(10 * i)});
    g().Paste(k.row, 2, block);
    EXPECT_TRUE(h_.services().hints.empty());
    h_.window().RunPending();
    ASSERT_EQ(Names(table), k.names);
    const CZTableAttr* last = table->GetAttrAt(table->GetAttrSize() - 1);
    EXPECT_EQ(last->GetLogicalName() + "|" + last->GetTypeName(1) + "|" + last->GetSize(),
              "項目" + std::to_string(k.lines) + "|VARCHAR2|" + std::to_string(10 * k.lines));
    const int m = table->GetAttrSize();
    EXPECT_EQ(g().rows, m + 2);
    EXPECT_EQ(g().RowText(m).rfind(std::to_string(m) + "||C" + std::to_string(k.lines) + "|", 0), 0u) << g().RowText(m);
    EXPECT_EQ(g().RowText(m + 1), "||||||||");
    // The rows added for the paste, and one refill after it.
    EXPECT_EQ(g().rowsPuts, refills + (k.extends ? 1 : 0) + 1);
    // Hint 6 for the columns made, 8 for the cells: each once.
    std::vector<int> hints = h_.services().hints;
    std::sort(hints.begin(), hints.end());
    EXPECT_EQ(hints, (std::vector<int>{6, 8}));
    EXPECT_TRUE(h_.prompts().Messages().empty());
    EXPECT_EQ(table->GetModified(), 1);
  }
}

// The cells a paste refuses are said once, after it: how many, and each
// one where it is with the reason the screen gave for it. The rest of the
// block lands.
TEST_F(TableDefinitionTest, CellsAPasteRefusesAreSaidOnceAfterIt) {
  CZVRKTable* table = f_.AddTable("T_NEW", "新表", {});
  Open(table);
  h_.prompts().Clear();
  g().Paste(1, 2, {{"ID", "番号"}, {"ID", "番号2"}, {"NAME", "名前"}, {"NAME", "名前2"}});
  EXPECT_TRUE(h_.prompts().Messages().empty());
  h_.window().RunPending();
  EXPECT_EQ(h_.prompts().Messages(),
            std::vector<std::string>{"貼り付けできなかったセルが2個あります。\n"
                                     "2行目「物理名」：同一テーブル内で同じ物理名、名称は入力できません。\n"
                                     "4行目「物理名」：同一テーブル内で同じ物理名、名称は入力できません。"});
  // Each refused line's name still made its column, as typing it would.
  ASSERT_EQ(Names(table), (std::vector<std::string>{"1:ID", "2:", "3:NAME", "4:"}));
  EXPECT_EQ(table->GetAttrAt(3)->GetLogicalName(), "名前2");
  EXPECT_EQ(g().rows, 6);
}

// Column lines copied from a spreadsheet (物理名, 名称, 型, サイズ,
// Not Null, キー) whose unticked flags are empty cells: every line lands,
// the empty flags off and the ticked ones on, and nothing is said. A flag
// cell holding anything else is refused, and the message gives each
// refused cell with the check column's rule, the screen's own refusals
// with theirs.
TEST_F(TableDefinitionTest, EmptyFlagCellsPasteAsOffAndRefusedOnesSayWhy) {
  CZVRKTable* table = f_.AddTable("T_FLAGS", "旗", {});
  Open(table);
  h_.prompts().Clear();
  g().Paste(1, 2, {{"ID", "番号", "NUMBER", "10", "1", "1"},
                   {"NAME", "名前", "VARCHAR2", "40", "", ""},
                   {"BORN", "生年月日", "DATE", "", "1", ""},
                   {"MEMO", "メモ", "VARCHAR2", "200", "", ""}});
  h_.window().RunPending();
  EXPECT_TRUE(h_.prompts().Messages().empty());
  ASSERT_EQ(Names(table), (std::vector<std::string>{"1:ID", "2:NAME", "3:BORN", "4:MEMO"}));
  std::string flags;
  for (int i = 0; i < 4; ++i)
    flags += std::to_string(table->GetAttrAt(i)->GetNotNull()) + std::to_string(table->GetAttrAt(i)->GetPrimaryKey());
  EXPECT_EQ(flags, "11001000");
  EXPECT_EQ(g().Check(3, 6), 1);
  EXPECT_EQ(g().Check(4, 6), 0);

  // "○" for a ticked flag, and a name the table has already.
  g().Paste(5, 2, {{"KANA", "カナ", "VARCHAR2", "40", "○"}, {"ID", "番号2", "NUMBER", "4", "○"}});
  h_.window().RunPending();
  EXPECT_EQ(h_.prompts().Messages(),
            std::vector<std::string>{
                "貼り付けできなかったセルが3個あります。\n"
                "5行目「Not Null」：チェック欄に貼り付けられるのは 1（オン）、0 または空欄（オフ）だけです。\n"
                "6行目「物理名」：同一テーブル内で同じ物理名、名称は入力できません。\n"
                "6行目「Not Null」：チェック欄に貼り付けられるのは 1（オン）、0 または空欄（オフ）だけです。"});
  ASSERT_EQ(table->GetAttrSize(), 6);
  EXPECT_EQ(table->GetAttrAt(4)->GetNotNull(), 0);
  EXPECT_EQ(table->GetAttrAt(5)->GetLogicalName(), "番号2");
}

// A column list pasted at the new-row line costs every line the same,
// however many columns the table has and however many lines came before
// it in the paste: the columns the table's lookups read, the calls to the
// grid and the refills, counted for 50 and for 150 lines pasted into a
// table of no columns and into one of 600.
TEST_F(TableDefinitionTest, APastedLineCostsTheSameHoweverManyCameBefore) {
  struct Work {
    uint64_t reads = 0;
    int calls = 0, refills = 0;
  };
  int made = 0;
  auto paste = [&](int existing, int lines) {
    std::vector<editors_test::ColumnSpec> columns;
    for (int i = 0; i < existing; ++i)
      columns.push_back({"OLD" + std::to_string(i), "旧" + std::to_string(i), "NUMBER", "4"});
    CZVRKTable* table = f_.AddTable("T_WORK" + std::to_string(++made), "仕事", columns);
    Open(table);
    std::vector<std::vector<std::string>> block;
    for (int i = 0; i < lines; ++i)
      block.push_back({cp932::Format("N%d_%d", made, i), cp932::Format("新%d_%d", made, i), "VARCHAR2",
                       std::to_string(10 + i % 30)});
    Work w;
    const uint64_t reads = table->GetColumnReads();
    const int calls = g().invokes, refills = g().rowsPuts;
    g().Paste(existing + 1, 2, block);
    w.reads = table->GetColumnReads() - reads;
    w.calls = g().invokes - calls;
    h_.window().RunPending();  // the refill, once
    w.refills = g().rowsPuts - refills;
    EXPECT_EQ(table->GetAttrSize(), existing + lines);
    return w;
  };
  const Work empty50 = paste(0, 50), empty150 = paste(0, 150);
  const Work full50 = paste(600, 50), full150 = paste(600, 150);
  // Lines 51 to 150 cost the same in the empty table and in the full one,
  // a few column reads each; the full table's columns are read twice a
  // paste (the next number, the lookup by number).
  EXPECT_EQ(full150.reads - full50.reads, empty150.reads - empty50.reads);
  EXPECT_LE(empty150.reads - empty50.reads, 100u * 4);
  EXPECT_LE(full50.reads - empty50.reads, 2u * 600 + 2);
  // So many calls to the grid a line, wherever the paste lands.
  EXPECT_EQ(full50.calls, empty50.calls);
  EXPECT_EQ(full150.calls, empty150.calls);
  EXPECT_EQ((empty150.calls - empty50.calls) % 100, 0);
  // The rows the paste added, and the refill after it.
  for (const Work& w : {empty50, empty150, full50, full150}) EXPECT_EQ(w.refills, 2);
}

// A paste that runs long shows the busy cursor once it has run half a
// second, until it is over (the refill after it included), and takes it
// away before its message is shown; a short one never shows it. The
// wrapper's clock is the test's: each reading is a millisecond later, and
// it is read at every call to the grid and event from it while a paste
// runs.
TEST_F(TableDefinitionTest, ALongPasteShowsTheBusyCursorUntilItIsOver) {
  int64_t now = 0;
  h_.grid().clock = [&now] { return ++now; };
  size_t messagesWhenTakenAway = 99;
  h_.window().onBusy = [&](bool shown) {
    if (!shown) messagesWhenTakenAway = h_.prompts().Messages().size();
  };
  CZVRKTable* table = f_.AddTable("T_LONG", "長い", {});
  Open(table);
  h_.prompts().Clear();
  g().Paste(1, 2, {{"A", "甲"}, {"B", "乙"}});
  h_.window().RunPending();
  EXPECT_TRUE(h_.window().busy.empty());
  std::vector<std::vector<std::string>> block;
  for (int i = 0; i < 100; ++i) block.push_back({"L" + std::to_string(i), "行" + std::to_string(i)});
  block[99][0] = "A";  // refused: the table has it
  g().Paste(3, 2, block);
  EXPECT_EQ(h_.window().busy, std::vector<bool>{true});
  h_.window().RunPending();
  EXPECT_EQ(h_.window().busy, (std::vector<bool>{true, false}));
  EXPECT_EQ(messagesWhenTakenAway, 0u);
  EXPECT_EQ(h_.prompts().Messages().size(), 1u);
  EXPECT_EQ(table->GetAttrSize(), 102);
}

// A paste's name edits look names up in an edit index; the names and sizes
// a pasted name cell then offers are those the same name typed gets, both
// where the name's columns agree (from the index) and where they differ
// (in the columns' order).
TEST_F(TableDefinitionTest, APastedNameOffersWhatATypedOneDoes) {
  struct Case {
    const char* name;
    int col;
    std::string text, names, sizes;
    bool typedIntoDept;  // else into T_EMP (the trailing row of a table without the name)
  };
  const Case cases[] = {{"one entry of each kind", 2, "DEPT_NAME", "|部署名", "|40", false},
                        {"entries that differ", 2, "EMP_NO", "|社員番号|社員No", "|10|8", true},
                        {"a logical name", 3, "部署名", "|部署名", "|40", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    editors_test::TableFixture f;
    editors_test::ScreenHarness pasted, typed;
    std::vector<std::unique_ptr<CZDspTblAttrDoc>> docs;
    std::vector<std::unique_ptr<CZ_TblAttrView>> screens;
    CZVRKTable* typedTable = k.typedIntoDept ? f.dept : f.emp;
    for (editors_test::ScreenHarness* h : {&pasted, &typed}) {
      h->services().tables = &f.tables;
      docs.push_back(std::make_unique<CZDspTblAttrDoc>());
      docs.back()->AttachNode((h == &pasted ? f.pay : typedTable)->GetNode(), &f.tables);
      screens.push_back(std::make_unique<CZ_TblAttrView>(h->Context(docs.back().get())));
      screens.back()->BindGridEvents();
      screens.back()->OnUpdate(1);
    }
    const int typedRow = typedTable->GetAttrSize() + 1;
    ASSERT_TRUE(typed.fake().Edit(typedRow, k.col, k.text));
    pasted.fake().Paste(1, k.col, {{k.text}});  // over T_PAY's one column
    EXPECT_EQ(pasted.fake().CellAttrText(fakegrid::kCellComboBox, 1, 3), k.names);
    EXPECT_EQ(pasted.fake().CellAttrText(fakegrid::kCellComboBox, 1, 5), k.sizes);
    EXPECT_EQ(typed.fake().CellAttrText(fakegrid::kCellComboBox, typedRow, 3), k.names);
    EXPECT_EQ(typed.fake().CellAttrText(fakegrid::kCellComboBox, typedRow, 5), k.sizes);
    pasted.window().RunPending();
  }
}

TEST_F(TableDefinitionTest, ChecksAndIndexMembership) {
  ASSERT_TRUE(g().ToggleCheck(2, 1));
  EXPECT_EQ(f_.emp->GetAttrAt(1)->GetAlwaysShown(), 1);
  EXPECT_EQ(h_.services().hints.back(), 8);
  ASSERT_TRUE(g().ToggleCheck(2, 1));
  EXPECT_EQ(f_.emp->GetAttrAt(1)->GetAlwaysShown(), 0);
  ASSERT_TRUE(g().ToggleCheck(2, 6));
  EXPECT_EQ(f_.emp->GetAttrAt(1)->GetNotNull(), 1);
  // Ticking index 1 on EMP_NAME adds it as a key; unticking removes it.
  ASSERT_TRUE(g().ToggleCheck(2, 8));
  EXPECT_TRUE(f_.emp->GetIdxTable(0)->HasKeyNo(2));
  screen_->OnUpdate(0);
  EXPECT_EQ(g().Check(2, 8), 1);
  ASSERT_TRUE(g().ToggleCheck(2, 8));
  EXPECT_FALSE(f_.emp->GetIdxTable(0)->HasKeyNo(2));
  // Delete on an index cell only takes a key out, never adds one.
  g().Select(1, 8, 2, 8);
  g().DeleteKey();
  EXPECT_FALSE(f_.emp->GetIdxTable(0)->HasKeyNo(1));
  EXPECT_FALSE(f_.emp->GetIdxTable(0)->HasKeyNo(2));
}

TEST_F(TableDefinitionTest, IndexCommandsMoveTheRemarksColumn) {
  editors_test::TableFixture::AddIndex(f_.emp, {1});
  screen_->OnUpdate(0);
  ASSERT_EQ(g().cols, 12);
  EXPECT_EQ(g().Text(0, 11), "備考");
  f_.emp->GetAttrAt(0)->SetRemarks("主キー");
  screen_->OnUpdate(0);
  screen_->OnCommand(IDA_INDX_INS);
  ASSERT_EQ(g().cols, 13);
  EXPECT_EQ(g().Text(0, 11), "4");
  EXPECT_EQ(g().Text(0, 12), "備考");
  EXPECT_EQ(g().Text(1, 12), "主キー");
  // The least widths go with the columns: 30 for an index, 100 for the remarks.
  EXPECT_EQ(g().Widths(fakegrid::kMinColPixels), "25,25,150,150,92,50,30,30,30,30,30,30,100");
  // Deleting index 2 removes grid column 9 and renumbers 3 and 4.
  g().Click(1, 9);
  EXPECT_TRUE(Enabled(IDA_INDX_DEL));
  h_.prompts().QueueAnswer(PromptAnswer::kYes);
  screen_->OnCommand(IDA_INDX_DEL);
  EXPECT_EQ(h_.prompts().Messages(), (std::vector<std::string>{"カレントのインデックスを削除しますよろしいですか？"}));
  EXPECT_EQ(h_.prompts().Records().back().defaultButton, PromptAnswer::kNo);
  ASSERT_EQ(f_.emp->GetIdxCount(), 3);
  EXPECT_EQ(g().cols, 12);
  EXPECT_EQ(g().RowText(0), "No|常表示|物理名|名称|型|サイズ|Not Null|キー|1|2|3|備考");
  EXPECT_EQ(g().Widths(fakegrid::kMinColPixels), "25,25,150,150,92,50,30,30,30,30,30,100");
  EXPECT_EQ(g().Check(2, 9), 1);  // the former index 3 (EMP_NAME)
  // No keeps them.
  h_.prompts().QueueAnswer(PromptAnswer::kNo);
  screen_->OnCommand(IDA_INDX_DEL);
  EXPECT_EQ(f_.emp->GetIdxCount(), 3);
  // Outside the index columns the command is disabled.
  g().Click(1, 3);
  EXPECT_FALSE(Enabled(IDA_INDX_DEL));
}

TEST_F(TableDefinitionTest, LineInsertDeleteAndMoves) {
  g().Click(3, 2);
  screen_->OnCommand(IDA_LINE_INS);
  EXPECT_EQ(Names(f_.emp), (std::vector<std::string>{"1:EMP_NO", "2:EMP_NAME", "3:", "4:DEPT_CD"}));
  EXPECT_EQ(h_.services().hints.back(), 6);
  // Keys follow their columns' new numbers.
  EXPECT_TRUE(f_.emp->GetIdxTable(1)->HasKeyNo(4));
  // Moving rows 2-3 up numbers them 1-2 and the former 1 as 3.
  g().Select(2, 2, 3, 2);
  screen_->OnCommand(IDA_LINE_UPP);
  EXPECT_EQ(Names(f_.emp), (std::vector<std::string>{"1:EMP_NAME", "2:", "3:EMP_NO", "4:DEPT_CD"}));
  EXPECT_EQ(g().row, 1);
  EXPECT_EQ(h_.services().hints.back(), 8);
  // Up from row 1 changes nothing.
  g().Select(1, 2, 1, 2);
  screen_->OnCommand(IDA_LINE_UPP);
  EXPECT_EQ(Names(f_.emp)[0], "1:EMP_NAME");
  g().Select(3, 2, 3, 2);
  screen_->OnCommand(IDA_LINE_DWN);
  EXPECT_EQ(Names(f_.emp), (std::vector<std::string>{"1:EMP_NAME", "2:", "3:DEPT_CD", "4:EMP_NO"}));
  // A selection reaching into the trailing row deletes the data rows only.
  g().Select(3, 2, 5, 2);
  screen_->OnCommand(IDA_LINE_DEL);
  EXPECT_EQ(Names(f_.emp), (std::vector<std::string>{"1:EMP_NAME", "2:"}));
  EXPECT_EQ(g().rows, 4);
  EXPECT_EQ(h_.services().hints.back(), 7);
  // No selected area, no action.
  g().area[0] = -1;
  screen_->OnCommand(IDA_LINE_DEL);
  EXPECT_EQ(f_.emp->GetAttrSize(), 2);
}

TEST_F(TableDefinitionTest, EnablingWithAFixedVersionAndOnAnEmptyTable) {
  h_.services().versionFixed = 1;
  screen_->OnUpdate(0);
  EXPECT_EQ(g().Prop(fakegrid::kEditable), 0);
  g().Click(2, 2);
  for (int id : {IDA_LINE_INS, IDA_LINE_DEL, IDA_LINE_UPP, IDA_LINE_DWN, IDA_INDX_INS, IDA_INDX_DEL, ID_POP_NODE_RENAME,
                 IDA_LINK_SET})
    EXPECT_FALSE(Enabled(id)) << id;
  for (int id : {IDA_DATA_CHK, IDA_SQL__OUT, IDA_GRID_OUT, IDA_ALL__OUT, IDA_SEARCH_STR}) EXPECT_TRUE(Enabled(id)) << id;
  h_.services().versionFixed = 0;
  CZVRKTable* empty = f_.AddTable("T_NONE", "空", {});
  Open(empty);
  g().Click(1, 2);
  EXPECT_TRUE(Enabled(IDA_LINE_INS));
  for (int id : {IDA_LINE_DEL, IDA_LINE_UPP, IDA_LINE_DWN}) EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(TableDefinitionTest, TableReadOnlyInPartShowsWhatItHoldsLockedAndSaysWhyOnce) {
  testsupport::TempFolder tmp;
  ASSERT_TRUE(files::EnsureFolder(tmp / "_work"));
  h_.services().projectFolder = tmp.Path();
  // EMP's file ends in its names.
  ASSERT_TRUE(files::WriteFileAtomic(tmp / "_work/EMP", testsupport::Str("TABLE_ATTRIBUTE") + testsupport::I32(1)));
  f_.emp->SetFileName("EMP");
  ASSERT_EQ(f_.emp->SerializeTableDef(1, tmp / "_work"), 0);
  ASSERT_EQ(f_.emp->IsReadIncomplete(), 1);
  f_.emp->SetReadError("途中で終わっています。");
  h_.prompts().Clear();
  Open(f_.emp);
  EXPECT_EQ(h_.prompts().Messages(), (std::vector<std::string>{std::string(CZ_TblAttrView::kUnreadDefinition) +
                                                               tmp.Path() + "/_work/EMP\n途中で終わっています。"}));
  EXPECT_EQ(g().RowText(1), "1||EMP_NO|社員番号|VARCHAR2|10|||||");
  EXPECT_EQ(g().Prop(fakegrid::kEditable), 0);
  EXPECT_FALSE(g().Edit(1, 2, "X"));
  g().Click(2, 2);
  for (int id : {IDA_LINE_INS, IDA_LINE_DEL, IDA_LINE_UPP, IDA_LINE_DWN, IDA_INDX_INS, IDA_INDX_DEL, ID_POP_NODE_RENAME,
                 IDA_LINK_SET})
    EXPECT_FALSE(Enabled(id)) << id;
  for (int id : {IDA_DATA_CHK, IDA_SQL__OUT}) EXPECT_TRUE(Enabled(id)) << id;
  // A refresh says nothing again and keeps the lock.
  screen_->OnUpdate(0);
  EXPECT_EQ(h_.prompts().Messages().size(), 1u);
  EXPECT_EQ(g().Prop(fakegrid::kEditable), 0);
  EXPECT_EQ(f_.emp->GetAttrSize(), 3);

  // A paste says why it changes nothing, once a paste, whether it lands on
  // the columns or runs past the last one (where a paste makes columns),
  // and never as a paste that did not fit.
  const std::string refused = std::string(CZ_TblAttrView::kUnreadNoPaste) + tmp.Path() + "/_work/EMP";
  for (int32_t row : {1, g().rows - 1}) {
    SCOPED_TRACE(row);
    h_.prompts().Clear();
    g().Paste(row, 2, {{"A", "名A"}, {"B", "名B"}, {"C", "名C"}});
    EXPECT_EQ(h_.prompts().Messages(), (std::vector<std::string>{refused}));
    EXPECT_EQ(f_.emp->GetAttrSize(), 3);
    EXPECT_EQ(g().RowText(1), "1||EMP_NO|社員番号|VARCHAR2|10|||||");
  }
}

TEST_F(TableDefinitionTest, ContextMenuGreying) {
  struct Case {
    int row, col;
    std::vector<int> greyed;
  };
  const Case cases[] = {
      {4, 2, {IDA_LINE_UPP, IDA_LINE_DWN, IDA_LINE_INS, IDA_LINE_DEL, IDA_INDX_DEL, IDA_LINK_SET}},
      {3, 2, {IDA_LINE_DWN, IDA_INDX_DEL}},
      {1, 8, {IDA_LINE_UPP, IDA_LINK_SET}},
  };
  const int all[] = {IDA_LINE_UPP, IDA_LINE_DWN, IDA_LINE_INS, IDA_LINE_DEL, IDA_INDX_INS, IDA_INDX_DEL,
                     IDA_LINK_SET, ID_POP_NODE_RENAME, IDA_DATA_CHK, IDA_GRID_OUT, IDA_SQL__OUT};
  for (const Case& c : cases) {
    g().RightClick(c.row, c.col);
    for (int id : all) {
      const bool greyed = std::find(c.greyed.begin(), c.greyed.end(), id) != c.greyed.end();
      EXPECT_EQ(h_.window().MenuItemEnabled(id), !greyed) << c.row << "," << c.col << " " << id;
    }
  }
  EXPECT_EQ(h_.window().menus.back().size(), 15u);
  h_.services().excelRunning = 1;
  g().RightClick(2, 2);
  EXPECT_FALSE(h_.window().MenuItemEnabled(IDA_GRID_OUT));
}

TEST_F(TableDefinitionTest, MessagesOfTheCommands) {
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"check passes", [&] { screen_->OnCommand(IDA_DATA_CHK); }, {"エラーはありませんでした"}},
      // What the column marks cannot show is said in words: the name a
      // copy gets, which the SQL output refuses.
      {"check of a name the output refuses",
       [&] {
         f_.emp->SetPhysicalName("T_EMP~01");
         screen_->OnCommand(IDA_DATA_CHK);
       },
       {"エラーの項目があります。再入力してください。\nテーブル名 T_EMP~01 はSQLの名前として使えません。"}},
      {"sql output of a name it refuses",
       [&] {
         screen_->OnCommand(IDA_SQL__OUT);
         f_.emp->SetPhysicalName("T_EMP");
       },
       {"エラーの項目があります。SQL出力できません。\nテーブル名 T_EMP~01 はSQLの名前として使えません。"}},
      {"check fails",
       [&] {
         f_.emp->GetAttrAt(1)->SetSize("");
         screen_->OnCommand(IDA_DATA_CHK);
       },
       {"エラーの項目があります。再入力してください。"}},
      {"sql refused", [&] { screen_->OnCommand(IDA_SQL__OUT); }, {"エラーの項目があります。SQL出力できません。"}},
      {"item search on the name cell without a physical name",
       [&] {
         f_.emp->GetAttrAt(1)->SetSize("40");
         f_.emp->GetAttrAt(1)->SetPhysicalName("");
         screen_->OnUpdate(0);
         g().Click(2, 3);
         screen_->OnCommand(IDA_LINK_SET);
       },
       {"物理名が空白のため、名称の検索ができません。"}},
  };
  for (const Case& c : cases) {
    h_.prompts().Clear();
    c.act();
    EXPECT_EQ(h_.prompts().Messages(), c.messages) << c.name;
    // Each informs with OK alone: the exclamation mark, a passed check too.
    for (const ScriptedPrompts::Record& r : h_.prompts().Records()) EXPECT_EQ(r.icon, PromptIcon::kWarning) << c.name;
  }
  // The failed check's flag paints the cell at the next refill, and stays
  // after the value is corrected until the next check.
  EXPECT_EQ(g().CellAttr(fakegrid::kCellBackColor, 2, 5), 0x8080FF);
  EXPECT_EQ(g().CellAttr(fakegrid::kCellBackColor, 2, 4), 0xFFFFFF);
}

TEST_F(TableDefinitionTest, ItemSearchGetsItsConditionAndDatabaseCommandsNeedATable) {
  editors::ItemSearchRequest seen;
  std::string find, companion, table;
  int kind = 0;
  screen_->runItemSearch = [&](editors::ItemSearchRequest& r) {
    seen = r;
    find = r.condition->GetFindText();
    companion = r.condition->GetCompanionText();
    table = r.condition->GetTableName();
    kind = r.condition->GetItemKind();
  };
  g().Click(1, 2);
  screen_->OnCommand(IDA_LINK_SET);
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(find, "社員番号");
  EXPECT_EQ(companion, "EMP_NO");
  EXPECT_EQ(table, "T_EMP");
  EXPECT_EQ(seen.tables, &f_.tables);
  EXPECT_EQ(h_.services().hints.back(), 8);

  CZDspTblAttrDoc none;
  CZ_TblAttrView bare(h_.Context(&none));
  bare.OnCommand(IDA_DB_TBLINS);
  EXPECT_EQ(h_.prompts().LastText(), "テーブルが確定できませんでした。");
}

TEST_F(TableDefinitionTest, SearchHitIsColouredJumpedToAndSelected) {
  f_.emp->SetSearchIndex(2);
  f_.emp->SetSearchField(8);
  screen_->OnUpdate(31);
  EXPECT_EQ(g().CellAttr(fakegrid::kCellBackColor, 3, 10), 0xFF8000);
  EXPECT_EQ(g().row, 3);
  EXPECT_EQ(g().col, 10);
  EXPECT_EQ(h_.window().fronts, 1);
  // No field: only the refill and the front.
  f_.emp->SetSearchField(-1);
  screen_->OnUpdate(31);
  EXPECT_EQ(g().CellAttr(fakegrid::kCellBackColor, 3, 10), 0xFFFFFF);
}

TEST_F(TableDefinitionTest, RenameRelabelsTheTreeItemAndCopyPasteGoToTheGrid) {
  screen_->OnCommand(ID_POP_NODE_RENAME);
  EXPECT_EQ(h_.services().namedTables, (std::vector<CZVRKTable*>{f_.emp}));
  EXPECT_EQ(h_.services().itemTexts[f_.emp->GetNode()], "社員 ( T_EMP )");
  screen_->OnCommand(ID_EDIT_COPY);
  screen_->OnCommand(ID_EDIT_PASTE);
  EXPECT_EQ(h_.window().clipboardKeys, (std::vector<bool>{false, true}));
}

}  // namespace
