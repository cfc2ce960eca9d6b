/*
 * These tests copy diagram elements to clipboard XML and paste them back. Most of them fill a
 * CZEREntityArray, select elements, let WriteClipboardXml turn the selection into text and hand
 * that text to ReadClipboardXml of a second array; others feed hand-written XML straight to the
 * reader. The fixture's definitions, ids 7 and 8, serve the source and the target alike, which is
 * how a pasted table finds its definition and rows again. ReadClipboardXml returns the title of
 * the text, so an empty result marks a text that was refused.
 */
#include <gtest/gtest.h>

#include "er_fixture.h"

namespace {

class ClipboardTest : public ertest::ErFixture {
 protected:
  ClipboardTest() {
    emp = AddDef(7, "EMP", {{"ID", 1}, {"DEPT_ID", 1}});
    dept = AddDef(8, "DEPT", {{"ID", 1}});
  }
  CZVRKTable* emp;
  CZVRKTable* dept;
};

// The unselected line comes first, so the table is the second element. Only the selection is
// written, yet COPY_ID and ENTITYID count places in the whole diagram from 1, which gives 2 here
// and not 1.
TEST_F(ClipboardTest, OneTableIsWrittenWithItsPositionAsId) {
  CZEREntityArray d;
  CZEntity* line = d.NewEntity();
  line->Create(kEntLine);
  line->GetFigLine()->SetRect(0, 0, 10, 0);
  CZEntity* t = AddTableAt(d, emp, 40, 50);
  d.Select(t);
  d.SetModified(0);
  const std::string text = d.WriteClipboardXml("全体図");
  // Copying only reads the diagram, so it must not mark it as changed.
  EXPECT_EQ(d.GetModified(), 0);
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>", 0), 0u) << text;

  CZXmlDoc doc;
  ASSERT_TRUE(doc.Create());
  ASSERT_TRUE(doc.LoadXml(text));
  CZXmlNode root = doc.GetRoot();
  EXPECT_EQ(CZXmlDoc::NodeName(root), "Root");
  EXPECT_EQ(doc.GetAttr(root, "ER_TITLE"), "全体図");
  EXPECT_EQ(doc.GetAttr(root, "XML_FORM"), "KRN_ER");
  const CZXmlNodeList entities = doc.SelectNodes(root, "ENTITY");
  ASSERT_EQ(entities.size(), 1u);
  EXPECT_EQ(doc.GetAttr(entities[0], "TYPE"), "0");
  EXPECT_EQ(doc.GetAttr(entities[0], "COPY_ID"), "2");
  EXPECT_EQ(doc.GetAttr(entities[0], "ENTITYID"), "2");
  const CZXmlNodeList info = doc.SelectNodes(entities[0], "TABLE_INFO");
  ASSERT_EQ(info.size(), 1u);
  // TABLE_ID is the id of the definition, 7 for EMP, and unlike COPY_ID says nothing about the
  // element's place.
  EXPECT_EQ(doc.GetAttr(info[0], "TABLE_ID"), "7");
  EXPECT_EQ(doc.GetAttr(info[0], "DISP_ALL"), "1");
  // The table was given no drawing record of its own, so none is written.
  EXPECT_TRUE(doc.SelectNodes(entities[0], "ENT_PROP").empty());
  EXPECT_EQ(doc.SelectNodes(entities[0], "POS_ARRAY/POS").size(), 2u);
  EXPECT_EQ(doc.GetAttr(doc.SelectNodes(entities[0], "POS_ARRAY/POS")[0], "X"), "40");
}

TEST_F(ClipboardTest, PastingTwiceGivesTwoSetsEachLinkedWithinItself) {
  CZEREntityArray src;
  CZEntity* a = AddTableAt(src, emp, 0, 0);
  CZEntity* b = AddTableAt(src, dept, 300, 0);
  CZEntity* r = Relate(src, a, 1, b, 0);
  src.Select(a);
  src.Select(b);
  src.Select(r);
  const std::string text = src.WriteClipboardXml("元");

  CZEREntityArray dst;
  EXPECT_EQ(dst.ReadClipboardXml(text), "元");
  // The same text carries the same ids both times, so the second paste must resolve them among its
  // own elements and not find those of the first.
  EXPECT_EQ(dst.ReadClipboardXml(text), "元");
  ASSERT_EQ(dst.GetSize(), 6);
  EXPECT_EQ(dst.GetSelection()->GetSize(), 3);
  // Each paste adds table, table, relation in that order: elements 0 to 2 are the first set, 3 to
  // 5 the second.
  for (int set = 0; set < 2; ++set) {
    CZEntity* t1 = dst.GetAt(set * 3);
    CZEntity* t2 = dst.GetAt(set * 3 + 1);
    CZEntity* rel = dst.GetAt(set * 3 + 2);
    ASSERT_NE(rel->GetRelation(), nullptr);
    EXPECT_EQ(rel->GetRelation()->GetTable(1), t1->GetTable()) << set;
    // Relation ends count from 1 and rows from 0, so end 1 sits on row 1, which is DEPT_ID.
    EXPECT_EQ(rel->GetRelation()->GetAttr(1), t1->GetTable()->GetRow(1)) << set;
    EXPECT_EQ(rel->GetRelation()->GetTable(2), t2->GetTable()) << set;
    EXPECT_EQ(rel->GetLinkCount(), 2) << set;
    EXPECT_EQ(t1->GetLinkCount(), 1) << set;
    EXPECT_EQ(t1->GetTable()->GetTableDef(), emp);
    // Only the last paste stays selected and editable.
    EXPECT_EQ(rel->GetEditState(), set);
    // The loop index doubles as the expected flag, 0 for the first set and 1 for the second.
    EXPECT_EQ(rel->GetSelect(), set);
  }
}

TEST_F(ClipboardTest, CopyingARelationWithoutItsTablesWritesNoElement) {
  CZEREntityArray src;
  CZEntity* a = AddTableAt(src, emp, 0, 0);
  CZEntity* b = AddTableAt(src, dept, 300, 0);
  CZEntity* r = Relate(src, a, 1, b, 0);
  src.Select(a);
  src.Select(r);
  // DEPT is not selected, so the relation lacks an end; the check takes it out of the selection,
  // which shrinks from two elements to one.
  EXPECT_EQ(src.CheckCopy(0), 1);
  EXPECT_EQ(src.GetSelection()->GetSize(), 1);
  src.DeselectAll();
  src.Select(r);
  src.CheckCopy(0);
  CZEREntityArray dst;
  // A text without elements is still valid and gives back its title.
  EXPECT_EQ(dst.ReadClipboardXml(src.WriteClipboardXml("t")), "t");
  EXPECT_EQ(dst.GetSize(), 0);
}

TEST_F(ClipboardTest, TextsAndOutsideInputAreHandledSafely) {
  CZEREntityArray src;
  CZEntity* t = src.NewEntity();
  t->Create(IDA_ER_FIGTXT_RECBK_T);
  t->GetFigText()->SetRect(0, 0, 100, 40);
  // In Shift_JIS the second byte of ソ is 5C, the code of the backslash, so a bytewise treatment
  // would damage it. The line break matters too, since an XML parser turns a plain CR LF into LF.
  t->GetFigText()->text = "ソ①~\\\r\n次";
  CZEntPropData own;
  own.m_fontName = "ＭＳ 明朝";
  own.m_foreColor = 0x123456;
  t->SetEntPropPtr(&own);
  src.Select(t);
  CZEREntityArray dst;
  dst.ReadClipboardXml(src.WriteClipboardXml("x"));
  ASSERT_EQ(dst.GetSize(), 1);
  CZEntFigText* back = dst.GetAt(0)->GetFigText();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->text, "ソ①~\\\r\n次");
  EXPECT_EQ(back->kind, 3);
  ASSERT_NE(back->GetEntProp(), nullptr);
  EXPECT_EQ(*back->GetEntProp(), own);

