// A stand-in for the grid control with the same dispatch interface and
// event connection point, for the headless tests of the grid screens: bind
// a wrapper to it with CLattix4ctrl1::Attach, drive the screen, then act as
// a user would (Edit, ToggleCheck, DeleteKey, RightClick, Select) and read
// the grid back as text. It keeps what the screens set (texts, check
// states, colours, cell and column attributes, row and column longs, the
// current cell, the selected area) and fires the edit events in the grid's
// order: OnValidateEdit (only for a changed text), OnEndEdit, the store,
// OnAfterEdit, OnFinishEdit.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editors/grid_events.h"
#include "platform/com.h"
#include "platform/com_connection.h"
#include "platform/com_dispatch.h"
#include "platform/com_variant.h"

namespace fakegrid {

using namespace com;

// Dispatch ids of the members the fake gives meaning to.
enum : DISPID {
  kRows = 1, kCols = 2, kHeaderRows = 3, kHeaderCols = 4, kCellText = 29, kRow = 37, kCol = 38,
  kCellBackColor = 45, kEditable = 106, kColEditable = 107, kInsertRows = 130, kInsertCols = 131,
  kRemoveRows = 132, kRemoveCols = 133, kSelectCell = 144, kCellCheckBox = 150, kJump = 157,
  kRowLongData = 171, kGetSelectedAreas = 173, kColLongData = 179, kGetPasteErrorCount = 182,
  kGetPasteErrorCells = 183, kColTypeId = 122, kCellTypeId = 156, kColCheckBoxId = 158,
};
inline constexpr Guid kEventsIid = MakeGuid("{D7CDCFFD-A191-474E-A698-888DBB4EF509}");

// A stored attribute: a number or a text.
struct Value {
  bool isText = false;
  int64_t n = 0;
  std::string s;
  bool operator==(const Value& o) const { return isText == o.isText && n == o.n && s == o.s; }
};

struct Cell {
  std::string text;
  int32_t check = 0;
  std::map<DISPID, Value> attrs;  // CellBackColor, CellType, CellComboBox, ...
};

class FakeGrid final : public IDispatch, public IConnectionPointContainer, public RefCounted {
 public:
  ORV_COM_REFCOUNT
  FakeGrid() : point_(static_cast<IDispatch*>(this), kEventsIid) {}

  // ---- what the grid holds
  int32_t rows = 0, cols = 0, headerRows = 0, headerCols = 0;
  int32_t row = -1, col = -1;  // current cell
  int32_t area[5] = {-1, -1, -1, -1, -1};  // selected area: rows, columns, kind
  std::vector<std::vector<Cell>> cells;
  std::vector<int32_t> rowLong, colLong;
  std::vector<std::map<DISPID, Value>> colAttrs;
  std::map<DISPID, Value> props;  // grid-wide properties
  // Every call the grid received, "Jump(3,2,1)" style, for the few tests
  // that care about calls rather than state.
  std::vector<std::string> calls;
  // How often Rows was set: once a refill.
  int rowsPuts = 0;
  // Every call the grid received (puts, gets and methods), for the tests
  // that count a screen's work.
  int invokes = 0;

