#include "platform/file_ledger.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/files.h"
#include "tests/test_support.h"

namespace {

// Another program's write: the file is replaced even when it holds the
// bytes already (a new file with new times).
void WriteElsewhere(const std::string& path, const std::string& bytes) {
  files::SetSkipUnchangedWrites(false);
  ASSERT_TRUE(files::WriteFileAtomic(path, bytes));
  files::SetSkipUnchangedWrites(true);
}

std::string Read(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(files::ReadFile(path, bytes));
  return bytes;
}

// The owner's own reading of the file.
void ReadIn(files::FileLedger& ledger, const std::string& path) {
  files::FileLedger::Scope scope(ledger);
  Read(path);
}

class FileLedgerTest : public ::testing::Test {
 protected:
  std::string Root() const { return tmp.Path() + "/P"; }
  std::string File() const { return Root() + "/_work/EMP"; }
  void SetUp() override {
    ASSERT_TRUE(files::CreateFolderTree(Root() + "/_work"));
  }

  testsupport::TempFolder tmp;
};

TEST_F(FileLedgerTest, TellsAFileChangedByOthersFromOneThisOwnerSawOrWrote) {
  struct Case {
    const char* what;
    bool before;                                // the file is there before the ledger begins
    std::function<void(files::FileLedger&, const std::string&)> seen;  // what the owner does
    std::function<void(const std::string&)> elsewhere;                 // what someone else does then
    bool changed;
  } cases[] = {
      {"read, left alone", true, ReadIn, nullptr, false},
      {"read, replaced by other bytes", true, ReadIn,
       [](const std::string& p) { WriteElsewhere(p, "other definition"); }, true},
      {"read, replaced by the same bytes", true, ReadIn,
       [](const std::string& p) { WriteElsewhere(p, "definition"); }, false},
      {"read, overwritten in place at once", true, ReadIn,
       [](const std::string& p) {
         // Same size, same file, within the same tick of the clock.
         FILE* f = std::fopen(p.c_str(), "r+");
         ASSERT_NE(f, nullptr);
         std::fputs("DEFINITION", f);
         std::fclose(f);
       },
       true},
      {"read, removed", true, ReadIn,
       [](const std::string& p) { ASSERT_TRUE(files::DeleteFile(p)); }, true},
      {"written by the owner, left alone", false,
       [](files::FileLedger& l, const std::string& p) {
         ASSERT_TRUE(files::WriteFileAtomic(p, "mine"));
         const uint64_t hash = files::ContentHash("mine");
         l.NoteFile(p, &hash);
       },
       nullptr, false},
      {"written by the owner, then by another", false,
       [](files::FileLedger& l, const std::string& p) {
         ASSERT_TRUE(files::WriteFileAtomic(p, "mine"));
         l.NoteFile(p);
       },
       [](const std::string& p) { WriteElsewhere(p, "theirs"); }, true},
      {"removed by the owner, made by another", true,
       [](files::FileLedger& l, const std::string& p) {
         ASSERT_TRUE(files::DeleteFile(p));
         l.NoteGone(p);
       },
       [](const std::string& p) { WriteElsewhere(p, "theirs"); }, true},
      {"never seen, made by another", false, nullptr,
       [](const std::string& p) { WriteElsewhere(p, "theirs"); }, true},
      {"never seen, changed by another", true, nullptr,
       [](const std::string& p) { WriteElsewhere(p, "theirs"); }, true},
      {"never seen, not there", false, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files::DeleteFile(File());
    if (c.before) ASSERT_TRUE(files::WriteFileAtomic(File(), "definition"));
    files::FileLedger ledger(Root());
    if (c.seen) c.seen(ledger, File());
    if (c.elsewhere) c.elsewhere(File());
    EXPECT_EQ(ledger.ChangedSince(File()), c.changed);
  }
}

TEST_F(FileLedgerTest, FileLeftFromBeforeTheLedgerBeganIsNoOnesChange) {
  ASSERT_TRUE(files::WriteFileAtomic(File(), "left over"));
  // Older than the clock's tick when the ledger begins.
  ::usleep(150'000);
  files::FileLedger ledger(Root());
  EXPECT_FALSE(ledger.ChangedSince(File()));
  EXPECT_TRUE(ledger.ChangedFiles().empty());
}

TEST_F(FileLedgerTest, ReadsAreNotedByTheLedgerOfTheScopeOrWhileLoadingByEveryLedgerOfTheFolder) {
  ASSERT_TRUE(files::WriteFileAtomic(File(), "v1"));
  const std::string dept = Root() + "/_work/DEPT";
  const std::string codes = Root() + "/_work/CodeData.lst";
  ASSERT_TRUE(files::WriteFileAtomic(dept, "d1"));
  ASSERT_TRUE(files::WriteFileAtomic(codes, "c1"));
  ::usleep(150'000);  // the files are older than the ledgers
  files::FileLedger a(Root()), b(Root()), elsewhere(tmp.Path() + "/Q");
  {
    files::FileLedger::Scope scope(a);
    Read(File());
  }
  {
    files::FileLedger::Loading loading;
    Read(dept);
  }
  // A read that loads nothing (a comparison, a copy) is no one's.
  Read(codes);
  EXPECT_TRUE(a.ChangedFiles().empty());
  WriteElsewhere(File(), "v2");
  WriteElsewhere(dept, "d2");
  EXPECT_EQ(a.ChangedFiles(), (std::vector<std::string>{dept, File()}));
  EXPECT_EQ(b.ChangedFiles(), (std::vector<std::string>{dept}));
  // b never read EMP, but it changed after b began.
  EXPECT_TRUE(b.ChangedSince(File()));
  EXPECT_FALSE(b.ChangedSince(codes));
  EXPECT_TRUE(elsewhere.ChangedFiles().empty());
  // What a ledger reads to compare is not noted as seen.
  EXPECT_TRUE(a.ChangedSince(File()));
}

}  // namespace
