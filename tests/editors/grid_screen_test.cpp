// What every grid screen shares, on a small list screen over the fake grid:
// the hints, the fit to the view, row objects by number, the trailing
// row, the line commands' enabling, the context menu and the shared
// commands; and the fake grid's own event order, which the screens' tests
// rely on.
#include "editors/grid_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/display_documents.h"
#include "platform/cp932.h"
#include "tests/editors/screen_fixture.h"

using editors::CZGridScreen;
using editors::GridArea;
using editors::ScreenMenuItem;

namespace {

// A list of texts with a trailing row: the smallest real screen.
class ListScreen : public CZGridScreen {
 public:
  ListScreen(const Context& c, std::vector<std::string>* items, bool search = true)
      : CZGridScreen(c, editors::kSharedGridOut | editors::kSharedAllOut | editors::kSharedSearch),
        items_(items),
        search_(search) {}

  std::vector<std::string> log;
  std::string* hit = nullptr;

  bool QueryCommand(int id, CommandState& state) override {
    if (UpdateLineCommand(id, state)) return true;
    return CZGridScreen::QueryCommand(id, state);
  }
  std::string* ObjectOfRow(int row) { return RowObject<std::string>(row); }
  GridArea Area() { return SelectedArea(); }

 protected:
  std::vector<int32_t> BoundEvents() const override { return {editors::kGridRButtonDown}; }
  void SetupGrid() override {
    log.push_back("setup");
    SetupCommon(2, 2);
    SetTitles({"No", "名称"});
  }
  void FillGrid() override {
    log.push_back("fill");
    ApplyVersionEditability();
    ClearRowObjects();
    const int n = static_cast<int>(items_->size());
    grid_.SetRows(n + 2);
    for (int i = 0; i < n; ++i) {
      grid_.SetCellText(i + 1, 0, std::to_string(i + 1));
      grid_.SetCellText(i + 1, 1, (*items_)[i]);
      grid_.SetRowLongData(i + 1, AddRowObject(&(*items_)[i]));
    }
    ClearTrailingRow(n + 1);
  }
  void HighlightHit() override {
    const int32_t row = RowOfObject(hit);
    if (row < 0) return;
    grid_.SetCellBackColor(row, 1, kHitColor);
    grid_.Jump(row, 1, 1);
  }
  bool SupportsSearch() const override { return search_; }
  std::vector<ScreenMenuItem> ContextMenuItems() const override {
    return {{IDA_LINE_INS, "行追加"}, {IDA_LINE_DEL, "行削除"}, {0, ""}, {IDA_GRID_OUT, "単票出力"},
            {IDA_ALL__OUT, "全帳票一式出力"}};
  }

 private:
  std::vector<std::string>* items_;
  bool search_;
};

class GridScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nodes_.CreateDefaultTree();
    node_ = nodes_.AddNode(NODE_TBL_LIST, "一覧", nodes_.GetNextId(), nodes_.FindByKind(NODE_TBL_ROOT)->GetId());
    doc_.SetNode(node_);
    Make(true);
  }
  void Make(bool search) {
    screen_.reset();
    screen_ = std::make_unique<ListScreen>(h_.Context(&doc_), &items_, search);
    screen_->BindGridEvents();
    h_.window().route = screen_.get();
  }
  fakegrid::FakeGrid& fake() { return h_.fake(); }

  editors_test::ScreenHarness h_;
  CZVRKNodeArray nodes_;
  CZVRKNode* node_ = nullptr;
  CZDspTblListDoc doc_;
  std::vector<std::string> items_{"得意先", "商品", "表示"};
  std::unique_ptr<ListScreen> screen_;
};

TEST_F(GridScreenTest, FirstHintFitsSetsUpFocusesAndFills) {
  screen_->OnUpdate(1);
  EXPECT_EQ(screen_->IsInitialised(), 1);
  EXPECT_EQ(screen_->log, (std::vector<std::string>{"setup", "fill"}));
  ASSERT_EQ(h_.window().moves.size(), 1u);
  EXPECT_EQ(h_.window().moves[0], (std::vector<int>{0, 0, 800, 600}));
  EXPECT_EQ(h_.window().focusCalls, 1);
  EXPECT_EQ(fake().Prop(fakegrid::kFillSpace), 1);
  EXPECT_EQ(fake().Prop(fakegrid::kAllowUserResize), 3);
  EXPECT_EQ(fake().PropText(fakegrid::kDefaultFontName), "ＭＳ Ｐゴシック");
  EXPECT_EQ(fake().Prop(fakegrid::kHeaderBackColor), 0xC0C0C0);
  EXPECT_EQ(fake().headerRows, 1);
  EXPECT_EQ(fake().headerCols, 1);
  EXPECT_EQ(fake().Prop(fakegrid::kEditable), 19);
  EXPECT_EQ(fake().CellAttr(fakegrid::kCellAlignment, 0, 1), 1);
  // Titles, three objects, the empty trailing row.
  ASSERT_EQ(fake().rows, 5);
  EXPECT_EQ(fake().RowText(0), "No|名称");
  EXPECT_EQ(fake().RowText(2), "2|商品");
  EXPECT_EQ(fake().RowText(4), "|");
  EXPECT_EQ(fake().CellAttr(fakegrid::kCellBackColor, 4, 1), 0xFFFFFF);
  EXPECT_EQ(h_.window().fronts, 0);
}

