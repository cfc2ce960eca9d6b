// The drawing-attribute record of an ER diagram element: line, colours,
// font and text format. Every element may carry one for itself; the
// settings object holds the defaults per drawing state and element kind.
// The record is stored inside the diagram file and travels as XML
// attributes in the clipboard text of copied elements.
#pragma once

#include <map>
#include <string>

#include "model/settings_file.h"
#include "model/xml_document.h"
#include "platform/archive.h"

// The face every font falls back to.
inline constexpr const char* kDefaultFontFace = "ＭＳ Ｐゴシック";
// Font height used when a size is 0 or less.
inline constexpr int kDefaultFontSize = 9;
// Character set of every font (Shift-JIS).
inline constexpr int kShiftJisCharSet = 128;
// Key of the drawing-attribute record in a diagram file's version table.
inline constexpr int kEntPropVersionKey = 9998;

// Font style flags.
enum FontStyleFlag { kFontBold = 1, kFontItalic = 2, kFontUnderline = 4, kFontStrikeOut = 8 };

// A font as the drawing layer is asked to make it; the screen side makes
// the real font from it.
struct CZFontSpec {
  int height = 0;
  int weight = 0;  // 700 bold, 400 normal
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charSet = 0;
  std::string faceName;

  bool operator==(const CZFontSpec&) const = default;
};

// A font description for the zoom: a zoom below 0.001 counts as 1.0; the
// height is zoom × size truncated (size 9 when it is 0 or less); an empty
// face becomes the default face; the style flags give weight and effects.
CZFontSpec MakeFontSpec(double zoom, int size, const std::string& face, int style);

// A diagram file's version table: record key -> version.
using CZVersionTable = std::map<int, int>;

class CZEntPropData {
 public:
  int m_lineStyle = 0;
  int m_lineWeight = 1;
  ColorRef m_lineColor = 0;
  ColorRef m_backColor = 0;
  ColorRef m_foreColor = 0xFFFFFF;
  int m_fontSize = kDefaultFontSize;
  std::string m_fontName = kDefaultFontFace;
  int m_fontStyle = 0;
  int m_entFormat = 16;

  // A new font for the zoom, owned by the caller.
  CZFontSpec CreateFont(double zoom) const;
  // All nine fields; nothing for null.
  void CopyFrom(const CZEntPropData* other);
  // Back and fore colour, font size, name and style and the format; not the
  // three line fields. Nothing for null.
  void CopyTextAttr(const CZEntPropData* other);
  // 1 when every field but the format is equal.
  int IsEqual(const CZEntPropData& other) const;

  // The record inside a diagram file, when the version table has no entry
  // for key 9998 or version 1 for it; otherwise nothing is archived and the
  // result is 0. A null table counts as having no entry.
  int Serialize(Archive& ar, const CZVersionTable* versions);

  // The nine attributes LINE_STYLE ... ENT_FORMAT on the element. Reading
  // takes every number with atol; a missing attribute reads as 0 (an empty
  // text for the font name).
  void WriteXmlAttrs(CZXmlDoc& doc, CZXmlNode element) const;
  void ReadXmlAttrs(const CZXmlDoc& doc, CZXmlNode element);

  bool operator==(const CZEntPropData&) const = default;
};
