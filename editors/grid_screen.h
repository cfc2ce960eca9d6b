// What every grid screen shares: one hosted grid driven through the
// wrapper, set up on the first display, refilled from the model on every
// update hint, a search hit coloured and jumped to, the trailing empty row,
// row objects kept by number in the rows' user longs, the line commands'
// enabling, the context menu with its greying, the shared output and find
// commands and the ribbon category.
//
// A screen is plain C++ over the wrapper, the shell's services and a small
// port to the window it sits in (GridScreenWindow), so its whole logic runs
// in tests against a stand-in grid; the notebook page (editors/ui) is thin.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/shell_services.h"
#include "editors/grid_events.h"
#include "editors/grid_wrapper.h"
#include "platform/prompts.h"

class CZDspDocument;
class CZVRKNode;

namespace editors {

// One item of a context menu; id 0 is a separator.
struct ScreenMenuItem {
  int id = 0;
  std::string label;
  bool enabled = true;
};

// The window a screen lives in: the page on the notebook (or a test's
// recorder).
class GridScreenWindow {
 public:
  virtual ~GridScreenWindow() = default;
  // The view's client size.
  virtual void GetViewSize(int* width, int* height) = 0;
  // Moves the grid within the view and repaints it.
  virtual void MoveGrid(int x, int y, int width, int height) = 0;
  // Keyboard focus to the grid.
  virtual void FocusGrid() = 0;
  // Shows the screen without activating it, then activates it (the page
  // comes to the front of the notebook).
  virtual void BringToFront() = 0;
  // Shows the menu at the mouse cursor; the chosen id, or 0.
  virtual int PopupMenu(const std::vector<ScreenMenuItem>& items) = 0;
  // Sends a command through the ordinary command routing (as a ribbon
  // click does).
  virtual void SendCommand(int id) = 0;
  // Gives the grid the effect of Ctrl+C (paste false) or Ctrl+V.
  virtual void SendClipboardKey(bool paste) = 0;
  // Runs the function on the user-interface thread once the event being
  // handled now (the grid's key or mouse message) is done with; never
  // after the window is gone.
  virtual void RunLater(std::function<void()> function) = 0;
  // The busy cursor: shown (true) once a multi-cell edit has run for a
  // while, taken away (false) when it is over; a window that goes away
  // meanwhile takes it away itself.
  virtual void ShowBusy(bool /*busy*/) {}
  // The system clipboard's text as UTF-8, as other programs put it there;
  // false when it holds no text.
  virtual bool ReadClipboardText(std::string& /*utf8*/) { return false; }
};

// The selected area as GetSelectedAreas reports it; every field stays -1
// when the grid reports none.
struct GridArea {
  int32_t minRow = -1, minCol = -1, maxRow = -1, maxCol = -1, kind = -1;
  bool Valid() const { return minRow >= 0 && maxRow >= minRow && minCol >= 0 && maxCol >= minCol; }
};

// The shared commands a screen takes part in.
enum SharedCommands : unsigned {
  kSharedNone = 0,
  kSharedGridOut = 1,    // IDA_GRID_OUT: Excel output of the screen's node
  kSharedAllOut = 2,     // IDA_ALL__OUT: Excel output of the whole design
  kSharedSearch = 4,     // IDA_SEARCH_STR: the find window at the node
};

class CZGridScreen : public GridEventHandler {
 public:
  static constexpr uint32_t kHeaderColor = 0xC0C0C0;
  static constexpr uint32_t kWhite = 0xFFFFFF;
  static constexpr uint32_t kHitColor = 0xFF8000;
  static constexpr int kEditableAll = 19;
  static constexpr const char* kFontName = "ＭＳ Ｐゴシック";

  struct Context {
    CLattix4ctrl1& grid;
    GridScreenWindow& window;
    CZShellServices* services = nullptr;  // may be null in tests of a grid alone
    CZDspDocument* document = nullptr;
  };

