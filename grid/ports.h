// The grid engine's only ways out: small abstract ports that a window
// backend implements (and tests fake). The engine holds non-owning
// pointers; a missing port means "no window yet": nothing is measured,
// drawn, shown or copied.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/grid_types.h"

namespace grid {

// Text extents for layout (and the device resolution for font sizes).
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Extent of one line of text in the font.
  virtual Size MeasureText(const LogFont& font, std::string_view text) = 0;
  // Extents of many lines in one font: out[i] is what MeasureText gives
  // for lines[i]. A measurer that can share the work out overrides it.
  virtual void MeasureTexts(const LogFont& font, const std::vector<std::string_view>& lines, Size* out) {
    for (size_t i = 0; i < lines.size(); ++i) out[i] = MeasureText(font, lines[i]);
  }
  // Texts in the font are to be measured soon: a measurer may get ready
  // for it (load it) meanwhile.
  virtual void PrepareFont(const LogFont& /*font*/) {}
  // Lines that will be asked for soon: a measurer may start measuring them
  // in the background while its caller goes on.
  virtual void MeasureAhead(const LogFont& /*font*/, std::vector<std::string>&& /*lines*/) {}
  // Gives `take` every line handed to MeasureAhead with its extent (the
  // same MeasureText gives), waiting for those still under way, and
  // forgets them. Lines the measurer did not start on are not given.
  virtual void TakeMeasuredAhead(const std::function<void(const LogFont&, std::string_view, Size)>& /*take*/) {}
  // Average character width and line height of the font, for sizes given
  // in characters and text lines.
  virtual Size AverageCharSize(const LogFont& font) = 0;
  // Vertical pixels per inch of the device (font point sizes).
  virtual int PixelsPerInchY() = 0;
};

// Everything painting draws with. Coordinates are client pixels; filled
// rectangles exclude their right and bottom edge, lines include both ends.
class GridCanvas {
 public:
  virtual ~GridCanvas() = default;
  // The off-screen picture: everything between the two calls is drawn into
  // a picture of the client size, which EndPicture copies to the target in
  // one go.
  virtual void BeginPicture(const Rect& client) = 0;
  virtual void EndPicture() = 0;
  // Starts a picture that holds a copy of the last whole picture (kept
  // between paints), to draw over it; false when none is kept, and the
  // caller paints in full instead. EndPicture copies it as usual.
  virtual bool BeginKeptPicture(const Rect& /*client*/) { return false; }
  // Starts a picture that is the last whole picture itself, to paint only
  // what changed over it; false when none is kept (BeginPicture then).
  virtual bool BeginPictureOverLast(const Rect& /*client*/) { return false; }
  // Who keeps the last picture between paints (null: nobody), so that the
  // painter knows whether the kept picture is the one it drew last.
  virtual const void* Keeper() const { return nullptr; }
  virtual void FillRect(const Rect& r, Color color) = 0;
  // A line of the given pen width in one of the line styles (0 solid, 1
  // dash, 2 dot, 3 dash-dot, 4 dash-dot-dot); a horizontal or vertical line
  // includes both end points.
  virtual void DrawLine(int x1, int y1, int x2, int y2, Color color, int style, int width) = 0;
  // One line of text with its top-left corner at (x, y), in the font's
  // escapement (900: running upwards from (x, y)), clipped to the rectangle.
  virtual void DrawTextLine(int x, int y, std::string_view text, const LogFont& font,
                            Color color, const Rect& clip) = 0;
  // A raised or sunken edge of one of the cell edge styles (1 to 6).
  virtual void DrawEdge(const Rect& r, int edgeStyle) = 0;
  virtual void DrawCheckBox(const Rect& r, bool checked) = 0;
  virtual void DrawRadioButton(const Rect& r, bool on) = 0;
  // The combo-box drop button.
  virtual void DrawDropButton(const Rect& r, bool pressed) = 0;
  virtual void DrawFocusRect(const Rect& r) = 0;
  virtual void SetClip(const Rect& r) = 0;
  virtual void ResetClip() = 0;
  // The system button-face colour (the corner between the scroll bars).
  virtual Color ButtonFaceColor() = 0;
};

