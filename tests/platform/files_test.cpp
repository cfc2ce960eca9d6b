#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/orv_files_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    root_ = tmpl;
  }
  void TearDown() override {
    files::SetWriteFaultHook(nullptr);
    files::DeleteTree(root_);
  }
  std::string root_;
};

TEST_F(FilesTest, CreateFolderTreeMakesEveryLevel) {
  std::string deep = root_ + "/a/表/c";
  EXPECT_TRUE(files::CreateFolderTree(deep));
  EXPECT_TRUE(files::FolderExists(deep));
  EXPECT_TRUE(files::CreateFolderTree(deep));  // existing is fine
  EXPECT_FALSE(files::CreateFolderTree(""));
}

TEST_F(FilesTest, FileStandingForAFolderFails) {
  ASSERT_TRUE(files::WriteFileAtomic(root_ + "/plain", "x"));
  EXPECT_FALSE(files::CreateFolderTree(root_ + "/plain/sub/deeper"));
  EXPECT_FALSE(files::EnsureFolder(root_ + "/plain"));
  EXPECT_FALSE(files::FolderExists(root_ + "/plain"));
}

TEST_F(FilesTest, AtomicWriteThatFailsKeepsTheOldFile) {
  std::string path = root_ + "/data.lst";
  std::string old("old\x00bytes", 9);
  ASSERT_TRUE(files::WriteFileAtomic(path, old));
  // Fail at the file layer.
  files::SetWriteFaultHook([](const std::string&) { return false; });
  std::string error;
  EXPECT_FALSE(files::WriteFileAtomic(path, "new", &error));
  EXPECT_FALSE(error.empty());
  files::SetWriteFaultHook(nullptr);
  // Fail midway: the target folder becomes read-only for the temp file
  // (root ignores permissions, so use a path whose folder is a file).
  EXPECT_FALSE(files::WriteFileAtomic(path + "/inside", "new", &error));
  std::string back;
  ASSERT_TRUE(files::ReadFile(path, back));
  EXPECT_EQ(back, old);
  // No temporary files are left behind.
  EXPECT_EQ(files::List(root_), std::vector<std::string>{"data.lst"});
}

TEST_F(FilesTest, RenameNeverReplaces) {
  ASSERT_TRUE(files::WriteFileAtomic(root_ + "/a", "A"));
  ASSERT_TRUE(files::WriteFileAtomic(root_ + "/b", "B"));
  std::string error;
  EXPECT_FALSE(files::RenameNoReplace(root_ + "/a", root_ + "/b", &error));
  std::string b;
  files::ReadFile(root_ + "/b", b);
  EXPECT_EQ(b, "B");
  EXPECT_TRUE(files::RenameNoReplace(root_ + "/a", root_ + "/c"));
  EXPECT_FALSE(files::Exists(root_ + "/a"));
  EXPECT_TRUE(files::FileExists(root_ + "/c"));
}

TEST_F(FilesTest, CopyOverwritesAndNamesAreCp932) {
  std::string src = root_ + "/テーブル.sql";
  ASSERT_TRUE(files::WriteFileAtomic(src, "1"));
  ASSERT_TRUE(files::WriteFileAtomic(root_ + "/dst", "old"));
  ASSERT_TRUE(files::CopyFile(src, root_ + "/dst"));
  std::string d;
  files::ReadFile(root_ + "/dst", d);
  EXPECT_EQ(d, "1");
  // The file system sees UTF-8 names.
  struct stat st;
  EXPECT_EQ(::stat((root_ + "/\xE3\x83\x86\xE3\x83\xBC\xE3\x83\x96\xE3\x83\xAB.sql").c_str(), &st), 0);
  auto names = files::List(root_);
  EXPECT_NE(std::find(names.begin(), names.end(), std::string("テーブル.sql")), names.end());
}

