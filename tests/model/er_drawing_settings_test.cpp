/*
 * Checks the drawing-attribute record in each form it takes here (versioned binary archive, XML
 * attributes, sections of a settings text), then the fonts, pens and grid values that CZVRKProp
 * derives from such sections. The record tests share Sample(), whose values strain the
 * conversions, so comparing a round trip with == exposes a lost or narrowed field. The settings
 * tests pass their text to ReadLines before ReadDrawSettings, since the drawing values are filled
 * in by the second call from what the first one parsed.
 */
#include "model/er_drawing_settings.h"

#include <gtest/gtest.h>

#include "model/drawing_attributes.h"
#include "model/xml_document.h"
#include "platform/archive.h"
#include "tests/test_support.h"

namespace {

using testsupport::I32;


TEST(DrawingAttributes, DefaultRecordIs48BytesInFieldOrder) {
  CZEntPropData d;
  Archive ar = Archive::ForStore();
  ASSERT_EQ(d.Serialize(ar, nullptr), 1);
  // "ＭＳ Ｐゴシック" is 15 bytes in CP932, behind a one-byte length.
  const std::string face = "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";
  // Six 4-byte integers make 24 bytes, the length byte and the 15-byte face 16, and the two
  // closing integers 8: 48 in all. Changing the field order or a width breaks files already
  // stored.
  const std::string expected = I32(0) + I32(1) + I32(0) + I32(0) + I32(0xFFFFFF) + I32(9) + std::string(1, 15) +
                               face + I32(0) + I32(16);
  EXPECT_EQ(ar.Bytes().size(), 48u);
  EXPECT_EQ(ar.Bytes(), expected);
  EXPECT_EQ(std::string(kDefaultFontFace), face);
}

TEST(DrawingAttributes, VersionTableGatesTheRecord) {
  CZEntPropData d;
  d.m_lineWeight = 7;
  struct Case {
    CZVersionTable table;
    // A record is taken when key 9998 is absent or gives 1; an entry under another key, such as
    // {1, 5}, has no influence. Versions 0 and 2 are both refused, and a refusal must leave the
    // archive empty instead of half written.
    int result;
  } cases[] = {{{}, 1}, {{{9998, 1}}, 1}, {{{1, 5}}, 1}, {{{9998, 2}}, 0}, {{{9998, 0}}, 0}};
  for (const auto& c : cases) {
    Archive st = Archive::ForStore();
    EXPECT_EQ(d.Serialize(st, &c.table), c.result);
    EXPECT_EQ(st.Bytes().size(), c.result ? 48u : 0u);
  }
  // Reading under version 2 archives nothing and keeps the record.
  CZVersionTable v2{{9998, 2}};
  // The filler is non-zero, so a field read in spite of the refusal would differ from its default
  // and fail the comparison below.
  Archive ld = Archive::ForLoad(std::string(48, '\x01'));
  CZEntPropData r;
  EXPECT_EQ(r.Serialize(ld, &v2), 0);
  EXPECT_EQ(ld.Position(), 0u);
  EXPECT_TRUE(r == CZEntPropData());
}

// Every field differs from its default, so one that a reader skips makes the comparison with the
// sample fail.
CZEntPropData Sample() {
  CZEntPropData d;
  d.m_lineStyle = 2;
  d.m_lineWeight = 3;
  d.m_lineColor = 0x0000FF;
  d.m_backColor = 0xFFFFFFFF;  // the whole 32 bits must survive "%lu"
  d.m_foreColor = 0x123456;
  d.m_fontSize = 14;
  d.m_fontName = "ＭＳ 明朝表";  // trail byte 5C at the end
  d.m_fontStyle = -1;
  d.m_entFormat = -1;  // "%u" gives 4294967295
  return d;
}

TEST(DrawingAttributes, ArchiveRoundTripAndTruncation) {
  CZEntPropData d = Sample();
  Archive st = Archive::ForStore();
  ASSERT_EQ(d.Serialize(st, nullptr), 1);
  Archive ld = Archive::ForLoad(st.Bytes());
  CZEntPropData r;
  ASSERT_EQ(r.Serialize(ld, nullptr), 1);
  EXPECT_TRUE(r == d);
  EXPECT_TRUE(ld.AtEnd());

  // The byte cut off is the last of the closing 4-byte integer, so all earlier fields are still
  // readable; the reader must throw even then, not accept a partial number.
  Archive cut = Archive::ForLoad(st.Bytes().substr(0, st.Bytes().size() - 1));
  CZEntPropData r2;
  EXPECT_THROW(r2.Serialize(cut, nullptr), ArchiveError);
}

TEST(DrawingAttributes, XmlAttributesRoundTripEveryField) {
  // One case per field, each set alone to a value far from its default.
  auto base = [] { return CZEntPropData(); };
  std::vector<std::pair<const char*, CZEntPropData>> cases;
  auto add = [&](const char* n, auto setter) {
    CZEntPropData d = base();
    setter(d);
    cases.emplace_back(n, d);
  };
  add("line style", [](CZEntPropData& d) { d.m_lineStyle = 4; });
  add("line weight", [](CZEntPropData& d) { d.m_lineWeight = -3; });
  add("line colour", [](CZEntPropData& d) { d.m_lineColor = 0x80FF00; });
  add("back colour", [](CZEntPropData& d) { d.m_backColor = 0xFFFFFFFF; });
  add("fore colour", [](CZEntPropData& d) { d.m_foreColor = 0; });
  add("font size", [](CZEntPropData& d) { d.m_fontSize = 72; });
  // Joins the characters that XML has to escape with 表 and ソ, whose CP932 trail byte is 5C, the
  // code of a backslash; treating the name bytewise would damage it.
  add("font name", [](CZEntPropData& d) { d.m_fontName = "表示ソ～\\~&<\">"; });
  add("font style", [](CZEntPropData& d) { d.m_fontStyle = 15; });
  add("format", [](CZEntPropData& d) { d.m_entFormat = -1; });
  add("everything", [](CZEntPropData& d) { d = Sample(); });

  for (const auto& [what, d] : cases) {
    CZXmlDoc doc;
    ASSERT_EQ(doc.Create(), 1);
    ASSERT_EQ(doc.LoadXml("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><Root/>"), 1);
    CZXmlNode prop = doc.AddElement(doc.GetRoot(), "ENT_PROP");
    d.WriteXmlAttrs(doc, prop);
    // Through the text, as the clipboard carries it.
    CZXmlDoc back;
    ASSERT_EQ(back.Create(), 1);
    ASSERT_EQ(back.LoadXml(doc.GetXml()), 1) << what;
    CZEntPropData r;
    r.ReadXmlAttrs(back, back.SelectNodes(back.GetRoot(), "ENT_PROP").at(0));
    EXPECT_TRUE(r == d) << what;
  }
}

TEST(DrawingAttributes, XmlWrittenTextsAndMissingAttributes) {
  CZXmlDoc doc;
  ASSERT_EQ(doc.Create(), 1);
  ASSERT_EQ(doc.LoadXml("<?xml version=\"1.0\"?><Root/>"), 1);
  CZXmlNode e = doc.AddElement(doc.GetRoot(), "ENT_PROP");
  Sample().WriteXmlAttrs(doc, e);
  // BACK_COLOR and ENT_FORMAT are written unsigned but FONT_STYLE signed, so the same 32 set bits
  // appear as 4294967295 in the first two and as -1 in the third.
  EXPECT_EQ(doc.GetAttr(e, "BACK_COLOR"), "4294967295");
  EXPECT_EQ(doc.GetAttr(e, "ENT_FORMAT"), "4294967295");
  EXPECT_EQ(doc.GetAttr(e, "FONT_STYLE"), "-1");
  EXPECT_EQ(doc.GetAttr(e, "LINE_WEIGHT"), "3");

  CZXmlNode empty = doc.AddElement(doc.GetRoot(), "ENT_PROP");
  // Starting from the sample's non-zero values proves that an absent attribute overwrites its
  // field with 0 or an empty text; it neither keeps the old value nor restores the record's
  // default, such as 9 for the font size.
  CZEntPropData r = Sample();
  r.ReadXmlAttrs(doc, empty);
  EXPECT_EQ(r.m_lineStyle, 0);
  EXPECT_EQ(r.m_lineWeight, 0);
  EXPECT_EQ(r.m_lineColor, 0u);
  EXPECT_EQ(r.m_backColor, 0u);
  EXPECT_EQ(r.m_foreColor, 0u);
  EXPECT_EQ(r.m_fontSize, 0);
  EXPECT_EQ(r.m_fontName, "");
  EXPECT_EQ(r.m_fontStyle, 0);
  EXPECT_EQ(r.m_entFormat, 0);
}

TEST(DrawingAttributes, CreateFont) {
  CZEntPropData d;
  // A zoom of 0 counts as 1, so the font does not shrink to height 0.
  EXPECT_EQ(d.CreateFont(0.0), d.CreateFont(1.0));
  CZFontSpec f = d.CreateFont(2.5);
  EXPECT_EQ(f.height, 22);  // 2.5 × 9 truncated
  EXPECT_EQ(f.weight, 400);
  EXPECT_EQ(f.charSet, 128);
  EXPECT_EQ(f.faceName, kDefaultFontFace);

  // Size 0 and an empty name are what reading XML without these attributes leaves behind; the font
  // then takes height 9 and the default face.
  d.m_fontSize = 0;
  d.m_fontName.clear();
  d.m_fontStyle = -1;  // a missing FONT_STYLE: every flag set
  f = d.CreateFont(1.0);
  EXPECT_EQ(f.height, 9);
  EXPECT_EQ(f.faceName, kDefaultFontFace);
  EXPECT_EQ(f.weight, 700);
  EXPECT_TRUE(f.italic && f.underline && f.strikeOut);
}

TEST(DrawingAttributes, CopyTextAttrAndIsEqual) {
  CZEntPropData a = Sample();
  CZEntPropData b;
  // Only the text fields and the format are taken over. The line fields keep their defaults 0, 1
  // and 0, which is why IsEqual still reports a difference afterwards.
  b.CopyTextAttr(&a);
  EXPECT_EQ(b.m_lineStyle, 0);
  EXPECT_EQ(b.m_lineWeight, 1);
  EXPECT_EQ(b.m_lineColor, 0u);
  EXPECT_EQ(b.m_fontName, a.m_fontName);
  EXPECT_EQ(b.m_entFormat, a.m_entFormat);
  EXPECT_EQ(b.IsEqual(a), 0);
  b.CopyFrom(&a);
  b.m_entFormat = 3;
  EXPECT_EQ(b.IsEqual(a), 1);  // the format does not count
  // A null source is accepted and changes nothing, so the format set to 3 above is still there.
  b.CopyFrom(nullptr);
  b.CopyTextAttr(nullptr);
  EXPECT_EQ(b.m_entFormat, 3);
}

// ER_TABLE_BASIC repeats two keys of ER_BASIC with other values (3 and 12 against 2 and 11), so a
// result tells which section answered. The weight key is LINE_WEIGH here, unlike the XML attribute
// LINE_WEIGHT.
const char kSettings[] =
    "[ER_BASIC]\n"
    "LINE_STYLE = 0\n"
    "LINE_WEIGH = 2\n"
    "LINE_COLOR = 10,20,30\n"
    "FRWD_COLOR = 255,255,255\n"
    "BACK_COLOR = 1,2,3\n"
    "FONT_SIZE = 11\n"
    "FONT_NAME = ＭＳ ゴシック\n"
    "FONT_STYLE = 0\n"
    "TABLE_WIDTH = 157\n"
    "TEXT_OFFSET_X = 4\n"
    "TEXT_OFFSET_Y = 5\n"
    "GRID_SIZE = 20\n"
    "TABLE_WOVER = 1\n"
    "[ER_TABLE_BASIC]\n"
    "LINE_WEIGH = 3\n"
    "FONT_SIZE = 12\n"
    "[ER_SELECT]\n"
    "LINE_COLOR = 255,0,0\n"
    "[ER_GRID_BASIC]\n"
    "LINE_STYLE = 2\n"
    "LINE_COLOR = 200,200,200\n"
    "BACK_COLOR = 255,255,255\n";

TEST(ErDrawingSettings, ReadsSectionsWithFallbacks) {
  CZVRKProp p;
  // The zoom stays at -1 until ReadDrawSettings sets it to 1.
  EXPECT_EQ(p.GetZoom(), -1.0);
  EXPECT_EQ(p.GetSelectRange(), 10.0);
  EXPECT_EQ(p.GetRelationRouting(), 1);
  p.ReadLines(kSettings);
  p.ResolveLinks();
  p.ReadDrawSettings();

  // No ER_GRID section: the grid values come from ER_BASIC.
  EXPECT_EQ(p.GetGridSize(), 20);
  EXPECT_EQ(p.GetTableWidth(), 140);  // 157 cut down to the grid of 20
  EXPECT_EQ(p.GetTableWOver(), 1);
  int x = 0, y = 0;
  p.GetTextOffset(x, y);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 5);
  EXPECT_EQ(p.GetSelectRange(), 10.0);  // missing key keeps the default
  EXPECT_EQ(p.GetZoom(), 1.0);

