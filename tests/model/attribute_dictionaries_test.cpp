/*
 * Checks the three attribute dictionaries (basic entries, logical names, types) against exact file
 * bytes and against their rules for ids, duplicates and lookup. The file tests build bytes with S
 * and I32, put them in a temporary project, and call SerializeFile, where 0 writes, 1 reads, and a
 * result of 1 means success. The folder handed over is p.Folder(), while the dictionary files
 * themselves lie in p.Work(). The later tests work in memory, where AddAttr, AddTitle and AddType
 * settle an entry's id and LinkDuplicates points later equal entries at the first.
 */
#include "model/attribute_dictionaries.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/file_utilities.h"
#include "table_fixtures.h"

using fixture::I32;
using fixture::S;

namespace {

// The count is a separate argument, so it must be kept in step with the records by hand. The 1
// after the tag is the version of the list; each record brings a version of its own.
std::string BasicFile(const std::string& records, int count) {
  return S("ATTR_BASIC_LIST") + I32(1) + I32(count) + records;
}

}  // namespace

TEST(AttrBasicList, GoldenBytesAndRoundTrip) {
  fixture::TempProject p;
  CZAttrBasicList list;
  list.AddAttr(nullptr)->SetName("EMP_NO");
  CZAttrBasic* b = list.AddAttr(nullptr);
  b->SetName("社員");
  b->SetNote("n");
  ASSERT_EQ(1, list.SerializeFile(0, p.Folder()));
  // A version 2 record is its version, id, name and note. The ids 1 and 2 were handed out by
  // AddAttr(nullptr), and an empty note is still written as a string.
  EXPECT_EQ(BasicFile(I32(2) + I32(1) + S("EMP_NO") + S("") + I32(2) + I32(2) + S("社員") + S("n"), 2),
            p.Read(files::Join(p.Work(), "ATTRBasic.lst")));

  CZAttrBasicList back;
  ASSERT_EQ(1, back.SerializeFile(1, p.Folder()));
  ASSERT_EQ(2, back.GetSize());
  EXPECT_EQ("社員", back.FindById(2)->GetName());
  EXPECT_EQ("n", back.FindById(2)->GetNote());
}

TEST(AttrBasicList, VersionOneRecordEmbedsTheLogicalName) {
  fixture::TempProject p;
  // A version 1 record has one string more than version 2: name, logical name, note. Read with the
  // version 2 layout, the logical name would land in the note.
  std::string bytes = BasicFile(I32(1) + I32(5) + S("EMP_NO") + S("社員番号") + S(""), 1);
  ASSERT_TRUE(files::WriteFileAtomic(files::Join(p.Work(), "ATTRBasic.lst"), bytes));
  CZAttrBasicList list;
  ASSERT_EQ(1, list.SerializeFile(1, p.Folder()));
  // The item version follows the records read, which tells the caller that embedded titles are
  // waiting to be moved out.
  EXPECT_EQ(1, list.GetItemVersion());
  CZAttrBasic* b = list.FindById(5);
  ASSERT_NE(nullptr, b);
  ASSERT_NE(nullptr, b->GetEmbeddedTitle());
  // The embedded title takes the id of its record, so basic entry 5 and logical name 5 still
  // belong together after the move.
  EXPECT_EQ(5, b->GetEmbeddedTitle()->GetId());
  EXPECT_EQ("社員番号", b->GetEmbeddedTitle()->GetName());

  // The project's conversion moves it into the logical-name dictionary.
  CZAttrTitleList titles;
  titles.AddTitle(b->ReleaseEmbeddedTitle());
  EXPECT_EQ("社員番号", titles.FindById(5)->GetName());
}

