// Small value types shared by the grid engine and its ports.
#pragma once

#include <cstdint>
#include <string>

namespace grid {

// A colour as 0x00BBGGRR (red in the low byte).
using Color = uint32_t;
constexpr Color Rgb(unsigned r, unsigned g, unsigned b) {
  return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// Each of red, green and blue replaced by 255 minus its value; top byte 0.
constexpr Color Invert(Color c) { return (~c) & 0x00FFFFFFu; }

// The system colours the engine starts from (the classic desktop values of
// the indexes the grid reads).
enum SystemColorIndex {
  kColorWindow = 5,
  kColorWindowText = 8,
  kColorHighlight = 13,
  kColorHighlightText = 14,
  kColorButtonFace = 15,
  kColorButtonShadow = 16,
};
Color DefaultSystemColor(int index);

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

struct Size {
  int cx = 0, cy = 0;
};

// Cell sides (the nDir of the line properties).
enum Side { kSideLeft = 0, kSideTop = 1, kSideRight = 2, kSideBottom = 3 };

// The bands a cell belongs to.
enum Band { kBandHeader = 0, kBandBody = 1, kBandFooter = 2 };

// `CellTypeCode`.
enum CellType {
  kCellTypeColumn = -1,
  kCellText = 0,
  kCellCombo = 1,
  kCellList = 2,
  kCellCheckValue = 3,
  kCellCheckText = 4,
  kCellDate = 5,
  kCellRadio = 6,
  kCellColor = 7,
};

// Editability mask bits.
enum EditBits {
  kEditByTyping = 0x01,
  kEditByDoubleClick = 0x02,
  kEditHeader = 0x04,
  kEditFooter = 0x08,
  kEditBody = 0x10,
};
// Edit kinds asked of IsCellEditable.
enum EditKind { kEditKindKeyboard = 0, kEditKindDoubleClick = 1, kEditKindAny = 3 };

// One side of a cell: colour (used while colorSet is 1) and pen style
// (-1 = not set; 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot).
struct CZLineSpec {
  Color color = 0;
  int32_t colorSet = 0;
  int32_t style = -1;
};

// One font override: empty face, size 0, bold/italic -1 mean "not set";
// a cleared set flag ignores the whole spec.
struct FontSpec {
  std::string faceName;
  int32_t pointSize = 0;
  int32_t bold = -1;
  int32_t italic = -1;
  int32_t set = 0;
};

// A logical font description as the canvas and the measurer take it.
struct LogFont {
  std::string faceName;
  int32_t height = 0;  // negative: character height in pixels
  int32_t weight = 400;
  bool italic = false;
  bool underline = false;
  int32_t charSet = 1;  // 1 = the default character set
  int32_t pitchAndFamily = 0;
  int32_t escapement = 0;  // tenths of a degree; 900 = turned by 90 degrees
  bool operator==(const LogFont&) const = default;
};

// A face name as a font takes it: its first 31 bytes, never ending inside
// a double-byte character.
std::string CutFaceName(const std::string& name);

}  // namespace grid
