// The diagram model that an ER screen edits: the diagram with the
// selection, the current element and row and the highlighted rows. It
// takes the view's four mouse entry points with the view's tool element
// (type -1 select, 1 relation, 2 rubber band, 7-9 drawing tools) and the
// view's mouse event record; it selects, moves, copies by Ctrl-drag,
// deletes, keeps the diagram in line with the table definitions, and
// writes and reads the clipboard text of the selection.
//
// Nothing is selected on a press; the release selects. A drag of the
// selection is shown by the view with the event's delta and applied on
// release when it reaches one snap unit.
#pragma once

#include <string>
#include <vector>

#include "er/diagram_model.h"

// Rows that the view draws highlighted; not owned.
class CZEntAttrArray {
 public:
  int GetSize() const { return int(rows_.size()); }
  CZEntAttr* GetAt(int i) const { return i >= 0 && i < GetSize() ? rows_[size_t(i)] : nullptr; }
  void Add(CZEntAttr* row) { rows_.push_back(row); }
  // Every occurrence of the row; null empties the list.
  void Remove(CZEntAttr* row);
  void DrawAll(const CZER_DC& dc, int state, int dx, int dy);

 private:
  std::vector<CZEntAttr*> rows_;
};

class CZEREntityArray : public CZEntityArray {
 public:
  CZEREntityArray() : selection_(false) {}
  ~CZEREntityArray() override { DeselectAll(); }

  static constexpr const char* kXmlForm = "KRN_ER";
  static constexpr const char* kNoTableMessage = "テーブルが選択されていないリレーションはコピーできません。";
  static constexpr const char* kContinueMessage = "コピー対象からはずしました、コピー処理を続けますか？";

  CZEntityArray* GetSelection() { return &selection_; }
  CZEntAttrArray* GetHighlightAttrs() { return &highlight_; }
  CZEntity* GetCurrent() const { return current_; }
  void SetCurrent(CZEntity* e) { current_ = e; }
  CZEntAttr* GetCurrentRow() const { return currentRow_; }
  void SetCurrentRow(CZEntAttr* r) { currentRow_ = r; }

  int Select(CZEntity* e);
  int Deselect(CZEntity* e);
  void DeselectAll();
  void AddHighlightAttr(CZEntAttr* row) {
    if (row) highlight_.Add(row);
  }
  void ClearHighlightAttrs() { highlight_.Remove(nullptr); }
  int IsSelected(const CZEntity* e) const { return e && selection_.IndexOf(e) >= 0 ? 1 : 0; }
  int HasSelection() const { return selection_.GetSize() > 0 ? 1 : 0; }
  int HasHighlightAttrs() const { return highlight_.GetSize() > 0 ? 1 : 0; }
  int SelectInRect(int x1, int y1, int x2, int y2);
  CZEntity* HitTest(const CZERMouseEvent& e, CZEntAttr*& row) const;

  int MoveSelection(int dx, int dy);
  int DuplicateSelection(CZERMouseEvent& e);
  void DeleteSelected();
  int SyncWithTableDefs();
  // Deletes every table element that names the table (its tree node id,
  // bound or no longer found) with the relations linked to it; the number
  // of table elements deleted.
  int RemoveTableElements(int tableId);
  // Whether every element the tool is linked with, and the table and row
  // of each end of the relation it draws, are still in this diagram.
  int HoldsAllOf(const CZEntity& tool) const;
  // Deletes the selected table elements whose definition is gone, with
  // their relations; the rest of the selection stays selected. The number
  // of table elements deleted.
  int DeleteSelectedWithoutDefinition();

  int OnLButtonDblClk(CZEntity& tool, CZERMouseEvent& e);
  int OnLButtonDown(CZEntity& tool, CZERMouseEvent& e);
  int OnMouseMove(CZEntity& tool, CZERMouseEvent& e);
  int OnLButtonUp(CZEntity& tool, CZERMouseEvent& e);

  // Clipboard text of the selection (CP932 XML); empty when no document
  // can be made.
  std::string WriteClipboardXml(const std::string& title);
  // Appends the elements of the text, selected; the text's title, or an
  // empty one when the text has no root or another form.
  std::string ReadClipboardXml(const std::string& text);
  void WriteXmlEntities(CZXmlDoc& doc, CZXmlNode root, const std::string& title);
  std::string ReadXmlEntities(CZXmlDoc& doc, CZXmlNode root);
  // Drops relations whose tables are not both selected; with ask 1 asks
  // whether to go on. 0 stops the copy.
  int CheckCopy(int ask);

 protected:
  void ForgetElement(const CZEntity* e) override;

 private:
  // The index of the element whose figure is that table, -1 when none.
  int IndexOfTable(const CZEntTable* t) const;
  // The selection step of a release.
  void SelectOnRelease(CZEntity& tool, CZERMouseEvent& e, CZEntity* h, CZEntAttr* r);

  CZEntity* current_ = nullptr;
  CZEntAttr* currentRow_ = nullptr;
  CZEntityArray selection_;
  CZEntAttrArray highlight_;
};

// The loaded diagram models of the open project, one per ER diagram node,
// keyed by the node's id; it owns them.
class CZEntAryList {
 public:
  CZEntAryList() = default;
  ~CZEntAryList() { DeleteAll(); }
  CZEntAryList(const CZEntAryList&) = delete;
  CZEntAryList& operator=(const CZEntAryList&) = delete;

  // A new empty model keyed by the node id, appended.
  CZEREntityArray* AddEntAry(int nodeId);
  // The first model whose key is the id, or null.
  CZEREntityArray* FindEntAry(int nodeId) const;
  // Deletes the first model whose key is the id; nothing when none.
  void RemoveEntAry(int nodeId);
  void DeleteAll();

  int GetSize() const { return int(models_.size()); }
  CZEREntityArray* GetAt(int i) const { return i >= 0 && i < GetSize() ? models_[size_t(i)] : nullptr; }

 private:
  std::vector<CZEREntityArray*> models_;
};