  explicit CZGridScreen(const Context& context, unsigned shared = kSharedNone);
  ~CZGridScreen() override;
  CZGridScreen(const CZGridScreen&) = delete;
  CZGridScreen& operator=(const CZGridScreen&) = delete;

  // Binds the screen's events (BoundEvents) to its grid. The page calls it
  // once the screen is made.
  void BindGridEvents();

  // ---- the view's framework calls
  // An update hint: 1 sets up, every hint refills, 2 and 31 bring the
  // screen to the front (31 after colouring the hit).
  virtual void OnUpdate(int hint);
  // The view's size changed: the grid follows once set up.
  void OnSize();
  // The screen became the active view: its ribbon category.
  virtual void OnActivateView();

  // ---- commands (the main window asks the front screen first)
  // True when the screen knows the command; state then tells whether it is
  // enabled (and checked).
  virtual bool QueryCommand(int id, CommandState& state);
  // Runs a command the screen knows (through RunCommand) when it is
  // enabled; true when the screen knew it.
  virtual bool OnCommand(int id);

  // ---- state
  int IsInitialised() const { return initialised_; }
  CLattix4ctrl1& Grid() { return grid_; }
  CZDspDocument* Document() const { return document_; }
  // The node the screen's document is bound to, or null.
  CZVRKNode* Node() const;
  CZShellServices* Services() const { return services_; }
  int IsVersionFixed() const { return services_ ? services_->IsVersionFixed() : 0; }
  int IsExcelRunning() const { return services_ ? services_->IsExcelRunning() : 0; }

  // The fit to the view: (0, 0) and the view's size less 4 pixels each.
  void FitGridToView();

  // ---- the shared commands
  void OnGridOut();
  void OnAllOut();
  void OnSearchStr();
  // The context menu: items from ContextMenuItems greyed by
  // ContextItemEnabled, the two Excel outputs while a run is under way; a
  // chosen item goes through the command routing.
  void ShowContextMenu();

  // GridEventHandler: a right click shows the context menu.
  void OnGridRButtonDown(uint32_t flags, int32_t x, int32_t y, int32_t* cancel) override;
  // GridEventHandler: a paste starts a multi-cell edit (screens that bind
  // the event).
  void OnGridPasteCell(const std::string& text, int32_t* cancel) override;
  // GridEventHandler: a paste that runs past the last row (screens with a
  // new-row line bind it). The grid gets the rows as new-row lines, so the
  // block lands whole and each of its lines makes its object as a line
  // typed into the trailing row does; the refill after the paste leaves
  // one trailing row again.
  void OnGridPasteExtend(int32_t row, int32_t count) override;
  // GridEventHandler: a paste that did not land, or not whole, says why
  // (every screen binds it): an empty clipboard, a block that does not fit
  // the selection, the cells refused with where they are and the screen's
  // reasons, once after the paste.
  void OnGridPasteError(int32_t error) override;

  static constexpr const char* kPasteNoText =
      "クリップボードに貼り付けできる文字列がありません。\n（空であるか、表示できない文字が含まれています）";
  static constexpr const char* kPasteDoesNotFit =
      "貼り付ける行数・列数が選択範囲に合わないか、表の端を越えるため、貼り付けできません。";
  static constexpr const char* kPasteRefused = "貼り付けできなかったセルが%d個あります。";
  // One refused cell of the list: its row, its column's title, the reason.
  static constexpr const char* kPasteRefusedCell = "%d行目「%s」：%s";
  // The grid's own reasons for a refused cell, by the cell's type.
  static constexpr const char* kRefusedCheckValue =
      "チェック欄に貼り付けられるのは 1（オン）、0 または空欄（オフ）だけです。";
  static constexpr const char* kRefusedListValue = "一覧にない値は貼り付けできません。";
  static constexpr const char* kRefusedByRule = "入力規則に合わない値は貼り付けできません。";
  // A multi-cell edit that has run this long shows the busy cursor.
  static constexpr int64_t kBusyAfterMilliseconds = 500;

