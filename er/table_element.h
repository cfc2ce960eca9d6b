// The table element: a title bar with the table's physical name and one
// row box per column of the bound table definition. Rows of columns that
// are not always shown collapse to zero height unless the table shows all
// columns; the display-all button at the right end of the title bar
// switches between the two. Relations attach to the row boxes.
//
// An element names its definition by the table's node id and a row its
// column by the column id; both are looked up in the project's tables at
// every use. The definitions and columns are freed by the table list and
// the definition editor while diagrams stay loaded, so an element never
// keeps a pointer to them: a definition or column that is gone is simply
// not found, and the next synchronisation drops what names it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "er/figure_state.h"

class CZVRKTable;
class CZTableAttr;
class CZEntTable;

// One row box (also the display-all button, which has no column).
class CZEntAttr : public CZDrawRect, public CZEntityBasic {
 public:
  int rowNo = 0;
  int attrId = 0;
  int visible = 1;

  // Names the column by its id; null names none.
  void SetAttrDef(const CZTableAttr* column);
  // The column of the row's id in the definition of the table element
  // that holds the row; null for a row of no table, and when the
  // definition or the column is gone.
  CZTableAttr* GetAttrDef() const;
  int GetAttrId() const { return attrId; }
  void SetAttrId(int id) { attrId = id; }
  int GetRowNo() const { return rowNo; }
  void SetRowNo(int no) { rowNo = no; }
  int IsVisible() const { return visible; }
  // Without a column nothing changes; an always-shown column stays visible.
  void SetVisible(int value);
  // The middle of the left or right side nearer to (x, y), the right side
  // on a tie; 0 with fewer than two points.
  int GetConnectPoint(int x, int y, CZPoint& out) const;
  CZEntPropData* GetDefaultEntProp(int state) const;
  int Draw(const CZER_DC& dc, int state, int dx, int dy, const CZEntPropData* prop);
  // Version 1, row number, attribute id, points.
  int SerializeRecord(Archive& ar);

 private:
  friend class CZEntTable;
  // Draws with the name of the column given (the table looks its columns
  // up once for all its rows).
  int DrawAs(const CZER_DC& dc, int state, int dx, int dy, const CZEntPropData* prop, const CZTableAttr* column);

  // The table element that owns the row; it outlives its rows.
  const CZEntTable* owner_ = nullptr;
};

class CZEntTable : public CZDrawRect, public CZEntityBasic {
 public:
  CZEntTable() { InitFromSettings(); }
  // Its rows point back at it: it stays where it was made.
  CZEntTable(const CZEntTable&) = delete;
  CZEntTable& operator=(const CZEntTable&) = delete;

  int tableNo = 0;
  // The node id of the bound definition, 0 without one (TABLE_ID).
  int tableId = 0;
  // The table id the element was made for or read with, also when no
  // definition had it then (TABLE_ID is 0 for that): what its file may
  // still name.
  int namedTableId = 0;
  int dispAll = 1;
  int width = 0;
  int widthOver = 0;
  CZSize cell;
  CZDrawRect box;

  void InitFromSettings();
  // Names the definition by its node id; null names none.
  void SetTableDef(const CZVRKTable* def);
  // The project's definition of the element's node id; null when none
  // has it (no project, or the definition was deleted).
  CZVRKTable* GetTableDef() const;
  int GetTableId() const { return tableId; }
  int GetNamedTableId() const { return namedTableId; }
  void SetTableId(int id) { tableId = id; }
  int SetDispAll(int value);
  int ToggleDispAll() {
    SetDispAll(dispAll != 1 ? 1 : 0);
    return dispAll;
  }
  void SetWidth(int w) { width = w; }
  void SetWidthOver(int w) { widthOver = w; }
  int SetMark(int m) { mark = m; return 1; }

  int BuildRows();
  int RefreshRows(const CZVRKTable* def);
  CZEntAttr* GetRow(int i) const { return i >= 0 && i < GetRowCount() ? rows_[size_t(i)].get() : nullptr; }
  int GetRowCount() const { return int(rows_.size()); }
  CZEntAttr* FindRow(int rowNo) const;
  int HasRowOf(const CZTableAttr* column) const;
  int RemoveRow(int i);
  void RemoveAllRows() { rows_.clear(); }
  int NumberRows();
  int CopyFrom(const CZEntTable* other);

  CZSize CalcCellSize(const CZER_DC* dc) const;
  void Layout(const CZER_DC* dc);
  void LayoutRows();
  int GetBoundRect(CZPoint& topLeft, CZPoint& bottomRight) const;

  int Draw(const CZER_DC& dc, int state, int dx, int dy, int showButtons);
  void DrawBox(const CZER_DC& dc, const CZEntPropData& prop, int dx, int dy);
  void DrawTitleButton(const CZER_DC& dc, int state, int dx, int dy);

  int HitTestTitle(int x, int y) const;
  int HitTestBox(int x, int y) const;
  int HitTestTitleButton(int x, int y) const;
  CZEntAttr* HitTestRow(int x, int y) const;
  CZEntAttr* GetButton() const { return button_.get(); }
  void SetButton(std::unique_ptr<CZEntAttr> button) { button_ = std::move(button); }

  int SerializeRecord(Archive& ar);
  int SerializeV3(Archive& ar, const CZVersionTable& versions);
  void WriteXml(CZXmlDoc& doc, CZXmlNode entity) const;
  int ReadXml(const CZXmlDoc& doc, CZXmlNode entity);

 private:
  int SerializeRows(Archive& ar);
  // Binds the definition of a stored table id (TABLE_ID 0 when no
  // definition has it); the id stays the named one.
  void BindStoredId(int id);
  // A new row of the column id at the end, with its two points.
  CZEntAttr* AppendRow(int columnId);
  // The definition's column of the row at index i: the column at the same
  // index when its id matches (rows follow the column order), else the
  // column of the row's id.
  static const CZTableAttr* ColumnOfRow(const CZVRKTable& def, const CZEntAttr& row, int i);

  std::vector<std::unique_ptr<CZEntAttr>> rows_;
  std::unique_ptr<CZEntAttr> button_;
};
