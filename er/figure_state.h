// The state every figure carries (created flag, edit state, mark,
// selection, grips, own drawing attributes) with the rule that picks the
// attributes it is drawn with, and the grips: the small square handles by
// which the points of a selected figure are dragged.
#pragma once

#include <memory>
#include <vector>

#include "er/geometry.h"

// One grip. Its position's state flag is the active flag and its mask the
// move flags.
class CZCtrPos {
 public:
  explicit CZCtrPos(const CZPos& at) : pos(at.x, at.y) {}

  CZPos pos;
  int kind = 0;
  CZDrawRect handle;

  void AddLinked(CZPos* p) {
    if (p) linked_.push_back(p);
  }
  CZPos* GetLinked(int i) const { return i >= 0 && i < int(linked_.size()) ? linked_[size_t(i)] : nullptr; }
  int GetLinkedCount() const { return int(linked_.size()); }
  void SetActive(int flag) { pos.state = flag; }
  int IsActive() const { return pos.state; }
  void SetKind(int k) { kind = k; }
  int GetKind() const { return kind; }
  int GetMoveFlags() const { return pos.mask; }

  // Bit 0 when a and b share x, bit 1 when they share y; 3 for a missing one.
  static int CompareAxes(const CZPos* a, const CZPos* b);
  // -1: own flags and each linked point's mask from CompareAxes with the
  // reference; any other value is given to the grip and its points.
  int SetMoveFlags(int flags, const CZCtrPos* reference);
  // Nearer than the selection range to the position moved by the offset.
  int HitTest(int x, int y, int dx, int dy) const;
  void Draw(const CZER_DC& dc, int dx, int dy);

 private:
  std::vector<CZPos*> linked_;
};

class CZCtrPosArray {
 public:
  int GetSize() const { return int(grips_.size()); }
  CZCtrPos* GetAt(int i) const { return i >= 0 && i < GetSize() ? grips_[size_t(i)].get() : nullptr; }
  CZCtrPos* AddCtrPos(const CZPos& at);
  CZCtrPos* AddCtrPosFrom(const CZPos& at, int kind);
  // Deletes that grip; null deletes every grip.
  void Delete(CZCtrPos* grip);
  void ClearActive();
  void SetMoveFlags(int flags);
  void UpdateLinkedFlags(const CZCtrPos* chosen);
  CZCtrPos* GetActive() const;
  CZCtrPos* HitTest(int x, int y, int dx, int dy) const;
  void DrawAll(const CZER_DC& dc, int dx, int dy);

 private:
  std::vector<std::unique_ptr<CZCtrPos>> grips_;
};

class CZEntityBasic {
 public:
  CZEntityBasic() = default;
  virtual ~CZEntityBasic() = default;
  CZEntityBasic(const CZEntityBasic&) = delete;
  CZEntityBasic& operator=(const CZEntityBasic&) = delete;

  int created = 0;
  int editState = 0;
  int mark = 0;
  int selected = 0;
  CZCtrPosArray grips;

  int IsCreated() const { return created; }
  void SetCreated(int flag) { created = flag; }
  // Stores the flag and re-arms every grip and grip point (mask 3).
  void SetSelect(int flag);
  // Modes 1 to 3: the settings' state record; else the own record, else
  // the settings' record of the element kind. Never null.
  CZEntPropData* GetEffectiveEntProp(int mode, int kind) const;
  CZEntPropData* GetEntProp() const { return prop_.get(); }
  // A copy of the record becomes the own record; null changes nothing.
  void SetEntProp(const CZEntPropData* record);
  void DeleteEntProp() { prop_.reset(); }
  int CopyFrom(const CZEntityBasic* other);
  CZCtrPos* GetActiveGrip() const { return grips.GetActive(); }
  void WriteEntPropXml(CZXmlDoc& doc, CZXmlNode parent) const;
  void ReadEntPropXml(const CZXmlDoc& doc, CZXmlNode parent);
  // The own record inside a diagram file: has-attributes flag, then the
  // record when the flag is 1.
  int SerializeEntProp(Archive& ar, const CZVersionTable& versions);

 private:
  std::unique_ptr<CZEntPropData> prop_;
};

// The first child element of that name, or null.
CZXmlNode FirstChildNamed(const CZXmlDoc& doc, CZXmlNode parent, const char* name);
// What follows a figure's own element inside its ENTITY element of the
// clipboard text: its drawing attributes (only when it has its own) and
// its points.
void WriteFigureXml(CZXmlDoc& doc, CZXmlNode entity, const CZEntityBasic& state, const CZPosArray& points);
// Reads them back, the points replacing the figure's, and marks the figure
// created; 0 when a point lies beyond the coordinate bound.
int ReadFigureXml(const CZXmlDoc& doc, CZXmlNode entity, CZEntityBasic& state, CZPosArray& points);