TEST(AttrDictionaries, WrongTagAndVersionMessages) {
  fixture::TempProject p;
  std::string path = files::Join(p.Work(), "ATTRBasic.lst");
  CZAttrBasicList list;

  // The version and count are valid here, so the tag alone makes the read fail.
  files::WriteFileAtomic(path, S("ATTR_TITLE_LIST") + I32(1) + I32(0));
  // Clearing first ensures that the message compared below comes from this read.
  CZUtil::ClearFileError();
  EXPECT_EQ(0, list.SerializeFile(1, p.Folder()));
  EXPECT_EQ("ファイルが異なります。\n....ECODE(ATTR_BASIC_LIST)", CZUtil::LastFileError());

  // Version 2 is right for a record but not for the list header. The message names the class,
  // whereas a wrong tag is reported with the expected tag.
  files::WriteFileAtomic(path, S("ATTR_BASIC_LIST") + I32(2) + I32(0));
  EXPECT_EQ(0, list.SerializeFile(1, p.Folder()));
  EXPECT_EQ("ファイルのバージョンが異なります。\n....ECODE(CZAttrBasicList)", CZUtil::LastFileError());

  // A record of an unknown version ends the list; those before it stay.
  files::WriteFileAtomic(path, BasicFile(I32(2) + I32(1) + S("A") + S("") + I32(3) + I32(2) + S("B") + S(""), 2));
  // The result is 0 even though entry A was read, so a caller must look at the result and not at
  // the size.
  EXPECT_EQ(0, list.SerializeFile(1, p.Folder()));
  EXPECT_EQ("ファイルのバージョンが異なります。\n....ECODE(CZAttrBasic)", CZUtil::LastFileError());
  EXPECT_EQ(1, list.GetSize());

  // The record version 7 is neither of the two that type records have, 1 and 2, so the message
  // names the record class and not the list.
  files::WriteFileAtomic(files::Join(p.Work(), "ATTRGroup.lst"),
                         S("ATTR_GROUP_LIST") + I32(1) + I32(1) + I32(7) + I32(1) + I32(2) + S("") + S(""));
  CZAttrTypeList types;
  EXPECT_EQ(0, types.SerializeFile(1, p.Folder()));
  EXPECT_EQ("ファイルのバージョンが異なります。\n....ECODE(CZAttrType)", CZUtil::LastFileError());
}

TEST(AttrDictionaries, AnEmptyFileReadsAsAnEmptyList) {
  fixture::TempProject p;
  files::WriteFileAtomic(files::Join(p.Work(), "ATTRBasic.lst"), BasicFile("", 0));
  CZAttrBasicList list;
  // This entry must be gone after the read, which replaces the contents instead of adding to them.
  list.AddAttr(nullptr);
  ASSERT_EQ(1, list.SerializeFile(1, p.Folder()));
  EXPECT_EQ(0, list.GetSize());
  // With no record to take a version from, the item version is the current one, 2.
  EXPECT_EQ(2, list.GetItemVersion());
}

TEST(AttrDictionaries, TruncatedOrMissingFilesFail) {
  fixture::TempProject p;
  CZAttrTypeList types;
  // A missing dictionary file is a failure, unlike a missing code list file, which reads as an
  // empty list.
  EXPECT_EQ(0, types.SerializeFile(1, p.Folder()));  // no file
  // A count far beyond the bytes that follow.
  files::WriteFileAtomic(files::Join(p.Work(), "ATTRGroup.lst"), S("ATTR_GROUP_LIST") + I32(1) + I32(0x7fffffff));
  EXPECT_EQ(0, types.SerializeFile(1, p.Folder()));
  EXPECT_EQ(0, types.GetSize());
}

TEST(AttrTitleList, FileAndHighestId) {
  fixture::TempProject p;
  std::string path = files::Join(p.Work(), "ATTRTitle.lst");
  // A stored highest id of 100 is recomputed from the records.
  files::WriteFileAtomic(path, S("ATTR_TITLE_LIST") + I32(1) + I32(1) + I32(100) + I32(3) + I32(1) + S("A") +
                                   I32(2) + S("B") + I32(3) + S("C"));
  // The header holds the highest id before the count, and the records are just id and name,
  // without a version each.
  CZAttrTitleList titles;
  ASSERT_EQ(1, titles.SerializeFile(1, p.Folder()));
  EXPECT_EQ(3, titles.GetMaxId());
  EXPECT_EQ("B", titles.FindById(2)->GetName());

  ASSERT_EQ(1, titles.SerializeFile(0, p.Folder()));
  // Of the two adjacent 3s the first is the recomputed highest id, in place of 100, and the second
  // is the count.
  EXPECT_EQ(S("ATTR_TITLE_LIST") + I32(1) + I32(1) + I32(3) + I32(3) + I32(1) + S("A") + I32(2) + S("B") + I32(3) +
                S("C"),
            p.Read(path));
}

