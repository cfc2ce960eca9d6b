/*
 * Exercises the columns and indexes of a table, both as objects and as byte records. A column
 * points to a physical-name, a logical-name and a type entry; its setters and getters work through
 * those entries, and columns may share them. The record tests build bytes by hand with I32 and S,
 * compare them with what is written, or read them against three dictionaries to see which entry
 * the column ends up linked to. The index tests cover naming, key comparison, sorting and the same
 * kind of versioned record. Version failures are seen through the message kept in CZUtil.
 */
#include "model/table_columns.h"

#include <gtest/gtest.h>

#include "model/file_utilities.h"
#include "model/table_definitions.h"
#include "table_fixtures.h"

using fixture::I32;
using fixture::S;

TEST(TableAttr, CheckFlagsByTypeAndSize) {
  struct Case {
    const char* physical;
    const char* type;
    const char* size;
    const char* flags;
  } cases[] = {
      {"A", "NUMBER", "", "000000000"},    {"A", "CLOB", "10", "000001000"},  {"A", "", "", "000011000"},
      {"", "VARCHAR2", "", "001001000"},   {"A", "VARCHAR2", "20", "000000000"}, {"A", "NCHAR", "3", "000000000"},
      {"A", "", "10", "000010000"},        {"A", "BLOB", "", "000000000"},
  };
  // Each flag is one character, counted from 0: position 2 is the physical name, 4 the type and 5
  // the size. An empty name with a VARCHAR2 of no size thus gives 001001000. A size is wrong both
  // when VARCHAR2 lacks one and when CLOB has one, while NUMBER and BLOB pass without.
  for (const Case& c : cases) {
    CZAttrBasic b(1);
    CZAttrTitle t(1);
    CZAttrType ty(1);
    CZTableAttr a;
    a.Init(&b, &t, &ty);
    a.SetPhysicalName(c.physical);
    a.SetTypeName(1, c.type);
    a.SetSize(c.size);
    int ok = a.Check();
    EXPECT_EQ(c.flags, a.GetCheckFlags()) << c.physical << "/" << c.type << "/" << c.size;
    EXPECT_EQ(std::string(c.flags) == "000000000" ? 1 : 0, ok);
  }
}

TEST(TableAttr, TypeSizeAndConstraintTexts) {
  CZAttrType ty(1);
  CZTableAttr a;
  // Only the type entry is linked, which is all the type and size texts need.
  a.Init(nullptr, nullptr, &ty);
  a.SetTypeName(1, "VARCHAR2");
  a.SetSize("20");
  EXPECT_EQ("VARCHAR2(20)", a.GetTypeSizeText(1));
  EXPECT_EQ("(20)", a.GetTypeSizeText(2));
  // With the size emptied the parentheses go too, so no text such as VARCHAR2() appears.
  a.SetSize("");
  EXPECT_EQ("VARCHAR2", a.GetTypeSizeText(1));
  EXPECT_EQ("", a.GetTypeSizeText(2));

  EXPECT_EQ("( Not Null, Primary Key )", CZTableAttr::FormatConstraintText(1, 1));
  EXPECT_EQ("( Not Null )", CZTableAttr::FormatConstraintText(1, 0));
  EXPECT_EQ("( Primary Key )", CZTableAttr::FormatConstraintText(0, 1));
  EXPECT_EQ("( なし )", CZTableAttr::FormatConstraintText(0, 0));
  EXPECT_EQ("( なし )", CZTableAttr::FormatConstraintText(2, -1));  // only 1 counts
}

// A column that was never given its entries has nowhere to store a value: the setters return 0,
// the type code reads as -1 and the texts read as empty.
TEST(TableAttr, WithoutEntries) {
  CZTableAttr a;
  EXPECT_EQ(0, a.SetPhysicalName("X"));
  EXPECT_EQ(0, a.SetSize("1"));
  EXPECT_EQ(-1, a.GetTypeCode());
  EXPECT_EQ("", a.GetPhysicalName());
  EXPECT_EQ("", a.GetCellText(kColType, 1));
}

// The name lives in the entry, not in the column, so a setter called on one column shows in the
// other. It is ApplyAttrEdit on the table list that gives a column its own entry when a shared
// name is edited.
TEST(TableAttr, SharedEntryRenamesBothColumns) {
  CZAttrBasic b(1);
  CZTableAttr x, y;
  x.Init(&b, nullptr, nullptr);
  y.Init(&b, nullptr, nullptr);
  x.SetPhysicalName("EMP_NO");
  EXPECT_EQ("EMP_NO", y.GetPhysicalName());
}

