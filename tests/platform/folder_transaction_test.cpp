#include "platform/folder_transaction.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/files.h"
#include "tests/locked_entry.h"
#include "tests/test_support.h"

namespace {

using Tree = std::map<std::string, std::string>;

// Every file below root with its bytes; folders that hold nothing show as
// "<folder>/" with no bytes, so a folder left behind is seen too.
Tree Snapshot(const std::string& root, const std::string& rel = {}) {
  Tree out;
  const std::string here = rel.empty() ? root : root + "/" + rel;
  const std::vector<std::string> names = files::List(here);
  if (names.empty() && !rel.empty()) out[rel + "/"] = "";
  for (const std::string& name : names) {
    const std::string r = rel.empty() ? name : rel + "/" + name;
    if (files::FolderExists(root + "/" + r)) {
      Tree sub = Snapshot(root, r);
      out.insert(sub.begin(), sub.end());
    } else {
      files::ReadFile(root + "/" + r, out[r]);
    }
  }
  return out;
}

void Lay(const std::string& root, const Tree& tree) {
  for (const auto& [rel, bytes] : tree) {
    ASSERT_TRUE(files::CreateFolderTree(files::FolderPart(root + "/" + rel)));
    ASSERT_TRUE(files::WriteFileAtomic(root + "/" + rel, bytes));
  }
}

// The seconds a call takes.
template <typename Call>
double Seconds(Call&& call) {
  const int64_t start = files::SteadyMs();
  call();
  return double(files::SteadyMs() - start) / 1000;
}

class FolderTransactionTest : public ::testing::Test {
 protected:
  ~FolderTransactionTest() override { files::FolderTransaction::SetStepHook(nullptr); }

  std::string Root() const { return tmp.Path(); }

  // The folder before: a project file, a renamed data file in a set
  // folder that goes, a stale file, a file that stays.
  const Tree kOld = {{"P.wqp", "project v1"},
                     {"_work/LIST", "list v1"},
                     {"_work/OLD_DEF", "stale definition"},
                     {"_work/SET1/EMP.dat", "rows of EMP"},
                     {"_work/KEEP", "untouched"}};
  // After: the project file and the list rewritten, the data file under
  // its new set and name, the stale file and the emptied folder gone.
  const Tree kNew = {{"P.wqp", "project v2"},
                     {"_work/LIST", "list v2"},
                     {"_work/NEW_DEF", "new definition"},
                     {"_work/SET2/EMPX.dat", "rows of EMP"},
                     {"_work/KEEP", "untouched"}};

  // Stages the change from kOld to kNew.
  void StageChange(files::FolderTransaction& t) {
    ASSERT_TRUE(t.Ok());
    ASSERT_TRUE(files::CreateFolderTree(files::FolderPart(t.StagePath("_work/LIST"))));
    ASSERT_TRUE(files::WriteFileAtomic(t.StagePath("P.wqp"), "project v2"));
    ASSERT_TRUE(files::WriteFileAtomic(t.StagePath("_work/LIST"), "list v2"));
    ASSERT_TRUE(files::WriteFileAtomic(t.StagePath("_work/NEW_DEF"), "new definition"));
    ASSERT_TRUE(t.Move("_work/SET1/EMP.dat", "_work/SET2/EMPX.dat"));
    t.Delete("_work/OLD_DEF");
    t.RemoveFolderIfEmpty("_work/SET1");
    t.PutLast("P.wqp");
  }

