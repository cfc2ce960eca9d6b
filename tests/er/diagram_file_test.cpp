/*
 * These tests write diagrams to binary files and read them back, comparing whole byte strings put
 * together from I32 and Str pieces. The second argument of SerializeFile chooses the direction, 0
 * to write and 1 to read, and the Save and Load helpers wrap the two around a temporary folder.
 * Files of versions 1, 2 and 3 are read, while writing produces version 3. Broken input has to
 * fail with an error text and keep the elements read so far. The last tests cover the path made
 * from a node's name, the list that finds diagrams by key, and the seed files in the source tree.
 */
#include "er/diagram_model.h"

#include <gtest/gtest.h>

#include "er_fixture.h"
#include "model/project_nodes.h"
#include "platform/files.h"
#include "tests/test_support.h"

namespace {

using testsupport::I32;
using testsupport::Str;
using testsupport::TempFolder;

// The version table every written file carries.
std::string CurrentTable() {
  // A count of 13 and then 13 pairs of key and version, 4 + 13 * 8 = 108 bytes. The offset used
  // for the broken key below depends on this layout.
  std::string s = I32(13);
  for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9998, 9999}) s += I32(k) + I32(1);
  return s;
}

// A leading 1, the number of points, then x and y of each, so two points take 24 bytes.
std::string Points(std::initializer_list<std::pair<int, int>> pts) {
  std::string s = I32(1) + I32(int(pts.size()));
  for (auto [x, y] : pts) s += I32(x) + I32(y);
  return s;
}

class DiagramFileTest : public ertest::ErFixture {
 protected:
  std::string Save(CZEntityArray& d, const std::string& name = "d.ERZ") {
    const std::string path = tmp / name;
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_EQ(d.SerializeFile(path, 0), 1);
    std::string bytes;
    files::ReadFile(path, bytes);
    return bytes;
  }
  // Hands the result to the caller unchecked, as several tests want the load to fail.
  int Load(CZEntityArray& d, const std::string& bytes) {
    const std::string path = tmp / "in.ERZ";
    EXPECT_TRUE(files::WriteFileAtomic(path, bytes));
    return d.SerializeFile(path, 1);
  }
  TempFolder tmp;
};

TEST_F(DiagramFileTest, EmptyAndOneLineFilesAreByteExact) {
  CZEREntityArray d;
  // 8 bytes of tag, 4 of version and 108 of table, followed by the relation flag, the element
  // count 0 and an empty link section (1, 0): 136 bytes.
  const std::string empty = Str("ER_File") + I32(3) + CurrentTable() + I32(0) + I32(0) + I32(1) + I32(0);
  EXPECT_EQ(empty.size(), 136u);
  EXPECT_EQ(Save(d), empty);

  CZEntity* line = d.NewEntity();
  line->Create(kEntLine);
  line->GetFigLine()->AddPos(10, 20);
  line->GetFigLine()->AddPos(110, 20);
  d.SetModified(1);
  // The line adds 40 bytes to the empty file, 16 ahead of its points and 24 for the two points,
  // which gives 176.
  const std::string one = Str("ER_File") + I32(3) + CurrentTable() + I32(0) + I32(1) + I32(7) + I32(1) + I32(1) +
                          I32(0) + Points({{10, 20}, {110, 20}}) + I32(1) + I32(0);
  EXPECT_EQ(one.size(), 176u);
  EXPECT_EQ(Save(d), one);
  // A successful save clears the changed flag set above.
  EXPECT_EQ(d.GetModified(), 0);

  CZEREntityArray back;
  ASSERT_EQ(Load(back, one), 1);
  ASSERT_EQ(back.GetSize(), 1);
  EXPECT_EQ(back.GetAt(0)->IsCreated(), 1);
  EXPECT_EQ(back.GetAt(0)->GetFigLine()->GetPos(1).GetPoint(), (CZPoint{110, 20}));
}