TEST(TableAttr, MatchKey) {
  CZAttrBasic b(1);
  CZAttrTitle t(1);
  CZAttrType ty(1);
  b.SetName("EMP_NO");
  t.SetName("社員番号");
  ty.SetTypeName(1, "NUMBER");
  CZTableAttr a;
  a.Init(&b, &t, &ty);
  CZAttrKey key;
  key.logicalName = "社員番号";
  EXPECT_EQ(1, a.MatchKey(key));  // kind -1: any text
  key.kind = 1;
  EXPECT_EQ(0, a.MatchKey(key));  // only the physical name decides
  key.physicalName = "EMP_NO";
  EXPECT_EQ(1, a.MatchKey(key));
  key.Reset();
  key.kind = 3;
  key.typeName = "NUMBER";
  EXPECT_EQ(1, a.MatchKey(key));
  // An empty type name in the key is compared like any other text and is no wildcard, so NUMBER
  // does not match it.
  key.typeName = "";
  EXPECT_EQ(0, a.MatchKey(key));
}

namespace {

// A version-3 column record (Not Null set) with its embedded records: the
// physical-name record (version 2), the logical-name record and the type
// record (version 2).
std::string ColumnV3(int id, int no, int basicId, const std::string& physical, int titleId,
                     const std::string& logical, int typeId, int code, const std::string& size) {
  // Each entry id appears twice, first as the column's link and again inside the embedded record,
  // so a reader can look the entry up or rebuild it. The column number is written before the
  // column id. The logical-name record's version, the 1 after the three links, stands ahead of the
  // physical-name record, apart from its own id and text.
  return I32(3) + I32(0) + I32(no) + I32(id) + I32(1) + I32(0) + S("") + S("") + S("") + I32(basicId) +
         I32(titleId) + I32(typeId) + I32(1) + I32(2) + I32(basicId) + S(physical) + S("") + I32(titleId) +
         S(logical) + I32(2) + I32(typeId) + I32(code) + S(size) + S("");
}

// The three dictionaries a column record is read against. They outlive a single Read, so a second
// record read through the same Dicts meets the entries the first one added.
struct Dicts {
  CZAttrBasicList basics;
  CZAttrTitleList titles;
  CZAttrTypeList types;
  int Read(CZTableAttr& a, const std::string& bytes) {
    Archive ar = Archive::ForLoad(bytes);
    return a.SerializeRecord(ar, &basics, &titles, &types);
  }
};

}  // namespace

TEST(TableAttrRecord, WritesVersionThree) {
  Dicts d;
  // The table works on the dictionaries of d, so AddColumn puts its entries there, and each gets
  // id 1 as the first of its list.
  CZVRKTable t(&d.basics, &d.titles, &d.types);
  CZTableAttr* a = fixture::AddColumn(t, "EMP_NO", "社員番号", "NUMBER", "6", 1, 0);
  Archive ar = Archive::ForStore();
  ASSERT_EQ(1, a->SerializeRecord(ar, &d.basics, &d.titles, &d.types));
  EXPECT_EQ(ColumnV3(1, 1, 1, "EMP_NO", 1, "社員番号", 1, 3, "6"), ar.Bytes());

  // Unlinked entries are written as blank records.
  CZTableAttr blank;
  Archive ar2 = Archive::ForStore();
  blank.SerializeRecord(ar2, &d.basics, &d.titles, &d.types);
  // Missing entries do not all look alike: the links and the ids of the physical-name and type
  // records are 0, whereas the logical-name record has id -1 and the type code is -1.
  EXPECT_EQ(I32(3) + I32(0) + I32(999) + I32(0) + I32(0) + I32(0) + S("") + S("") + S("") + I32(0) + I32(0) +
                I32(0) + I32(1) + I32(2) + I32(0) + S("") + S("") + I32(-1) + S("") + I32(2) + I32(0) + I32(-1) +
                S("") + S(""),
            ar2.Bytes());
}

