// The application's settings object: the parsed settings file plus the
// drawing settings of the ER diagram editor (snap grid, sizes, offsets,
// hit tolerance, zoom and the default drawing attributes of every drawing
// state and element kind).
//
// Pens, brushes and fonts are descriptions here; the screen side makes the
// real drawing objects from them.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/drawing_attributes.h"
#include "model/settings_file.h"

// Pen styles the drawing layer accepts (solid ... inside frame).
inline constexpr int kPenStyleFirst = 0;
inline constexpr int kPenStyleLast = 6;
// Grid size used wherever a grid size of 0 or less would divide or step.
inline constexpr int kDefaultGridSize = 10;

struct CZPenSpec {
  int style = 0;
  int width = 0;
  ColorRef color = 0;
  bool operator==(const CZPenSpec&) const = default;
};

struct CZBrushSpec {
  ColorRef color = 0;
  bool operator==(const CZBrushSpec&) const = default;
};

class CZDrawFont {
 public:
  std::string m_faceName;
  int m_style = 0;
  int m_size = 0;
  ColorRef m_color = 0;

  // Makes the font for the zoom (as CZEntPropData::CreateFont does).
  void CreateForZoom(double zoom, int deleteOld);
  void DeleteObject() { object_.reset(); }
  const std::optional<CZFontSpec>& GetObject() const { return object_; }

 private:
  std::optional<CZFontSpec> object_;
};

class CZDrawPen {
 public:
  int m_style = 0;
  int m_width = 0;
  ColorRef m_color = 0;

  // Makes the pen from the stored values; a style the drawing layer does
  // not know leaves the pen without an object. 1 when made.
  int Create();
  void DeleteObject() { object_.reset(); }
  const std::optional<CZPenSpec>& GetObject() const { return object_; }

 private:
  std::optional<CZPenSpec> object_;
};

class CZDrawBrush {
 public:
  ColorRef m_color = 0;

  // Makes the solid brush; 1.
  int Create();
  void DeleteObject() { object_.reset(); }
  const std::optional<CZBrushSpec>& GetObject() const { return object_; }

 private:
  std::optional<CZBrushSpec> object_;
};

class CZDrawStyle {
 public:
  CZDrawFont m_font;
  CZDrawPen m_pen;
  CZDrawBrush m_foreBrush;
  CZDrawBrush m_backBrush;

  // The pen and both brushes.
  void CreateObjects();
  void DeleteObjects();
};

class CZDrawStyleSet {
 public:
  std::array<CZDrawStyle, 4> m_styles;

  void CreateFonts(double zoom, int deleteOld);
  void CreateObjects();
  void DeleteObjects();
};

class CZDrawGridStyle {
 public:
  CZDrawStyleSet m_set;
  int m_gridSize = 0;
  int m_gridSizeX = 0;
  int m_gridSizeY = 0;
  int m_tableWidth = 0;
  int m_textOffsetX = 0;
  int m_textOffsetY = 0;
  int m_tableWOver = 0;
};

class CZVRKProp : public CZProp {
 public:
  // Drawing states and element kinds of GetStateAttr / GetElementAttr.
  enum State { kStateOver = 1, kStateSelect = 2, kStatePrint = 3 };
  enum ElementKind {
    kElemBasic = 0,
    kElemTable = 1,
    kElemAttr = 2,
    kElemRelation = 3,
    kElemFigure = 9,
    kElemAttrOver = 20,
    kElemCtrBox = 21,
  };
  // The style-set number that names the snap grid's set.
  static constexpr int kGridStyleSet = 50;

  CZVRKProp() = default;
  ~CZVRKProp() override;

  // Fills the drawing settings from the loaded settings file.
  void ReadDrawSettings();

  // The pen / background brush of style 1, 2 or 3 (else 0) of set 1..9,
  // of the grid style for set 50, or of set 0 for any other number.
  const CZDrawPen& GetPen(int set, int style) const;
  const CZDrawBrush& GetBrush(int set, int style) const;
  const CZDrawStyleSet& GetStyleSet(int set) const;
  const CZDrawGridStyle& GetGridStyle() const { return grid_; }

  // The grid sizes; a size of 0 or less from the file reads as 10.
  int GetGridSize() const;
  void GetGridSizeXY(int& x, int& y) const;
  // The table width cut down to a multiple of the horizontal grid size.
  int GetTableWidth() const;
  int GetTableWOver() const { return grid_.m_tableWOver; }
  void GetTextOffset(int& x, int& y) const;
  double GetSelectRange() const { return selectRange_; }
  int GetRelationRouting() const { return routing_; }
  double GetZoom() const { return zoom_; }

  // 1 ER_OVER, 2 ER_SELECT, 3 ER_PRINT, else ER_BASIC.
  CZEntPropData& GetStateAttr(int state);
  // 0 second ER_BASIC, 1 ER_TABLE_BASIC, 2 ER_ATTR_BASIC, 3 ER_RELAT_BASIC,
  // 9 ER_FIGURE_BASIC, 20 ER_ATTR_OVER, 21 ER_CTRBOX_BASIC, else ER_BASIC.
  CZEntPropData& GetElementAttr(int kind);

  // A zoom other than the current one makes the fonts of sets 0..3 again
  // (dropping the old ones first when deleteOld is 1); always 1.
  int SetZoom(double zoom, int deleteOld);

  // Steps of ReadDrawSettings.
  void ReadDrawStyle(const std::string& section, CZDrawStyle& style);
  void ReadGridValues();
  void CreateDrawObjects();
  void ReadEntPropData(const std::string& section, CZEntPropData& data);

 private:
  std::array<CZDrawStyleSet, 10> sets_;
  CZDrawGridStyle grid_;
  int routing_ = 1;
  double selectRange_ = 10.0;
  double zoom_ = -1.0;
  // ER_OVER, ER_SELECT, ER_PRINT, ER_BASIC.
  CZEntPropData over_, select_, print_, basic_;
  // ER_CTRBOX_BASIC, the second ER_BASIC, ER_TABLE_BASIC, ER_ATTR_BASIC,
  // ER_ATTR_OVER, ER_RELAT_BASIC, ER_FIGURE_BASIC.
  CZEntPropData ctrBox_, basic2_, table_, attr_, attrOver_, relation_, figure_;
};
