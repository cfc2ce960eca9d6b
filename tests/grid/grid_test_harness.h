// Test harness for the grid engine: an engine that logs every notification
// and answers cancel flags from a script, and fakes of the ports.
//
//   gridtest::RecordingLattix g;
//   gridtest::LoadGrid(g, 10, 4, /*headerRows*/ 1);
//   g.AnswerCancel("StartEdit", 1);      // next OnStartEdit is cancelled
//   g.On("AfterCurChange", [&] { ... }); // runs inside the handler
//   ... g.Log() == std::vector<std::string>{"BeforeCurChange 2 1", ...}
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "grid/lattix.h"
#include "grid/ports.h"

namespace gridtest {

class RecordingLattix : public grid::CZLattix {
 public:
  // Entries: "<Event> <args...>", e.g. "BeforeCurChange 2 1",
  // "BeforeTextChange 3 0 text", "AfterSelChange", "PasteError 2".
  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  std::vector<std::string> TakeLog() {
    auto out = log_;
    log_.clear();
    return out;
  }
  // Events whose name starts with the prefix, in order.
  std::vector<std::string> LogOf(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : log_)
      if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
    return out;
  }

  // The next notification of that name gets this cancel flag (FIFO).
  void AnswerCancel(const std::string& event, int32_t value) { answers_[event].push_back(value); }
  // The next OnOpenList replaces the list text with this one.
  void ReplaceListText(const std::string& text) { listTexts_.push_back(text); }
  // Code run inside every notification of that name (re-entrance tests).
  void On(const std::string& event, std::function<void()> handler) {
    handlers_[event] = std::move(handler);
  }
  // False once any notification ran with the in-event flag clear.
  bool AllInEvent() const { return allInEvent_; }

 protected:
  void FireOnBeforeCurChange(int32_t r, int32_t c) override { Rec("BeforeCurChange", r, c); }
  void FireOnAfterCurChange(int32_t r, int32_t c) override { Rec("AfterCurChange", r, c); }
  void FireOnAfterSelChange() override { Rec0("AfterSelChange"); }
  void FireOnBeforeTextChange(int32_t r, int32_t c, const std::string& t) override {
    Rec("BeforeTextChange", r, c, t);
  }
  void FireOnAfterTextChange(int32_t r, int32_t c) override { Rec("AfterTextChange", r, c); }
  void FireOnClick(int32_t r, int32_t c) override { Rec("Click", r, c); }
  void FireOnDoubleClick(int32_t r, int32_t c) override { Rec("DoubleClick", r, c); }
  void FireOnStartEdit(int32_t r, int32_t c, int32_t* cancel) override {
    Rec("StartEdit", r, c);
    Answer("StartEdit", cancel);
  }
  void FireOnValidateEdit(int32_t r, int32_t c, const std::string& t, int32_t* cancel) override {
    Rec("ValidateEdit", r, c, t);
    Answer("ValidateEdit", cancel);
  }
  void FireOnEndEdit(int32_t r, int32_t c, const std::string& t) override { Rec("EndEdit", r, c, t); }
  void FireOnAfterEdit(int32_t r, int32_t c) override { Rec("AfterEdit", r, c); }
  void FireOnOpenList(int32_t r, int32_t c, std::string* list, int32_t* cancel) override {
    Rec("OpenList", r, c, *list);
    if (!listTexts_.empty()) {
      *list = listTexts_.front();
      listTexts_.pop_front();
    }
    Answer("OpenList", cancel);
  }
  void FireOnDeleteKey(int32_t r, int32_t c, int32_t* cancel) override {
    Rec("DeleteKey", r, c);
    Answer("DeleteKey", cancel);
  }
  void FireOnEditError(int32_t r, int32_t c, const std::string& m) override { Rec("EditError", r, c, m); }
  void FireOnCopyError() override { Rec0("CopyError"); }
  void FireOnCopyCell(int32_t* cancel) override {
    Rec0("CopyCell");
    Answer("CopyCell", cancel);
  }
  void FireOnPasteCell(const std::string& t, int32_t* cancel) override {
    Push("PasteCell " + t);
    Answer("PasteCell", cancel);
  }
  void FireOnPasteError(int32_t e) override { Push("PasteError " + std::to_string(e)); }
  void FireOnFinishEdit(int32_t r, int32_t c) override { Rec("FinishEdit", r, c); }
  void FireOnPasteExtend(int32_t r, int32_t n) override { Rec("PasteExtend", r, n); }