TEST(TableAttrRecord, VersionThreeLinksStoredEntries) {
  Dicts d;
  CZAttrBasic* b = d.basics.AddAttr(new CZAttrBasic(4));
  b->SetName("EMP_NO");
  CZAttrType* ty = d.types.AddType(new CZAttrType(8));
  // Code 2 and size 99 differ from the 3 and 6 in the record, which lets the test tell a linked
  // entry from a rebuilt one.
  ty->SetTypeCode(2);
  ty->SetSize("99");
  CZTableAttr a;
  // The type record says NUMBER(6), but the stored type entry id wins.
  ASSERT_EQ(1, d.Read(a, ColumnV3(1, 1, 4, "EMP_NO", 3, "社員番号", 8, 3, "6")));
  EXPECT_EQ(b, a.GetAttrBasic());
  EXPECT_EQ(ty, a.GetAttrType());
  EXPECT_EQ("社員番号", a.GetLogicalName());  // a new logical-name entry
  EXPECT_EQ(1, d.titles.GetSize());
  EXPECT_EQ(1, a.GetNotNull());

  // A missing type entry is made from the embedded record with its id.
  CZTableAttr c;
  ASSERT_EQ(1, d.Read(c, ColumnV3(2, 2, 4, "EMP_NO", 3, "社員番号", 12, 3, "6")));
  ASSERT_NE(nullptr, d.types.FindById(12));
  EXPECT_EQ(3, c.GetTypeCode());
  EXPECT_EQ("6", c.GetSize());
}

TEST(TableAttrRecord, PhysicalNameFoundByNameKeepsStoredId) {
  Dicts d;
  d.basics.AddAttr(new CZAttrBasic(4))->SetName("OTHER");
  CZAttrBasic* byName = d.basics.AddAttr(new CZAttrBasic(9));
  byName->SetName("EMP_NO");
  CZTableAttr a;
  ASSERT_EQ(1, d.Read(a, ColumnV3(1, 1, 4, "EMP_NO", 1, "", 1, 3, "")));
  // The record says id 4, but that entry is named OTHER; entry 9 has the name EMP_NO and is taken.
  // The name outranks the id, and the column's id becomes 9, that of the linked entry.
  EXPECT_EQ(byName, a.GetAttrBasic());
  EXPECT_EQ(9, a.GetBasicId());
  // Neither id nor name: a new entry.
  CZTableAttr c;
  ASSERT_EQ(1, d.Read(c, ColumnV3(2, 2, 77, "NEW_COL", 1, "", 1, 3, "")));
  EXPECT_EQ("NEW_COL", c.GetPhysicalName());
  EXPECT_EQ(3, d.basics.GetSize());
  EXPECT_EQ(c.GetAttrBasic()->GetId(), c.GetBasicId());
}

TEST(TableAttrRecord, VersionTwoTakesNotNullFromTheTypeAndSkipsEmptyTitles) {
  Dicts d;
  CZAttrTitle* empty = d.titles.AddTitle(new CZAttrTitle(3));
  CZAttrType* ty = d.types.AddType(new CZAttrType(8));
  // The flag sits on the stored type entry with id 8. A version 2 column has no field of its own,
  // so the column can get its Not Null only after the type has been found.
  ty->SetOldNotNull(1);
  // version 2: no Not Null field
  std::string v2 = I32(2) + I32(0) + I32(1) + I32(1) + I32(0) + S("") + S("") + S("") + I32(4) + I32(3) + I32(8) +
                   I32(1) + I32(2) + I32(4) + S("A") + S("") + I32(3) + S("") + I32(2) + I32(8) + I32(3) + S("") +
                   S("");
  CZTableAttr a;
  ASSERT_EQ(1, d.Read(a, v2));
  EXPECT_EQ(1, a.GetNotNull());
  EXPECT_NE(empty, a.GetAttrTitle());  // an empty name is never reused
  CZTableAttr b;
  ASSERT_EQ(1, d.Read(b, v2));
  // Reading the same bytes twice gives two logical-name entries. If both columns shared an empty
  // one, naming one column would name the other as well.
  EXPECT_NE(a.GetAttrTitle(), b.GetAttrTitle());
}

TEST(TableAttrRecord, VersionOneUsesTheEmbeddedLogicalName) {
  Dicts d;
  d.titles.AddTitle(new CZAttrTitle(5))->SetName("既存");
  // version 1: no Not Null, no logical-name id, version or record; the
  // physical-name record is of version 1 and carries the logical name; the
  // type record is of version 1 with the old Not Null.
  std::string v1 = I32(1) + I32(0) + I32(1) + I32(1) + I32(0) + S("") + S("") + S("") + I32(5) + I32(6) + I32(1) +
                   I32(5) + S("EMP_NO") + S("") + S("") + I32(1) + I32(6) + I32(0) + I32(2) + S("8") + I32(1) +
                   S("");
  CZTableAttr a;
  ASSERT_EQ(1, d.Read(a, v1));
  EXPECT_EQ("EMP_NO", a.GetPhysicalName());
  // An empty embedded name is appended; the physical-name id it carries
  // is taken already, so it gets the next free one and ids stay unique.
  EXPECT_EQ(2, d.titles.GetSize());
  // Id 5 belongs to the entry added above, so the new one gets 6. The type entry has id 6 too,
  // which is no clash since each dictionary numbers its own entries.
  EXPECT_EQ(6, a.GetAttrTitle()->GetId());
  EXPECT_EQ(5, d.titles.GetAt(0)->GetId());
  EXPECT_EQ("", a.GetLogicalName());
  EXPECT_EQ(1, a.GetNotNull());
  EXPECT_EQ("VARCHAR2", a.GetTypeName(1));
}