TEST_F(FilesTest, BatchKeepsWritesVisibleAndCommitsThemTogether) {
  std::string a = root_ + "/a.lst", b = root_ + "/b.lst";
  ASSERT_TRUE(files::WriteFileAtomic(a, "old"));
  {
    files::WriteBatch batch;
    ASSERT_TRUE(files::WriteFileAtomic(a, "new a"));
    ASSERT_TRUE(files::WriteFileAtomic(b, "new b"));
    // Readers inside the batch see the new bytes; the disk still has the old.
    std::string seen;
    ASSERT_TRUE(files::ReadFile(a, seen));
    EXPECT_EQ(seen, "new a");
    EXPECT_TRUE(files::FileExists(b));
    // Refusals are reported at once, not at commit.
    EXPECT_FALSE(files::WriteFileAtomic(root_ + "/no/such/folder/c", "x"));
    files::WriteBatch inner;
    EXPECT_TRUE(inner.Commit());
  }
  std::string back;
  ASSERT_TRUE(files::ReadFile(a, back));
  EXPECT_EQ(back, "new a");
  ASSERT_TRUE(files::ReadFile(b, back));
  EXPECT_EQ(back, "new b");
  EXPECT_EQ(files::List(root_), (std::vector<std::string>{"a.lst", "b.lst"}));
}

TEST_F(FilesTest, OtherOperationsCommitTheBatchFirst) {
  std::string a = root_ + "/a", c = root_ + "/c";
  files::WriteBatch batch;
  ASSERT_TRUE(files::WriteFileAtomic(a, "A"));
  ASSERT_TRUE(files::RenameNoReplace(a, c));
  std::string back;
  ASSERT_TRUE(files::ReadFile(c, back));
  EXPECT_EQ(back, "A");
  EXPECT_FALSE(files::Exists(a));
  EXPECT_TRUE(batch.Commit());
}

TEST_F(FilesTest, FailedBatchCommitKeepsTheOldFilesAndIsReported) {
  std::string a = root_ + "/a", sub = root_ + "/sub";
  ASSERT_TRUE(files::WriteFileAtomic(a, "old"));
  ASSERT_TRUE(files::EnsureFolder(sub));
  files::WriteBatch batch;
  ASSERT_TRUE(files::WriteFileAtomic(sub + "/x", "X"));
  ASSERT_TRUE(files::WriteFileAtomic(a, "new"));
  // The folder disappears behind the batch's back before the commit.
  std::filesystem::remove_all(sub);
  std::string error;
  EXPECT_FALSE(batch.Commit(&error));
  EXPECT_NE(error.find("sub/x"), std::string::npos) << error;
  std::string back;
  ASSERT_TRUE(files::ReadFile(a, back));
  EXPECT_EQ(back, "old");
  EXPECT_EQ(files::List(root_), std::vector<std::string>{"a"});
  // The failure stays with the batch.
  EXPECT_FALSE(batch.Commit());
}

TEST_F(FilesTest, RefusedWriteTellsTheFileAndTheReasonInTheUsersLanguage) {
  struct Case {
    int error;
    const char* reason;
  } cases[] = {{ENOSPC, "ディスクの空き容量が足りません。"},
               {EACCES, "アクセスが拒否されました（書き込みの権限がありません）。"},
               {EROFS, "読み取り専用のフォルダです。"}};
  const std::string path = root_ + "/表.lst";
  for (const Case& c : cases) {
    files::SetWriteFaultHook([](const std::string&) { return false; });
    files::SetWriteFaultErrno(c.error);
    files::ClearLastFailure();
    std::string error;
    EXPECT_FALSE(files::WriteFileAtomic(path, "x", &error));
    EXPECT_EQ(error, c.reason);
    EXPECT_EQ(files::LastFailure().path, path);
    EXPECT_EQ(files::LastFailure().reason, c.reason);
  }
  files::SetWriteFaultErrno(EIO);
  // A failure found only when a batch is written names the file too.
  files::SetWriteFaultHook(nullptr);
  files::ClearLastFailure();
  {
    files::WriteBatch batch;
    ASSERT_TRUE(files::EnsureFolder(root_ + "/gone"));
    ASSERT_TRUE(files::WriteFileAtomic(root_ + "/gone/x", "X"));
    std::filesystem::remove_all(root_ + "/gone");
    EXPECT_FALSE(batch.Commit());
  }
  EXPECT_EQ(files::LastFailure().path, root_ + "/gone/x");
  EXPECT_EQ(files::LastFailure().reason, files::ReasonText(ENOENT));
}