  const std::string head = "<?xml version=\"1.0\"?>";
  struct Case {
    const char* what;
    std::string text;
    std::string title;
    int elements;
  } cases[] = {
      {"other form", head + "<Root ER_TITLE=\"t\" XML_FORM=\"OTHER\"><ENTITY TYPE=\"7\"><LINE_INFO/></ENTITY></Root>", "", 0},
      {"doctype", "<?xml version=\"1.0\"?><!DOCTYPE Root [<!ENTITY e \"x\">]><Root XML_FORM=\"KRN_ER\"/>", "", 0},
      {"not xml", "ER_TITLE", "", 0},
      {"table without info", head + "<Root ER_TITLE=\"t\" XML_FORM=\"KRN_ER\"><ENTITY TYPE=\"0\"/></Root>", "t", 0},
      {"arc", head + "<Root ER_TITLE=\"t\" XML_FORM=\"KRN_ER\"><ENTITY TYPE=\"10\"/></Root>", "t", 0},
      {"far point",
       head + "<Root ER_TITLE=\"t\" XML_FORM=\"KRN_ER\"><ENTITY TYPE=\"7\"><LINE_INFO LINE_TYPE=\"1\"/>"
              "<POS_ARRAY><POS X=\"100000001\" Y=\"0\"/></POS_ARRAY></ENTITY></Root>",
       "t", 0},
      {"odd numbers",
       head + "<Root ER_TITLE=\"t\" XML_FORM=\"KRN_ER\"><ENTITY TYPE=\"7\" ENTITYID=\"4294967297\">"
              "<LINE_INFO LINE_TYPE=\"2x\" LINE_CLOSE=\"1\"/><POS_ARRAY><POS X=\"-5\" Y=\"9e9\"/></POS_ARRAY>"
              "</ENTITY></Root>",
       "t", 1},
  };
  // A refused text (other form, doctype, no XML) leaves the title empty. An accepted one keeps its
  // title "t" even when its only element is dropped, as with a coordinate of 100000001.
  for (const Case& c : cases) {
    CZEREntityArray d;
    EXPECT_EQ(d.ReadClipboardXml(c.text), c.title) << c.what;
    EXPECT_EQ(d.GetSize(), c.elements) << c.what;
  }
  CZEREntityArray odd;
  // Index 6 is the "odd numbers" case; a case inserted before it shifts the index.
  odd.ReadClipboardXml(cases[6].text);
  CZEntFigLine* l = odd.GetAt(0)->GetFigLine();
  // 4294967297 is 2 to the 32nd plus 1 and would wrap to id 1 if cut to 32 bits. Numbers that do
  // not parse or fit, such as "2x" and "9e9", also become 0 while the element stays.
  EXPECT_EQ(odd.GetAt(0)->GetId(), 0);
  EXPECT_EQ(l->kind, 0);
  EXPECT_EQ(l->closed, 1);
  EXPECT_EQ(l->GetPos(0).GetPoint(), (CZPoint{-5, 0}));
}

TEST_F(ClipboardTest, PastedTableOfAnotherProjectHasNoRows) {
  const std::string text =
      "<?xml version=\"1.0\"?><Root ER_TITLE=\"t\" XML_FORM=\"KRN_ER\"><ENTITY TYPE=\"0\" COPY_ID=\"1\" ENTITYID=\"1\">"
      "<TABLE_INFO TABLE_ID=\"999\" TBLWIDTH=\"120\" DISP_ALL=\"0\" TBLWOVER=\"0\"/>"
      "<POS_ARRAY><POS X=\"0\" Y=\"0\"/><POS X=\"120\" Y=\"20\"/></POS_ARRAY></ENTITY></Root>";
  CZEREntityArray d;
  d.ReadClipboardXml(text);
  ASSERT_EQ(d.GetSize(), 1);
  // No definition has id 999, so the element is kept with table id 0 and without rows.
  EXPECT_EQ(d.GetAt(0)->GetTable()->GetTableId(), 0);
  EXPECT_EQ(d.GetAt(0)->GetTable()->GetRowCount(), 0);
  EXPECT_EQ(d.GetAt(0)->GetTable()->dispAll, 0);
}

}  // namespace