  testsupport::TempFolder tmp;
};

TEST_F(FolderTransactionTest, CommitMakesTheWholeChangeAndLeavesNoStagingFolder) {
  Lay(Root(), kOld);
  {
    files::FolderTransaction t(Root());
    StageChange(t);
    // Staging changes nothing yet.
    EXPECT_EQ(Snapshot(Root()).count("P.wqp"), 1u);
    ASSERT_TRUE(t.Commit()) << t.GetFailure().reason;
  }
  EXPECT_EQ(Snapshot(Root()), kNew);
}

TEST_F(FolderTransactionTest, TransactionNeverCommittedLeavesTheFolderAsItWas) {
  Lay(Root(), kOld);
  {
    files::FolderTransaction t(Root());
    StageChange(t);
  }
  EXPECT_EQ(Snapshot(Root()), kOld);
}

TEST_F(FolderTransactionTest, PrepareTellsWhatTheCommitChangesAndChangesNothing) {
  Lay(Root(), kOld);
  std::vector<files::FolderTransaction::Change> changes;
  {
    files::FolderTransaction t(Root());
    StageChange(t);
    // A staged file that the folder holds already is no change.
    ASSERT_TRUE(files::WriteFileAtomic(t.StagePath("_work/KEEP"), "untouched"));
    ASSERT_TRUE(t.Prepare()) << t.GetFailure().reason;
    changes = t.Changes();
    uint64_t hash = 0;
    ASSERT_TRUE(t.HashOf("_work/LIST", hash));
    EXPECT_EQ(hash, files::ContentHash("list v2"));
    Tree now = Snapshot(Root());
    std::erase_if(now, [](const auto& e) { return e.first.rfind(files::FolderTransaction::kStagingPrefix, 0) == 0; });
    EXPECT_EQ(now, kOld);
  }
  // Puts first, the project file last, then the deletes.
  EXPECT_EQ(changes, (std::vector<files::FolderTransaction::Change>{{"_work/LIST"},
                                                                    {"_work/NEW_DEF"},
                                                                    {"_work/SET2/EMPX.dat"},
                                                                    {"P.wqp"},
                                                                    {"_work/OLD_DEF", true},
                                                                    {"_work/SET1/EMP.dat", true}}));
  // Dropped after Prepare, the transaction leaves the folder as it was.
  EXPECT_EQ(Snapshot(Root()), kOld);
  files::FolderTransaction t(Root());
  StageChange(t);
  ASSERT_TRUE(t.Prepare());
  ASSERT_TRUE(t.Commit()) << t.GetFailure().reason;
  EXPECT_EQ(Snapshot(Root()), kNew);
}

TEST_F(FolderTransactionTest, SwappedNamesNeedNoFreeName) {
  Lay(Root(), {{"A", "a"}, {"B", "b"}});
  files::FolderTransaction t(Root());
  ASSERT_TRUE(t.Move("A", "B"));
  ASSERT_TRUE(t.Move("B", "A"));
  ASSERT_TRUE(t.Commit()) << t.GetFailure().reason;
  EXPECT_EQ(Snapshot(Root()), (Tree{{"A", "b"}, {"B", "a"}}));
}

TEST_F(FolderTransactionTest, RefusalsBeforeTheMarkChangeNothingAndNameTheFoldersOwnFile) {
  struct Case {
    const char* what;
    Tree before;
    std::function<void(files::FolderTransaction&)> stage;
    std::string failedRel;
    int reason;
  } cases[] = {
      {"staged file where a folder stands", {{"D/inner", "x"}},
       [](files::FolderTransaction& t) { ASSERT_TRUE(files::WriteFileAtomic(t.StagePath("D"), "file")); }, "D", EISDIR},
      {"move onto a file that stays", {{"A", "a"}, {"B", "b"}},
       [](files::FolderTransaction& t) { ASSERT_TRUE(t.Move("A", "B")); }, "B", EEXIST},
      {"new name onto a file that stays", {{"N", "n"}},
       [](files::FolderTransaction& t) {
         ASSERT_TRUE(files::WriteFileAtomic(t.StagePath("N"), "new"));
         t.ExpectNew("N");
       },
       "N", EEXIST},
      {"file where a folder of the path should be", {{"F", "f"}},
       [](files::FolderTransaction& t) {
         ASSERT_TRUE(files::CreateFolderTree(files::FolderPart(t.StagePath("F/x"))));
         ASSERT_TRUE(files::WriteFileAtomic(t.StagePath("F/x"), "x"));
       },
       "F/x", ENOTDIR},
  };
  for (const Case& c : cases) {
    files::DeleteTree(Root());
    ASSERT_TRUE(files::EnsureFolder(Root()));
    Lay(Root(), c.before);
    files::FolderTransaction t(Root());
    c.stage(t);
    EXPECT_FALSE(t.Commit()) << c.what;
    EXPECT_FALSE(t.Committed()) << c.what;
    EXPECT_EQ(t.GetFailure().path, Root() + "/" + c.failedRel) << c.what;
    EXPECT_EQ(t.GetFailure().reason, files::ReasonText(c.reason)) << c.what;
    EXPECT_EQ(Snapshot(Root()), c.before) << c.what;
  }
}

TEST_F(FolderTransactionTest, EntryThatCannotBeChangedIsRefusedBeforeTheMark) {
  using testsupport::LockedEntry;
  struct Case {
    const char* what;
    const char* locked;  // relative to the root
    LockedEntry::Flag flag;
    const char* failedRel;  // null: the change is made
  } cases[] = {
      {"replaced file immutable", "_work/LIST", LockedEntry::kImmutable, "_work/LIST"},
      {"replaced file append-only", "_work/LIST", LockedEntry::kAppendOnly, "_work/LIST"},
      {"deleted file immutable", "_work/OLD_DEF", LockedEntry::kImmutable, "_work/OLD_DEF"},
      {"folder immutable", "_work", LockedEntry::kImmutable, "_work/LIST"},
      {"folder of a replaced file append-only", "_work", LockedEntry::kAppendOnly, "_work/LIST"},
      {"file that stays immutable", "_work/KEEP", LockedEntry::kImmutable, nullptr},
  };
  // Each step of the commit after the mark is counted: none may be taken.
  int steps = 0;
  files::FolderTransaction::SetStepHook([&](int step) { steps += step >= 0 ? 1 : 0; });
  for (const Case& c : cases) {
    files::DeleteTree(Root());
    ASSERT_TRUE(files::EnsureFolder(Root()));
    Lay(Root(), kOld);
    steps = 0;
    std::optional<files::FolderTransaction> t(std::in_place, Root());
    StageChange(*t);
    LockedEntry lock(Root() + "/" + c.locked, c.flag);
    if (!lock.Flagged()) GTEST_SKIP() << "note: the flags cannot be set here (root on ext4, xfs, btrfs... needed)";
    const bool committed = t->Commit();
    if (!c.failedRel) {
      EXPECT_TRUE(committed) << c.what << ": " << t->GetFailure().reason;
      lock.Unlock();
      EXPECT_EQ(Snapshot(Root()), kNew) << c.what;
      continue;
    }
    EXPECT_FALSE(committed) << c.what;
    EXPECT_FALSE(t->Committed()) << c.what;
    EXPECT_EQ(steps, 0) << c.what;
    EXPECT_EQ(t->GetFailure().path, Root() + "/" + c.failedRel) << c.what;
    EXPECT_EQ(t->GetFailure().reason, files::ReasonText(lock.Error())) << c.what;
    t.reset();
    lock.Unlock();
    EXPECT_EQ(Snapshot(Root()), kOld) << c.what;
  }
}

TEST_F(FolderTransactionTest, ProcessKilledAtAnyStepLeavesAFolderThatRecoversToOldOrNew) {
  // Steps: -1 staged, 0 mark down, 1..n operations, n+1 before cleanup.
  int operations = -1;
  {
    Lay(Root(), kOld);
    files::FolderTransaction t(Root());
    StageChange(t);
    ASSERT_TRUE(t.Commit());
    operations = t.OperationCount();
  }
  ASSERT_EQ(operations, 4 + 2 + 1);  // four puts, two deletes, one folder
  for (int kill = -1; kill <= operations + 1; ++kill) {
    files::DeleteTree(Root());
    ASSERT_TRUE(files::EnsureFolder(Root()));
    Lay(Root(), kOld);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      files::FolderTransaction::SetStepHook([kill](int step) {
        if (step == kill) ::_exit(0);  // no destructor runs, as with a kill
      });
      files::FolderTransaction t(Root());
      StageChange(t);
      t.Commit();
      ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "killed at " << kill;
    // Something was left behind: the staging folder.
    EXPECT_NE(Snapshot(Root()), kOld) << kill;

    files::RecoveryReport r = files::RecoverFolderTransactions(Root());
    EXPECT_TRUE(r.failed.empty()) << kill;
    if (kill < 0) {
      EXPECT_EQ(r.removed, 1) << kill;
      EXPECT_EQ(Snapshot(Root()), kOld) << kill;
    } else {
      EXPECT_EQ(r.rolledForward, 1) << kill;
      EXPECT_EQ(Snapshot(Root()), kNew) << kill;
    }
    EXPECT_TRUE(files::RecoverFolderTransactions(Root()).Empty()) << kill;
  }
}

TEST_F(FolderTransactionTest, RecoveryLeavesARunningCommitAlone) {
  Lay(Root(), kOld);
  files::FolderTransaction t(Root());
  StageChange(t);
  EXPECT_TRUE(files::RecoverFolderTransactions(Root()).Empty());
  ASSERT_TRUE(t.Commit());
  EXPECT_EQ(Snapshot(Root()), kNew);
}

TEST_F(FolderTransactionTest, DamagedMarkIsReportedAndNothingIsMoved) {
  Lay(Root(), kOld);
  const std::string staging = Root() + "/.orvane-save-1-1";
  Tree left = {{"COMMIT", "P 5 P.wqp\nP 99 cut"}, {"files/P.wqp", "project v2"}};
  Lay(staging, left);
  files::RecoveryReport r = files::RecoverFolderTransactions(Root());
  ASSERT_EQ(r.failed.size(), 1u);
  EXPECT_EQ(r.failed[0].path, staging);
  Tree expected = kOld;
  for (const auto& [rel, bytes] : left) expected[".orvane-save-1-1/" + rel] = bytes;
  EXPECT_EQ(Snapshot(Root()), expected);
}

TEST_F(FolderTransactionTest, MarkNamingAPathOutsideTheFolderIsRefused) {
  const std::string staging = Root() + "/in/.orvane-save-1-1";
  Lay(Root(), {{"victim", "keep"}});
  Lay(staging, {{"COMMIT", "D 9 ../victim\nEND\n"}});
  files::RecoveryReport r = files::RecoverFolderTransactions(Root() + "/in");
  EXPECT_EQ(r.failed.size(), 1u);
  std::string bytes;
  EXPECT_TRUE(files::ReadFile(Root() + "/victim", bytes));
}

}  // namespace