TEST_F(GridScreenTest, RowLongsAreNumbersIntoTheObjectsOfTheLastRefill) {
  screen_->OnUpdate(1);
  EXPECT_EQ(fake().rowLong, (std::vector<int32_t>{0, 1, 2, 3, 0}));
  EXPECT_EQ(screen_->ObjectOfRow(3), &items_[2]);
  EXPECT_EQ(screen_->ObjectOfRow(4), nullptr);
  EXPECT_EQ(screen_->ObjectOfRow(0), nullptr);
  EXPECT_EQ(screen_->ObjectOfRow(99), nullptr);
  // A number beyond the list (a stale long) finds nothing.
  fake().rowLong[1] = 7;
  EXPECT_EQ(screen_->ObjectOfRow(1), nullptr);
}

TEST_F(GridScreenTest, EveryHintRefillsAndTwoAndThirtyOneBringTheScreenToTheFront) {
  screen_->OnUpdate(1);
  items_.push_back("新規");
  screen_->OnUpdate(8);
  EXPECT_EQ(fake().rows, 6);
  EXPECT_EQ(h_.window().fronts, 0);
  screen_->OnUpdate(2);
  EXPECT_EQ(h_.window().fronts, 1);
  screen_->hit = &items_[1];
  screen_->OnUpdate(31);
  EXPECT_EQ(h_.window().fronts, 2);
  EXPECT_EQ(fake().CellAttr(fakegrid::kCellBackColor, 2, 1), 0xFF8000);
  EXPECT_EQ(fake().calls.back(), "157(2,1,1)");
  EXPECT_EQ(screen_->log.back(), "fill");
}

TEST_F(GridScreenTest, WithoutFindSupportHintThirtyOneOnlyRefills) {
  Make(false);
  screen_->OnUpdate(1);
  screen_->hit = &items_[0];
  const size_t calls = fake().calls.size();
  screen_->OnUpdate(31);
  EXPECT_EQ(h_.window().fronts, 0);
  EXPECT_EQ(fake().calls.size(), calls);
}

TEST_F(GridScreenTest, SizeChangesMoveTheGridOnlyOnceSetUp) {
  screen_->OnSize();
  EXPECT_TRUE(h_.window().moves.empty());
  screen_->OnUpdate(1);
  h_.window().width = 300;
  h_.window().height = 200;
  screen_->OnSize();
  EXPECT_EQ(h_.window().moves.back(), (std::vector<int>{0, 0, 296, 196}));
}

TEST_F(GridScreenTest, LineCommandsFollowTheCurrentRowAndTheVersion) {
  struct Case {
    std::vector<std::string> items;
    int row;
    bool ins, del, up, down;
  };
  const Case cases[] = {
      {{}, 1, true, false, false, false},              // only the trailing row
      {{"A", "B", "C"}, 1, true, true, false, true},   // first row
      {{"A", "B", "C"}, 2, true, true, true, true},    // middle
      {{"A", "B", "C"}, 3, true, true, true, false},   // last data row
      {{"A", "B", "C"}, 4, true, false, false, false}, // trailing row
  };
  for (const Case& c : cases) {
    items_ = c.items;
    screen_->OnUpdate(1);
    fake().Click(c.row, 1);
    CommandState s;
    ASSERT_TRUE(screen_->QueryCommand(IDA_LINE_INS, s));
    EXPECT_EQ(s.enabled, c.ins) << c.row;
    screen_->QueryCommand(IDA_LINE_DEL, s);
    EXPECT_EQ(s.enabled, c.del) << c.row;
    screen_->QueryCommand(IDA_LINE_UPP, s);
    EXPECT_EQ(s.enabled, c.up) << c.row;
    screen_->QueryCommand(IDA_LINE_DWN, s);
    EXPECT_EQ(s.enabled, c.down) << c.row;
  }
  // A fixed version: read-only at the next refill, no line command.
  h_.services().versionFixed = 1;
  screen_->OnUpdate(0);
  EXPECT_EQ(fake().Prop(fakegrid::kEditable), 0);
  for (int id : {IDA_LINE_INS, IDA_LINE_DEL, IDA_LINE_UPP, IDA_LINE_DWN}) {
    CommandState s;
    screen_->QueryCommand(id, s);
    EXPECT_FALSE(s.enabled) << id;
  }
}