  // ---- reading back
  const std::string& Text(int32_t r, int32_t c) const { return cells.at(r).at(c).text; }
  int32_t Check(int32_t r, int32_t c) const { return cells.at(r).at(c).check; }
  // A cell attribute as a number (0 when never set).
  int64_t CellAttr(DISPID id, int32_t r, int32_t c) const {
    auto it = cells.at(r).at(c).attrs.find(id);
    return it == cells.at(r).at(c).attrs.end() ? 0 : it->second.n;
  }
  std::string CellAttrText(DISPID id, int32_t r, int32_t c) const {
    auto it = cells.at(r).at(c).attrs.find(id);
    return it == cells.at(r).at(c).attrs.end() ? std::string() : it->second.s;
  }
  int64_t ColAttr(DISPID id, int32_t c) const {
    auto it = colAttrs.at(c).find(id);
    return it == colAttrs.at(c).end() ? 0 : it->second.n;
  }
  std::string ColAttrText(DISPID id, int32_t c) const {
    auto it = colAttrs.at(c).find(id);
    return it == colAttrs.at(c).end() ? std::string() : it->second.s;
  }
  bool HasProp(DISPID id) const { return props.count(id) != 0; }
  int64_t Prop(DISPID id) const {
    auto it = props.find(id);
    return it == props.end() ? 0 : it->second.n;
  }
  std::string PropText(DISPID id) const {
    auto it = props.find(id);
    return it == props.end() ? std::string() : it->second.s;
  }
  // One row's texts joined by "|" (a check-box cell shows "[x]" or "[ ]"
  // when a check-box type was set on it or its column).
  std::string RowText(int32_t r) const {
    std::string out;
    for (int32_t c = 0; c < cols; ++c) {
      if (c) out += "|";
      out += Text(r, c);
    }
    return out;
  }
  // Column widths as set (ColPixels), comma separated.
  std::string Widths(DISPID id = 141) const {
    std::string out;
    for (int32_t c = 0; c < cols; ++c) {
      if (c) out += ",";
      out += std::to_string(ColAttr(id, c));
    }
    return out;
  }

  // The type in force: the cell's own (-1 for none), else the column's
  // (3 for a check-box column).
  int32_t CellType(int32_t r, int32_t c) const {
    auto own = cells.at(r).at(c).attrs.find(kCellTypeId);
    if (own != cells.at(r).at(c).attrs.end()) return static_cast<int32_t>(own->second.n);
    return ColType(c);
  }
  int32_t ColType(int32_t c) const {
    if (colAttrs.at(c).count(kColCheckBoxId)) return 3;
    auto it = colAttrs.at(c).find(kColTypeId);
    return it == colAttrs.at(c).end() ? 0 : static_cast<int32_t>(it->second.n);
  }
  bool IsCheckBox(int32_t r, int32_t c) const { return r >= headerRows && c >= headerCols && CellType(r, c) == 3; }

  bool IsEditable(int32_t r, int32_t c) const {
    if (r < headerRows || c < headerCols || r >= rows || c >= cols) return false;
    auto it = colAttrs.at(c).find(kColEditable);
    if (it != colAttrs.at(c).end()) return it->second.n != 0;
    return Prop(kEditable) != 0;
  }

