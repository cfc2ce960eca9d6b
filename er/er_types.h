// Small value types of the ER diagram editor: integer points, sizes and
// rectangles (logical diagram units or device pixels, as the caller says)
// and the pen that outlines are drawn with.
#pragma once

#include <cstdint>

#include "model/settings_file.h"

struct CZPoint {
  int x = 0;
  int y = 0;
  bool operator==(const CZPoint&) const = default;
};

struct CZSize {
  int cx = 0;
  int cy = 0;
  bool operator==(const CZSize&) const = default;
};

// Left and top inside, right and bottom outside.
struct CZRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const CZRect&) const = default;
};

// Line styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none,
// 6 inside frame (drawn solid). The width is in device pixels and is never
// scaled by the zoom; 0 and 1 both mean one pixel.
struct CZPen {
  int style = 0;
  int width = 1;
  ColorRef color = 0;
  bool operator==(const CZPen&) const = default;
};

// Coordinates read from a file or the clipboard must lie within this bound,
// so that moving, zooming and routing never overflow.
inline constexpr int kMaxCoordinate = 100000000;
inline bool IsCoordinateInRange(int64_t v) { return v >= -kMaxCoordinate && v <= kMaxCoordinate; }