TEST_F(GridScreenTest, ContextMenuGreysByTheUpdateRulesAndWhileExcelRuns) {
  screen_->OnUpdate(1);
  h_.services().excelRunning = 1;
  fake().RightClick(4, 1);  // the trailing row
  ASSERT_EQ(h_.window().menus.size(), 1u);
  EXPECT_TRUE(h_.window().MenuItemEnabled(IDA_LINE_INS));
  EXPECT_FALSE(h_.window().MenuItemEnabled(IDA_LINE_DEL));
  EXPECT_FALSE(h_.window().MenuItemEnabled(IDA_GRID_OUT));
  EXPECT_FALSE(h_.window().MenuItemEnabled(IDA_ALL__OUT));
  // A chosen item goes through the command routing: the output of the
  // screen's own node, not the tree's selection.
  h_.services().excelRunning = 0;
  h_.window().menuAnswer = IDA_GRID_OUT;
  fake().RightClick(2, 1);
  EXPECT_TRUE(h_.window().MenuItemEnabled(IDA_GRID_OUT));
  EXPECT_EQ(h_.window().sentCommands, (std::vector<int>{IDA_GRID_OUT}));
  EXPECT_EQ(h_.services().excelNodes, (std::vector<CZVRKNode*>{node_}));
}

TEST_F(GridScreenTest, SharedCommands) {
  screen_->OnUpdate(1);
  EXPECT_TRUE(screen_->OnCommand(IDA_ALL__OUT));
  EXPECT_EQ(h_.services().excelAll, 1);
  EXPECT_TRUE(screen_->OnCommand(IDA_SEARCH_STR));
  ASSERT_EQ(h_.services().searches.size(), 1u);
  EXPECT_EQ(h_.services().searches[0].first, 1);
  EXPECT_EQ(h_.services().searches[0].second, node_);
  // While Excel runs the outputs are known but disabled: nothing starts.
  h_.services().excelRunning = 1;
  CommandState s;
  EXPECT_TRUE(screen_->QueryCommand(IDA_GRID_OUT, s));
  EXPECT_FALSE(s.enabled);
  EXPECT_TRUE(screen_->OnCommand(IDA_GRID_OUT));
  EXPECT_TRUE(h_.services().excelNodes.empty());
  // Commands it does not know are left to the window.
  EXPECT_FALSE(screen_->QueryCommand(ID_FILE_SAVE, s));
  EXPECT_FALSE(screen_->OnCommand(ID_FILE_SAVE));
  screen_->OnActivateView();
  EXPECT_EQ(h_.services().categories, (std::vector<std::string>{"編集"}));
}

// Every screen says why a paste did not land at all, at once: an empty
// clipboard, a block past the right edge, and on a screen that adds no
// rows for it (this one binds no OnPasteExtend) a block past the last row.
TEST_F(GridScreenTest, APasteThatCannotLandSaysWhy) {
  struct Case {
    const char* name;
    int row;
    std::vector<std::vector<std::string>> block;
    const char* message;
  };
  const Case cases[] = {
      {"nothing on the clipboard", 1, {}, CZGridScreen::kPasteNoText},
      {"past the last column", 1, {{"a", "b"}}, CZGridScreen::kPasteDoesNotFit},
      {"past the last row", 3, {{"a"}, {"b"}, {"c"}}, CZGridScreen::kPasteDoesNotFit},
  };
  screen_->OnUpdate(1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    h_.prompts().Clear();
    fake().Paste(k.row, 1, k.block);
    EXPECT_EQ(h_.prompts().Messages(), std::vector<std::string>{k.message});
    EXPECT_EQ(fake().rows, 5);
    EXPECT_EQ(fake().RowText(3), "3|表示");
    EXPECT_TRUE(h_.window().later.empty());
  }
}

