/*
 * Converts between logical diagram units and device pixels, and lays out and draws text and simple
 * shapes through the canvas port. Coordinates pass through Trunc in both directions, so zoom and
 * origin results never leave the int range. Text drawing and measuring both get their lines from
 * BreakLines, which keeps a measured size in step with what is painted. The drawing and measuring
 * calls test for a missing canvas themselves, so callers need not.
 */
#include "er/drawing_context.h"

#include <cmath>
#include <limits>

#include "platform/cp932.h"

// Casting a NaN or an out-of-range double to int is undefined in C++, so those values are caught
// first. NaN fails every comparison and needs its own test.
int CZER_DC::Trunc(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

CZPoint CZER_DC::SnapToGrid(int x, int y) const {
  const int64_t u = GetSnapUnit();
  // The sum is formed in 64 bits because v + u / 2 could overflow an int near its maximum. The
  // result is then clamped, since rounding up can also pass the limit.
  auto snap = [u](int v) {
    const int64_t r = (static_cast<int64_t>(v) + u / 2) / u * u;
    if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (r < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
  };
  return {snap(x), snap(y)};
}

CZPoint CZER_DC::DeviceToLogical(int x, int y) const {
  const double k = 1.0 / zoom_;
  // The origin is added before the cut, so the fraction is dropped from the sum: x = 5 at zoom 2
  // with origin 10 gives 12.5, hence 12.
  return {Trunc(x * k + origin_.x), Trunc(k * y + origin_.y)};
}

int CZER_DC::MayShow(CZPoint tl, CZPoint br) const {
  if (visible_.cx <= 0 || visible_.cy <= 0) return 1;
  // Relation marks, wide pens and unclipped texts reach a little past an
  // element's points.
  constexpr int kMargin = 200;
  // The comparison is made in device pixels, so the margin stays 200 pixels at any zoom. The
  // corners must come in order, top left first.
  return ToDeviceX(br.x) >= -kMargin && ToDeviceX(tl.x) <= visible_.cx + kMargin && ToDeviceY(br.y) >= -kMargin &&
                 ToDeviceY(tl.y) <= visible_.cy + kMargin
             ? 1
             : 0;
}

CZFontSpec CZER_DC::MakeFont(const CZEntPropData& prop, double zoom) {
  CZFontSpec f = prop.CreateFont(zoom);
  if (f.height < 1) f.height = 1;
  return f;
}

CZSize CZER_DC::GetZoomedTextSize(const std::string& text, const CZEntPropData* prop) const {
  if (!prop) return {};
  return GetTextSize(text, MakeFont(*prop, zoom_));
}

CZSize CZER_DC::GetTextSize(const std::string& text, const CZFontSpec& font) const {
  if (!canvas_) return {};
  CZSize total;
  // Format 0 never wraps, so the width of 0 is not used. An empty text still yields one empty line
  // and therefore measures one line height.
  for (const std::string& line : BreakLines(text, 0, font, 0)) {
    const CZSize s = canvas_->MeasureLine(line, font);
    if (s.cx > total.cx) total.cx = s.cx;
    total.cy += s.cy;
  }
  return total;
}

void CZER_DC::Polyline(const std::vector<CZPoint>& points, const CZPen& pen) const {
  if (canvas_ && points.size() >= 2) canvas_->Polyline(points, pen);
}

void CZER_DC::FillRect(const CZRect& r, ColorRef color) const {
  if (canvas_) canvas_->FillRect(r, color);
}

void CZER_DC::ScrollButton(const CZRect& r, bool up) const {
  if (canvas_) canvas_->ScrollButton(r, up);
}

namespace {

// Splits at CR LF, LF or CR.
std::vector<std::string> SplitBreaks(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < text.size();) {
    // Stepping by character length keeps the bytes of a double-byte character together.
    const size_t len = cp932::CharLength(text, i);
    if (len == 1 && (text[i] == '\r' || text[i] == '\n')) {
      lines.push_back(cur);
      cur.clear();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++i;
      continue;
    }
    cur.append(text, i, len);
    i += len;
  }
  // The last piece is added even when empty, so the result has at least one line and "a\n" gives
  // "a" and "".
  lines.push_back(cur);
  return lines;
}

}  // namespace

std::vector<std::string> CZER_DC::BreakLines(const std::string& text, int width, const CZFontSpec& font,
                                             unsigned format) const {
  // Single line wins over word break and joins the parts with nothing between them: "ab\ncd"
  // becomes "abcd".
  if (format & kDtSingleLine) {
    std::string one;
    for (const std::string& part : SplitBreaks(text)) one += part;
    return {one};
  }
  std::vector<std::string> lines = SplitBreaks(text);
  if (!(format & kDtWordBreak) || !canvas_ || width <= 0) return lines;
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::string rest = line;
    while (!rest.empty()) {
      if (canvas_->MeasureLine(rest, font).cx <= width) {
        out.push_back(rest);
        break;
      }
      // The longest head that fits, at least one character.
      size_t fit = cp932::NextChar(rest, 0);
      size_t lastBlank = std::string::npos;
      // The head starts with one character already accepted, so each round makes progress even
      // when the width is narrower than a character. A blank in first position is not recorded,
      // which keeps the cut above 0.
      for (size_t pos = fit; pos < rest.size();) {
        const size_t next = cp932::NextChar(rest, pos);
        if (canvas_->MeasureLine(rest.substr(0, next), font).cx > width) break;
        if (rest[pos] == ' ') lastBlank = pos;
        fit = next;
        pos = next;
      }
      size_t cut = fit;
      size_t resume = fit;
      // The head ended inside a word, so the cut goes back to the last blank, which is dropped.
      // With room for four equally wide characters, "ab cd" has fit 4 and lastBlank 2, giving "ab"
      // and then "cd".
      if (lastBlank != std::string::npos && fit < rest.size() && rest[fit] != ' ') {
        cut = lastBlank;
        resume = lastBlank + 1;
      } else if (fit < rest.size() && rest[fit] == ' ') {
        resume = fit + 1;
      }
      out.push_back(rest.substr(0, cut));
      rest = rest.substr(resume);
    }
    // An empty line never enters the loop above and is added here, so blank lines keep their
    // height.
    if (line.empty()) out.push_back({});
  }
  return out;
}

