// The history files: the bytes this system writes, every older layout it
// reads, and what a damaged or unwritable file does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/history_list.h"
#include "history_bytes.h"
#include "model/file_utilities.h"
#include "platform/files.h"

namespace {

// Every stored field different, so a swapped pair shows.
void Fill(CZVRKHistoryData& r, const std::string& p) {
  r.m_spareFlag = 7;
  r.m_adopted = 1;
  r.m_spareNumber = 9;
  r.m_date = "2024/01/02";
  // The prefix keeps records apart when several are filled, so a text that lands in the wrong
  // record shows too.
  r.m_versionName = p + "ver";
  r.m_tableName = p + "TBL";
  r.m_tableLogicalName = p + "表ロジ";
  r.m_newName = p + "NEW";
  r.m_oldName = p + "OLD";
  r.m_newLogicalName = p + "新論理";
  r.m_oldLogicalName = p + "旧論理";
  r.m_subKind = 2;
  r.m_kind = 2;
  r.m_newItem = p + "NITEM";
  r.m_oldItem = p + "OITEM";
  r.m_newItemLogicalName = p + "新項目";
  r.m_oldItemLogicalName = p + "旧項目";
  r.m_newDetail = p + "NUMBER(10)";
  r.m_oldDetail = p + "NUMBER(8)";
  r.m_spareText = p + "spare";
  r.m_remarks = p + "備考";
  // Not part of the stored layout: the bytes expected for the newest layout have no place for it,
  // and ExpectSameRecord does not compare it by itself.
  r.m_remarksChanged = 1;
  r.m_columnChanges = 3;
}

void FillRow(CZInputHistData& row, const std::string& p) {
  row.m_spare1 = 11;
  row.m_spare2 = 12;
  int n = 0;
  // Thirteen codes for the thirteen texts that Row4 writes; 1 and 12 are left out. Prefix "o"
  // gives o1 to o13, so no two texts of a row are alike.
  for (int code : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15}) row.SetText(code, p + std::to_string(++n));
  row.m_subKind = 21;
  row.m_kind = 22;
}

void ExpectSameRow(const CZInputHistData* a, const CZInputHistData* b) {
  // Two missing rows count as equal. If just one is missing, the helper ends here, before a null
  // pointer is used, and the caller goes on with its next check.
  ASSERT_EQ(a == nullptr, b == nullptr);
  if (!a) return;
  EXPECT_EQ(a->m_spare1, b->m_spare1);
  EXPECT_EQ(a->m_spare2, b->m_spare2);
  EXPECT_EQ(a->m_subKind, b->m_subKind);
  EXPECT_EQ(a->m_kind, b->m_kind);
  // Also covers the codes FillRow leaves alone, so those must give the same text on both sides.
  for (int code = 0; code <= 16; ++code) EXPECT_EQ(a->GetText(code), b->GetText(code)) << "code " << code;
}

void ExpectSameRecord(const CZVRKHistoryData& a, const CZVRKHistoryData& b) {
  // One result for the whole change; the single checks below name the field that differs.
  EXPECT_EQ(a.IsSameChange(b), 1);
  EXPECT_EQ(a.m_spareFlag, b.m_spareFlag);
  EXPECT_EQ(a.m_adopted, b.m_adopted);
  EXPECT_EQ(a.m_spareNumber, b.m_spareNumber);
  EXPECT_EQ(a.m_date, b.m_date);
  EXPECT_EQ(a.m_tableLogicalName, b.m_tableLogicalName);
  EXPECT_EQ(a.m_remarks, b.m_remarks);
  EXPECT_EQ(a.m_spareText, b.m_spareText);
  EXPECT_EQ(a.m_columnChanges, b.m_columnChanges);
  ExpectSameRow(&a.m_oldSnapshot, &b.m_oldSnapshot);
  ExpectSameRow(&a.m_newSnapshot, &b.m_newSnapshot);
  for (int r = 0; r < 4; ++r)
    ExpectSameRow(a.GetRow(static_cast<CZVRKHistoryData::Row>(r)), b.GetRow(static_cast<CZVRKHistoryData::Row>(r)));
}

