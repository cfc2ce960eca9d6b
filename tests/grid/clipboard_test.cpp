#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "grid_test_harness.h"

namespace {

using gridtest::FakePorts;
using gridtest::LoadGrid;
using gridtest::PutText;
using gridtest::RecordingLattix;

// An engine with fake ports whose clipboard the tests read and fill.
struct Grid {
  RecordingLattix g;
  FakePorts ports;
  explicit Grid(int rows, int cols, int headerRows = 0, int headerCols = 0, int footerRows = 0,
                int footerCols = 0) {
    ports.AttachTo(g);
    LoadGrid(g, rows, cols, headerRows, headerCols, footerRows, footerCols);
    g.PutEditable(0x1F);
    g.PutMultiSelect(2);
  }
  void Block(int r1, int c1, int r2, int c2, bool add = false) { g.SelectCells(r1, c1, r2, c2, add ? 0 : 1); }
  std::string Copy() {
    ports.clipboard.text.clear();
    g.CopyToClipboard();
    return ports.clipboard.text;
  }
  void Paste(const std::string& text) {
    ports.clipboard.text = text;
    g.ClearLog();
    g.PasteFromClipboard();
  }
  // The texts of a rectangle, rows joined by "/" and cells by ",".
  std::string Texts(int r1, int c1, int r2, int c2) const {
    std::string out;
    for (int r = r1; r <= r2; ++r) {
      if (r > r1) out += "/";
      for (int c = c1; c <= c2; ++c) out += (c > c1 ? "," : "") + g.GetCellText(r, c);
    }
    return out;
  }
};

std::vector<std::vector<std::string>> Parse(const std::string& text) {
  grid::CClipboard block;
  block.ParseClipboardText(text);
  block.PadRows(block.GetMaxColCount());
  std::vector<std::vector<std::string>> out(block.GetSize());
  for (int r = 0; r < block.GetSize(); ++r)
    for (int c = 0; c < block.GetMaxColCount(); ++c) out[r].push_back(block.GetClipCell(r, c));
  return out;
}

TEST(ClipboardText, CopyTabsLinesAndQuotedLineFeeds) {
  Grid t(3, 3);
  PutText(t.g, 0, 0, "a");
  PutText(t.g, 0, 1, "b");
  PutText(t.g, 1, 0, "x\r\ny");
  PutText(t.g, 1, 1, "it's \"q\"");
  t.Block(0, 0, 0, 1);
  EXPECT_EQ(t.Copy(), "a\tb\r\n");
  t.Block(0, 0, 1, 1);
  EXPECT_EQ(t.Copy(), "a\tb\r\n\"x\ny\"\tit's \"q\"\r\n");
  t.Block(1, 0, 1, 0);
  EXPECT_EQ(t.Copy(), "\"x\ny\"\r\n");
  // Pasted back, the cell keeps the quotes the copy put around it.
  t.Block(2, 2, 2, 2);
  t.Paste(t.ports.clipboard.text);
  EXPECT_EQ(t.g.GetCellText(2, 2), "\"x\ny\"");
}

TEST(ClipboardText, ParsingLinesQuotesAndApostrophes) {
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(Parse("a\tb\r\nc\td\te\r\nf\r\n"),
            (Rows{{"a", "b", ""}, {"c", "d", "e"}, {"f", "", ""}}));
  EXPECT_EQ(Parse("\"x\ny\"\tz\n"), (Rows{{"\"x\ny\"", "z"}}));
  // An apostrophe opens a quoted stretch that never closes.
  EXPECT_EQ(Parse("it's\tb\r\nc\td\r\n"), (Rows{{"it's\tb\nc\td\n"}}));
  EXPECT_EQ(Parse("\r\n\r\nx"), (Rows{{""}, {""}, {"x"}}));
  EXPECT_TRUE(Parse("").empty());
  // "表" ends in the byte of "\": no separator is found inside it.
  EXPECT_EQ(Parse("表\t予\n"), (Rows{{"表", "予"}}));
}

TEST(ClipboardText, CopyLeavesOutHeadersFootersAndDisabledColumns) {
  Grid t(4, 5, 1, 1, 1, 1);
  gridtest::Label(t.g);
  t.g.PutPackSelect(1);
  ASSERT_EQ(t.g.SelectCellArea(2, 0, 0, 1), 1);  // the row header: row 2 whole
  EXPECT_EQ(t.Copy(), "2:1\t2:2\t2:3\r\n");
  t.g.PutColEnableCopy(2, 0);
  EXPECT_EQ(t.Copy(), "2:1\t2:3\r\n");
  t.g.PutCopyHeader(1);
  t.g.PutCopyFooter(1);
  EXPECT_EQ(t.Copy(), "2:0\t2:1\t2:3\t2:4\r\n");
  // A row whose every column is left out still ends with CR LF.
  for (int c = 0; c < 5; ++c) t.g.PutColEnableCopy(c, 0);
  t.Block(1, 1, 2, 3);
  EXPECT_EQ(t.Copy(), "\r\n\r\n");
}

TEST(ClipboardText, CheckValuesAndDisplayTexts) {
  Grid t(1, 3);
  t.g.SetColCheckBox(0, 1);
  t.g.SetCellText(0, 1, "12");
  t.g.SetColFormat(1, "0.00");
  t.g.SetColComboBox(2, "A;アルファ|B;ベータ");
  t.g.SetCellText(0, 2, "B");
  t.Block(0, 0, 0, 2);
  EXPECT_EQ(t.Copy(), "1\t12\tB\r\n");
  t.g.PutCopyTextType(1);
  EXPECT_EQ(t.Copy(), "1\t12.00\tベータ\r\n");
}

TEST(ClipboardCopy, AreasMustShareRowsAndNotOverlapColumns) {
  Grid t(6, 8);
  gridtest::Label(t.g);
  t.Block(1, 1, 3, 2);
  t.Block(1, 5, 3, 6, true);
  t.g.ClearLog();
  EXPECT_EQ(t.Copy(), "1:1\t1:2\t1:3\t1:4\t1:5\t1:6\r\n2:1\t2:2\t2:3\t2:4\t2:5\t2:6\r\n"
                      "3:1\t3:2\t3:3\t3:4\t3:5\t3:6\r\n");
  EXPECT_EQ(t.g.Log(), std::vector<std::string>{"CopyCell"});
  struct Case {
    const char* name;
    int r1, c1, r2, c2;
  };
  const Case refused[] = {{"other rows", 1, 5, 4, 6}, {"starts inside", 1, 2, 3, 3},
                          {"ends inside", 1, 0, 3, 1}};
  for (const Case& k : refused) {
    SCOPED_TRACE(k.name);
    t.Block(1, 1, 3, 2);
    t.Block(k.r1, k.c1, k.r2, k.c2, true);
    t.g.ClearLog();
    EXPECT_EQ(t.Copy(), "");
    EXPECT_EQ(t.g.Log(), std::vector<std::string>{"CopyError"});
  }
  // An area that reaches past on both sides passes.
  t.Block(1, 1, 3, 2);
  t.Block(1, 0, 3, 3, true);
  EXPECT_NE(t.Copy(), "");
  // The host's veto.
  t.g.AnswerCancel("CopyCell", 1);
  EXPECT_EQ(t.Copy(), "");
}

TEST(ClipboardPaste, BlockFitsMultiplesSingleCellsAndSingleLines) {
  struct Case {
    const char* name;
    int r1, c1, r2, c2;
    bool fits;
  };
  const Case cases[] = {
      {"4 x 6", 0, 0, 3, 5, true},   {"one cell", 1, 1, 1, 1, true},
      {"one row", 2, 0, 2, 5, true}, {"one column", 0, 4, 3, 4, true},
      {"3 rows", 0, 0, 2, 1, false}, {"5 columns", 0, 0, 1, 4, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    grid::CZSelection s;
    s.rowCount = 8;
    s.colCount = 8;
    s.AddArea(grid::kAreaCells, k.r1, k.c1);
    s.SetCurrentAreaEnd(grid::kAreaCells, k.r2, k.c2);
    EXPECT_EQ(s.GetPasteTargets(2, 2), k.fits);
    EXPECT_TRUE(s.GetPasteTargets(1, 1));
  }
}

TEST(ClipboardPaste, BlockRepeatsOverAMultipleAndGrowsFromACorner) {
  Grid t(6, 6);
  t.Block(0, 0, 3, 5);
  t.Paste("a\tb\r\nc\td\r\n");
  EXPECT_EQ(t.Texts(0, 0, 4, 5), "a,b,a,b,a,b/c,d,c,d,c,d/a,b,a,b,a,b/c,d,c,d,c,d/,,,,,");
  EXPECT_EQ(t.g.LogOf("PasteCell"), std::vector<std::string>{"PasteCell a\tb\r\nc\td\r\n"});
  EXPECT_EQ(t.g.LogOf("EndEdit").size(), 24u);
  EXPECT_EQ(t.g.LogOf("AfterEdit").size(), 24u);
  EXPECT_TRUE(t.g.LogOf("BeforeTextChange").empty());
  EXPECT_TRUE(t.g.LogOf("AfterTextChange").empty());
  // A single cell receives the whole block from its corner; the current
  // cell and the selection stay.
  t.Block(4, 4, 4, 4);
  t.Paste("1\t2\r\n3\t4\r\n");
  EXPECT_EQ(t.Texts(4, 4, 5, 5), "1,2/3,4");
  EXPECT_EQ(t.g.currentRow, 4);
  EXPECT_EQ(t.g.GetSelectedAreaCount(), 1);
  EXPECT_TRUE(t.g.LogOf("PasteError").empty());
}

TEST(ClipboardPaste, UneditableCellsAreSkippedWithoutUsingABlockColumn) {
  Grid t(1, 4);
  t.g.PutCellEditable(0, 1, 0);
  PutText(t.g, 0, 1, "keep");
  t.Block(0, 0, 0, 0);
  t.Paste("a\tb\tc\r\n");
  // The cell's area was widened to three columns; the fourth is not reached.
  EXPECT_EQ(t.Texts(0, 0, 0, 3), "a,keep,b,");
}

// A host that adds no rows when asked keeps the grid as it is: a block
// past the last row is refused whole, like one that does not fit.
TEST(ClipboardPaste, RefusedWholeWhenItWouldReachPastTheGridOrHasNoText) {
  struct Case {
    const char* name;
    bool available;
    std::string text;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"no text on the clipboard", false, "", {"PasteError 1"}},
      {"empty text", true, "", {"PasteError 1"}},
      {"past the last row", true, "1\r\n2\r\n3\r\n", {"PasteExtend 4 1", "PasteError 2"}},
      {"past the last column", true, "1\t2\t3\r\n", {"PasteError 2"}},
      {"past the last row and column", true, "1\t2\t3\r\n4\r\n5\r\n", {"PasteError 2"}},
      {"does not fit the area", true, "1\t2\r\n3\t4\r\n5\t6\r\n", {"PasteError 2"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Grid t(4, 4);
    gridtest::Label(t.g);
    t.Block(2, 2, 3, 3);  // a 2 x 2 area in the corner
    if (std::string(k.name).find("past") != std::string::npos) t.Block(2, 2, 2, 2);
    t.ports.clipboard.available = k.available;
    t.Paste(k.text);
    EXPECT_EQ(t.g.Log(), k.log);
    EXPECT_EQ(t.g.rows, 4);
    EXPECT_EQ(t.Texts(2, 2, 3, 3), "2:2,2:3/3:2,3:3");
  }
}

// A block that runs past the last row asks the host once for the rows it
// needs (from the first missing row), before the host's veto; the rows the
// host adds take the block's rest, and too few refuse the paste whole.
TEST(ClipboardPaste, PastTheLastRowTheRowsTheHostAddsTakeTheBlock) {
  struct Case {
    const char* name;
    std::vector<std::array<int, 2>> corners;  // single-cell areas
    int added;                                // rows the host adds when asked
    std::vector<std::string> log;             // but the cells' events
    std::string texts;                        // rows 1 to 4, or the labels
  };
  const Case cases[] = {
      {"from the last row", {{2, 0}}, 2, {"PasteExtend 3 2", "PasteCell a\tb\r\nc\td\r\ne\tf\r\n"},
       "1:0,1:1,1:2/a,b,2:2/c,d,/e,f,"},
      {"from a row above the last", {{1, 1}}, 1, {"PasteExtend 3 1", "PasteCell a\tb\r\nc\td\r\ne\tf\r\n"},
       "1:0,a,b/2:0,c,d/,e,f/,,"},
      {"two areas on the last row ask once", {{2, 0}, {2, 2}}, 2,
       {"PasteExtend 3 2", "PasteCell a\r\nc\r\ne\r\n"}, "1:0,1:1,1:2/a,2:1,a/c,,c/e,,e"},
      {"too few rows added", {{2, 0}}, 1, {"PasteExtend 3 2", "PasteError 2"}, "1:0,1:1,1:2/2:0,2:1,2:2/,,/,,"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Grid t(3, 3);
    gridtest::Label(t.g);
    for (size_t i = 0; i < k.corners.size(); ++i)
      t.Block(k.corners[i][0], k.corners[i][1], k.corners[i][0], k.corners[i][1], i > 0);
    t.g.On("PasteExtend", [&] { t.g.SetRows(t.g.rows + k.added); });
    const bool oneColumn = k.corners.size() > 1;
    t.Paste(oneColumn ? "a\r\nc\r\ne\r\n" : "a\tb\r\nc\td\r\ne\tf\r\n");
    std::vector<std::string> log;
    for (const std::string& e : t.g.Log())
      if (e.rfind("Paste", 0) == 0) log.push_back(e);
    EXPECT_EQ(log, k.log);
    EXPECT_EQ(t.Texts(1, 0, 4, 2), k.texts);
  }
}

// One cell of the block breaks the column's rule (at most 3 characters,
// made upper case).
TEST(ClipboardPaste, ErrorModesDecideWhatIsWritten) {
  struct Case {
    int mode;
    std::string written;
  };
  const Case cases[] = {
      {0, "a,b,x/x,x,x"},  // stops at the refused cell
      {1, "x,x,x/x,x,x"},  // tests first, writes nothing
      {2, "a,b,x/d,e,F"},  // skips the refused cell
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    Grid t(2, 3);
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) PutText(t.g, r, c, "x");
    ASSERT_EQ(t.g.SetColRule(2, "0,3,hU,,,,too long"), 1);
    t.g.PutPasteErrorMode(k.mode);
    t.Block(0, 0, 0, 0);
    t.Paste("a\tb\tlong\r\nd\te\tf\r\n");
    EXPECT_EQ(t.Texts(0, 0, 1, 2), k.written);
    EXPECT_EQ(t.g.LogOf("PasteError"), std::vector<std::string>{"PasteError 3"});
    EXPECT_TRUE(t.g.LogOf("EditError").empty());
    ASSERT_EQ(t.g.GetPasteErrorCount(), 1);
    int32_t row = -1, col = -1;
    EXPECT_EQ(t.g.GetPasteErrorCells(&row, &col, 1), 1);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 2);
  }
}

TEST(ClipboardPaste, CheckAndListCellsTakeOnlyTheirValues) {
  struct Case {
    const char* name;
    int textType;
    std::string check, list;
    int checkValue;                   // the value word after the paste
    std::string listText, listShown;  // empty when refused
  };
  const Case cases[] = {
      {"values", 0, "1", "B", 1, "B", "ベータ"},
      {"display text with type 0", 0, "0", "ベータ", 0, "", ""},
      {"display text with type 1", 1, "1", "ベータ", 1, "B", "ベータ"},
      {"bad check value", 0, "2", "A", -1, "A", "アルファ"},
      {"check as text", 0, "on", "C", -1, "", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Grid t(1, 2);
    t.g.SetColCheckBox(0, -1);
    t.g.SetColComboBox(1, "A;アルファ|B;ベータ");
    t.g.PutCopyTextType(k.textType);
    t.Block(0, 0, 0, 0);
    t.Paste(k.check + "\t" + k.list + "\r\n");
    EXPECT_EQ(t.g.table.GetCell(0, 0).value, k.checkValue);
    EXPECT_EQ(t.g.GetCellText(0, 1), k.listText);
    EXPECT_EQ(t.g.GetCellDisplayText(0, 1), k.listShown);
    EXPECT_EQ(t.g.GetPasteErrorCount(), (k.checkValue < 0 ? 1 : 0) + (k.listText.empty() ? 1 : 0));
    // Only the list cell that passed its test is offered to the host.
    EXPECT_EQ(t.g.LogOf("ValidateEdit").size(), k.listText.empty() ? 0u : 1u);
  }
}

// Cells of one column whose lists differ (a cell's own list beside the
// column's, a column list changed between pastes) each take the item of
// their own list; of equal values or display texts the first counts.
TEST(ClipboardPaste, ListCellsTakeTheFirstMatchingItemOfTheirOwnList) {
  Grid t(3, 1);
  t.g.SetColComboBox(0, "A;一|B;二|A;三|C;二");
  t.g.SetCellComboBox(1, 0, "B;別|A;他|A;又");
  t.Block(0, 0, 2, 0);
  t.Paste("A\r\nA\r\nA\r\n");
  EXPECT_EQ(t.g.GetPasteErrorCount(), 0);
  EXPECT_EQ(t.Texts(0, 0, 2, 0), "A/A/A");
  EXPECT_EQ(t.g.GetCellDisplayText(0, 0) + t.g.GetCellDisplayText(1, 0) + t.g.GetCellDisplayText(2, 0), "一他一");

  t.g.PutCopyTextType(1);
  t.Paste("二\r\n別\r\n二\r\n");
  EXPECT_EQ(t.g.GetPasteErrorCount(), 0);
  EXPECT_EQ(t.Texts(0, 0, 2, 0), "B/B/B");

  t.g.SetColComboBox(0, "X;二|A;四");
  t.g.PutCopyTextType(0);
  t.Paste("A\r\nB\r\nB\r\n");
  EXPECT_EQ(t.g.GetPasteErrorCount(), 1);  // B is no longer among the column's values
  EXPECT_EQ(t.g.GetCellDisplayText(0, 0) + t.g.GetCellDisplayText(1, 0), "四別");
  EXPECT_EQ(t.g.SetCellText(2, 0, "X"), 1);
  EXPECT_EQ(t.g.GetCellDisplayText(2, 0), "二");
}

TEST(ClipboardPaste, HostVetoes) {
  Grid t(1, 2);
  t.g.AnswerCancel("ValidateEdit", 1);
  t.Block(0, 0, 0, 0);
  t.Paste("a\tb\r\n");
  EXPECT_EQ(t.Texts(0, 0, 0, 1), ",b");
  EXPECT_EQ(t.g.GetPasteErrorCount(), 1);
  // A cancelled paste writes nothing and keeps the last paste's errors.
  t.g.AnswerCancel("PasteCell", 1);
  t.Paste("c\td\r\n");
  EXPECT_EQ(t.Texts(0, 0, 0, 1), ",b");
  EXPECT_EQ(t.g.GetPasteErrorCount(), 1);
  EXPECT_TRUE(t.g.AllInEvent());
}

// A paste that tests and writes in one run stores the rule's normal form;
// the writing run of mode 1 tests nothing and stores the text as it came.
TEST(ClipboardPaste, RuleNormalFormIsStoredWhenTestedAndWritten) {
  for (auto [mode, stored] : {std::pair{2, "AB"}, std::pair{0, "AB"}, std::pair{1, "ab"}}) {
    SCOPED_TRACE(mode);
    Grid t(1, 1);
    t.g.SetColRule(0, "0,3,hU,,,,too long");
    t.g.PutPasteErrorMode(mode);
    t.Block(0, 0, 0, 0);
    t.Paste("ab\r\n");
    EXPECT_EQ(t.g.GetCellText(0, 0), stored);
  }
}

// Two selected areas whose paste ranges share a cell (widened to the block
// from a single cell, or one enclosing the other) leave the block no single
// place: the paste is refused as one that does not fit, whatever the texts
// meant for the shared cell and the error mode. No cell is written twice,
// and none is both written and listed as refused.
TEST(ClipboardPaste, OverlappingAreasAreRefusedWhole) {
  struct Texts {
    const char* name;
    std::string first, second;  // the two areas' texts for the shared cell
  };
  // Column 3 takes at most two characters.
  const Texts texts[] = {{"both accepted", "ok", "hi"},
                         {"first refused", "long", "hi"},
                         {"second refused", "ok", "long"},
                         {"both refused", "long", "big!"}};
  for (int mode : {0, 1, 2})
    for (const Texts& k : texts) {
      SCOPED_TRACE(std::to_string(mode) + " " + k.name);
      Grid t(3, 8);
      gridtest::Label(t.g);
      ASSERT_EQ(t.g.SetColRule(3, "0,2,,,,,too long"), 1);
      t.g.PutPasteErrorMode(mode);
      // The cells (1,1) and (1,3) widen to columns 1-3 and 3-5: the first
      // area's third block cell and the second's first meet at (1,3).
      t.Block(1, 1, 1, 1);
      t.Block(1, 3, 1, 3, true);
      t.Paste(k.second + "\tb\t" + k.first + "\r\n");
      EXPECT_EQ(t.g.Log(), std::vector<std::string>{"PasteError 2"});
      EXPECT_EQ(t.Texts(1, 0, 1, 7), "1:0,1:1,1:2,1:3,1:4,1:5,1:6,1:7");
      EXPECT_EQ(t.g.GetPasteErrorCount(), 0);
    }

  struct Shape {
    const char* name;
    int headerCols;
    std::vector<std::array<int, 4>> areas;
    std::string clip, row;  // row 1 after the paste, or the labels when refused
  };
  const Shape shapes[] = {
      {"single cells widened into each other", 0, {{1, 1, 1, 1}, {1, 3, 1, 3}}, "p\tq\tr\r\n",
       "1:0,1:1,1:2,1:3,1:4,1:5,1:6,1:7"},
      {"an area enclosing another", 0, {{1, 2, 1, 3}, {1, 1, 1, 4}}, "p\r\n",
       "1:0,1:1,1:2,1:3,1:4,1:5,1:6,1:7"},
      {"the header column cut before widening", 1, {{1, 0, 1, 1}, {1, 2, 1, 2}}, "p\tq\tr\r\n",
       "1:0,1:1,1:2,1:3,1:4,1:5,1:6,1:7"},
      {"widened areas that only touch", 0, {{1, 1, 1, 1}, {1, 4, 1, 4}}, "p\tq\tr\r\n",
       "1:0,p,q,r,p,q,r,1:7"},
      {"areas apart", 0, {{1, 1, 1, 1}, {1, 3, 1, 3}}, "p\r\n", "1:0,p,1:2,p,1:4,1:5,1:6,1:7"},
  };
  for (const Shape& k : shapes) {
    SCOPED_TRACE(k.name);
    Grid t(3, 8, 0, k.headerCols);
    gridtest::Label(t.g);
    // The areas as given (a click would make one in a header column a
    // whole row).
    t.g.selection.RemoveAllAreas();
    for (const auto& a : k.areas) {
      t.g.selection.AddArea(grid::kAreaCells, a[0], a[1]);
      t.g.selection.SetCurrentAreaEnd(grid::kAreaCells, a[2], a[3]);
    }
    t.Paste(k.clip);
    EXPECT_EQ(t.Texts(1, 0, 1, 7), k.row);
    // Every cell told as written once at most.
    std::vector<std::string> edits = t.g.LogOf("AfterEdit");
    std::sort(edits.begin(), edits.end());
    EXPECT_EQ(std::adjacent_find(edits.begin(), edits.end()), edits.end());
    const bool refused = k.row.find('p') == std::string::npos;
    EXPECT_EQ(t.g.LogOf("PasteError"),
              refused ? std::vector<std::string>{"PasteError 2"} : std::vector<std::string>{});
  }
}

// With PasteFooter 0 the footer rule cuts the area before a single row is
// widened to the block, so the block still reaches the footer rows.
TEST(ClipboardPaste, FooterRuleBeforeWidening) {
  Grid t(6, 2, 0, 0, 2);  // body rows 0 to 3, footer rows 4 and 5
  t.Block(3, 0, 3, 0);
  t.Paste("p\r\nq\r\nr\r\n");
  EXPECT_EQ(t.Texts(3, 0, 5, 0), "p/q/r");
  // Footer cells not editable for pasting keep their text.
  Grid u(6, 2, 0, 0, 2);
  u.g.PutEditable(0x13);  // body only
  u.Block(3, 0, 3, 0);
  u.Paste("p\r\nq\r\nr\r\n");
  EXPECT_EQ(u.Texts(3, 0, 5, 0), "p//");
}

// The automatic sizes after a paste are those that setting each text one
// by one gives, for texts that grow and texts that shrink.
TEST(ClipboardPaste, AutomaticSizesMatchTextsSetOneByOne) {
  Grid pasted(3, 3), set(3, 3);
  for (Grid* t : {&pasted, &set}) {
    t->g.PutAutoResize(3);
    t->g.RecalcLayout(15);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) t->g.SetCellText(r, c, "a rather long text");
  }
  const std::vector<std::vector<std::string>> texts = {
      {"x", "\"two\nlines\"", "y"}, {"zz", "w", "a rather long text, longer"}, {"", "q", "r"}};
  std::string clip;
  for (const auto& row : texts) clip += row[0] + "\t" + row[1] + "\t" + row[2] + "\r\n";
  pasted.Block(0, 0, 0, 0);
  pasted.Paste(clip);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) set.g.SetCellText(r, c, texts[r][c]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pasted.g.table.GetColInfo(i).autoWidth, set.g.table.GetColInfo(i).autoWidth) << i;
    EXPECT_EQ(pasted.g.table.GetRow(i).autoHeight, set.g.table.GetRow(i).autoHeight) << i;
    EXPECT_EQ(pasted.g.GetColPixelWidth(i), set.g.GetColPixelWidth(i)) << i;
    EXPECT_EQ(pasted.g.GetRowPixelHeight(i), set.g.GetRowPixelHeight(i)) << i;
  }
  EXPECT_EQ(pasted.g.cellsRight, set.g.cellsRight);
}

TEST(ClipboardSettings, RangesAndExtendPaste) {
  Grid t(2, 2);
  EXPECT_EQ(t.g.PutEnableCopy(1), 0);  // unchanged
  EXPECT_EQ(t.g.PutEnableCopy(2), 0);
  EXPECT_EQ(t.g.PutPasteErrorMode(3), 0);
  EXPECT_EQ(t.g.PutPasteErrorMode(0), 1);
  EXPECT_EQ(t.g.PutExtendPaste(5), 1);
  EXPECT_EQ(t.g.GetExtendPaste(), 0);
  EXPECT_EQ(t.g.PutColEnableCopy(1, 1), 1);  // always marks modified
  EXPECT_EQ(t.g.PutColEnableCopy(2, 0), 0);
  EXPECT_EQ(t.g.GetColEnableCopy(2), 0);
}

}  // namespace
