// Arbitrary clipboard text pasted into a small grid with header and footer
// bands, a rule column, a list column, a check column and a combo column,
// over a selection and settings taken from the first bytes. A block that
// runs past the last row asks the host for rows (OnPasteExtend); unless
// the top bit of the third byte is set the host adds them as the screens
// with a new-row line do, so the paste goes on into rows made for it. The
// table must keep its columns and gain no rows but those asked for, the
// refused cells must keep their contents and lie inside the table, no cell
// may be written twice, check cells may only ever hold 0 or 1, list cells
// only their values, and a refused mode-1 paste must write nothing. The
// result is copied back out and parsed again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../grid_test_harness.h"
#include "grid/lattix.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// A host that refuses one text, makes the rows a paste asks for (when it
// may) and counts what it is told.
class Host : public grid::CZLattix {
 public:
  bool makesRows = false;
  int rowsAsked = 0, rowsMade = 0;
  int endEdits = 0, afterEdits = 0;
  std::set<std::pair<int32_t, int32_t>> written;
  bool writtenTwice = false;

 protected:
  // As a screen does: only rows right after the last one, and the grid
  // grows by them.
  void FireOnPasteExtend(int32_t row, int32_t count) override {
    rowsAsked += count;
    if (!makesRows || count <= 0 || row != rows) return;
    if (SetRows(row + count)) rowsMade += count;
  }
  void FireOnValidateEdit(int32_t, int32_t, const std::string& text, int32_t* cancel) override {
    if (text == "veto") *cancel = 1;
  }
  void FireOnEndEdit(int32_t r, int32_t c, const std::string&) override {
    ++endEdits;
    if (!written.insert({r, c}).second) writtenTwice = true;
  }
  void FireOnAfterEdit(int32_t, int32_t) override { ++afterEdits; }
};

// Every cell's text and value; a row the paste made reads as empty before
// it.
struct Snapshot {
  int rows, cols;
  std::vector<std::string> texts;
  std::vector<int32_t> values;
  explicit Snapshot(const grid::CZLattix& g) : rows(g.rows), cols(g.cols) {
    for (int r = 0; r < g.rows; ++r)
      for (int c = 0; c < g.cols; ++c) {
        texts.push_back(g.table.GetCell(r, c).text);
        values.push_back(g.table.GetCell(r, c).value);
      }
  }
  std::string Text(int r, int c) const { return r < rows ? texts[static_cast<size_t>(r * cols + c)] : std::string(); }
  int32_t Value(int r, int c) const { return r < rows ? values[static_cast<size_t>(r * cols + c)] : 0; }
};

// Whether every cell of the grid now holds what it held before.
bool Unchanged(const Snapshot& before, const Snapshot& after) {
  for (int r = 0; r < after.rows; ++r)
    for (int c = 0; c < after.cols; ++c)
      if (before.Text(r, c) != after.Text(r, c) || before.Value(r, c) != after.Value(r, c)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  Host g;
  g.makesRows = (data[2] & 0x80) == 0;
  gridtest::FakeClipboard clipboard;
  grid::GridPorts ports;
  ports.clipboard = &clipboard;
  g.AttachPorts(ports);
  g.rows = 7;
  g.cols = 6;
  g.headerRows = 1;
  g.headerCols = 1;
  g.footerRows = 1;
  g.InitializeGrid();
  g.PutEditable(data[4] & 0x80 ? 0x13 : 0x1F);
  g.SetColRule(1, "0,4,I,0,9999,,bad number");
  g.SetColComboBox(2, "A;アルファ|B;ベータ|;C");
  g.SetColCheckBox(3, 0);
  g.SetColComboBox(4, "|x|y;ワイ");
  g.PutCellEditable(2, 5, 0);
  g.SetCellText(3, 5, "keep");
  const int settings = data[4];
  g.PutPasteErrorMode(settings % 3);
  g.PutPasteHeader((settings >> 2) & 1);
  g.PutPasteFooter((settings >> 3) & 1);
  g.PutCopyTextType((settings >> 4) & 1);
  g.PutMultiSelect(2);
  g.SelectCells(data[0] % 7, data[1] % 6, data[2] % 7, data[3] % 6, 1);
  if (settings & 0x20) g.SelectCells(data[0] % 7, (data[1] + 3) % 6, data[2] % 7, (data[3] + 3) % 6, 0);
  if (settings & 0x40) g.SelectCellArea(0, data[1] % 6, 0, 1);  // a header click

  const Snapshot before(g);
  clipboard.text.assign(reinterpret_cast<const char*>(data + 5), size - 5);
  g.PasteFromClipboard();
  const Snapshot after(g);

  Check(g.rows == 7 + g.rowsMade && g.rowsMade <= g.rowsAsked);
  Check(g.table.rows.RowCount() == g.rows && g.table.cols.ColCount() == 6 && g.cols == 6);
  Check(g.pasteErrorRows.size() == g.pasteErrorCols.size());
  Check(g.endEdits == g.afterEdits);
  Check(!g.writtenTwice);
  for (size_t i = 0; i < g.pasteErrorRows.size(); ++i) {
    const int r = g.pasteErrorRows[i], c = g.pasteErrorCols[i];
    Check(g.IsValidCell(r, c));
    Check(before.Text(r, c) == after.Text(r, c) && before.Value(r, c) == after.Value(r, c));
  }
  for (const auto& [r, c] : g.written) Check(g.IsValidCell(r, c));
  if (g.pasteErrorMode == 1 && !g.pasteErrorRows.empty()) Check(Unchanged(before, after));
  for (int r = g.headerRows; r < g.rows - g.footerRows; ++r) {
    const int v = g.table.GetCell(r, 3).value;
    Check(v == 0 || v == 1);
    const std::string& t = g.table.GetCell(r, 2).text;
    Check(t.empty() || t == "A" || t == "B" || t == "C");
  }
  Check(g.GetCellText(3, 5) == "keep" || g.GetCellEditable(3, 5) != 0);

  // Out again and back in.
  g.SelectCells(0, 0, g.rows - 1, g.cols - 1, 1);
  g.PutCopyHeader(1);
  g.PutCopyFooter(1);
  g.CopyToClipboard();
  grid::CClipboard block;
  block.ParseClipboardText(clipboard.text);
  Check(block.GetMaxColCount() >= 0);
  return 0;
}
