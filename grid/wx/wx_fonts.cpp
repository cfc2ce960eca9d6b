#include "grid/wx/wx_fonts.h"

#include <algorithm>
#include <cstdlib>

#include <wx/settings.h>

#include "platform/cp932.h"

namespace gridwx {

wxColour ToWx(grid::Color c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

grid::Color FromWx(const wxColour& c) { return grid::Rgb(c.Red(), c.Green(), c.Blue()); }

void ShownUtf8(std::string_view cp932, std::string& utf8) {
  utf8.clear();
  if (cp932::ToUtf8(cp932, utf8)) return;
  // Keep what decodes: ASCII bytes stay, the rest shows as "?".
  utf8.clear();
  for (char ch : cp932) utf8 += static_cast<unsigned char>(ch) < 0x80 ? ch : '?';
}

wxString Text(std::string_view cp932) {
  std::string utf8;
  ShownUtf8(cp932, utf8);
  return wxString::FromUTF8(utf8.data(), utf8.size());
}

const wxFont& FontCache::Get(const grid::LogFont& f) {
  std::string key = f.faceName + "\x01" + std::to_string(f.height) + "," + std::to_string(f.weight) +
                    "," + (f.italic ? "i" : "") + (f.underline ? "u" : "");
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // Built from a description, not by renaming a system font: a face
  // known only through a fontconfig alias (the Windows Japanese names)
  // would be refused by a rename.
  const wxFont system = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // A negative height is the character height in pixels; a positive one
  // the cell height, of which the character takes about seven eighths.
  wxFontInfo info = f.height < 0   ? wxFontInfo(wxSize(0, -f.height))
                    : f.height > 0 ? wxFontInfo(wxSize(0, std::max(1, f.height * 7 / 8)))
                                   : wxFontInfo(system.GetPointSize());
  info.FaceName(f.faceName.empty() ? system.GetFaceName() : Text(f.faceName))
      .Weight(f.weight > 0 ? f.weight : 400)
      .Italic(f.italic)
      .Underlined(f.underline);
  wxFont font(info);
  if (!font.IsOk()) font = system;
  return fonts_.emplace(key, font).first->second;
}

}  // namespace gridwx