TEST_F(FolderTransactionTest, FilesThatHoldTheStagedBytesStayAndAreNotDeleted) {
  for (bool inBatch : {true, false}) {
    files::DeleteTree(Root());
    ASSERT_TRUE(files::EnsureFolder(Root()));
    Lay(Root(), {{"SAME", "same"}, {"CHANGED", "old"}, {"GONE", "gone"}});
    struct stat before {};
    ::stat((Root() + "/SAME").c_str(), &before);
    {
      files::FolderTransaction t(Root());
      ASSERT_TRUE(t.Ok());
      std::optional<files::WriteBatch> batch;
      if (inBatch) batch.emplace();
      ASSERT_TRUE(files::WriteFileAtomic(t.StagePath("SAME"), "same"));
      ASSERT_TRUE(files::WriteFileAtomic(t.StagePath("CHANGED"), "new"));
      // A delete of a file whose bytes are staged again is no delete.
      t.Delete("SAME");
      t.Delete("GONE");
      ASSERT_TRUE(t.Commit()) << t.GetFailure().reason;
      EXPECT_EQ(t.Unchanged(), std::set<std::string>{"SAME"}) << inBatch;
    }
    EXPECT_EQ(Snapshot(Root()), (Tree{{"SAME", "same"}, {"CHANGED", "new"}})) << inBatch;
    struct stat after {};
    ::stat((Root() + "/SAME").c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino) << inBatch;
  }
}