// Row bytes inside a layout-4 record: two numbers, four texts, the sub-kind and kind, then nine
// texts. The row carries no version of its own, so the record's version has to decide how it is
// read.
HandBytes& Row4(HandBytes& h, const CZInputHistData& r) {
  h.I32(r.m_spare1).I32(r.m_spare2).Str(r.m_date).Str(r.m_version).Str(r.m_table).Str(r.m_tableLogicalName);
  h.I32(r.m_subKind).I32(r.m_kind).Str(r.m_content).Str(r.m_state).Str(r.m_item).Str(r.m_itemLogicalName);
  return h.Str(r.m_detail).Str(r.m_typeSize).Str(r.m_notNullMark).Str(r.m_primaryKeyMark).Str(r.m_remarks);
}

HandBytes Header(int32_t listVersion, int32_t count) {
  HandBytes h;
  h.Str("HISTORY_LIST").I32(listVersion).I32(count);
  // List version 2 stores display mode, upper line and lower line after the count; 0, 1, 2 is the
  // default view. Version 1 goes straight from the count to the records.
  if (listVersion == 2) h.I32(0).I32(1).I32(2);
  return h;
}

class HistoryFileTest : public ::testing::Test {
 protected:
  std::string Path(int which) const { return files::Join(dir_.path, CZVRKHistoryList::FileName(which)); }
  // A failed assertion here ends only Put; the calling test goes on with whatever file is there.
  void Put(int which, const std::string& bytes) { ASSERT_TRUE(files::WriteFileAtomic(Path(which), bytes)); }
  std::string Get(int which) const {
    std::string b;
    EXPECT_TRUE(files::ReadFile(Path(which), b));
    return b;
  }
  // Each test gets a new folder, so no history file carries over. Its destructor also removes the
  // write fault hook.
  TempFolder dir_;
};

TEST_F(HistoryFileTest, WritesTheNewestLayoutByteForByte) {
  CZVRKHistoryList list;
  CZVRKHistoryData* r = list.Add(list.NewRecord(nullptr));
  Fill(*r, "a");
  FillRow(r->m_oldSnapshot, "o");
  FillRow(r->m_newSnapshot, "n");
  FillRow(*r->EnsureRow(CZVRKHistoryData::kRowOneLine), "1");
  list.SetDisplayMode(2, 2);
  ASSERT_EQ(list.SerializeFile(0, dir_.path, CZVRKHistoryList::kEdited), 1);

  HandBytes h;
  h.Str("HISTORY_LIST").I32(2).I32(1).I32(2).I32(2).I32(1);
  // The leading 4 is the record layout, followed by spare flag, adopted and spare number. Names,
  // items and details go new before old, while the two snapshots further down go old before new.
  h.I32(4).I32(7).I32(1).I32(9).Str("2024/01/02").Str("aver").Str("aTBL").Str("a表ロジ").Str("aNEW").Str("aOLD");
  h.Str("a新論理").Str("a旧論理").I32(2).I32(2).Str("aNITEM").Str("aOITEM").Str("a新項目").Str("a旧項目");
  h.Str("aNUMBER(10)").Str("aNUMBER(8)").Str("aspare").Str("a備考").I32(3);
  Row4(h, r->m_oldSnapshot);
  Row4(h, r->m_newSnapshot);
  h.I32(2);  // presence mask: the one-line row only
  Row4(h, *r->GetRow(CZVRKHistoryData::kRowOneLine));
  EXPECT_EQ(Get(CZVRKHistoryList::kEdited), h.b);
  // The two histories have a file each, and writing one must not create the other.
  EXPECT_FALSE(files::Exists(Path(CZVRKHistoryList::kAutomatic)));
}

