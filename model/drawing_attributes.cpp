/*
 * Turns the drawing attributes of a diagram element into font descriptions and moves them between
 * objects, diagram files and XML attributes. CreateFont hands the stored size, face and style to
 * MakeFontSpec, which replaces unusable values at that point, so the fields themselves may hold a
 * size of 0 or an empty face. The archive record and the XML form each carry all nine fields, and
 * a completed read of either overwrites them.
 */
#include "model/drawing_attributes.h"

#include "platform/cp932.h"

CZFontSpec MakeFontSpec(double zoom, int size, const std::string& face, int style) {
  // Catches zero and negative zooms too, which would otherwise give a height of 0 or less.
  if (zoom < 0.001) zoom = 1.0;
  CZFontSpec f;
  // Zoom 1.5 with size 9 gives 13.5, cut to 13 below; size 0 takes the default 9 and ends at the
  // same 13.
  const double height = zoom * (size > 0 ? size : kDefaultFontSize);
  // Keep a huge zoom from overflowing the conversion.
  f.height = height >= 2147483647.0 ? 2147483647 : static_cast<int>(height);
  f.faceName = face.empty() ? std::string(kDefaultFontFace) : face;
  // The flags are separate bits: style 5 is bold (1) plus underline (4), giving weight 700 with
  // underline set.
  f.weight = (style & kFontBold) ? 700 : 400;
  f.italic = (style & kFontItalic) != 0;
  f.underline = (style & kFontUnderline) != 0;
  f.strikeOut = (style & kFontStrikeOut) != 0;
  f.charSet = kShiftJisCharSet;
  return f;
}

CZFontSpec CZEntPropData::CreateFont(double zoom) const {
  return MakeFontSpec(zoom, m_fontSize, m_fontName, m_fontStyle);
}

void CZEntPropData::CopyFrom(const CZEntPropData* other) {
  if (other) *this = *other;
}

// The line fields keep their values, so IsEqual can still return 0 after this copy.
void CZEntPropData::CopyTextAttr(const CZEntPropData* other) {
  if (!other) return;
  m_backColor = other->m_backColor;
  m_foreColor = other->m_foreColor;
  m_fontSize = other->m_fontSize;
  m_fontName = other->m_fontName;
  m_fontStyle = other->m_fontStyle;
  m_entFormat = other->m_entFormat;
}

// Differs from operator==, which compares the format as well: records that differ in format alone
// are equal here and unequal there.
int CZEntPropData::IsEqual(const CZEntPropData& o) const {
  return m_lineStyle == o.m_lineStyle && m_lineWeight == o.m_lineWeight && m_lineColor == o.m_lineColor &&
                 m_backColor == o.m_backColor && m_foreColor == o.m_foreColor && m_fontSize == o.m_fontSize &&
                 m_fontName == o.m_fontName && m_fontStyle == o.m_fontStyle
             ? 1
             : 0;
}

int CZEntPropData::Serialize(Archive& ar, const CZVersionTable* versions) {
  if (versions) {
    auto it = versions->find(kEntPropVersionKey);
    // Tested before the first exchange, so a refused version leaves the fields and the archive
    // position as they were.
    if (it != versions->end() && it->second != 1) return 0;
  }
  // The order of these calls is the record layout for reading and writing alike; moving a field
  // would misread existing files.
  ar.Exchange(m_lineStyle);
  ar.Exchange(m_lineWeight);
  ar.Exchange(m_lineColor);
  ar.Exchange(m_backColor);
  ar.Exchange(m_foreColor);
  ar.Exchange(m_fontSize);
  ar.Exchange(m_fontName);
  ar.Exchange(m_fontStyle);
  ar.Exchange(m_entFormat);
  return 1;
}

void CZEntPropData::WriteXmlAttrs(CZXmlDoc& doc, CZXmlNode element) const {
  doc.SetAttr(element, "LINE_STYLE", cp932::Format("%d", m_lineStyle));
  doc.SetAttr(element, "LINE_WEIGHT", cp932::Format("%d", m_lineWeight));
  doc.SetAttr(element, "LINE_COLOR", cp932::Format("%lu", static_cast<unsigned long>(m_lineColor)));
  doc.SetAttr(element, "BACK_COLOR", cp932::Format("%lu", static_cast<unsigned long>(m_backColor)));
  // The attribute names must match those in ReadXmlAttrs letter for letter, this spelling
  // included.
  doc.SetAttr(element, "FWRD_COLOR", cp932::Format("%lu", static_cast<unsigned long>(m_foreColor)));
  doc.SetAttr(element, "FONT_SIZE", cp932::Format("%d", m_fontSize));
  doc.SetAttr(element, "FONT_NAME", m_fontName);
  doc.SetAttr(element, "FONT_STYLE", cp932::Format("%d", m_fontStyle));
  doc.SetAttr(element, "ENT_FORMAT", cp932::Format("%u", static_cast<unsigned>(m_entFormat)));
}

void CZEntPropData::ReadXmlAttrs(const CZXmlDoc& doc, CZXmlNode element) {
  // atol of the text, kept to the 32 bits the fields hold (a format
  // written with "%u" comes back as the same bits).
  auto num = [&](const char* name) {
    return static_cast<int32_t>(static_cast<uint32_t>(cp932::AtoL(doc.GetAttr(element, name))));
  };
  m_lineStyle = num("LINE_STYLE");
  m_lineWeight = num("LINE_WEIGHT");
  m_lineColor = static_cast<ColorRef>(num("LINE_COLOR"));
  m_backColor = static_cast<ColorRef>(num("BACK_COLOR"));
  m_foreColor = static_cast<ColorRef>(num("FWRD_COLOR"));
  m_fontSize = num("FONT_SIZE");
  m_fontName = doc.GetAttr(element, "FONT_NAME");
  m_fontStyle = num("FONT_STYLE");
  m_entFormat = num("ENT_FORMAT");
}