// A clipboard text the grid could not read for a character code page 932
// cannot hold (an emoji in the third of four lines): the message names
// the line and the column of the block it stands in, the character, and
// how many lines hold such characters. An empty clipboard says so.
TEST_F(GridScreenTest, APasteRefusedForACharacterSaysWhereItIs) {
  screen_->OnUpdate(1);
  std::string utf8;
  ASSERT_TRUE(cp932::ToUtf8("ID\tＩＤ\r\nNAME\t名前\r\nBORN\t生年", utf8));
  h_.window().hasClipboardText = true;
  h_.window().clipboardText = utf8 + "\xF0\x9F\x98\x80\r\nAGE\t\xF0\x9F\x98\x80\r\n";
  fake().PasteError(1);
  EXPECT_EQ(h_.prompts().Messages(),
            std::vector<std::string>{"貼り付ける文字列に、シフトJIS（コードページ932）にない文字があるため、貼り付けできません。\n"
                                     "最初の文字：3行目の2列目、U+1F600\nこのような文字のある行：2行"});
  h_.prompts().Clear();
  h_.window().clipboardText = utf8;
  fake().PasteError(1);
  EXPECT_EQ(h_.prompts().Messages(), std::vector<std::string>{CZGridScreen::kPasteNoText});
  EXPECT_EQ(fake().RowText(3), "3|表示");
}

TEST_F(GridScreenTest, SelectedAreaOutsStartAtMinusOne) {
  screen_->OnUpdate(1);
  GridArea none = screen_->Area();
  EXPECT_FALSE(none.Valid());
  EXPECT_EQ(none.minRow, -1);
  fake().Select(1, 1, 3, 1);
  GridArea a = screen_->Area();
  ASSERT_TRUE(a.Valid());
  EXPECT_EQ(a.minRow, 1);
  EXPECT_EQ(a.maxRow, 3);
}

// The order a screen sees one edit in, as the grid fires it.
class OrderRecorder : public editors::GridEventHandler {
 public:
  std::vector<std::string> seen;
  fakegrid::FakeGrid* fake = nullptr;
  bool refuse = false;
  void OnGridValidateEdit(int32_t r, int32_t c, const std::string& t, int32_t* cancel) override {
    seen.push_back("validate " + t + " stored=" + fake->Text(r, c));
    if (refuse) *cancel = 1;
  }
  void OnGridEndEdit(int32_t r, int32_t c, const std::string& t) override {
    seen.push_back("end " + t + " stored=" + fake->Text(r, c));
  }
  void OnGridAfterEdit(int32_t r, int32_t c) override { seen.push_back("after stored=" + fake->Text(r, c)); }
  void OnGridDeleteKey(int32_t r, int32_t c, int32_t* cancel) override {
    seen.push_back("delete " + std::to_string(r) + "," + std::to_string(c));
    if (c == 2) *cancel = 1;
  }
};

TEST(FakeGrid, FiresEditEventsInTheGridsOrderThroughTheWrapper) {
  editors_test::ScreenHarness h;
  OrderRecorder rec;
  rec.fake = &h.fake();
  h.grid().BindEvents(&rec, {editors::kGridValidateEdit, editors::kGridEndEdit, editors::kGridAfterEdit,
                             editors::kGridDeleteKey});
  h.grid().SetCols(3);
  h.grid().SetRows(3);
  h.grid().SetHeaderRows(1);
  h.grid().SetHeaderCols(1);
  h.grid().SetEditable(19);
  h.grid().SetCellText(1, 1, "旧");
  EXPECT_TRUE(h.fake().Edit(1, 1, "表"));
  EXPECT_EQ(rec.seen, (std::vector<std::string>{"validate 表 stored=旧", "end 表 stored=旧", "after stored=表"}));
  // An unchanged text fires nothing; a refused one keeps the editor open.
  rec.seen.clear();
  EXPECT_TRUE(h.fake().Edit(1, 1, "表"));
  EXPECT_TRUE(rec.seen.empty());
  rec.refuse = true;
  EXPECT_FALSE(h.fake().Edit(1, 1, "否"));
  EXPECT_TRUE(h.fake().editorOpen);
  EXPECT_EQ(h.grid().GetCellText(1, 1), "表");
  // Header cells open no editor; Delete skips them and honours refusals.
  EXPECT_FALSE(h.fake().Edit(0, 1, "x"));
  rec.seen.clear();
  h.grid().SetCellText(1, 2, "残");
  h.fake().Select(0, 0, 1, 2);
  h.fake().DeleteKey();
  EXPECT_EQ(rec.seen, (std::vector<std::string>{"delete 1,1", "delete 1,2"}));
  EXPECT_EQ(h.grid().GetCellText(1, 1), "");
  EXPECT_EQ(h.grid().GetCellText(1, 2), "残");
}

}  // namespace
