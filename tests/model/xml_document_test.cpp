/*
 * Checks an XML document class that takes and returns CP932 text. A document is first created,
 * then loaded, and only then do the root, the path queries and the attribute calls have a tree to
 * work on. Loading answers 1 or 0 and does not throw for bad text; a refused load leaves the root
 * null. Before creation and after closing, asking for the root throws instead.
 */
#include "model/xml_document.h"

#include <gtest/gtest.h>

namespace {

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>";

// The first 18 bytes are compared exactly, up to the 0 of 1.0, so the quote style, upper case or a
// single byte in front decides. The encoding comes after that stretch, which is why leaving it out
// still loads.
TEST(XmlDocument, LoadRequiresTheExactDeclarationStart) {
  struct Case {
    const char* what;
    std::string text;
    int expected;
  };
  const Case cases[] = {
      {"double quotes", kDecl + "<Root/>", 1},
      {"no encoding", "<?xml version=\"1.0\"?><Root/>", 1},
      {"single quotes", "<?xml version='1.0' encoding='Shift_JIS'?><Root/>", 0},
      {"leading blank", " " + kDecl + "<Root/>", 0},
      {"leading newline", "\n" + kDecl + "<Root/>", 0},
      {"UTF-8 BOM", "\xEF\xBB\xBF" + kDecl + "<Root/>", 0},
      {"no declaration", "<Root/>", 0},
      {"upper case", "<?XML version=\"1.0\"?><Root/>", 0},
      {"17 bytes only", "<?xml version=\"1.", 0},
      {"exactly the 18 bytes", "<?xml version=\"1.0", 0},  // passes the check, not the parser
      {"not well-formed", kDecl + "<Root><A></Root>", 0},
  };
  for (const auto& c : cases) {
    // A fresh document for each case, so that no earlier load can affect the result.
    CZXmlDoc doc;
    ASSERT_EQ(doc.Create(), 1);
    EXPECT_EQ(doc.LoadXml(c.text), c.expected) << c.what;
  }
}

// Without Create, loading and writing out fail softly with 0 and an empty text, while calls that
// need the tree throw.
TEST(XmlDocument, LoadWithoutDocumentFails) {
  CZXmlDoc doc;
  EXPECT_EQ(doc.LoadXml(kDecl + "<Root/>"), 0);
  EXPECT_EQ(doc.GetXml(), "");
  EXPECT_THROW(doc.GetRoot(), CZXmlError);
  EXPECT_THROW(doc.AddElement(nullptr, "A"), CZXmlError);
}

TEST(XmlDocument, RefusesDoctypeAndNeverExpandsEntities) {
  // a has 10 characters and b names it 8 times, so each &b; would grow to 80. The load has to fail
  // before any tree is kept.
  const std::string bomb = kDecl +
                           "<!DOCTYPE Root [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                           "<Root X=\"&b;\">&b;</Root>";
  const std::string external = kDecl + "<!DOCTYPE Root SYSTEM \"http://localhost/x.dtd\"><Root/>";
  const std::string fileEntity =
      kDecl + "<!DOCTYPE Root [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><Root>&e;</Root>";
  for (const auto& text : {bomb, external, fileEntity}) {
    CZXmlDoc doc;
    ASSERT_EQ(doc.Create(), 1);
    EXPECT_EQ(doc.LoadXml(text), 0);
    EXPECT_EQ(doc.GetRoot(), nullptr);
    EXPECT_EQ(doc.GetXml(), "");
  }
}

TEST(XmlDocument, Cp932TextRoundTripsIncludingTrailBytesAndCp932OnlyCharacters) {
  // 表 ends in 5C, ソ in 5C as well, ～ (FULLWIDTH TILDE) and ① and 髙 exist
  // only in CP932, and a plain backslash and tilde must stay ASCII.
  const std::string value = "表ソ～①髙\\~";
  CZXmlDoc doc;
  ASSERT_EQ(doc.Create(), 1);
  // Element and attribute names are Japanese too, so names take the same conversion as values.
  ASSERT_EQ(doc.LoadXml(kDecl + "<Root><項目 名前=\"" + value + "\">" + value + "</項目></Root>"), 1);
  CZXmlNode root = doc.GetRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(CZXmlDoc::NodeName(root), "Root");
  CZXmlNodeList items = doc.SelectNodes(root, "項目");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(doc.GetAttr(items[0], "名前"), value);
  EXPECT_EQ(CZXmlDoc::NodeText(items[0]), value);

  // Written out and read back, the text keeps every byte.
  const std::string xml = doc.GetXml();
  // These are the 18 bytes LoadXml insists on, so the output can be loaded again, as the next step
  // does.
  EXPECT_EQ(xml.compare(0, 18, "<?xml version=\"1.0"), 0);
  EXPECT_NE(xml.find("encoding=\"Shift_JIS\""), std::string::npos);
  EXPECT_NE(xml.find(value), std::string::npos);
  CZXmlDoc again;
  ASSERT_EQ(again.Create(), 1);
  ASSERT_EQ(again.LoadXml(xml), 1);
  EXPECT_EQ(again.GetAttr(again.SelectNodes(again.GetRoot(), "項目").at(0), "名前"), value);
}

TEST(XmlDocument, BuildsElementsAndAttributes) {
  CZXmlDoc doc;
  ASSERT_EQ(doc.Create(), 1);
  ASSERT_EQ(doc.LoadXml(kDecl + "<Root XML_FORM=\"KRN_ER\"/>"), 1);
  CZXmlNode root = doc.GetRoot();
  CZXmlNode a = doc.AddElement(root, "ENTITY");
  CZXmlNode b = doc.AddElement(root, "ENTITY");
  CZXmlNode prop = doc.AddElement(a, "ENT_PROP");
  EXPECT_EQ(doc.SetAttr(a, "NAME", "first"), 1);
  EXPECT_EQ(doc.SetAttr(b, "NAME", "second"), 1);
  EXPECT_EQ(doc.SetAttr(prop, "FONT_NAME", ""), 1);

  // Results come in the order the elements were added, which the two names show.
  CZXmlNodeList entities = doc.SelectNodes(root, "ENTITY");
  ASSERT_EQ(entities.size(), 2u);
  EXPECT_EQ(doc.GetAttr(entities[0], "NAME"), "first");
  EXPECT_EQ(doc.GetAttr(entities[1], "NAME"), "second");
  // The path is walked from the given node, and only the first ENTITY has an ENT_PROP.
  EXPECT_EQ(doc.SelectNodes(root, "ENTITY/ENT_PROP").size(), 1u);
  EXPECT_EQ(doc.GetAttr(root, "XML_FORM"), "KRN_ER");
  // Present but empty reads as a missing one does.
  EXPECT_EQ(doc.GetAttr(prop, "FONT_NAME"), "");
  EXPECT_EQ(doc.GetAttr(prop, "MISSING"), "");
  // Reading from a null node gives an empty text, whereas setting an attribute on one throws.
  EXPECT_EQ(doc.GetAttr(nullptr, "NAME"), "");

  // An element without a parent belongs to no tree.
  CZXmlNode loose = doc.AddElement(nullptr, "LOOSE");
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(CZXmlDoc::NodeName(loose), "LOOSE");
  EXPECT_EQ(doc.SelectNodes(root, "LOOSE").size(), 0u);
  EXPECT_EQ(doc.GetXml().find("LOOSE"), std::string::npos);
  doc.AddElement(root, "KEEP");  // the document still works after a loose node
  EXPECT_EQ(doc.SelectNodes(root, "KEEP").size(), 1u);

  // SetAttr and SetAttrChecked differ only in how they report a null node here: by exception or by
  // 0. A malformed path, in contrast, gives an empty list.
  EXPECT_THROW(doc.SetAttr(nullptr, "A", "1"), CZXmlError);
  EXPECT_EQ(doc.SetAttrChecked(nullptr, "A", "1"), 0);
  EXPECT_THROW(doc.SelectNodes(nullptr, "A"), CZXmlError);
  EXPECT_TRUE(doc.SelectNodes(root, "[[[").empty());
}

// A root already handed out must not outlive its document: the second load has to return Second,
// and a failed load null instead of the former root. Create after Close starts without a root.
TEST(XmlDocument, RootIsForgottenOnLoadAndClose) {
  CZXmlDoc doc;
  ASSERT_EQ(doc.Create(), 1);
  ASSERT_EQ(doc.LoadXml(kDecl + "<First/>"), 1);
  EXPECT_EQ(CZXmlDoc::NodeName(doc.GetRoot()), "First");
  ASSERT_EQ(doc.LoadXml(kDecl + "<Second/>"), 1);
  EXPECT_EQ(CZXmlDoc::NodeName(doc.GetRoot()), "Second");
  EXPECT_EQ(doc.LoadXml(kDecl + "<Broken>"), 0);
  EXPECT_EQ(doc.GetRoot(), nullptr);
  doc.Close();
  EXPECT_THROW(doc.GetRoot(), CZXmlError);
  ASSERT_EQ(doc.Create(), 1);
  EXPECT_EQ(doc.GetRoot(), nullptr);
}

}  // namespace
