// The application looks: the commands 205 to 219 of the "スタイル" menu and
// the profile. Each look is a ribbon drawing style with a colour scheme of
// this program's own, carried to the project tree and the screens'
// notebook: 205 to 214 keep the toolkit's own ribbon and colours; 215 blue,
// 216 black, 217 silver and 218 aqua draw the ribbon with gradients; 219
// draws it flat and light. 210 is the look of a first start.
#pragma once

#include <optional>
#include <vector>

inline constexpr int kLookFirst = 205;
inline constexpr int kLookLast = 219;
inline constexpr int kLookDefault = 210;
inline constexpr int kLookBlue = 215;
inline constexpr int kLookBlack = 216;
inline constexpr int kLookSilver = 217;
inline constexpr int kLookAqua = 218;
inline constexpr int kLookLight = 219;

// How the ribbon is drawn.
enum class RibbonArt {
  kToolkit,   // the toolkit's own ribbon with its own colours
  kGradient,  // gradients and rounded tabs
  kFlat,      // flat surfaces
};

struct LookColour {
  unsigned char r = 0, g = 0, b = 0;
  bool operator==(const LookColour&) const = default;
};

struct ApplicationLook {
  int id = 0;
  RibbonArt art = RibbonArt::kToolkit;
  // The ribbon's colour scheme: its surfaces, its highlight and its
  // labels. Unused with the toolkit's ribbon.
  LookColour primary, secondary, tertiary;
  // The background of the project tree and the screens' notebook; none:
  // the system's.
  std::optional<LookColour> panes;
  bool operator==(const ApplicationLook&) const = default;
};

// The look of a look command; none for any other id.
std::optional<ApplicationLook> LookOfCommand(int id);

// The look a stored profile value stands for: the default when the value
// is no look command (a missing or damaged profile).
int StoredLookOrDefault(long stored);

// The looks the "スタイル" menu offers as radio items, in menu order, with
// their labels (CP932).
struct StyleMenuLook {
  int id;
  const char* label;
};
const std::vector<StyleMenuLook>& StyleMenuLooks();
