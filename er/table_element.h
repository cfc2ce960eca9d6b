// The table element: a title bar with the table's physical name and one
// row box per column of the bound table definition. Rows of columns that
// are not always shown collapse to zero height unless the table shows all
// columns; the display-all button at the right end of the title bar
// switches between the two. Relations attach to the row boxes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "er/figure_state.h"

class CZVRKTable;
class CZTableAttr;

// One row box (also the display-all button, which has no column).
class CZEntAttr : public CZDrawRect, public CZEntityBasic {
 public:
  int rowNo = 0;
  int attrId = 0;
  int visible = 1;

  void SetAttrDef(CZTableAttr* column);
  CZTableAttr* GetAttrDef() const { return column_; }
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
  // Version 1, row number, attribute id, points; reading binds the column
  // of that id in the definition.
  int SerializeRecord(Archive& ar, CZVRKTable* def);

 private:
  CZTableAttr* column_ = nullptr;
};

class CZEntTable : public CZDrawRect, public CZEntityBasic {
 public:
  CZEntTable() { InitFromSettings(); }

  int tableNo = 0;
  int tableId = 0;
  int dispAll = 1;
  int width = 0;
  int widthOver = 0;
  CZSize cell;
  CZDrawRect box;

  void InitFromSettings();
  void SetTableDef(CZVRKTable* def);
  CZVRKTable* GetTableDef() const { return def_; }
  int GetTableId() const { return tableId; }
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
  int RefreshRows(CZVRKTable* def);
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

  CZVRKTable* def_ = nullptr;
  std::vector<std::unique_ptr<CZEntAttr>> rows_;
  std::unique_ptr<CZEntAttr> button_;
};