 private:
  void Push(const std::string& entry) {
    if (!inEvent) allInEvent_ = false;
    log_.push_back(entry);
    auto name = entry.substr(0, entry.find(' '));
    auto h = handlers_.find(name);
    if (h != handlers_.end() && h->second) h->second();
  }
  void Rec0(const char* name) { Push(name); }
  void Rec(const char* name, int32_t r, int32_t c) {
    Push(std::string(name) + " " + std::to_string(r) + " " + std::to_string(c));
  }
  void Rec(const char* name, int32_t r, int32_t c, const std::string& t) {
    Push(std::string(name) + " " + std::to_string(r) + " " + std::to_string(c) + " " + t);
  }
  void Answer(const std::string& event, int32_t* cancel) {
    if (*cancel != 0) allInEvent_ = false;  // the engine must clear it first
    auto it = answers_.find(event);
    if (it != answers_.end() && !it->second.empty()) {
      *cancel = it->second.front();
      it->second.pop_front();
    }
  }

  std::vector<std::string> log_;
  std::map<std::string, std::deque<int32_t>> answers_;
  std::deque<std::string> listTexts_;
  std::map<std::string, std::function<void()>> handlers_;
  bool allInEvent_ = true;
};

// ------------------------------------------------------------------ fakes

class FakeHostWindow : public grid::HostWindow {
 public:
  bool hasWindow = true;
  grid::Rect client{0, 0, 400, 300};
  int invalidations = 0;
  int focusRequests = 0;
  bool focused = false;
  bool scrollShown[2] = {false, false};
  bool scrollEnabled[2] = {true, true};
  int scrollRange[2][4] = {};
  grid::Rect scrollPlace[2];

  bool HasWindow() override { return hasWindow; }
  grid::Rect ClientRect() override { return client; }
  void Invalidate() override { ++invalidations; }
  void SetFocus() override {
    ++focusRequests;
    focused = true;
  }
  bool HasFocus() override { return focused; }
  void ShowScrollBar(int bar, bool show) override { scrollShown[bar & 1] = show; }
  void SetScrollRange(int bar, int minimum, int maximum, int page, int position) override {
    int* r = scrollRange[bar & 1];
    r[0] = minimum;
    r[1] = maximum;
    r[2] = page;
    r[3] = position;
  }
  void SetScrollPos(int bar, int position) override { scrollRange[bar & 1][3] = position; }
  void EnableScrollBar(int bar, bool enable) override { scrollEnabled[bar & 1] = enable; }
  void PlaceScrollBar(int bar, const grid::Rect& r) override { scrollPlace[bar & 1] = r; }
  int ScrollBarThickness(int) override { return 17; }
  int screenX = 0, screenY = 0;  // where the client area stands
  void ClientToScreen(int& x, int& y) override {
    x += screenX;
    y += screenY;
  }
};

// Every character is charWidth x lineHeight pixels; lines split at "\n".
class FakeMeasurer : public grid::TextMeasurer {
 public:
  int charWidth = 7;
  int lineHeight = 14;
  int ppiY = 96;
  grid::Size MeasureText(const grid::LogFont&, std::string_view text) override {
    int lines = 1, widest = 0, cur = 0;
    for (char c : text) {
      if (c == '\n') {
        ++lines;
        cur = 0;
      } else if (++cur > widest) {
        widest = cur;
      }
    }
    return {widest * charWidth, lines * lineHeight};
  }
  grid::Size AverageCharSize(const grid::LogFont&) override { return {charWidth, lineHeight}; }
  int PixelsPerInchY() override { return ppiY; }
};