// The in-cell editors and the colour dialog. Rectangles are client
// coordinates of the control window, right and bottom exclusive.
class EditorWindows {
 public:
  virtual ~EditorWindows() = default;
  enum Kind { kText = 102, kList = 103, kCombo = 104, kDate = 105 };
  // Places the editor, gives it the font and shows it. Combo and list
  // editors get the cell's width; their height is the toolkit's.
  virtual void Show(Kind kind, const Rect& r, const LogFont& font) = 0;
  // Moves a shown editor (after a scroll).
  virtual void Move(Kind kind, const Rect& r) = 0;
  virtual void Hide(Kind kind) = 0;
  virtual void Focus(Kind kind) = 0;
  // Repaints the editor at once (it stands over a grid just painted).
  virtual void Redraw(Kind kind) = 0;
  // Text editor: the character index under a point given in the control
  // window's client coordinates.
  virtual int CharIndexAt(Kind kind, int x, int y) = 0;
  // Text editor: it grows with its text from `start` (its smallest size)
  // right and down, at most to the client rectangle.
  virtual void SetGrowthLimits(const Rect& client, const Rect& start) = 0;
  // Combo and list editors: the height the selection field is asked for.
  virtual void SetFieldHeight(Kind kind, int height) = 0;
  // Date editor: the date it holds, typed text included; false when its
  // field holds text that names no date.
  virtual bool GetDate(int& year, int& month, int& day) = 0;
  virtual void SetDate(int year, int month, int day) = 0;
  virtual std::string GetText(Kind kind) = 0;
  // The text for a commit: false when it holds a character without a code
  // page 932 form (the commit is then refused, never shortened).
  virtual bool ReadText(Kind kind, std::string& text) {
    text = GetText(kind);
    return true;
  }
  virtual void SetText(Kind kind, const std::string& text) = 0;
  virtual void GetSelection(Kind kind, int& start, int& end) = 0;
  virtual void SetSelection(Kind kind, int start, int end) = 0;
  // List and combo editors: the shown items and the chosen index (-1 none).
  virtual void SetItems(Kind kind, const std::vector<std::string>& items) = 0;
  virtual int GetCurSel(Kind kind) = 0;
  virtual void SetCurSel(Kind kind, int index) = 0;
  virtual void DropDown(Kind kind, bool open) = 0;
  // The character (code page 932 bytes) that opened the combo or date
  // editor, delivered to it as if typed into it. A list editor's typed
  // characters are the engine's type-ahead (CZLattix::TypeIntoList).
  virtual void SendChar(Kind kind, const std::string& chars) = 0;
  // The modal colour dialog; true when the user confirmed a colour.
  virtual bool ChooseColor(Color initial, Color& chosen) = 0;
  // The warning sound: a typed character that the open editor cannot take.
  virtual void Bell() {}
};

// The system clipboard, text in code page 932.
class ClipboardPort {
 public:
  virtual ~ClipboardPort() = default;
  // False when the clipboard holds no text or cannot be opened.
  virtual bool GetText(std::string& text) = 0;
  virtual bool SetText(const std::string& text) = 0;
};

// The control's own window.
class HostWindow {
 public:
  virtual ~HostWindow() = default;
  // Whether the window exists (layout and measuring need it).
  virtual bool HasWindow() = 0;
  virtual Rect ClientRect() = 0;
  // Repaint of the whole control without erasing.
  virtual void Invalidate() = 0;
  virtual void SetFocus() = 0;
  virtual bool HasFocus() = 0;
  // Scroll bars: bar 0 horizontal, 1 vertical.
  virtual void ShowScrollBar(int bar, bool show) = 0;
  virtual void SetScrollRange(int bar, int minimum, int maximum, int page, int position) = 0;
  virtual void SetScrollPos(int bar, int position) = 0;
  virtual void EnableScrollBar(int bar, bool enable) = 0;
  // Where a shown bar stands, in client pixels.
  virtual void PlaceScrollBar(int bar, const Rect& r) = 0;
  // Height of the horizontal and width of the vertical scroll bar.
  virtual int ScrollBarThickness(int bar) = 0;
  // A client point in screen coordinates.
  virtual void ClientToScreen(int& x, int& y) = 0;
  // The shown scroll bars repaint at once (after the grid painted).
  virtual void RedrawScrollBars() {}
  // The handle the window is known by (what an edit's end is told of the
  // window that receives the focus).
  virtual intptr_t WindowHandle() { return reinterpret_cast<intptr_t>(this); }
};

// The set of ports an engine is attached to. The canvas is not among them:
// it is handed to each paint call, as a device context is.
struct GridPorts {
  HostWindow* host = nullptr;
  TextMeasurer* measurer = nullptr;
  EditorWindows* editors = nullptr;
  ClipboardPort* clipboard = nullptr;
};

}  // namespace grid
