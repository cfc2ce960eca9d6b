#include "app/application_looks.h"

std::optional<ApplicationLook> LookOfCommand(int id) {
  if (id < kLookFirst || id > kLookLast) return std::nullopt;
  ApplicationLook look;
  look.id = id;
  switch (id) {
    case kLookBlue:
      look.art = RibbonArt::kGradient;
      look.primary = {194, 216, 241};
      look.secondary = {255, 223, 114};
      look.tertiary = {0, 0, 0};
      look.panes = LookColour{232, 240, 250};
      break;
    case kLookBlack:
      look.art = RibbonArt::kGradient;
      look.primary = {88, 88, 88};
      look.secondary = {255, 200, 90};
      look.tertiary = {255, 255, 255};
      look.panes = LookColour{222, 222, 224};
      break;
    case kLookSilver:
      look.art = RibbonArt::kGradient;
      look.primary = {214, 214, 214};
      look.secondary = {255, 223, 114};
      look.tertiary = {0, 0, 0};
      look.panes = LookColour{240, 241, 244};
      break;
    case kLookAqua:
      look.art = RibbonArt::kGradient;
      look.primary = {168, 222, 230};
      look.secondary = {255, 210, 120};
      look.tertiary = {0, 0, 0};
      look.panes = LookColour{230, 246, 248};
      break;
    case kLookLight:
      look.art = RibbonArt::kFlat;
      look.primary = {246, 247, 249};
      look.secondary = {204, 228, 247};
      look.tertiary = {0, 0, 0};
      look.panes = LookColour{255, 255, 255};
      break;
    default:
      // 205 to 214: the toolkit's ribbon and the system's colours.
      break;
  }
  return look;
}

int StoredLookOrDefault(long stored) {
  return (stored >= kLookFirst && stored <= kLookLast) ? static_cast<int>(stored) : kLookDefault;
}

const std::vector<StyleMenuLook>& StyleMenuLooks() {
  static const std::vector<StyleMenuLook> looks = {
      {kLookBlue, "ブルー"}, {kLookBlack, "ブラック"}, {kLookSilver, "シルバー"}, {kLookAqua, "アクア"}, {kLookLight, "ライト"},
  };
  return looks;
}
