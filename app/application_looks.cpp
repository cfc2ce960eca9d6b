/*
 * Turns a command id or a stored profile number into a complete look, using one table of the looks
 * that have colours. Any id that StoredLookOrDefault returns is one for which LookOfCommand has a
 * result.
 */
#include "app/application_looks.h"

namespace {

// The looks with colours of their own; every other look keeps the
// toolkit's ribbon and the system's colours.
struct ColouredLook {
  int id;
  RibbonArt art;
  LookColour primary, secondary, tertiary, panes;
};
const ColouredLook kColouredLooks[] = {
    {kLookBlue, RibbonArt::kGradient, {194, 216, 241}, {255, 223, 114}, {0, 0, 0}, {232, 240, 250}},
    {kLookBlack, RibbonArt::kGradient, {88, 88, 88}, {255, 200, 90}, {255, 255, 255}, {222, 222, 224}},
    {kLookSilver, RibbonArt::kGradient, {214, 214, 214}, {255, 223, 114}, {0, 0, 0}, {240, 241, 244}},
    {kLookAqua, RibbonArt::kGradient, {168, 222, 230}, {255, 210, 120}, {0, 0, 0}, {230, 246, 248}},
    {kLookLight, RibbonArt::kFlat, {246, 247, 249}, {204, 228, 247}, {0, 0, 0}, {255, 255, 255}},
};

}  // namespace

std::optional<ApplicationLook> LookOfCommand(int id) {
  if (id < kLookFirst || id > kLookLast) return std::nullopt;
  ApplicationLook look;
  look.id = id;
  // An id without a row keeps the defaults: 210 gives the toolkit's ribbon and no pane colour,
  // while 216 gives kGradient and panes {222, 222, 224}.
  for (const ColouredLook& c : kColouredLooks) {
    if (c.id != id) continue;
    look.art = c.art;
    look.primary = c.primary;
    look.secondary = c.secondary;
    look.tertiary = c.tertiary;
    look.panes = c.panes;
  }
  return look;
}

int StoredLookOrDefault(long stored) {
  // The range is tested on the long before the cast, so a large value cannot be narrowed into a
  // valid id.
  return (stored >= kLookFirst && stored <= kLookLast) ? static_cast<int>(stored) : kLookDefault;
}

const std::vector<StyleMenuLook>& StyleMenuLooks() {
  static const std::vector<StyleMenuLook> looks = {
      {kLookBlue, "ブルー"}, {kLookBlack, "ブラック"}, {kLookSilver, "シルバー"}, {kLookAqua, "アクア"}, {kLookLight, "ライト"},
  };
  return looks;
}