TEST_F(DiagramFileTest, EveryKindOfElementRoundTripsByteForByte) {
  CZVRKTable* emp = AddDef(7, "EMP", {{"ID", 1}, {"DEPT_ID", 0}});
  CZVRKTable* dept = AddDef(8, "DEPT", {{"ID", 1}, {"NAME", 1}});
  CZEREntityArray d;
  CZEntity* a = AddTableAt(d, emp, 0, 0);
  CZEntity* b = AddTableAt(d, dept, 300, 100);
  // The relation below starts at DEPT_ID, a column added with 0, while the table does not display
  // all its columns; the end must still find row 1 after loading.
  a->GetTable()->SetDispAll(0);
  CZEntity* r = Relate(d, a, 1, b, 0);
  r->GetRelation()->nextMode = 2;
  CZEntPropData own;
  own.m_lineWeight = 3;
  own.m_fontName = "ＭＳ 明朝";
  r->SetEntPropPtr(&own);
  CZEntity* line = d.NewEntity();
  line->Create(IDA_ER_FIGPOL);
  line->GetFigLine()->SetRect(0, 300, 50, 300);
  line->GetFigLine()->AddPos(50, 350);
  CZEntity* rect = d.NewEntity();
  rect->Create(IDA_ER_FIGRCT_SOL);
  rect->GetFigRect()->SetRect(400, 400, 500, 450);
  rect->GetFigRect()->frame = rect->GetFigRect()->fill = 1;
  CZEntity* text = d.NewEntity();
  text->Create(IDA_ER_FIGTXT_RECT_T);
  text->GetFigText()->SetRect(10, 500, 200, 540);
  text->GetFigText()->text = "表示~①\r\n二行目";
  text->SetEntPropPtr(&own);
  d.SetShowRelationInfo(1);

  const std::string first = Save(d);
  CZEREntityArray back;
  ASSERT_EQ(Load(back, first), 1) << back.GetLoadError();
  ASSERT_EQ(back.GetSize(), 6);
  EXPECT_EQ(back.GetShowRelationInfo(), 1);
  CZEntRelation* rr = back.GetAt(2)->GetRelation();
  ASSERT_NE(rr, nullptr);
  EXPECT_EQ(rr->GetTable(1), back.GetAt(0)->GetTable());
  EXPECT_EQ(rr->GetAttr(1), back.GetAt(0)->GetTable()->GetRow(1));
  EXPECT_EQ(rr->GetAttr(2), back.GetAt(1)->GetTable()->GetRow(0));
  EXPECT_EQ(back.GetAt(0)->GetLinkCount(), 1);
  EXPECT_EQ(back.GetAt(0)->GetTable()->GetTableDef(), emp);
  EXPECT_EQ(back.GetAt(5)->GetFigText()->text, "表示~①\r\n二行目");
  // Writing the loaded diagram again covers what is not checked by name, such as nextMode, frame,
  // fill and the own records.
  EXPECT_EQ(Save(back, "again.ERZ"), first);
}