// Records every drawing call as one line of text:
//   "fill l,t,r,b color", "line x1,y1-x2,y2 color style width",
//   "text x,y <text> color clip l,t,r,b", "edge l,t,r,b style",
//   "check l,t,r,b 0|1", "radio ...", "drop l,t,r,b 0|1", "focus l,t,r,b",
//   "clip l,t,r,b", "noclip", "begin l,t,r,b", "end".
class RecordingCanvas : public grid::GridCanvas {
 public:
  std::vector<std::string> ops;
  void BeginPicture(const grid::Rect& r) override { ops.push_back("begin " + R(r)); }
  void EndPicture() override { ops.push_back("end"); }
  // Whether a picture of an earlier paint is kept to draw over.
  bool hasKept = false;
  bool BeginKeptPicture(const grid::Rect& r) override {
    if (!hasKept) return false;
    ops.push_back("kept " + R(r));
    return true;
  }
  void FillRect(const grid::Rect& r, grid::Color c) override { ops.push_back("fill " + R(r) + " " + std::to_string(c)); }
  void DrawLine(int x1, int y1, int x2, int y2, grid::Color c, int style, int width) override {
    ops.push_back("line " + std::to_string(x1) + "," + std::to_string(y1) + "-" + std::to_string(x2) +
                  "," + std::to_string(y2) + " " + std::to_string(c) + " " + std::to_string(style) +
                  " " + std::to_string(width));
  }
  void DrawTextLine(int x, int y, std::string_view t, const grid::LogFont&, grid::Color c,
                    const grid::Rect& clip) override {
    ops.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + std::string(t) + " " +
                  std::to_string(c) + " clip " + R(clip));
  }
  void DrawEdge(const grid::Rect& r, int s) override { ops.push_back("edge " + R(r) + " " + std::to_string(s)); }
  void DrawCheckBox(const grid::Rect& r, bool on) override { ops.push_back("check " + R(r) + (on ? " 1" : " 0")); }
  void DrawRadioButton(const grid::Rect& r, bool on) override { ops.push_back("radio " + R(r) + (on ? " 1" : " 0")); }
  void DrawDropButton(const grid::Rect& r, bool down) override { ops.push_back("drop " + R(r) + (down ? " 1" : " 0")); }
  void DrawFocusRect(const grid::Rect& r) override { ops.push_back("focus " + R(r)); }
  void SetClip(const grid::Rect& r) override { ops.push_back("clip " + R(r)); }
  void ResetClip() override { ops.push_back("noclip"); }
  grid::Color ButtonFaceColor() override { return grid::Rgb(240, 240, 240); }

  // Operations that start with the prefix, in order.
  std::vector<std::string> Of(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& o : ops)
      if (o.compare(0, prefix.size(), prefix) == 0) out.push_back(o);
    return out;
  }

  static std::string R(const grid::Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
  }
};

class FakeEditors : public grid::EditorWindows {
 public:
  struct State {
    bool shown = false;
    grid::Rect rect;
    std::string text;
    int selStart = 0, selEnd = 0;
    std::vector<std::string> items;
    int curSel = -1;
    bool dropped = false;
  };
  std::map<int, State> editors;
  std::vector<std::string> calls;
  int focusedKind = 0;
  // Scripted answers of the colour dialog: confirmed flag and colour.
  std::deque<std::pair<bool, grid::Color>> colorAnswers;