TEST_F(FilesTest, ReadingRefusesWhatIsNoFileOrTooLargeWithoutReadingIt) {
  const std::string file = root_ + "/定義";
  ASSERT_TRUE(files::WriteFileAtomic(file, "TABLE"));
  const std::string folder = root_ + "/フォルダ";
  ASSERT_TRUE(files::EnsureFolder(folder));
  // A named pipe nobody writes to: reading it would wait for ever.
  const std::string pipe = root_ + "/pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string large = root_ + "/large";
  ASSERT_TRUE(files::WriteFileAtomic(large, ""));
  ASSERT_EQ(::truncate(large.c_str(), off_t{1} << 30), 0);
  struct Case {
    std::string path;
    files::EntryKind kind;
    uint64_t limit;
    bool read;
    std::string reason;
  } cases[] = {
      {file, files::EntryKind::kFile, 5, true, ""},
      {file, files::EntryKind::kFile, 4, false, "ファイルが大きすぎるため、読み込みませんでした（5 バイト）。"},
      {folder, files::EntryKind::kFolder, UINT64_MAX, false, "ファイルの代わりに同じ名前のフォルダがあります。"},
      {pipe, files::EntryKind::kOther, UINT64_MAX, false, "通常のファイルではありません（デバイスや名前付きパイプなど）。"},
      {"/dev/zero", files::EntryKind::kOther, UINT64_MAX, false,
       "通常のファイルではありません（デバイスや名前付きパイプなど）。"},
      {large, files::EntryKind::kFile, 64 << 20, false,
       "ファイルが大きすぎるため、読み込みませんでした（1,073,741,824 バイト）。"},
      {root_ + "/none", files::EntryKind::kMissing, UINT64_MAX, false, "ファイルまたはフォルダが見つかりません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(c.limit));
    EXPECT_EQ(files::KindOf(c.path), c.kind);
    std::string bytes = "old", error;
    files::ClearLastFailure();
    EXPECT_EQ(files::ReadFile(c.path, bytes, &error, c.limit), c.read);
    EXPECT_EQ(bytes, c.read ? "TABLE" : "");
    EXPECT_EQ(error, c.reason);
    if (!c.read) EXPECT_EQ(files::LastFailure().path, c.path);
    // The head is judged alike, and gives only the bytes asked for.
    EXPECT_EQ(files::ReadFileHead(c.path, 3, bytes, &error, c.limit), c.read);
    EXPECT_EQ(bytes, c.read ? "TAB" : "");
  }
  // Nothing was changed on the way.
  EXPECT_EQ(files::KindOf(pipe), files::EntryKind::kOther);
  EXPECT_EQ(std::filesystem::file_size(large), uint64_t{1} << 30);
}

TEST(FilesPaths, SplittingAndSafeNames) {
  EXPECT_EQ(files::FolderPart("/p/q/sys.wqp"), "/p/q");
  EXPECT_EQ(files::FolderPart("sys.wqp"), "");
  EXPECT_EQ(files::NamePart("/p/q/sys.wqp"), "sys.wqp");
  EXPECT_EQ(files::StemPart("/p/q/sys.wqp"), "sys");
  EXPECT_EQ(files::Extension("/p/q/sys.wqp"), ".wqp");
  EXPECT_EQ(files::Join("a/", "b"), "a/b");
  EXPECT_EQ(files::Join("a", "b"), "a/b");

  struct Case {
    std::string name;
    bool safe;
  } cases[] = {{"TBL_USER", true},   {"表", true},          {"", false},
               {".", false},         {"..", false},         {"a/b", false},
               {"a\\b", false},      {std::string("a\0b", 3), false},
               {"a\tb", false},      {"..a", true},         {std::string("x\x95", 2), false}};
  for (const auto& c : cases) EXPECT_EQ(files::IsSafeName(c.name), c.safe) << c.name;
}

}  // namespace