TEST(AttrTypeList, VersionOneAndTwoRecords) {
  fixture::TempProject p;
  files::WriteFileAtomic(files::Join(p.Work(), "ATTRGroup.lst"),
                         S("ATTR_GROUP_LIST") + I32(1) + I32(2) +
                             // version 1: id, dropped, code, size, old Not Null, note
                             I32(1) + I32(4) + I32(99) + I32(2) + S("10") + I32(1) + S("") +
                             // version 2: id, code, size, note
                             I32(2) + I32(9) + I32(3) + S("5,2") + S("x"));
  CZAttrTypeList types;
  ASSERT_EQ(1, types.SerializeFile(1, p.Folder()));
  ASSERT_EQ(2, types.GetSize());
  EXPECT_EQ(2, types.FindById(4)->GetTypeCode());
  EXPECT_EQ("10", types.FindById(4)->GetSize());
  // The old Not Null value survives reading but has no place in a version 2 record, so it is lost
  // once the list is written.
  EXPECT_EQ(1, types.FindById(4)->GetOldNotNull());
  EXPECT_EQ("5,2", types.FindById(9)->GetSize());
  EXPECT_EQ("x", types.FindById(9)->GetNote());

  ASSERT_EQ(1, types.SerializeFile(0, p.Folder()));
  // Both records are written as version 2, whatever they were read as: entry 4 loses the 99 and
  // the old Not Null value.
  EXPECT_EQ(S("ATTR_GROUP_LIST") + I32(1) + I32(2) + I32(2) + I32(4) + I32(2) + S("10") + S("") + I32(2) + I32(9) +
                I32(3) + S("5,2") + S("x"),
            p.Read(files::Join(p.Work(), "ATTRGroup.lst")));
}

TEST(AttrDictionaries, IdRules) {
  CZAttrBasicList basics;
  // Basic entries fill gaps: with 1, 2 and 4 taken the next ids are 3 and then 5.
  for (int id : {1, 2, 4}) basics.AddAttr(new CZAttrBasic(id));
  EXPECT_EQ(3, basics.AddAttr(nullptr)->GetId());
  EXPECT_EQ(5, basics.AddAttr(nullptr)->GetId());
  // A changed id is seen by the lookup.
  basics.FindById(5)->SetId(50);
  EXPECT_EQ(nullptr, basics.FindById(5));
  EXPECT_NE(nullptr, basics.FindById(50));
  // The smallest free id again, after an id changed or an entry went.
  EXPECT_EQ(5, basics.AddAttr(nullptr)->GetId());
  basics.RemoveAttr(basics.FindById(2));
  EXPECT_EQ(2, basics.AddAttr(nullptr)->GetId());
  // Now 1 to 5 and 50 are taken, so the next id is 6 and not 51.
  EXPECT_EQ(6, basics.AddAttr(nullptr)->GetId());

  // Logical names do not fill gaps but count on from the highest id. Adding 1, 2 and 3 leaves the
  // 7 as it is, so the next one is 8.
  CZAttrTitleList titles;
  titles.SetMaxId(7);
  for (int id : {1, 2, 3}) titles.AddTitle(new CZAttrTitle(id));
  EXPECT_EQ(8, titles.AddTitle(nullptr)->GetId());
  EXPECT_EQ(8, titles.GetMaxId());

  // An entry added with its own id above the highest id raises it: the
  // ids handed out after it never repeat it. One whose id is taken gets
  // a fresh id.
  struct Case {
    const char* what;
    std::vector<int> stored;  // entries added with their own ids
    std::vector<int> expected;  // ids after three more new entries
  } cases[] = {
      {"own id above the highest", {1, 3}, {1, 3, 4, 5, 6}},
      {"own id taken", {1, 1}, {1, 2, 3, 4, 5}},
      {"own id zero", {0, 2}, {1, 2, 3, 4, 5}},
  };
  // In the first case 3 raises the highest id, so 4 follows and the gap at 2 stays. In the second
  // the repeated 1 becomes 2. In the third 0 does not count as an id and becomes 1, after which 2
  // is still free and is kept.
  for (const Case& c : cases) {
    CZAttrTitleList list;
    for (int id : c.stored) list.AddTitle(new CZAttrTitle(id));
    for (int i = 0; i < 3; ++i) list.AddTitle(nullptr);
    std::vector<int> ids;
    for (int i = 0; i < list.GetSize(); ++i) ids.push_back(list.GetAt(i)->GetId());
    EXPECT_EQ(ids, c.expected) << c.what;
    EXPECT_EQ(list.GetMaxId(), c.expected.back()) << c.what;
  }

  CZAttrTypeList types;
  types.AddType(new CZAttrType(1));
  EXPECT_EQ(2, types.AddType(nullptr)->GetId());
  EXPECT_EQ(2, CZAttrBasicList().GetItemVersion());
}