TEST_F(DiagramFileTest, OldFilesAreRead) {
  CZVRKTable* emp = AddDef(7, "EMP", {{"ID", 1}, {"NAME", 1}});
  const int idName = emp->GetAttrAt(1)->GetId();
  // The one stored row names the column by its id, so row 0 of the element is NAME, the second
  // column of the definition.
  const std::string table = I32(1) + I32(0) + I32(1) + I32(1) + I32(0) + I32(7) + I32(120) + Points({{0, 0}, {130, 10}}) +
                            I32(1) + I32(1) + I32(1) + I32(idName) + Points({{0, 10}, {130, 20}});
  // From element 1 row 1 to "table" 2, which is the relation itself.
  const std::string rel = I32(1) + I32(1) + I32(2) + I32(1) + I32(1) + I32(2) + I32(1) + I32(1) +
                          Points({{130, 15}, {200, 15}});
  const std::string line = I32(1) + I32(7) + I32(3) + Points({{5, 5}, {50, 5}});
  const std::string rect = I32(1) + I32(8) + I32(4);
  const std::string arc = I32(1) + I32(10) + I32(5);
  const std::string links = I32(1) + I32(1) + I32(2) + I32(1) + I32(1);
  // The body is shared by both old versions; they differ only in what stands between the version
  // number and the element count.
  const std::string body = I32(5) + table + rel + line + rect + arc + links;

  CZEREntityArray v1;
  // Version 1 stores no relation flag, so the value set here must survive the load.
  v1.SetShowRelationInfo(0);
  ASSERT_EQ(Load(v1, Str("ER_File") + I32(1) + body), 1) << v1.GetLoadError();
  EXPECT_EQ(v1.GetShowRelationInfo(), 0);
  ASSERT_EQ(v1.GetSize(), 5);
  EXPECT_EQ(v1.GetAt(0)->GetTable()->GetRow(0)->GetAttrDef(), emp->GetAttrAt(1));
  // The file counts elements and rows from 1: "element 1 row 1" is GetAt(0) and GetRow(0).
  EXPECT_EQ(v1.GetAt(1)->GetRelation()->GetAttr(1), v1.GetAt(0)->GetTable()->GetRow(0));
  EXPECT_EQ(v1.GetAt(1)->GetRelation()->GetTable(2), nullptr);  // no element 2 is a table
  EXPECT_EQ(v1.GetAt(3)->GetType(), kEntRect);
  EXPECT_EQ(v1.GetAt(3)->GetFigRect()->GetSize(), 0);
  EXPECT_EQ(v1.GetAt(4)->GetType(), kEntArc);

  CZEREntityArray v2;
  // Version 2 puts the relation flag, here 1, ahead of the element count.
  ASSERT_EQ(Load(v2, Str("ER_File") + I32(2) + I32(1) + body), 1);
  EXPECT_EQ(v2.GetShowRelationInfo(), 1);
  // The arc and the reserved types have no record: they are not written.
  const std::string rewritten = Save(v2);
  CZEREntityArray v3;
  ASSERT_EQ(Load(v3, rewritten), 1);
  // Five elements were read and the arc is left out on writing, so four return.
  EXPECT_EQ(v3.GetSize(), 4);
}

TEST_F(DiagramFileTest, BrokenFilesFailWithoutCrashingAndKeepWhatWasRead) {
  CZEREntityArray d;
  CZEntity* line = d.NewEntity();
  line->Create(kEntLine);
  line->GetFigLine()->SetRect(1, 2, 3, 4);
  CZEntity* second = d.NewEntity();
  second->Create(kEntLine);
  second->GetFigLine()->SetRect(5, 6, 7, 8);
  const std::string good = Save(d);
  std::string badKey = good;
  // 12 bytes of tag and version, 4 of count, 12 pairs of 8 bytes and the 4 of the last key put
  // this version at byte 116.
  badKey.replace(12 + 4 + 12 * 8 + 4, 4, I32(2));  // the version of key 9999
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"tag", Str("ER_Filf") + good.substr(8)},
      {"version", Str("ER_File") + I32(4) + good.substr(12)},
      {"element key", badKey},
      {"huge count", Str("ER_File") + I32(1) + I32(0x7FFFFFFF)},
      {"link version", good.substr(0, good.size() - 8) + I32(2) + I32(0)},
  };
  // The huge count uses version 1, where the count directly follows the version, so the load meets
  // 0x7FFFFFFF elements with no data behind it. The link case replaces the last 8 bytes, the 1 and
  // the count 0, by a version of 2.
  for (const Case& c : cases) {
    CZEREntityArray r;
    EXPECT_EQ(Load(r, c.bytes), 0) << c.what;
    EXPECT_FALSE(r.GetLoadError().empty()) << c.what;
    EXPECT_EQ(r.IsReadIncomplete(), 1) << c.what;
  }
  // Each shorter prefix of the good file must fail, including one that lacks only the final byte,
  // and may not yield more than the two lines stored.
  for (size_t n = 0; n < good.size(); ++n) {
    CZEREntityArray r;
    EXPECT_EQ(Load(r, good.substr(0, n)), 0) << n;
    EXPECT_LE(r.GetSize(), 2) << n;
  }
  // Cut inside the second element: the first one stays.
  CZEREntityArray part;
  // The last 20 bytes are the 8 of the link section and 12 of the second line's points.
  EXPECT_EQ(Load(part, good.substr(0, good.size() - 20)), 0);
  EXPECT_EQ(part.GetSize(), 1);
  // A missing file changes nothing.
  EXPECT_EQ(part.SerializeFile(tmp / "none.ERZ", 1), 0);
  EXPECT_EQ(part.GetSize(), 1);
}