void CZER_DC::DrawText(const std::string& text, const CZRect& r, const CZFontSpec& font, ColorRef color,
                       unsigned format, const CZRect* clipTo) const {
  if (!canvas_ || text.empty()) return;
  const std::vector<std::string> lines = BreakLines(text, r.Width(), font, format);
  // kDtNoClip overrides a given clip rectangle as well.
  const CZRect* clip = (format & kDtNoClip) ? nullptr : clipTo ? clipTo : &r;
  // Texts are measured only where the layout needs it: painting many
  // left-aligned single lines should cost one call each.
  int lineHeight = -1;
  auto height = [&] {
    if (lineHeight < 0) lineHeight = canvas_->MeasureLine(std::string(), font).cy;
    return lineHeight;
  };
  int y = r.top;
  if (format & kDtSingleLine) {
    if (format & kDtBottom)
      y = r.bottom - height();
    else if (format & kDtVCenter)
      y = r.top + (r.Height() - height()) / 2;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    int x = r.left;
    if (format & (kDtCenter | kDtRight)) {
      const int w = canvas_->MeasureLine(line, font).cx;
      x = (format & kDtCenter) ? r.left + (r.Width() - w) / 2 : r.right - w;
    }
    if (!line.empty()) canvas_->TextLine(x, y, line, font, color, clip);
    // Leaving before height() spares a one-line text the measuring call.
    if (i + 1 == lines.size()) break;
    y += height();
    // Lines starting at or below the bottom of r are skipped, even if clipTo reaches further down.
    if (!(format & kDtNoClip) && y >= r.bottom) break;
  }
}