TEST(AttrDictionaries, MergingAndLookupByName) {
  CZAttrBasicList basics;
  CZAttrBasic* a = basics.AddAttr(new CZAttrBasic(1));
  a->SetName("CUST_NO");
  CZAttrBasic* lower = basics.AddAttr(new CZAttrBasic(2));
  lower->SetName("cust_no");
  CZAttrBasic* b = basics.AddAttr(new CZAttrBasic(5));
  b->SetName("CUST_NO");
  // Names are compared exactly, so the two entries CUST_NO clash while cust_no does not take part.
  EXPECT_EQ(nullptr, basics.FindByName("CUST_NO"));  // ambiguous before merging
  // The result is 3 although just one entry gets linked, so it is not the number of links made.
  EXPECT_EQ(3, basics.LinkDuplicates());
  EXPECT_EQ(a, b->GetDuplicateOf());
  EXPECT_EQ(nullptr, a->GetDuplicateOf());
  EXPECT_EQ(nullptr, lower->GetDuplicateOf());
  // The linked entry no longer counts in the lookup, which leaves one candidate.
  EXPECT_EQ(a, basics.FindByName("CUST_NO"));

  CZAttrTypeList types;
  CZAttrType* t1 = types.AddType(nullptr);
  CZAttrType* t2 = types.AddType(nullptr);
  CZAttrType* t3 = types.AddType(nullptr);
  CZAttrType* t4 = types.AddType(nullptr);
  CZAttrType* t5 = types.AddType(nullptr);
  for (CZAttrType* t : {t1, t2, t3, t4}) t->SetTypeCode(2);
  t5->SetTypeCode(3);
  t1->SetSize("10");
  t2->SetSize("10");
  // Types are equal when both code and size text match. The sizes are compared as text, so the
  // trailing space keeps this one apart.
  t3->SetSize("10 ");
  t4->SetSize("1");
  t5->SetSize("10");
  types.LinkDuplicates();
  EXPECT_EQ(nullptr, t1->GetDuplicateOf());
  EXPECT_EQ(t1, t2->GetDuplicateOf());
  EXPECT_EQ(nullptr, t3->GetDuplicateOf());
  EXPECT_EQ(nullptr, t4->GetDuplicateOf());
  EXPECT_EQ(nullptr, t5->GetDuplicateOf());  // the same size of another type

  CZAttrTitleList titles;
  CZAttrTitle* x = titles.AddTitle(nullptr);
  CZAttrTitle* y = titles.AddTitle(nullptr);
  x->SetName("名前");
  y->SetName("名前");
  titles.LinkDuplicates();
  EXPECT_EQ(x, y->GetDuplicateOf());
  EXPECT_EQ(x, titles.FindByName("名前"));
}

TEST(AttrDictionaries, AnEntryAlreadyLinkedIsNotCanonical) {
  // An entry that already points elsewhere does not become the canonical
  // one of its name; a later equal entry is relinked to the first that is.
  CZAttrBasicList basics;
  CZAttrBasic* other = basics.AddAttr(nullptr);
  CZAttrBasic* stale = basics.AddAttr(nullptr);
  CZAttrBasic* first = basics.AddAttr(nullptr);
  CZAttrBasic* later = basics.AddAttr(nullptr);
  other->SetName("OLD");
  stale->SetName("NEW");
  stale->SetDuplicateOf(other);
  first->SetName("NEW");
  later->SetName("NEW");
  basics.LinkDuplicates();
  // An existing link is kept even though the names OLD and NEW differ; linking does not check it
  // again.
  EXPECT_EQ(other, stale->GetDuplicateOf());
  EXPECT_EQ(nullptr, first->GetDuplicateOf());
  EXPECT_EQ(first, later->GetDuplicateOf());
}

TEST(AttrType, NamesAndCodes) {
  struct Case {
    const char* name;
    int code;
  } cases[] = {{"VARCHAR", 1}, {"VARCHAR2", 2}, {"NUMBER", 3},   {"TIMESTAMP", 6}, {"NVARCHAR2", 13},
               {"LONG RAW", 22}, {"XMLType", 30}, {"varchar2", -1}, {"", -1}};
  // The lookup is exact in case, so VARCHAR2 gives 2 and varchar2 gives -1. An unknown name is
  // stored as -1, and its text is not kept.
  for (const Case& c : cases) {
    CZAttrType t;
    t.SetTypeName(1, c.name);
    EXPECT_EQ(c.code, t.GetTypeCode()) << c.name;
    if (c.code > 0) {
      EXPECT_EQ(c.name, t.GetTypeName(1));
    }
    EXPECT_EQ("", t.GetTypeName(2));
  }
  CZAttrType t;
  // The same name that gives 3 under the first argument 1 gives -1 under 2.
  t.SetTypeName(2, "NUMBER");
  EXPECT_EQ(-1, t.GetTypeCode());
  // A code without a name gives an empty text, so callers need no range check of their own.
  EXPECT_EQ("", CZAttrType::TypeNameFromCode(7));
}