  // A section that exists answers alone: its missing keys read as missing.
  const CZEntPropData& table = p.GetElementAttr(CZVRKProp::kElemTable);
  // Missing numbers read as -1, missing colours as 0 and missing texts as empty, although ER_BASIC
  // has a line style, line colour and font name to offer.
  EXPECT_EQ(table.m_lineWeight, 3);
  EXPECT_EQ(table.m_fontSize, 12);
  EXPECT_EQ(table.m_fontName, "");
  EXPECT_EQ(table.m_lineColor, 0u);
  EXPECT_EQ(table.m_lineStyle, -1);
  EXPECT_EQ(table.m_entFormat, 16);  // never read from the file
  // A section that is missing falls back to ER_BASIC.
  const CZEntPropData& attr = p.GetElementAttr(CZVRKProp::kElemAttr);
  EXPECT_EQ(attr.m_fontName, "ＭＳ ゴシック");
  // Red is the lowest byte: 10,20,30 becomes 10 + 5120 + 1966080 = 1971210.
  EXPECT_EQ(attr.m_lineColor, 10u + 20u * 256 + 30u * 65536);
  EXPECT_EQ(attr.m_backColor, 1u + 2u * 256 + 3u * 65536);
  EXPECT_EQ(p.GetStateAttr(CZVRKProp::kStateSelect).m_lineColor, 255u);
  EXPECT_EQ(p.GetStateAttr(99).m_lineWeight, 2);
  // Every element kind not listed is ER_BASIC.
  EXPECT_EQ(&p.GetElementAttr(5), &p.GetStateAttr(0));
  EXPECT_NE(&p.GetElementAttr(0), &p.GetStateAttr(0));