TEST_F(FolderTransactionTest, ChangeThatChangesNothingWritesNoMark) {
  Lay(Root(), kOld);
  int steps = 0;
  files::FolderTransaction::SetStepHook([&](int) { ++steps; });
  {
    files::FolderTransaction t(Root());
    ASSERT_TRUE(files::WriteFileAtomic(t.StagePath("P.wqp"), "project v1"));
    ASSERT_TRUE(t.Commit());
  }
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(Snapshot(Root()), kOld);
}

TEST_F(FolderTransactionTest, CommittedStageOfALivingOwnerIsLeftAloneAndFinishedOnceTheOwnerIsGone) {
  Lay(Root(), kOld);
  // The owner stops inside its commit, after its mark and one operation,
  // as one stopped in a debugger or hung does.
  const pid_t owner = ::fork();
  ASSERT_GE(owner, 0);
  if (owner == 0) {
    files::FolderTransaction::SetStepHook([](int step) {
      if (step == 1) ::raise(SIGSTOP);
    });
    files::FolderTransaction t(Root());
    StageChange(t);
    t.Commit();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(owner, &status, WUNTRACED), owner);
  ASSERT_TRUE(WIFSTOPPED(status));
  const Tree midway = Snapshot(Root());
  files::RecoveryReport r = files::RecoverFolderTransactions(Root());
  EXPECT_EQ(r.busy, 1);
  EXPECT_EQ(r.rolledForward + r.removed, 0);
  EXPECT_EQ(Snapshot(Root()), midway);
  // Killed while stopped: its lock went with it, the change is finished.
  ::kill(owner, SIGKILL);
  ASSERT_EQ(::waitpid(owner, &status, 0), owner);
  r = files::RecoverFolderTransactions(Root());
  EXPECT_EQ(r.busy, 0);
  EXPECT_EQ(r.rolledForward, 1);
  EXPECT_EQ(Snapshot(Root()), kNew);
}

