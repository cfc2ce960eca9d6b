// The version list: adding, renaming and removing versions with their
// automatic history, the previous-version rule, relinking, and the block
// in the project file.
#include <gtest/gtest.h>

#include "history/version_list.h"
#include "history_bytes.h"
#include "model/file_utilities.h"

namespace {

// The item serves as a label that tells which records survive an operation. With a null version
// the name stays empty until the test sets one.
CZVRKHistoryData* AddRecord(CZVRKHistoryList& list, CZVRKVersion* v, const std::string& item) {
  CZVRKHistoryData* r = list.Add(list.NewRecord(v));
  r->m_kind = kHistoryColumn;
  r->m_newItem = item;
  return r;
}

// The second call returns the same object and leaves it at index 0, so pointers and order survive
// and names stay unique in the list.
TEST(VersionListTest, AddingAnExistingNameOnlySetsItsFolder) {
  CZVRKVersionList list;
  CZVRKVersion* a = list.AddVersion("1.0", "");
  list.AddVersion("1.1", "");
  EXPECT_EQ(list.AddVersion("1.0", "V1_0"), a);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetAt(0), a);
  EXPECT_EQ(a->GetFolderName(), "V1_0");
  EXPECT_EQ(list.HasVersion("1.1"), 1);
  EXPECT_EQ(list.HasVersion("1.2"), 0);
}

// Null stands for two cases, the first version and an unknown name; a caller that must tell them
// apart has to ask HasVersion.
TEST(VersionListTest, PreviousVersionIsTheOneBefore) {
  CZVRKVersionList list;
  CZVRKVersion* a = list.AddVersion("A", "");
  CZVRKVersion* b = list.AddVersion("B", "");
  list.AddVersion("C", "");
  EXPECT_EQ(list.GetPreviousVersion("A"), nullptr);
  EXPECT_EQ(list.GetPreviousVersion("B"), a);
  EXPECT_EQ(list.GetPreviousVersion("C"), b);
  EXPECT_EQ(list.GetPreviousVersion("D"), nullptr);
}

// Records 1 and 3 belong to A and go with it, and record 2 stays. The edited copy outlives its
// version: it keeps the name "A" as text, while its pointer is cleared.
TEST(VersionListTest, RemovingAVersionTakesOnlyItsAutomaticRecords) {
  CZVRKVersionList list;
  CZVRKVersion* a = list.AddVersion("A", "");
  CZVRKVersion* b = list.AddVersion("B", "");
  AddRecord(list.GetHistoryList(), a, "1");
  AddRecord(list.GetHistoryList(), b, "2");
  AddRecord(list.GetHistoryList(), a, "3");
  // The copy has to be made before the removal, which deletes the record it is taken from.
  CZVRKHistoryData* adopted = list.GetPullHistoryList().AddCopy(*list.GetHistoryList().GetAt(0));
  list.RemoveVersion(a);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.FindVersion("A"), nullptr);
  ASSERT_EQ(list.GetHistoryList().GetCount(), 1);
  EXPECT_EQ(list.GetHistoryList().GetAt(0)->m_newItem, "2");
  ASSERT_EQ(list.GetPullHistoryList().GetCount(), 1);
  EXPECT_EQ(adopted->GetVersionName(), "A");
  EXPECT_EQ(adopted->GetVersion(), nullptr);  // never left pointing at the deleted version
  CZVRKVersion stranger("A", "");
  list.RemoveVersion(&stranger);  // not in the list: nothing happens
  EXPECT_EQ(list.GetCount(), 1);
}

// The edited record keeps the old name "A". Relinking goes by name, finds no version called "A"
// any more and clears the pointer, while the automatic record has followed the rename to "A2" and
// finds its version again.
TEST(VersionListTest, RenameReachesOnlyTheAutomaticHistory) {
  CZVRKVersionList list;
  CZVRKVersion* a = list.AddVersion("A", "");
  CZVRKVersion* b = list.AddVersion("B", "");
  AddRecord(list.GetHistoryList(), a, "1");
  AddRecord(list.GetHistoryList(), b, "2");
  CZVRKHistoryData* adopted = list.GetPullHistoryList().AddCopy(*list.GetHistoryList().GetAt(0));
  list.RenameVersion(a, "A2");
  // A null version is accepted and changes nothing.
  list.RenameVersion(nullptr, "X");
  EXPECT_EQ(a->GetName(), "A2");
  EXPECT_EQ(list.GetHistoryList().GetAt(0)->GetVersionName(), "A2");
  EXPECT_EQ(list.GetHistoryList().GetAt(1)->GetVersionName(), "B");
  EXPECT_EQ(adopted->GetVersionName(), "A");
  // After relinking (as after the next load) the edited record has no version.
  EXPECT_EQ(list.RelinkHistory(), 1);
  EXPECT_EQ(adopted->GetVersion(), nullptr);
  EXPECT_EQ(list.GetHistoryList().GetAt(0)->GetVersion(), a);
}