  // The grid's pen and background (set 50, style 0).
  const CZDrawPen& pen = p.GetPen(CZVRKProp::kGridStyleSet, 0);
  ASSERT_TRUE(pen.GetObject().has_value());
  EXPECT_EQ(pen.GetObject()->style, 2);
  EXPECT_EQ(pen.GetObject()->width, -1);  // missing in its section
  // Multiplying by 0x10101 repeats the byte in all three channels: 200 gives 0xC8C8C8.
  EXPECT_EQ(pen.GetObject()->color, 200u * 0x10101u);
  EXPECT_EQ(p.GetBrush(CZVRKProp::kGridStyleSet, 0).m_color, 0xFFFFFFu);
  // Style sets 0..3 carry black solid pens and fonts for zoom 1;
  // unknown sets give set 0, unknown styles style 0.
  EXPECT_EQ(&p.GetPen(42, 7), &p.GetPen(0, 0));
  EXPECT_EQ(&p.GetPen(3, 2), &p.GetStyleSet(3).m_styles[2].m_pen);
  // Height 9 although ER_BASIC asks for FONT_SIZE 11: the style sets do not follow that key.
  EXPECT_EQ(p.GetStyleSet(2).m_styles[1].m_font.GetObject()->height, 9);
  EXPECT_FALSE(p.GetStyleSet(4).m_styles[0].m_pen.GetObject().has_value());
}