  // ---- a user's actions, with the grid's events
  // Clicks a cell (current cell and selected area become it).
  void Click(int32_t r, int32_t c) {
    if (r != row || c != col) Fire(editors::kGridBeforeCurChange, {Variant::Long(row), Variant::Long(col)});
    const bool moved = r != row || c != col;
    row = r;
    col = c;
    SetArea(r, c, r, c);
    if (moved) Fire(editors::kGridAfterCurChange, {Variant::Long(r), Variant::Long(c)});
    Fire(editors::kGridClick, {Variant::Long(r), Variant::Long(c)});
  }
  // Selects a block (the current cell goes to its first cell).
  void Select(int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
    row = r1;
    col = c1;
    SetArea(r1, c1, r2, c2);
  }
  // Types the text into the cell and presses Enter. False when the grid
  // would not open an editor there or the screen refused the text (the
  // editor then stays open with it: editorOpen, editorText).
  bool Edit(int32_t r, int32_t c, const std::string& text) {
    editorOpen = false;
    if (!IsEditable(r, c)) return false;
    row = r;
    col = c;
    SetArea(r, c, r, c);
    if (text != Text(r, c)) {
      int32_t cancel = 0;
      Fire(editors::kGridValidateEdit,
           {Variant::Long(r), Variant::Long(c), Variant::Cp932(text), Variant::ByRef(VT_I4, &cancel)});
      if (cancel) {
        editorOpen = true;
        editorText = text;
        return false;
      }
      Fire(editors::kGridEndEdit, {Variant::Long(r), Variant::Long(c), Variant::Cp932(text)});
      if (Valid(r, c)) cells[r][c].text = text;
      if (Valid(r, c)) Fire(editors::kGridAfterEdit, {Variant::Long(r), Variant::Long(c)});
    }
    Fire(editors::kGridFinishEdit, {Variant::Long(r), Variant::Long(c)});
    return true;
  }
  // Pastes a block from the cell (r, c), made current, as the grid does
  // with its default PasteErrorMode: a block reaching past the last column is refused
  // (OnPasteError 2); one reaching past the last row asks for the rows
  // first (OnPasteExtend) and is refused when they are still missing; then
  // OnPasteCell with the clipboard text, and for every editable cell of
  // the block's range the events of an edit without OnFinishEdit (a
  // column that is not editable takes no block cell); a refused cell keeps
  // its text, and the refused cells end the paste with OnPasteError 3. A
  // check-box cell takes "1", "0" or an empty text (off) without asking
  // the screen, and refuses any other.
  void Paste(int32_t r, int32_t c, const std::vector<std::vector<std::string>>& block) {
    // The corner is the cell the user chose before pasting.
    row = r;
    col = c;
    SetArea(r, c, r, c);
    std::string clip;
    size_t width = 0;
    for (const auto& line : block) {
      for (size_t j = 0; j < line.size(); ++j) clip += (j ? "\t" : "") + line[j];
      clip += "\r\n";
      width = std::max(width, line.size());
    }
    const int32_t height = static_cast<int32_t>(block.size());
    if (height == 0 || width == 0) {
      PasteError(1);
      return;
    }
    if (c + static_cast<int32_t>(width) > cols) {
      PasteError(2);
      return;
    }
    if (r + height > rows) {
      Fire(editors::kGridPasteExtend, {Variant::Long(rows), Variant::Long(r + height - rows)});
      if (r + height > rows) {
        PasteError(2);
        return;
      }
    }
    int32_t cancel = 0;
    Fire(editors::kGridPasteCell, {Variant::Cp932(clip), Variant::ByRef(VT_I4, &cancel)});
    if (cancel) return;
    pasteErrors.clear();
    for (int32_t i = 0; i < height; ++i) {
      size_t j = 0;
      for (int32_t pc = c; pc < c + static_cast<int32_t>(width); ++pc) {
        const int32_t pr = r + i;
        if (!IsEditable(pr, pc)) continue;
        const auto& line = block[static_cast<size_t>(i)];
        const std::string text = j < line.size() ? line[j] : std::string();
        ++j;
        if (IsCheckBox(pr, pc)) {
          if (text != "1" && text != "0" && !text.empty()) {
            pasteErrors.emplace_back(pr, pc);
            continue;
          }
          Fire(editors::kGridEndEdit, {Variant::Long(pr), Variant::Long(pc), Variant::Cp932(text)});
          if (!Valid(pr, pc)) continue;
          cells[pr][pc].check = text == "1" ? 1 : 0;
          Fire(editors::kGridAfterEdit, {Variant::Long(pr), Variant::Long(pc)});
          continue;
        }
        cancel = 0;
        Fire(editors::kGridValidateEdit,
             {Variant::Long(pr), Variant::Long(pc), Variant::Cp932(text), Variant::ByRef(VT_I4, &cancel)});
        if (cancel) {
          pasteErrors.emplace_back(pr, pc);
          continue;
        }
        Fire(editors::kGridEndEdit, {Variant::Long(pr), Variant::Long(pc), Variant::Cp932(text)});
        if (!Valid(pr, pc)) continue;
        cells[pr][pc].text = text;
        Fire(editors::kGridAfterEdit, {Variant::Long(pr), Variant::Long(pc)});
      }
    }
    if (!pasteErrors.empty()) PasteError(3);
  }
  // The cells the last paste refused, (row, column) each.
  std::vector<std::pair<int32_t, int32_t>> pasteErrors;
  // Clicks a check box cell: the value turns over.
  bool ToggleCheck(int32_t r, int32_t c) {
    if (!IsEditable(r, c)) return false;
    row = r;
    col = c;
    SetArea(r, c, r, c);
    const int32_t value = Check(r, c) == 1 ? 0 : 1;
    const std::string text = std::to_string(value);
    int32_t cancel = 0;
    Fire(editors::kGridValidateEdit,
         {Variant::Long(r), Variant::Long(c), Variant::Cp932(text), Variant::ByRef(VT_I4, &cancel)});
    if (cancel || !Valid(r, c)) return false;
    Fire(editors::kGridEndEdit, {Variant::Long(r), Variant::Long(c), Variant::Cp932(text)});
    if (!Valid(r, c)) return false;
    cells[r][c].check = value;
    Fire(editors::kGridAfterEdit, {Variant::Long(r), Variant::Long(c)});
    Fire(editors::kGridFinishEdit, {Variant::Long(r), Variant::Long(c)});
    return true;
  }
  // The Delete key over the selected area: one event per editable cell,
  // the cell emptied unless refused.
  void DeleteKey() {
    if (area[0] < 0) return;
    for (int32_t r = area[0]; r <= area[2]; ++r) {
      for (int32_t c = area[1]; c <= area[3]; ++c) {
        if (!IsEditable(r, c)) continue;
        int32_t cancel = 0;
        Fire(editors::kGridDeleteKey, {Variant::Long(r), Variant::Long(c), Variant::ByRef(VT_I4, &cancel)});
        if (!cancel && Valid(r, c)) cells[r][c].text.clear();
      }
    }
  }
  void PasteError(int32_t error) { Fire(editors::kGridPasteError, {Variant::Long(error)}); }
  // The right button on a cell: it becomes current first.
  void RightClick(int32_t r, int32_t c) {
    row = r;
    col = c;
    SetArea(r, c, r, c);
    int32_t cancel = 0;
    Fire(editors::kGridRButtonDown,
         {Variant::ULong(2), Variant::Long(40), Variant::Long(40), Variant::ByRef(VT_I4, &cancel)});
  }
  void DoubleClick(int32_t r, int32_t c) { Fire(editors::kGridDoubleClick, {Variant::Long(r), Variant::Long(c)}); }

