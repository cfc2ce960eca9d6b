/*
 * Loads the diagram editor's drawing defaults from the settings and serves them as pens, brushes,
 * fonts, grid sizes and attribute records. ReadDrawSettings runs the load: values go into the
 * style fields first, then the Create methods copy them into description objects, so a field
 * changed later does not reach its object until that object is made again. Grid sizes stay as read
 * and are corrected in the getters, while unknown set, style, state and kind numbers fall back to
 * a basic entry.
 */
#include "model/er_drawing_settings.h"

namespace {
const char kBasic[] = "ER_BASIC";

int EffectiveGrid(int size) { return size > 0 ? size : kDefaultGridSize; }
}  // namespace

// m_color does not go into the font description, so a new colour needs no new font, but a new
// face, size or style does.
void CZDrawFont::CreateForZoom(double zoom, int deleteOld) {
  if (deleteOld == 1) object_.reset();
  object_ = MakeFontSpec(zoom, m_size, m_faceName, m_style);
}

int CZDrawPen::Create() {
  if (m_style < kPenStyleFirst || m_style > kPenStyleLast) {
    // Drops a pen made earlier, so a style outside 0 to 6 cannot leave the old pen in use.
    object_.reset();
    return 0;
  }
  object_ = CZPenSpec{m_style, m_width, m_color};
  return 1;
}

int CZDrawBrush::Create() {
  object_ = CZBrushSpec{m_color};
  return 1;
}

void CZDrawStyle::CreateObjects() {
  m_pen.Create();
  m_foreBrush.Create();
  m_backBrush.Create();
}

void CZDrawStyle::DeleteObjects() {
  m_font.DeleteObject();
  m_pen.DeleteObject();
  m_foreBrush.DeleteObject();
  m_backBrush.DeleteObject();
}

void CZDrawStyleSet::CreateFonts(double zoom, int deleteOld) {
  for (auto& s : m_styles) s.m_font.CreateForZoom(zoom, deleteOld);
}

void CZDrawStyleSet::CreateObjects() {
  for (auto& s : m_styles) s.CreateObjects();
}

void CZDrawStyleSet::DeleteObjects() {
  for (auto& s : m_styles) s.DeleteObjects();
}

CZVRKProp::~CZVRKProp() {
  for (int i = 0; i < 4; ++i) sets_[i].DeleteObjects();
  grid_.m_set.DeleteObjects();
}

void CZVRKProp::ReadDrawSettings() {
  ReadDrawStyle("ER_GRID_BASIC", grid_.m_set.m_styles[0]);
  // The grid set has four style slots; the load fills 0 and 3, and slots 1 and 2 keep their
  // defaults.
  ReadDrawStyle("ER_GRID_PRINT", grid_.m_set.m_styles[3]);
  ReadGridValues();
  // Must follow the reads above, because pens and brushes copy the colours, widths and styles at
  // this moment.
  CreateDrawObjects();
  // The zoom starts at -1.0, so on the first load this call sees a change and makes the fonts of
  // sets 0 to 3.
  SetZoom(1.0, 0);
  ReadEntPropData("ER_OVER", over_);
  ReadEntPropData("ER_SELECT", select_);
  ReadEntPropData("ER_PRINT", print_);
  ReadEntPropData("ER_BASIC", basic_);
  ReadEntPropData("ER_BASIC", basic2_);
  ReadEntPropData("ER_TABLE_BASIC", table_);
  ReadEntPropData("ER_ATTR_BASIC", attr_);
  ReadEntPropData("ER_ATTR_OVER", attrOver_);
  ReadEntPropData("ER_RELAT_BASIC", relation_);
  ReadEntPropData("ER_FIGURE_BASIC", figure_);
  ReadEntPropData("ER_CTRBOX_BASIC", ctrBox_);
}

void CZVRKProp::ReadDrawStyle(const std::string& section, CZDrawStyle& style) {
  GetColor(section, "FRWD_COLOR", style.m_foreBrush.m_color, kBasic);
  GetColor(section, "BACK_COLOR", style.m_backBrush.m_color, kBasic);
  GetColor(section, "LINE_COLOR", style.m_pen.m_color, kBasic);
  long lineStyle = 0;
  // GetLong fills a long while the field is an int, hence the local variable here and for the font
  // style.
  GetLong(section, "LINE_STYLE", lineStyle, kBasic);
  style.m_pen.m_style = static_cast<int>(lineStyle);
  GetInt(section, "LINE_WEIGH", style.m_pen.m_width, kBasic);
  long fontStyle = 0;
  GetLong(section, "FONT_STYLE", fontStyle, kBasic);
  style.m_font.m_style = static_cast<int>(fontStyle);
  GetInt(section, "FONT_SIZE", style.m_font.m_size, kBasic);
  GetString(section, "FONT_NAME", style.m_font.m_faceName, kBasic);
  // The same key as the foreground brush, so text and brush start with one colour.
  GetColor(section, "FRWD_COLOR", style.m_font.m_color, kBasic);
}