TEST_F(FolderTransactionTest, CommitThatFailsAfterItsMarkLetsItsStageGoAtOnce) {
  Lay(Root(), kOld);
  files::FolderTransaction t(Root());
  StageChange(t);
  // After the mark a folder stands where the list is to go.
  files::FolderTransaction::SetStepHook([this](int step) {
    if (step != 0) return;
    files::DeleteFile(Root() + "/_work/LIST");
    files::EnsureFolder(Root() + "/_work/LIST");
    files::WriteFileAtomic(Root() + "/_work/LIST/inside", "x");
  });
  EXPECT_FALSE(t.Commit());
  EXPECT_TRUE(t.Committed());
  files::FolderTransaction::SetStepHook(nullptr);
  // While the transaction still lives, the next user of the folder may
  // finish what it began (here once the folder is out of the way).
  EXPECT_EQ(files::RecoverFolderTransactions(Root()).failed.size(), 1u);
  files::DeleteTree(Root() + "/_work/LIST");
  files::RecoveryReport r = files::RecoverFolderTransactions(Root());
  EXPECT_EQ(r.rolledForward, 1);
  EXPECT_EQ(Snapshot(Root()), kNew);
}

TEST_F(FolderTransactionTest, FolderThatNeverBecameAStageGoesQuietlyUnlessItsMakerLives) {
  Lay(Root(), kOld);
  // Left by a process killed while making its stage, and one being made
  // now (its lock held).
  Tree left = kOld;
  for (const char* name : {".orvane-new-1-1", ".orvane-new-2-1"}) {
    ASSERT_TRUE(files::EnsureFolder(Root() + "/" + name));
    ASSERT_TRUE(files::EnsureFolder(Root() + "/" + name + "/files"));
    ASSERT_TRUE(files::WriteFileAtomic(Root() + "/" + name + "/LOCK", ""));
  }
  const int held = ::open((Root() + "/.orvane-new-2-1/LOCK").c_str(), O_RDWR);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_TRUE(files::RecoverFolderTransactions(Root()).Empty());
  left[".orvane-new-2-1/LOCK"] = "";
  left[".orvane-new-2-1/files/"] = "";
  EXPECT_EQ(Snapshot(Root()), left);
  ::close(held);
}