  bool editorOpen = false;
  std::string editorText;

  // ---- IUnknown, IConnectionPointContainer
  HRESULT QueryInterface(const Guid& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch) return Hand(static_cast<IDispatch*>(this), out);
    if (iid == IID_IConnectionPointContainer) return Hand(static_cast<IConnectionPointContainer*>(this), out);
    return E_NOINTERFACE;
  }
  HRESULT FindConnectionPoint(const Guid& iid, IConnectionPoint** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != kEventsIid) return E_NOINTERFACE;
    point_.AddRef();
    *out = &point_;
    return S_OK;
  }

  // ---- IDispatch
  HRESULT GetTypeInfoCount(uint32_t* n) override {
    if (n) *n = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(const char* const*, uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, LCID, uint16_t flags, DispParams* p, Variant* result, ExcepInfo*, uint32_t*) override {
    ++invokes;
    std::vector<Variant> args;  // natural order, a put's value last
    if (p) {
      for (uint32_t i = p->cArgs; i > 0; --i) {
        if (p->cNamedArgs && i == 1) continue;
        args.push_back(p->rgvarg[i - 1]);
      }
      if (p->cNamedArgs && p->cArgs) args.push_back(p->rgvarg[0]);
    }
    if (flags & DISPATCH_PROPERTYPUT) return Put(id, args);
    if (flags & DISPATCH_PROPERTYGET) return Get(id, args, result);
    return Method(id, args, result);
  }

 private:
  static int32_t L(const Variant& v) {
    Variant plain;
    Dereference(v, plain);
    int32_t out = 0;
    ToLong(plain, out);
    return out;
  }
  static Value V(const Variant& v) {
    Value out;
    if (v.vt == VT_BSTR) {
      out.isText = true;
      ToCp932(v, out.s);
      return out;
    }
    uint32_t u = 0;
    if (v.vt == VT_UI4 && Succeeded(ToColor(v, u))) {
      out.n = u;
      return out;
    }
    out.n = L(v);
    return out;
  }
  bool Valid(int32_t r, int32_t c) const { return r >= 0 && c >= 0 && r < rows && c < cols; }
  void SetArea(int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
    area[0] = r1;
    area[1] = c1;
    area[2] = r2;
    area[3] = c2;
    area[4] = 0;
  }
  void Resize(int32_t r, int32_t c) {
    if (r < 0 || c < 0) return;
    rows = r;
    cols = c;
    cells.resize(r);
    for (auto& line : cells) line.resize(c);
    rowLong.resize(r);
    colLong.resize(c);
    colAttrs.resize(c);
    if (row >= rows) row = rows - 1;
    if (col >= cols) col = cols - 1;
  }
  void Fire(int32_t event, std::vector<Variant> args) { point_.FireDispatch(event, args); }

  HRESULT Put(DISPID id, const std::vector<Variant>& a) {
    auto at = [&](size_t i) -> const Variant& { return a.at(i); };
    switch (id) {
      case kRows:
        ++rowsPuts;
        Resize(L(at(0)), cols);
        return S_OK;
      case kCols: Resize(rows, L(at(0))); return S_OK;
      case kHeaderRows: headerRows = L(at(0)); props[id] = V(at(0)); return S_OK;
      case kHeaderCols: headerCols = L(at(0)); props[id] = V(at(0)); return S_OK;
      case kCellText:
        if (Valid(L(at(0)), L(at(1)))) cells[L(at(0))][L(at(1))].text = V(at(2)).s;
        return S_OK;
      case kCellCheckBox:
        if (Valid(L(at(0)), L(at(1)))) cells[L(at(0))][L(at(1))].check = L(at(2));
        return S_OK;
      case kRowLongData:
        if (L(at(0)) >= 0 && L(at(0)) < rows) rowLong[L(at(0))] = L(at(1));
        return S_OK;
      case kColLongData:
        if (L(at(0)) >= 0 && L(at(0)) < cols) colLong[L(at(0))] = L(at(1));
        return S_OK;
      default: break;
    }
    if (a.size() == 3) {  // a cell attribute
      if (Valid(L(at(0)), L(at(1)))) cells[L(at(0))][L(at(1))].attrs[id] = V(at(2));
    } else if (a.size() == 2) {  // a column attribute
      if (L(at(0)) >= 0 && L(at(0)) < cols) colAttrs[L(at(0))][id] = V(at(1));
    } else if (a.size() == 1) {
      props[id] = V(at(0));
    }
    return S_OK;
  }
  HRESULT Get(DISPID id, const std::vector<Variant>& a, Variant* result) {
    if (!result) return S_OK;
    switch (id) {
      case kRows: *result = Variant::Long(rows); return S_OK;
      case kCols: *result = Variant::Long(cols); return S_OK;
      case kRow: *result = Variant::Long(row); return S_OK;
      case kCol: *result = Variant::Long(col); return S_OK;
      case kCellText:
        *result = Variant::Cp932(Valid(L(a.at(0)), L(a.at(1))) ? Text(L(a.at(0)), L(a.at(1))) : std::string());
        return S_OK;
      case kCellCheckBox:
        *result = Variant::Long(Valid(L(a.at(0)), L(a.at(1))) ? Check(L(a.at(0)), L(a.at(1))) : 0);
        return S_OK;
      case kRowLongData:
        *result = Variant::Long(L(a.at(0)) >= 0 && L(a.at(0)) < rows ? rowLong[L(a.at(0))] : 0);
        return S_OK;
      case kColLongData:
        *result = Variant::Long(L(a.at(0)) >= 0 && L(a.at(0)) < cols ? colLong[L(a.at(0))] : 0);
        return S_OK;
      case kCellTypeId: {  // the cell's own type, -1 for none
        const int32_t r = L(a.at(0)), c = L(a.at(1));
        const bool own = Valid(r, c) && cells[r][c].attrs.count(kCellTypeId);
        *result = Variant::Long(own ? static_cast<int32_t>(cells[r][c].attrs.at(kCellTypeId).n) : -1);
        return S_OK;
      }
      case kColTypeId:
        *result = Variant::Long(L(a.at(0)) >= 0 && L(a.at(0)) < cols ? ColType(L(a.at(0))) : 0);
        return S_OK;
      default: break;
    }
    *result = Variant::Long(static_cast<int32_t>(Prop(id)));
    return S_OK;
  }
  HRESULT Method(DISPID id, const std::vector<Variant>& a, Variant* result) {
    std::string call = std::to_string(id) + "(";
    if (id != kGetSelectedAreas) {
      for (size_t i = 0; i < a.size(); ++i) call += (i ? "," : "") + std::to_string(L(a[i]));
    }
    calls.push_back(call + ")");
    switch (id) {
      case kInsertRows: {
        const int32_t at = L(a.at(0)), n = L(a.at(1));
        if (at < 0 || at > rows || n <= 0) return S_OK;
        cells.insert(cells.begin() + at, n, std::vector<Cell>(cols));
        rowLong.insert(rowLong.begin() + at, n, 0);
        rows += n;
        return S_OK;
      }
      case kRemoveRows: {
        const int32_t at = L(a.at(0)), n = L(a.at(1));
        if (at < 0 || n <= 0 || at + n > rows) return S_OK;
        cells.erase(cells.begin() + at, cells.begin() + at + n);
        rowLong.erase(rowLong.begin() + at, rowLong.begin() + at + n);
        Resize(rows - n, cols);
        return S_OK;
      }
      case kInsertCols: {
        const int32_t at = L(a.at(0)), n = L(a.at(1));
        if (at < 0 || at > cols || n <= 0) return S_OK;
        for (auto& line : cells) line.insert(line.begin() + at, n, Cell{});
        colLong.insert(colLong.begin() + at, n, 0);
        colAttrs.insert(colAttrs.begin() + at, n, {});
        cols += n;
        return S_OK;
      }
      case kRemoveCols: {
        const int32_t at = L(a.at(0)), n = L(a.at(1));
        if (at < 0 || n <= 0 || at + n > cols) return S_OK;
        for (auto& line : cells) line.erase(line.begin() + at, line.begin() + at + n);
        colLong.erase(colLong.begin() + at, colLong.begin() + at + n);
        colAttrs.erase(colAttrs.begin() + at, colAttrs.begin() + at + n);
        Resize(rows, cols - n);
        return S_OK;
      }
      case kSelectCell:
        if (Valid(L(a.at(0)), L(a.at(1)))) {
          row = L(a.at(0));
          col = L(a.at(1));
          SetArea(row, col, row, col);
        }
        return S_OK;
      case kGetSelectedAreas:
        if (area[0] >= 0) {
          for (size_t i = 0; i < 5 && i < a.size(); ++i)
            if (a[i].vt == (VT_BYREF | VT_I4) && a[i].plVal) *a[i].plVal = area[i];
        }
        return S_OK;
      case kGetPasteErrorCount:
        if (result) *result = Variant::Long(static_cast<int32_t>(pasteErrors.size()));
        return S_OK;
      case kGetPasteErrorCells:
        // Into arrays of at least as many elements, one per refused cell.
        for (size_t k = 0; k < 2 && k < a.size(); ++k) {
          if (a[k].vt != (VT_BYREF | VT_ARRAY | VT_I4) || !a[k].pparray || !*a[k].pparray) continue;
          SafeArray* out = *a[k].pparray;
          for (size_t i = 0; i < pasteErrors.size() && i < out->count; ++i)
            static_cast<int32_t*>(out->data)[i] = k == 0 ? pasteErrors[i].first : pasteErrors[i].second;
        }
        return S_OK;
      default: return S_OK;
    }
  }

  ConnectionPoint point_;
};

// Handy names of more member ids for reading attributes back.
enum : DISPID {
  kHeaderBackColor = 10, kFillSpace = 28, kColAlignment = 33, kCellAlignment = 36, kSelectMode = 39,
  kMultiSelect = 40, kCellForeColor = 46, kMinColPixels = 62, kAutoResize = 67, kDefaultFontName = 70,
  kDefaultColPixels = 75, kDefaultFontSize = 76, kHeaderFontSize = 80, kShowUnderLine = 103,
  kColComboBox = 121, kColType = 122, kAllowUserResize = 139, kColPixels = 141, kPackSelect = 143,
  kCellComboBox = 155, kCellType = 156, kColCheckBox = 158, kExtendPaste = 164,
};

}  // namespace fakegrid