TEST_F(HistoryFileTest, RoundTripKeepsEveryField) {
  CZVRKHistoryList list;
  const char* prefixes[] = {"x", "y", "z"};
  for (const char* p : prefixes) Fill(*list.Add(list.NewRecord(nullptr)), p);
  // The middle record gets the extra rows, so a row read too short or too long would upset the
  // third record.
  CZVRKHistoryData* r = list.GetAt(1);
  FillRow(r->m_oldSnapshot, "o");
  FillRow(*r->EnsureRow(CZVRKHistoryData::kRowNormal), "n");
  FillRow(*r->EnsureRow(CZVRKHistoryData::kRowBefore), "b");
  FillRow(*r->EnsureRow(CZVRKHistoryData::kRowAfter), "a");
  list.SetDisplayMode(1, 2);
  ASSERT_EQ(list.SerializeFile(0, dir_.path, CZVRKHistoryList::kAutomatic), 1);

  CZVRKHistoryList back;
  ASSERT_EQ(back.SerializeFile(1, dir_.path, CZVRKHistoryList::kAutomatic), 1);
  ASSERT_EQ(back.GetCount(), 3);
  EXPECT_EQ(back.GetDisplayMode(), 1);
  EXPECT_EQ(back.GetUpperLine(), 2);
  EXPECT_EQ(back.GetLowerLine(), 1);
  for (int i = 0; i < 3; ++i) ExpectSameRecord(*list.GetAt(i), *back.GetAt(i));
  EXPECT_EQ(back.GetAt(1)->GetRow(CZVRKHistoryData::kRowOneLine), nullptr);
  EXPECT_EQ(back.GetAt(0)->GetVersion(), nullptr);  // linked later, by name
}

TEST_F(HistoryFileTest, ReadsLayoutOne) {
  HandBytes h = Header(1, 2);
  // spare number, date, version, new name, old name, sub-kind, kind, new item,
  // old item, new detail, old detail, spare text, remarks
  h.I32(1).I32(5).Str("2001/02/03").Str("1.0").Str("").Str("GONE").I32(3).I32(1).Str("ni").Str("oi");
  h.Str("nd").Str("od").Str("sp").Str("rem");
  // The second record has both names, to show that the new one wins; the first has only the old
  // one.
  h.I32(1).I32(0).Str("d").Str("1.0").Str("KEPT").Str("WAS").I32(2).I32(1).Str("").Str("").Str("").Str("");
  h.Str("").Str("");
  Put(CZVRKHistoryList::kAutomatic, h.b);
  CZVRKHistoryList list;
  // Set to something other than the default, so the check further down shows that reading a
  // version 1 list resets the view.
  list.SetDisplayMode(2, 2);
  ASSERT_EQ(list.SerializeFile(1, dir_.path, CZVRKHistoryList::kAutomatic), 1);
  ASSERT_EQ(list.GetCount(), 2);
  const CZVRKHistoryData& a = *list.GetAt(0);
  EXPECT_EQ(a.m_spareNumber, 5);
  // Layout 1 stores neither this flag nor the adopted one; the reader fills in 1 here and 0 there.
  EXPECT_EQ(a.m_spareFlag, 1);
  EXPECT_EQ(a.m_adopted, 0);
  EXPECT_EQ(a.m_date, "2001/02/03");
  EXPECT_EQ(a.GetVersionName(), "1.0");
  EXPECT_EQ(a.m_tableName, "GONE");  // the old name when the new one is empty
  EXPECT_EQ(a.m_subKind, 3);
  EXPECT_EQ(a.m_kind, 1);
  EXPECT_EQ(a.m_newItem, "ni");
  EXPECT_EQ(a.m_oldItem, "oi");
  EXPECT_EQ(a.m_newDetail, "nd");
  EXPECT_EQ(a.m_oldDetail, "od");
  EXPECT_EQ(a.m_spareText, "sp");
  EXPECT_EQ(a.m_remarks, "rem");
  EXPECT_EQ(list.GetAt(1)->m_tableName, "KEPT");
  EXPECT_EQ(a.m_oldSnapshot.m_state, "");  // old layouts carry no snapshots
  // A list of version 1 shows in the default layout and is written as 2.
  EXPECT_EQ(list.GetDisplayMode(), 0);
  EXPECT_EQ(list.GetUpperLine(), 1);
  EXPECT_EQ(list.GetLowerLine(), 2);
  ASSERT_EQ(list.SerializeFile(0, dir_.path, CZVRKHistoryList::kAutomatic), 1);
  // Only the start of the rewritten file is compared: list version 2, the default view and the 4
  // that opens the first record.
  HandBytes head = Header(2, 2);
  head.I32(4);
  EXPECT_EQ(Get(CZVRKHistoryList::kAutomatic).substr(0, head.b.size()), head.b);
}