TEST_F(FolderTransactionTest, FolderLockHeldElsewhereIsWaitedForABoundedTime) {
  // Another process holds the folder until told to let go.
  testsupport::FolderHeldElsewhere holder(Root());
  ASSERT_TRUE(holder.Held());

  files::FolderLock lock;
  bool taken = true;
  const double waited = Seconds([&] { taken = lock.Take(Root(), 300); });
  EXPECT_FALSE(taken);
  EXPECT_FALSE(lock.Held());
  EXPECT_GE(waited, 0.29);
  EXPECT_LT(waited, 2.0);
  holder.Release();
  EXPECT_LT(Seconds([&] { taken = lock.Take(Root(), 300); }), 0.2);
  EXPECT_TRUE(taken);
  EXPECT_TRUE(lock.Held());
  // A second holder in this process waits like any other.
  files::FolderLock second;
  EXPECT_FALSE(second.Take(Root(), 50));
  lock.Release();
  EXPECT_TRUE(second.Take(Root(), 50));
}

TEST_F(FolderTransactionTest, ReadersShareTheFolderLockAndASaveWaitsForEveryOne) {
  using Mode = files::FolderLock::Mode;
  // Another process reads the folder until told to let go.
  testsupport::FolderHeldElsewhere other(Root(), /*shared=*/true);
  ASSERT_TRUE(other.Held());

  // A second reader reads beside it at once.
  files::FolderLock reader, save;
  bool taken = false;
  EXPECT_LT(Seconds([&] { taken = reader.Take(Root(), 300, Mode::kShared); }), 0.2);
  EXPECT_TRUE(taken);
  EXPECT_EQ(reader.GetMode(), Mode::kShared);
  // A save waits for every reader, a bounded time.
  const double waited = Seconds([&] { taken = save.Take(Root(), 300); });
  EXPECT_FALSE(taken);
  EXPECT_GE(waited, 0.29);
  EXPECT_LT(waited, 2.0);
  reader.Release();
  EXPECT_FALSE(save.Take(Root(), 50)) << "the other process still reads";
  other.Release();
  EXPECT_TRUE(save.Take(Root(), 300));
  // And a reader waits for the save.
  EXPECT_FALSE(reader.Take(Root(), 50, Mode::kShared));
  EXPECT_FALSE(reader.Held());
  save.Release();
  EXPECT_TRUE(reader.Take(Root(), 50, Mode::kShared));
}

TEST_F(FolderTransactionTest, AReaderAskingForTheExclusiveLockHoldsNothingUntilItHasIt) {
  // The system converts a shared lock into an exclusive one by letting it
  // go first, and a conversion that fails leaves nothing held: another
  // save may come between. Take never claims to hold what it let go.
  using Mode = files::FolderLock::Mode;
  files::FolderLock a, b, save;
  ASSERT_TRUE(a.Take(Root(), 0, Mode::kShared));
  ASSERT_TRUE(b.Take(Root(), 0, Mode::kShared));
  EXPECT_FALSE(a.Take(Root(), 50));
  EXPECT_FALSE(a.Held());
  b.Release();
  // Nothing of a's reading holds the folder any more.
  EXPECT_TRUE(save.Take(Root(), 0));
  EXPECT_FALSE(a.Take(Root(), 0, Mode::kShared));
}

TEST_F(FolderTransactionTest, RecoveryLeavesTheFilesAWriteBatchKeepsUnwritten) {
  // A save stages its files in a batch and drops the unchanged ones
  // before they are written; the recovery it runs first must not write
  // them out.
  Lay(Root(), kOld);
  files::WriteBatch batch;
  files::FolderTransaction t(Root());
  ASSERT_TRUE(t.Ok());
  ASSERT_TRUE(files::CreateFolderTree(files::FolderPart(t.StagePath("_work/KEEP"))));
  ASSERT_TRUE(files::WriteFileAtomic(t.StagePath("_work/KEEP"), "untouched"));
  EXPECT_TRUE(files::RecoverFolderTransactions(Root()).Empty());
  struct stat st;
  EXPECT_NE(::stat(t.StagePath("_work/KEEP").c_str(), &st), 0) << "written out";
  ASSERT_TRUE(t.Prepare());
  EXPECT_EQ(t.Unchanged(), std::set<std::string>{"_work/KEEP"});
}