TEST(ErDrawingSettings, MissingFileGivesMissingValuesAndSafeGrid) {
  CZVRKProp p;
  p.ReadDrawSettings();
  const CZEntPropData& basic = p.GetStateAttr(0);
  EXPECT_EQ(basic.m_lineStyle, -1);
  EXPECT_EQ(basic.m_fontStyle, -1);
  EXPECT_EQ(basic.m_lineColor, 0u);
  EXPECT_EQ(basic.m_fontName, "");
  // A grid size of 0 or less steps and divides by 10.
  EXPECT_EQ(p.GetGridStyle().m_gridSize, -1);
  EXPECT_EQ(p.GetGridSize(), 10);
  int gx = 0, gy = 0;
  p.GetGridSizeXY(gx, gy);
  EXPECT_EQ(gx, 10);
  EXPECT_EQ(gy, 10);
  EXPECT_EQ(p.GetTableWidth(), 0);
  // A pen style of -1 is refused by the drawing layer.
  EXPECT_FALSE(p.GetPen(CZVRKProp::kGridStyleSet, 0).GetObject().has_value());
}

TEST(ErDrawingSettings, ZeroGridSizeFromTheFile) {
  CZVRKProp p;
  // The 0 is replaced by 10 before the width is cut to the grid, so 95 becomes 90 with no division
  // by zero.
  p.ReadLines("[ER_GRID]\nGRID_SIZE = 0\nTABLE_WIDTH = 95\n");
  p.ReadDrawSettings();
  EXPECT_EQ(p.GetGridSize(), 10);
  EXPECT_EQ(p.GetTableWidth(), 90);
}

TEST(ErDrawingSettings, SetZoomRemakesFontsOnlyOnChange) {
  CZVRKProp p;
  p.ReadDrawSettings();
  EXPECT_EQ(p.GetStyleSet(0).m_styles[0].m_font.GetObject()->height, 9);
  EXPECT_EQ(p.SetZoom(1.0, 1), 1);
  EXPECT_EQ(p.GetStyleSet(0).m_styles[0].m_font.GetObject()->height, 9);
  // 2.0 × 9 gives 18 in sets 0 to 3, while set 5 still has no font. The return value is 1 whether
  // or not the zoom changed.
  EXPECT_EQ(p.SetZoom(2.0, 1), 1);
  EXPECT_EQ(p.GetZoom(), 2.0);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(p.GetStyleSet(s).m_styles[3].m_font.GetObject()->height, 18);
  EXPECT_FALSE(p.GetStyleSet(5).m_styles[0].m_font.GetObject().has_value());
}

}  // namespace