TEST_F(HistoryFileTest, ReadsLayoutTwo) {
  HandBytes h = Header(2, 1);
  // Layout 2 adds spare flag, adopted and table name to layout 1. TBL differs from NEWT and OLDT,
  // so a reader that still took the table name from those would fail.
  h.I32(2).I32(0).I32(1).I32(4).Str("d").Str("v2").Str("TBL").Str("NEWT").Str("OLDT").I32(2).I32(1);
  h.Str("ni").Str("oi").Str("nd").Str("od").Str("sp").Str("rem");
  Put(CZVRKHistoryList::kEdited, h.b);
  CZVRKHistoryList list;
  ASSERT_EQ(list.SerializeFile(1, dir_.path, CZVRKHistoryList::kEdited), 1);
  ASSERT_EQ(list.GetCount(), 1);
  const CZVRKHistoryData& a = *list.GetAt(0);
  EXPECT_EQ(a.m_spareFlag, 0);
  EXPECT_EQ(a.m_adopted, 1);
  EXPECT_EQ(a.m_spareNumber, 4);
  EXPECT_EQ(a.GetVersionName(), "v2");
  EXPECT_EQ(a.m_tableName, "TBL");
  EXPECT_EQ(a.m_newName, "NEWT");
  EXPECT_EQ(a.m_oldName, "OLDT");
  EXPECT_EQ(a.m_subKind, 2);
  EXPECT_EQ(a.m_kind, 1);
  EXPECT_EQ(a.m_oldDetail, "od");
  EXPECT_EQ(a.m_remarks, "rem");
  EXPECT_EQ(a.m_columnChanges, 0);
  EXPECT_EQ(a.m_tableLogicalName, "");
}