TEST_F(DiagramFileTest, FailedWriteLeavesTheOldFileAndTheDiagramChanged) {
  CZEREntityArray d;
  const std::string old = Save(d);
  d.NewEntity()->Create(kEntLine);
  d.SetModified(1);
  // A hook that returns false makes the write fail. It is shared by the whole process, so it is
  // taken out right after the save, before an ASSERT could leave the test early.
  files::SetWriteFaultHook([](const std::string&) { return false; });
  EXPECT_EQ(d.SerializeFile(tmp / "d.ERZ", 0), 0);
  files::SetWriteFaultHook(nullptr);
  std::string now;
  ASSERT_TRUE(files::ReadFile(tmp / "d.ERZ", now));
  EXPECT_EQ(now, old);
  // The change is not on disk yet, so the flag has to stay set for a later save.
  EXPECT_EQ(d.GetModified(), 1);
}

TEST_F(DiagramFileTest, FilePathFollowsTheNodeNameInsideTheWorkingFolder) {
  CZVRKNode node;
  node.SetName("A");
  node.SetFileName("A.ERZ");
  // With 1 the result is empty here, where no A.ERZ has been written; with 0 the path is given
  // although the file does not exist.
  EXPECT_EQ(CZEntityArray::MakeFilePath(&node, 1, tmp.Path()), "");
  node.SetName("全体図");
  EXPECT_EQ(CZEntityArray::MakeFilePath(&node, 0, tmp.Path()), tmp.Path() + "/_work/全体図.ERZ");
  // Asking for the path also renames the node's file after the node and marks the node as changed.
  // The repeated call below finds the names equal and leaves the flag alone.
  EXPECT_EQ(node.GetFileName(), "全体図.ERZ");
  EXPECT_EQ(node.GetModified(), 1);
  node.SetModified(0);
  CZEntityArray::MakeFilePath(&node, 0, tmp.Path());
  EXPECT_EQ(node.GetModified(), 0);
  // A slash or a backslash in the name gives no path, since the file could otherwise land outside
  // the _work folder.
  for (const char* bad : {"../x", "a/b", "表\\"}) {
    node.SetName(bad);
    EXPECT_EQ(CZEntityArray::MakeFilePath(&node, 0, tmp.Path()), "") << bad;
  }
  EXPECT_EQ(CZEntityArray::MakeFilePath(nullptr, 0, tmp.Path()), "");
}

TEST_F(DiagramFileTest, RegistryFindsAndRemovesTheFirstModelOfANode) {
  CZEntAryList list;
  CZEREntityArray* a = list.AddEntAry(6);
  CZEREntityArray* b = list.AddEntAry(11);
  CZEREntityArray* c = list.AddEntAry(6);
  EXPECT_EQ(a->GetKey(), 6);
  EXPECT_EQ(list.FindEntAry(6), a);
  EXPECT_EQ(list.FindEntAry(11), b);
  EXPECT_EQ(list.FindEntAry(99), nullptr);
  // Two diagrams share key 6. Only the first is removed, so the next search finds the second.
  list.RemoveEntAry(6);
  EXPECT_EQ(list.FindEntAry(6), c);
  list.RemoveEntAry(99);
  EXPECT_EQ(list.GetSize(), 2);
  EXPECT_EQ(list.GetAt(2), nullptr);
}

}  // namespace

namespace {

// Runs without ErFixture, so no test definitions are added before the seeds are read. The folder
// comes from ORV_SOURCE_DIR, set when the test is built.
TEST(DiagramSeedFiles, EverySeedReadsWhole) {
  const std::string dir = std::string(ORV_SOURCE_DIR) + "/tests/er/fuzz/corpus/diagram_file/";
  for (const char* name : {"empty.ERZ", "one_line.ERZ", "tables_v3.ERZ", "old_v1.ERZ"}) {
    CZEREntityArray d;
    EXPECT_EQ(d.SerializeFile(dir + name, 1), 1) << name << " " << d.GetLoadError();
    EXPECT_EQ(d.IsReadIncomplete(), 0) << name;
  }
}

}  // namespace