namespace {

struct stat StatOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

// Writes bytes the way another program would: in place, without the
// program's own writer.
void WriteBehindTheProgramsBack(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace

TEST_F(FilesTest, FileThatHoldsTheBytesAlreadyIsLeftAlone) {
  struct Case {
    const char* what;
    bool inBatch;
    std::string second;      // written after "first"
    bool changedElsewhere;   // another program rewrote the file in between
    bool replaced;
  } cases[] = {
      {"same bytes", false, "first", false, false},
      {"same bytes in a batch", true, "first", false, false},
      {"other bytes of the same size", false, "FIRST", false, true},
      {"other bytes in a batch", true, "longer bytes", false, true},
      // The file's times changed: it is read again, found different, and
      // written.
      {"same bytes over a file changed elsewhere", false, "first", true, true},
      {"same bytes over a file changed elsewhere, in a batch", true, "first", true, true},
  };
  for (const Case& c : cases) {
    const std::string path = root_ + "/file";
    files::DeleteFile(path);
    ASSERT_TRUE(files::WriteFileAtomic(path, "first"));
    if (c.changedElsewhere) WriteBehindTheProgramsBack(path, "fir5t");
    const struct stat before = StatOf(path);
    {
      files::WriteBatch batch;
      if (!c.inBatch) ASSERT_TRUE(batch.Commit());
      ASSERT_TRUE(files::WriteFileAtomic(path, c.second)) << c.what;
      ASSERT_TRUE(batch.Commit()) << c.what;
    }
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(path, bytes));
    EXPECT_EQ(bytes, c.second) << c.what;
    EXPECT_EQ(StatOf(path).st_ino != before.st_ino, c.replaced) << c.what;
    EXPECT_EQ(files::List(root_), std::vector<std::string>{"file"}) << c.what;  // no temporary file left
  }
}

TEST_F(FilesTest, FileReadIsKnownAndAFileChangedSinceIsNot) {
  const std::string path = root_ + "/known";
  ASSERT_TRUE(files::WriteFileAtomic(path, "abc"));
  std::string bytes;
  ASSERT_TRUE(files::ReadFile(path, bytes));
  EXPECT_TRUE(files::HoldsBytes(path, "abc"));
  EXPECT_FALSE(files::HoldsBytes(path, "abd"));
  WriteBehindTheProgramsBack(path, "abd");
  EXPECT_TRUE(files::HoldsBytes(path, "abd"));
  EXPECT_FALSE(files::HoldsBytes(path, "abc"));
  EXPECT_FALSE(files::HoldsBytes(root_ + "/missing", ""));
}

TEST_F(FilesTest, LinkedBackupKeepsTheOldBytesWhenTheOriginalIsReplaced) {
  const std::string script = root_ + "/EMP.sql", backup = script + "_";
  ASSERT_TRUE(files::WriteFileAtomic(script, "old script"));
  ASSERT_TRUE(files::LinkReplacing(script, backup));
  EXPECT_EQ(StatOf(script).st_ino, StatOf(backup).st_ino);  // no copy
  // Again while both names are one file already: nothing is left behind.
  ASSERT_TRUE(files::LinkReplacing(script, backup));
  EXPECT_EQ(files::List(root_), (std::vector<std::string>{"EMP.sql", "EMP.sql_"}));
  ASSERT_TRUE(files::WriteFileAtomic(script, "new script"));
  std::string bytes;
  ASSERT_TRUE(files::ReadFile(backup, bytes));
  EXPECT_EQ(bytes, "old script");
  ASSERT_TRUE(files::ReadFile(script, bytes));
  EXPECT_EQ(bytes, "new script");
}