TEST_F(HistoryFileTest, ReadsLayoutThreeAndRebuildsItsSnapshots) {
  HandBytes h = Header(2, 1);
  h.I32(3).I32(1).I32(0).I32(0).Str("2010/10/10").Str("v3").Str("EMP").Str("EMP").Str("EMP").I32(2).I32(2);
  // New detail first, then old. Layout 3 stores no type or marks by themselves, so the snapshots
  // have to take them from these texts.
  h.Str("ID").Str("ID").Str("NUMBER(10)( Not Null, Primary Key )").Str("VARCHAR2(20)( Not Null )");
  h.Str("").Str("rem").I32(1);
  h.I32(1 | 8);  // normal and after rows, row layout 3
  // The rows follow in mask order, normal before after, with texts of their own. 77 and 88 must be
  // read past; left in the stream, they would shift the date and all that follows.
  for (const char* t : {"N", "A"}) {
    // two spare numbers, two unused ints, date, version, table, sub-kind,
    // kind, content, state, item, detail, remarks
    h.I32(0).I32(0).I32(77).I32(88).Str("d").Str("v3").Str("EMP").I32(2).I32(2).Str(std::string(t) + "c");
    h.Str("st").Str("it").Str(std::string(t) + "detail").Str("rm");
  }
  Put(CZVRKHistoryList::kEdited, h.b);
  CZVRKHistoryList list;
  ASSERT_EQ(list.SerializeFile(1, dir_.path, CZVRKHistoryList::kEdited), 1);
  ASSERT_EQ(list.GetCount(), 1);
  const CZVRKHistoryData& a = *list.GetAt(0);
  EXPECT_EQ(a.m_columnChanges, 1);
  ASSERT_NE(a.GetRow(CZVRKHistoryData::kRowNormal), nullptr);
  EXPECT_EQ(a.GetRow(CZVRKHistoryData::kRowNormal)->m_detail, "Ndetail");
  EXPECT_EQ(a.GetRow(CZVRKHistoryData::kRowOneLine), nullptr);
  EXPECT_EQ(a.GetRow(CZVRKHistoryData::kRowBefore), nullptr);
  ASSERT_NE(a.GetRow(CZVRKHistoryData::kRowAfter), nullptr);
  EXPECT_EQ(a.GetRow(CZVRKHistoryData::kRowAfter)->m_content, "Ac");
  EXPECT_EQ(a.GetRow(CZVRKHistoryData::kRowAfter)->m_remarks, "rm");

  const CZInputHistData& o = a.m_oldSnapshot;
  EXPECT_EQ(o.m_state, "旧");
  EXPECT_EQ(o.m_item, "ID");
  EXPECT_EQ(o.m_version, "v3");
  EXPECT_EQ(o.m_table, "EMP");
  // The detail stays whole, while the type ends before the second bracket: VARCHAR2(20)( Not Null
  // ) gives VARCHAR2(20), size included. Not Null in the list sets its mark, and without Primary
  // Key the key mark stays empty.
  EXPECT_EQ(o.m_detail, "VARCHAR2(20)( Not Null )");
  EXPECT_EQ(o.m_typeSize, "VARCHAR2(20)");
  EXPECT_EQ(o.m_notNullMark, "●");
  EXPECT_EQ(o.m_primaryKeyMark, "");
  const CZInputHistData& n = a.m_newSnapshot;
  EXPECT_EQ(n.m_state, "新");
  EXPECT_EQ(n.m_typeSize, "NUMBER(10)");
  EXPECT_EQ(n.m_notNullMark, "●");
  EXPECT_EQ(n.m_primaryKeyMark, "●");

  // Written again it becomes layout 4 and reads back the same.
  ASSERT_EQ(list.SerializeFile(0, dir_.path, CZVRKHistoryList::kEdited), 1);
  CZVRKHistoryList back;
  ASSERT_EQ(back.SerializeFile(1, dir_.path, CZVRKHistoryList::kEdited), 1);
  ASSERT_EQ(back.GetCount(), 1);
  ExpectSameRecord(a, *back.GetAt(0));
}

TEST_F(HistoryFileTest, MissingFileReadsAsSuccessAndChangesNothing) {
  CZVRKHistoryList list;
  Fill(*list.Add(list.NewRecord(nullptr)), "k");
  // Unlike a damaged file, a missing one leaves the records already in the list alone.
  EXPECT_EQ(list.SerializeFile(1, dir_.path, CZVRKHistoryList::kAutomatic), 1);
  EXPECT_EQ(list.GetCount(), 1);
}

struct DamagedCase {
  const char* name;
  std::string bytes;
  std::string message;  // the file error built, empty when none
  // Records in the list after the failed read. The one that failed counts too, as it is in the
  // list before its fields are complete: one whole and one bad record give 2.
  int recordsLeft;
};