  void Show(Kind k, const grid::Rect& r, const grid::LogFont&) override {
    editors[k].shown = true;
    editors[k].rect = r;
    calls.push_back("show " + std::to_string(k));
  }
  void Move(Kind k, const grid::Rect& r) override {
    editors[k].rect = r;
    calls.push_back("move " + std::to_string(k));
  }
  void Hide(Kind k) override {
    editors[k].shown = false;
    calls.push_back("hide " + std::to_string(k));
  }
  void Focus(Kind k) override { focusedKind = k; }
  void Redraw(Kind k) override { calls.push_back("redraw " + std::to_string(k)); }
  // The text editor's character under a point: charWidth pixels a byte from
  // the editor's left edge.
  int charWidth = 7;
  int CharIndexAt(Kind k, int x, int) override {
    return (x - editors[k].rect.left + charWidth / 2) / charWidth;
  }
  grid::Rect growthClient, growthStart;
  void SetGrowthLimits(const grid::Rect& client, const grid::Rect& start) override {
    growthClient = client;
    growthStart = start;
  }
  int fieldHeight = 0;
  void SetFieldHeight(Kind, int h) override { fieldHeight = h; }
  bool hasDate = true;
  int year = 2000, month = 1, day = 1;
  bool GetDate(int& y, int& m, int& d) override {
    y = year;
    m = month;
    d = day;
    return hasDate;
  }
  void SetDate(int y, int m, int d) override {
    year = y;
    month = m;
    day = d;
    calls.push_back("date " + std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d));
  }
  // Texts the editors cannot give as code page 932 (a commit is refused).
  bool unconvertible = false;
  bool ReadText(Kind k, std::string& t) override {
    t = editors[k].text;
    return !unconvertible;
  }
  std::string GetText(Kind k) override { return editors[k].text; }
  void SetText(Kind k, const std::string& t) override { editors[k].text = t; }
  void GetSelection(Kind k, int& s, int& e) override {
    s = editors[k].selStart;
    e = editors[k].selEnd;
  }
  void SetSelection(Kind k, int s, int e) override {
    editors[k].selStart = s;
    editors[k].selEnd = e;
  }
  void SetItems(Kind k, const std::vector<std::string>& items) override { editors[k].items = items; }
  int GetCurSel(Kind k) override { return editors[k].curSel; }
  void SetCurSel(Kind k, int i) override { editors[k].curSel = i; }
  void DropDown(Kind k, bool open) override { editors[k].dropped = open; }
  void SendChar(Kind k, const std::string& chars) override {
    calls.push_back("char " + std::to_string(k) + " " + chars);
  }
  int bells = 0;
  void Bell() override { ++bells; }
  bool ChooseColor(grid::Color initial, grid::Color& chosen) override {
    calls.push_back("color " + std::to_string(initial));
    if (colorAnswers.empty()) return false;
    auto a = colorAnswers.front();
    colorAnswers.pop_front();
    chosen = a.second;
    return a.first;
  }
};

class FakeClipboard : public grid::ClipboardPort {
 public:
  bool available = true;  // false: no text / cannot be opened
  std::string text;
  int writes = 0;
  bool GetText(std::string& out) override {
    if (!available) return false;
    out = text;
    return true;
  }
  bool SetText(const std::string& t) override {
    if (!available) return false;
    text = t;
    ++writes;
    return true;
  }
};

// All four fakes attached to an engine.
struct FakePorts {
  FakeHostWindow host;
  FakeMeasurer measurer;
  FakeEditors editors;
  FakeClipboard clipboard;
  void AttachTo(grid::CZLattix& g) {
    grid::GridPorts p;
    p.host = &host;
    p.measurer = &measurer;
    p.editors = &editors;
    p.clipboard = &clipboard;
    g.AttachPorts(p);
  }
};

// ---------------------------------------------------------------- helpers

// Loads counts as a property exchange would, then initialises the grid.
inline void LoadGrid(grid::CZLattix& g, int rows, int cols, int headerRows = 0, int headerCols = 0,
                  int footerRows = 0, int footerCols = 0, int frozenRows = 0, int frozenCols = 0) {
  g.rows = rows;
  g.cols = cols;
  g.headerRows = headerRows;
  g.headerCols = headerCols;
  g.footerRows = footerRows;
  g.footerCols = footerCols;
  g.frozenRows = frozenRows;
  g.frozenCols = frozenCols;
  g.InitializeGrid();
}

// Stores a cell text and its display text (through the format in force).
inline void PutText(grid::CZLattix& g, int row, int col, const std::string& text) {
  g.table.GetCell(row, col).text = text;
  g.RefreshDisplayText(row, col);
}

// Marks every record so that moves and removals can be followed: the text
// of cell (r, c) becomes "r:c" and the row and column user values r and c.
inline void Label(grid::CZLattix& g) {
  for (int r = 0; r < g.rows; ++r) {
    g.SetRowLongData(r, r);
    for (int c = 0; c < g.cols; ++c) PutText(g, r, c, std::to_string(r) + ":" + std::to_string(c));
  }
  for (int c = 0; c < g.cols; ++c) g.SetColLongData(c, c);
}

// The row user values top to bottom (after Label: the original row numbers).
inline std::vector<int> RowOrder(const grid::CZLattix& g) {
  std::vector<int> out;
  for (int r = 0; r < g.rows; ++r) out.push_back(g.GetRowLongData(r));
  return out;
}
inline std::vector<int> ColOrder(const grid::CZLattix& g) {
  std::vector<int> out;
  for (int c = 0; c < g.cols; ++c) out.push_back(g.GetColLongData(c));
  return out;
}

}  // namespace gridtest