void CZVRKProp::ReadGridValues() {
  const std::string sec = "ER_GRID";
  GetInt(sec, "TABLE_WIDTH", grid_.m_tableWidth);
  GetInt(sec, "TEXT_OFFSET_X", grid_.m_textOffsetX);
  GetInt(sec, "TEXT_OFFSET_Y", grid_.m_textOffsetY);
  int wover = 0;
  GetInt(sec, "TABLE_WOVER", wover);
  // Anything but exactly 1 counts as off: a 2 in the settings becomes 0.
  grid_.m_tableWOver = wover == 1 ? 1 : 0;
  int size = 0;
  GetInt(sec, "GRID_SIZE", size);
  // One key feeds all three sizes. A 0 or negative value is kept here, so code that reads the grid
  // style directly must do its own check before dividing.
  grid_.m_gridSize = grid_.m_gridSizeX = grid_.m_gridSizeY = size;
  GetDouble(sec, "SELECT_RANGE", selectRange_);
}

void CZVRKProp::CreateDrawObjects() {
  for (int i = 0; i < 4; ++i) sets_[i].CreateObjects();
  grid_.m_set.CreateObjects();
}

// The keys FRWD_COLOR and LINE_WEIGH are spelled differently from the XML attributes FWRD_COLOR
// and LINE_WEIGHT, so the two name sets cannot be shared. The format has no key here and keeps its
// value, 16 in a new record.
void CZVRKProp::ReadEntPropData(const std::string& section, CZEntPropData& d) {
  GetInt(section, "LINE_STYLE", d.m_lineStyle, kBasic);
  GetInt(section, "LINE_WEIGH", d.m_lineWeight, kBasic);
  GetColor(section, "LINE_COLOR", d.m_lineColor, kBasic);
  GetColor(section, "FRWD_COLOR", d.m_foreColor, kBasic);
  GetColor(section, "BACK_COLOR", d.m_backColor, kBasic);
  GetInt(section, "FONT_SIZE", d.m_fontSize, kBasic);
  GetString(section, "FONT_NAME", d.m_fontName, kBasic);
  GetInt(section, "FONT_STYLE", d.m_fontStyle, kBasic);
}

const CZDrawStyleSet& CZVRKProp::GetStyleSet(int set) const {
  if (set == kGridStyleSet) return grid_.m_set;
  if (set >= 1 && set <= 9) return sets_[static_cast<size_t>(set)];
  return sets_[0];
}

namespace {
// Keeps the index within the four styles of a set; a negative number or 4 gives 0 instead of
// running past the array.
size_t StyleIndex(int style) { return (style >= 1 && style <= 3) ? static_cast<size_t>(style) : 0; }
}  // namespace

// Returns the pen holder, not a finished pen: its GetObject is empty before Create has run or
// after Create refused the style.
const CZDrawPen& CZVRKProp::GetPen(int set, int style) const {
  return GetStyleSet(set).m_styles[StyleIndex(style)].m_pen;
}

const CZDrawBrush& CZVRKProp::GetBrush(int set, int style) const {
  return GetStyleSet(set).m_styles[StyleIndex(style)].m_backBrush;
}

int CZVRKProp::GetGridSize() const { return EffectiveGrid(grid_.m_gridSize); }

void CZVRKProp::GetGridSizeXY(int& x, int& y) const {
  x = EffectiveGrid(grid_.m_gridSizeX);
  y = EffectiveGrid(grid_.m_gridSizeY);
}

int CZVRKProp::GetTableWidth() const {
  // Uses the corrected size, so a stored 0 becomes 10 and cannot cause a division by zero. Width
  // 125 with grid 10 gives 12 whole steps, so 120; width 7 gives 0.
  const int gx = EffectiveGrid(grid_.m_gridSizeX);
  // Whole grid steps of the width (the 0.9 added after the whole-number
  // division does not change the truncated result).
  return static_cast<int>(static_cast<double>(grid_.m_tableWidth / gx) + 0.9) * gx;
}

void CZVRKProp::GetTextOffset(int& x, int& y) const {
  x = grid_.m_textOffsetX;
  y = grid_.m_textOffsetY;
}

CZEntPropData& CZVRKProp::GetStateAttr(int state) {
  switch (state) {
    case kStateOver: return over_;
    case kStateSelect: return select_;
    case kStatePrint: return print_;
    // This record and basic2_ are read from the same section but are separate copies; a change
    // made through one returned reference does not show in the other.
    default: return basic_;
  }
}

CZEntPropData& CZVRKProp::GetElementAttr(int kind) {
  switch (kind) {
    case kElemBasic: return basic2_;
    case kElemTable: return table_;
    case kElemAttr: return attr_;
    case kElemRelation: return relation_;
    case kElemFigure: return figure_;
    case kElemAttrOver: return attrOver_;
    case kElemCtrBox: return ctrBox_;
    default: return basic_;
  }
}

int CZVRKProp::SetZoom(double zoom, int deleteOld) {
  // An equal zoom skips the work, so calling this again with the current zoom does not pick up
  // changed font fields. The grid set's fonts are not remade here.
  if (zoom != zoom_) {
    for (int i = 0; i < 4; ++i) sets_[i].CreateFonts(zoom, deleteOld);
    zoom_ = zoom;
  }
  return 1;
}