TEST(TableAttrRecord, UnknownVersionFails) {
  Dicts d;
  CZTableAttr a;
  // The message is shared state, so clearing it makes sure the text compared below comes from this
  // read. Four bytes of input suffice because the version is judged before anything else is read.
  CZUtil::ClearFileError();
  EXPECT_EQ(0, d.Read(a, I32(4)));
  EXPECT_EQ("ファイルのバージョンが異なります。\n....ECODE(CZTableAttr)", CZUtil::LastFileError());
}

TEST(IdxTable, NamesKeysAndSorting) {
  CZIdxTable idx;
  idx.SetNo(2);
  idx.SetIdxName("  EMP ");
  EXPECT_EQ("EMP_2", idx.GetName());

  auto keyed = [](std::initializer_list<const char*> names) {
    auto* i = new CZIdxTable();
    for (const char* n : names) {
      auto* k = new CZIdxTblKey();
      k->SetAttrName(n);
      i->AppendKey(k);
    }
    return std::unique_ptr<CZIdxTable>(i);
  };
  // Order does not matter when keys are compared, yet a further key C makes the indexes differ.
  EXPECT_EQ(1, keyed({"A", "B"})->IsSameKeys(*keyed({"B", "A"})));
  EXPECT_EQ(0, keyed({"A", "B"})->IsSameKeys(*keyed({"A", "B", "C"})));

  CZIdxTableList list;
  for (int no : {3, 1, 2}) list.AddIdx()->SetNo(no * 10);
  list.GetAt(0)->SetNote("was 30");
  // Sorting orders by number and then renumbers from 1: 30, 10, 20 becomes 10, 20, 30 and then 1,
  // 2, 3, so the index that was 30 ends at position 2 with number 3.
  EXPECT_EQ(3, list.SortIdx());
  EXPECT_EQ(3, list.GetAt(2)->GetNo());
  EXPECT_EQ("was 30", list.GetAt(2)->GetNote());
  CZIdxTableList two;
  two.AddIdx()->SetNo(9999);
  two.GetAt(0)->SetNote("new");
  two.AddIdx()->SetNo(5);
  two.SortIdx();
  EXPECT_EQ("new", two.GetAt(1)->GetNote());
  EXPECT_EQ(1, two.GetAt(0)->GetNo());
  EXPECT_EQ(2, two.GetAt(1)->GetNo());
}

TEST(IdxTableRecord, VersionOneAndRoundTrip) {
  // version 1 has no duplicate field
  std::string v1 = I32(1) + I32(1) + I32(1) + I32(1) + S("") + S("EMP_1") + I32(2) + I32(1) + I32(2) + S("B") +
                   I32(1) + I32(1) + S("A");
  Archive ar = Archive::ForLoad(v1);
  CZIdxTableList list;
  ASSERT_EQ(1, list.SerializeRecord(ar));
  ASSERT_EQ(1, list.GetSize());
  // Keys stay in stored order, B before A, although B carries column number 2 and A carries 1.
  EXPECT_EQ("B,A", list.GetAt(0)->GetKeysText());
  EXPECT_EQ(0, list.GetAt(0)->GetDuplicate());

  Archive out = Archive::ForStore();
  list.SerializeRecord(out);
  // Read as version 1, the index is written as version 2: the duplicate mark, 0 here, goes between
  // the key count and the first key.
  EXPECT_EQ(I32(1) + I32(1) + I32(2) + I32(1) + S("") + S("EMP_1") + I32(2) + I32(0) + I32(1) + I32(2) + S("B") +
                I32(1) + I32(1) + S("A"),
            out.Bytes());

  CZUtil::ClearFileError();
  // The list and index versions are accepted; the key's own version, the 2 after the duplicate
  // mark, is not, so the message names CZIdxTblKey.
  Archive bad = Archive::ForLoad(I32(1) + I32(1) + I32(2) + I32(1) + S("") + S("X") + I32(1) + I32(0) + I32(2) + I32(1) + S("A"));
  CZIdxTableList other;
  EXPECT_EQ(0, other.SerializeRecord(bad));
  EXPECT_EQ("ファイルのバージョンが異なります。\n....ECODE(CZIdxTblKey)", CZUtil::LastFileError());
}