TEST(VersionListTest, BlockBytesAndRoundTrip) {
  CZVRKVersionList list;
  list.AddVersion("1.0", "V1_0");
  list.AddVersion("第2版", "");
  Archive out = Archive::ForStore();
  ASSERT_EQ(list.Serialize(out), 1);
  HandBytes h;
  // The block is the list's layout number 1 and the count 2, then for each version its own layout
  // number 1, the name and the folder.
  h.I32(1).I32(2).I32(1).Str("1.0").Str("V1_0").I32(1).Str("第2版").Str("");
  EXPECT_EQ(out.Bytes(), h.b);

  CZVRKVersionList back;
  back.AddVersion("stale", "");
  // This record points at the version that the load is about to discard. It stays in the history,
  // but its pointer has to be cleared with the version or it would dangle.
  AddRecord(back.GetHistoryList(), back.GetAt(0), "x");
  Archive in = Archive::ForLoad(out.Bytes());
  ASSERT_EQ(back.Serialize(in), 1);
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetAt(0)->GetName(), "1.0");
  EXPECT_EQ(back.GetAt(0)->GetFolderName(), "V1_0");
  EXPECT_EQ(back.GetAt(1)->GetName(), "第2版");
  EXPECT_EQ(back.GetHistoryList().GetAt(0)->GetVersion(), nullptr);  // relinked by name later

  // A count of 0 is a valid block and empties the list, so the two versions loaded above must go.
  Archive empty = Archive::ForLoad(HandBytes().I32(1).I32(0).b);
  EXPECT_EQ(back.Serialize(empty), 1);
  EXPECT_EQ(back.GetCount(), 0);
}

// A version counts as soon as its reading starts, so the one that fails is included: "A" plus a
// broken second one gives 2. The claimed count of 500000 also ends at 2, because reading stops at
// the first failure. Only a wrong layout number leaves a message; running out of bytes leaves
// none.
TEST(VersionListTest, BadBlocksFailAndKeepTheVersionsRead) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
    int versions;
  };
  const Case cases[] = {
      {"list version 2", HandBytes().I32(2).I32(0).b, "ファイルのバージョンが異なります。\n....ECODE(CZVRKVersionList)", 0},
      {"second version of record version 2", HandBytes().I32(1).I32(2).I32(1).Str("A").Str("").I32(2).b,
       "ファイルのバージョンが異なります。\n....ECODE(CZVRKVersion)", 2},
      {"cut short", HandBytes().I32(1).I32(2).I32(1).Str("A").Str("").I32(1).Str("B").b, "", 2},
      {"count beyond the bytes", HandBytes().I32(1).I32(500000).I32(1).Str("A").Str("").b, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The message is shared between loads. Without this, the text of an earlier case would still
    // be there when "cut short" expects an empty one.
    CZUtil::ClearFileError();
    CZVRKVersionList list;
    Archive ar = Archive::ForLoad(c.bytes);
    EXPECT_EQ(list.Serialize(ar), 0);
    EXPECT_EQ(list.GetCount(), c.versions);
    EXPECT_EQ(CZUtil::LastFileError(), c.message);
    // The first case fails before any version is read, so there is no element 0 to look at.
    if (c.versions) {
      EXPECT_EQ(list.GetAt(0)->GetName(), "A");
    }
  }
}

// The name decides, not the pointer: r1 and r2 start without a version and gain one through "B",
// while r3 starts with a valid pointer and loses it because no version is called "gone". Both
// histories are covered.
TEST(VersionListTest, RelinkFindsVersionsByName) {
  CZVRKVersionList list;
  CZVRKVersion* b = list.AddVersion("B", "");
  CZVRKHistoryData* r1 = AddRecord(list.GetHistoryList(), nullptr, "1");
  r1->SetVersionName("B");
  CZVRKHistoryData* r2 = AddRecord(list.GetPullHistoryList(), nullptr, "2");
  r2->SetVersionName("B");
  CZVRKHistoryData* r3 = AddRecord(list.GetPullHistoryList(), b, "3");
  r3->SetVersionName("gone");
  list.RelinkHistory();
  EXPECT_EQ(r1->GetVersion(), b);
  EXPECT_EQ(r2->GetVersion(), b);
  EXPECT_EQ(r3->GetVersion(), nullptr);
}

}  // namespace