TEST_F(HistoryFileTest, DamagedFilesFailAndKeepWhatWasRead) {
  HandBytes good;  // one complete layout-2 record
  good.I32(2).I32(1).I32(0).I32(0).Str("d").Str("v").Str("T").Str("T").Str("T").I32(1).I32(1);
  good.Str("").Str("").Str("").Str("").Str("").Str("");

  std::vector<DamagedCase> cases;
  {
    HandBytes h;
    h.Str("HISTORY_LST").I32(2).I32(0).I32(0).I32(1).I32(2);
    cases.push_back({"wrong tag", h.b, "ファイルが異なります。\n....ECODE(HISTORY_LIST)", 0});
  }
  cases.push_back({"list version 3", Header(3, 0).b, "ファイルのバージョンが異なります。\n....ECODE(CZVRKHistoryList)", 0});
  {
    HandBytes h = Header(2, 3);
    // One whole record, then one that has nothing but its version number, 5. The third is not
    // reached.
    h.b += good.b;
    h.I32(5);
    cases.push_back({"record version 5", h.b, "ファイルのバージョンが異なります。\n....ECODE(CZVRKHistoryData)", 2});
  }
  {
    HandBytes h = Header(2, 2);
    h.b += good.b;
    // Running out of bytes is a failure without a built message; in these cases only a wrong tag
    // or version gives one.
    h.b += good.b.substr(0, good.b.size() - 3);
    cases.push_back({"cut inside the second record", h.b, "", 2});
  }
  // Reading has to end at the first record without bytes instead of creating a million, so one
  // record is left.
  cases.push_back({"count beyond the bytes", Header(2, 1000000).b, "", 1});
  cases.push_back({"negative count", Header(2, -1).b, "", 0});
  cases.push_back({"empty file", "", "", 0});

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(CZVRKHistoryList::kAutomatic, c.bytes);
    CZVRKHistoryList list;
    // Shows that a failed read still drops the earlier content: the cases that fail before the
    // first record leave 0.
    Fill(*list.Add(list.NewRecord(nullptr)), "before");
    // The last file error outlives a list, so without this a case that expects no message could
    // see the one from the case before.
    CZUtil::ClearFileError();
    std::string error;
    EXPECT_EQ(list.SerializeFile(1, dir_.path, CZVRKHistoryList::kAutomatic, &error), 0);
    EXPECT_EQ(list.GetCount(), c.recordsLeft);
    EXPECT_EQ(CZUtil::LastFileError(), c.message);
    // The caller's error text names the file in every case, even where the last file error is
    // empty.
    EXPECT_NE(error.find("HISTORY_DATA.lst"), std::string::npos);
    // What was read in part never replaces the file.
    EXPECT_EQ(list.GetLoaded(), 0);
    EXPECT_EQ(list.SerializeFile(0, dir_.path, CZVRKHistoryList::kAutomatic, &error), 0);
    EXPECT_NE(error.find("HISTORY_DATA.lst"), std::string::npos);
    EXPECT_EQ(Get(CZVRKHistoryList::kAutomatic), c.bytes);
    // A later read of a whole file may be written again.
    Put(CZVRKHistoryList::kAutomatic, Header(2, 0).b);
    // The same list object recovers: a complete read sets the loaded flag again, and the write
    // goes through.
    EXPECT_EQ(list.SerializeFile(1, dir_.path, CZVRKHistoryList::kAutomatic), 1);
    EXPECT_EQ(list.GetLoaded(), 1);
    EXPECT_EQ(list.SerializeFile(0, dir_.path, CZVRKHistoryList::kAutomatic), 1);
  }
}

TEST_F(HistoryFileTest, FailedWriteKeepsTheOldFileAndNamesIt) {
  const std::string old = Header(2, 0).b;
  Put(CZVRKHistoryList::kEdited, old);
  CZVRKHistoryList list;
  // A list that was never read from disk may be written, as the byte-for-byte test does, so the
  // failure below comes from the hook.
  Fill(*list.Add(list.NewRecord(nullptr)), "w");
  // False makes a write fail. The test is for part of the path, so a longer name built on
  // HISTORY_PULL would fail as well.
  files::SetWriteFaultHook([](const std::string& path) { return path.find("HISTORY_PULL") == std::string::npos; });
  std::string error;
  EXPECT_EQ(list.SerializeFile(0, dir_.path, CZVRKHistoryList::kEdited, &error), 0);
  files::SetWriteFaultHook(nullptr);
  EXPECT_NE(error.find("HISTORY_PULL.lst"), std::string::npos);
  EXPECT_EQ(Get(CZVRKHistoryList::kEdited), old);
}

}  // namespace