 protected:
  // ---- what each screen gives
  // The grid events the screen binds.
  virtual std::vector<int32_t> BoundEvents() const = 0;
  // The one-time set-up (hint 1).
  virtual void SetupGrid() = 0;
  // The refill from the model (every hint).
  virtual void FillGrid() = 0;
  // Colours and jumps to the model's search hit (hint 31).
  virtual void HighlightHit() {}
  // Whether hint 31 colours the hit and brings the screen to the front;
  // screens without find support only refill.
  virtual bool SupportsSearch() const { return true; }
  // The screen's ribbon category.
  virtual std::string RibbonCategory() const { return "編集"; }
  // The items of the screen's context menu (none: no menu).
  virtual std::vector<ScreenMenuItem> ContextMenuItems() const { return {}; }
  // Whether an item of the context menu is enabled; by default what the
  // command's update handler says.
  virtual bool ContextItemEnabled(int id);
  // Runs a command that QueryCommand knows and enabled (the shared ones
  // here).
  virtual void RunCommand(int id);
  // The line items' greying of the list screens' context menus by the
  // current row: in the trailing row 上へ, 下へ, 行追加 and 行削除; in the
  // last data row 下へ; in row 1, unless it is the last data row, 上へ.
  // False when the row greys the item.
  bool LineItemEnabledByRow(int id);

  // ---- helpers for the screens
  // Steps 1-4 of the common set-up: shape, layout options (when layout),
  // font, one header row and column (when headerCol), header colour and
  // underline.
  void SetupCommon(int cols, int rows, bool layout = true, bool headerCol = true);
  // Row 0's titles, left aligned.
  void SetTitles(const std::vector<std::string>& titles);
  // Editable 0 while the version is fixed, else 19; the value set.
  int ApplyVersionEditability();
  // The row of the first data row after a refill's Rows := n + 2.
  // Empties the row (texts, white data cells, user long 0).
  void ClearTrailingRow(int row);

  // Row objects: a refill starts a new list; each row's user long is the
  // object's 1-based index in it (0 for none), so nothing wider than the
  // grid's long is kept in the grid.
  void ClearRowObjects() { rowObjects_.clear(); }
  int32_t AddRowObject(void* object);
  void* RowObjectAt(int32_t row);
  template <class T>
  T* RowObject(int32_t row) {
    return static_cast<T*>(RowObjectAt(row));
  }
  // The row whose object is the given one, or -1.
  int32_t RowOfObject(const void* object);

  // The selected area (outs start at -1).
  GridArea SelectedArea();

  // The line commands' shared enabling (IDA_LINE_INS/DEL/UPP/DWN): false
  // for any other id. insertAlways: the insert is enabled on any row
  // (the table definition screen).
  bool UpdateLineCommand(int id, CommandState& state, bool insertAlways = false);

  // A multi-cell edit: a paste writes its cells one by one, each with the
  // events of a typed edit, and the Delete key over a selection empties
  // its cells one by one, each with its own OnDeleteKey; the grid does
  // either within the one key message and tells when neither ends. Such an
  // edit starts at its first cell event (the paste's OnPasteCell, a
  // screen's OnDeleteKey calls BeginMultiCellEdit) and ends when the
  // toolkit runs what was left for later, after that message. While it
  // runs, the refill and the update hints that each cell asks for are
  // noted rather than done, and done once after it: n cells then cost n
  // writes and one refill, not n refills of every open screen; the shell
  // holds the updates of the tree and the other screens as well (those the
  // making of a tree node gives), which follow once, at its end. Outside
  // one both act at once. What must exist for the next cell (the object a
  // new trailing row makes) is still made at once.
  void BeginMultiCellEdit();
  void RefillAfterEdit();
  void HintAfterEdit(int hint);
  // What a screen holds for the length of a multi-cell edit: taken when it
  // starts, let go when it is over, before the refill.
  virtual void MultiCellEditStarted() {}
  virtual void MultiCellEditEnded() {}
  // Whether a paste is writing its cells now (from its first event to the
  // end of its multi-cell edit).
  bool InPaste() const { return pasting_; }

  // The new-row line: a row that shows no number, the trailing row and the
  // rows a paste added after it. An edit there makes the row's object
  // first; an exactly empty pasted text makes nothing (as a cell left
  // alone does), where a typed one is refused or ignored.
  bool IsNewRowLine(int32_t row);
  // An exactly empty pasted text in a new-row line: it makes nothing and is
  // no error.
  bool IsPastedNothing(int32_t row, const std::string& text) { return InPaste() && text.empty() && IsNewRowLine(row); }
  // Shows the object just made for a new-row line in that row (its number
  // and the object) at once, so that the row's next cells go into it; the
  // refill after the edit puts every row in place.
  void ShowNewRowObject(int32_t row, int number, void* object);
  // The number a new-row line's object takes, after every number of the
  // list: `afterAll` finds it (a pass over the list). Inside a multi-cell
  // edit the pass is made for its first new line only; each later one
  // takes the number after the one before, which nothing else takes
  // meanwhile, so the lines of a long paste cost one pass, not one each.
  int NewLineNumber(const std::function<int()>& afterAll);
  // Whether a new line of this multi-cell edit has sorted and numbered the
  // screen's list already: since then only the edit's own new lines, each
  // added after the last, have changed it (nothing else runs meanwhile),
  // so a later new line's sort need not look at the lines before it. False
  // outside a multi-cell edit and until its first new line; NoteListSorted
  // tells that a new line has sorted the list.
  bool ListSortedInThisEdit() const { return multiCellEdit_ && listSorted_; }
  void NoteListSorted() { listSorted_ = multiCellEdit_; }

  // Sends the update hint to every open screen at once.
  void SendHint(int hint);

  // Questions and messages (the program's prompt service). A message of a
  // multi-cell edit's cells is shown once, after the edit, with the others
  // it gave (each distinct text once); a question is asked at once, with
  // the default button given (いいえ where はい destroys data).
  void Message(const std::string& text);
  // A typed or pasted cell the screen refuses (OnValidateEdit), with why:
  // a typed one says so at once, a pasted one is listed with its reason
  // in the message after the paste. Sets the cancel flag.
  void RefuseCell(int32_t row, int32_t col, const std::string& reason, int32_t* cancel);
  static bool AskYesNo(const std::string& text, PromptAnswer defaultButton = PromptAnswer::kYes);

  CLattix4ctrl1& grid_;
  GridScreenWindow& window_;
  CZShellServices* services_;
  CZDspDocument* document_;

 private:
  // The hints (in the order first asked) and the refill an ended
  // multi-cell edit owes, then its messages.
  void FinishMultiCellEdit();
  // The refused cells of the last paste, "3行目「物理名」：reason" each.
  std::string RefusedCellsText();
  // Why the grid itself refused a cell: the rule of its type.
  std::string GridRefusalReason(int32_t row, int32_t col);
  // Why a paste found no text: a character code page 932 cannot hold,
  // where it is, or else an empty clipboard.
  std::string NoTextReason();
  void ShowBusy(bool busy);
  // Holds (true) or lets go (false) the updates of the tree and the other
  // screens, once each.
  void HoldUpdates(bool hold);

  unsigned shared_;
  int initialised_ = 0;
  std::vector<void*> rowObjects_;
  bool multiCellEdit_ = false;
  bool pasting_ = false;
  bool refillOwed_ = false;
  std::vector<int> hintsOwed_;
  // What the edit's paste did not land (first), and the messages its
  // cells gave.
  std::string pasteRefusal_;
  std::vector<std::string> messagesOwed_;
  // The reasons the screen gave for the cells it refused in the paste, by
  // cell (row in the high half); each distinct reason kept once.
  std::unordered_map<int64_t, size_t> refusedCells_;
  std::vector<std::string> refusalReasons_;
  bool busyShown_ = false;
  bool holdingUpdates_ = false;
  int nextLineNumber_ = 0;  // 0: none given in this edit yet
  bool listSorted_ = false;
};

}  // namespace editors
