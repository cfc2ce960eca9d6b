// All-or-nothing replacement of many files inside one folder, safe against
// the process being killed or the machine stopping at any moment.
//
// The new files are written into a hidden staging folder inside the
// folder ("<folder>/.orvane-save-<unique>/files/<relative path>"). Commit
// then syncs them, writes and syncs a commit mark (the list of what is to
// happen), and only then moves every staged file into place, deletes the
// files the change leaves behind and removes the staging folder. Until the
// mark is down nothing of the folder has changed; once it is down the
// change counts as made. A staging folder left by a killed process is
// handled by RecoverFolderTransactions the next time the folder is used:
// with its mark it is rolled forward (what is still staged is moved into
// place), without it it is removed, and the folder is then entirely new or
// entirely old.
//
// A staged file whose bytes the folder's file holds already is not put:
// the file stays as it is (and a Delete of it is dropped), so a change
// touches only the files that really change.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"

namespace files {

class FolderTransaction {
 public:
  // Prefix of the staging folders' names.
  static constexpr const char* kStagingPrefix = ".orvane-save-";

  // Makes the staging folder in root (which must exist). Ok() tells
  // whether that worked; Failure() says why when not.
  explicit FolderTransaction(const std::string& root);
  // A transaction never committed removes its staging folder: the folder
  // stays as it was.
  ~FolderTransaction();
  FolderTransaction(const FolderTransaction&) = delete;
  FolderTransaction& operator=(const FolderTransaction&) = delete;

  bool Ok() const { return !stagingFolder_.empty(); }
  const std::string& Root() const { return root_; }
  // The folder that stands for root in the stage.
  std::string StageFolder() const;
  // Where the file that is to become "<root>/<rel>" is written.
  std::string StagePath(const std::string& rel) const;
  // The folder's own path that a path inside the staging folder stands
  // for; other paths come back unchanged. Messages name files by it.
  std::string RootPathOf(const std::string& path) const;

  // "<root>/<from>" is to be moved to "<root>/<to>": it is linked (or,
  // where the file system has no links, copied) into the stage now, and
  // the original goes at commit. "<root>/<to>" must not exist unless this
  // transaction moves or deletes it (see ExpectNew). False (with the
  // failure) when the file cannot be staged.
  bool Move(const std::string& from, const std::string& to);
  // "<root>/<rel>" is deleted at commit, unless a staged file replaces it.
  void Delete(const std::string& rel);
  // The folder "<root>/<rel>" is removed at commit when it is empty then.
  void RemoveFolderIfEmpty(const std::string& rel);
  // The staged file rel is a new name: the commit refuses to replace an
  // existing "<root>/<rel>" that this transaction does not move or delete.
  void ExpectNew(const std::string& rel);
  // The staged file rel is moved into place after all others.
  void PutLast(const std::string& rel);

  // Works out what the commit will change, without changing anything of
  // the folder: the staged files whose bytes the folder holds already are
  // dropped, and what would refuse the change is checked. False (with the
  // failure; the staging folder is removed) when the change would be
  // refused. Commit prepares when this was not called; nothing may be
  // staged after it.
  bool Prepare();
  // What the prepared commit changes, relative to root, in the order it
  // will: the files it puts in place, then those it deletes (remove).
  struct Change {
    std::string rel;
    bool remove = false;
    bool operator==(const Change&) const = default;
  };
  std::vector<Change> Changes() const;
  // The hash (files::ContentHash) of the bytes that the commit puts at
  // rel, when it knows it (a staged file it compared with the folder's).
  bool HashOf(const std::string& rel, uint64_t& hash) const;

  // Drops what was staged, now: the folder stays as it was, and the
  // transaction can no longer commit.
  void Abandon();

  // Makes the change. False when it could not: before the mark the folder
  // is unchanged and the staging folder is removed; after the mark (the
  // change is made but not finished) the staging folder stays, let go at
  // once, for the next RecoverFolderTransactions (the next open, or the
  // next save of the folder before it decides anything). Failure() names
  // the folder's own file.
  bool Commit();
  bool Committed() const { return committed_; }
  const files::Failure& GetFailure() const { return failure_; }

  // Tests: called at each step of a commit: -1 when everything is staged
  // and synced, 0 when the mark is down, n after the n-th operation, and
  // OperationCount() + 1 just before the staging folder is removed.
  using StepHook = std::function<void(int step)>;
  static void SetStepHook(StepHook hook);
  // The number of operations the commit carries out (valid once Commit
  // has listed them, that is from step -1 on).
  int OperationCount() const { return static_cast<int>(ops_.size()); }
  // The staged files that were not put because the folder's file held
  // their bytes already (valid once Commit has run).
  const std::set<std::string>& Unchanged() const { return unchanged_; }

 private:
  bool Fail(const std::string& path, const std::string& reason);
  // Fails before the mark: the staging folder goes, the folder is unchanged.
  bool FailDroppingStage(const std::string& path, const std::string& reason);

  struct Op {
    char kind;  // 'P' put a staged file in place, 'D' delete, 'F' remove an empty folder
    std::string rel;
  };

  std::string root_;
  std::string staging_;        // relative to root
  std::string stagingFolder_;  // root + staging
  int lockFd_ = -1;
  std::set<std::string> deletes_;
  std::vector<std::string> folders_;
  std::set<std::string> expectNew_;
  std::vector<std::string> last_;
  std::vector<Op> ops_;
  std::set<std::string> unchanged_;
  std::map<std::string, uint64_t> hashes_;
  bool prepared_ = false;
  bool preparedOk_ = false;
  // Staged files are written in place: nothing reads them before the
  // commit, and an unfinished stage is removed whole.
  std::unique_ptr<ScratchFolder> scratch_;
  bool committed_ = false;
  files::Failure failure_;
};

// Keeps the saves of other windows and programs of the same folder out
// while it is held (an advisory lock on the folder itself), so that what a
// save checks before it commits stays true until it has committed. Taking
// it never waits without limit: a holder that is stopped or hung must not
// stop this window with it. Where the file system has no such locks it
// holds nothing back.
//
// A save holds it alone (kExclusive); a read of the folder's files holds
// it shared with other reads (kShared), so that two windows opening one
// project never wait for each other, while a save waits for every read
// and every read for a save: what a read sees is what one save left, never
// a commit half way. A lock once held is never converted: the system
// converts a shared lock into an exclusive one by letting it go first (and
// leaves nothing held when the exclusive one cannot be had at once), so
// another save could come between; Take lets go of what is held before it
// takes anew, and a reader lets go before it saves.
class FolderLock {
 public:
  enum class Mode { kExclusive, kShared };

  FolderLock() = default;
  // Lets the lock go.
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of folder in the mode, waiting at most waitMs
  // milliseconds for whoever holds it in the other mode (or at all, for
  // kExclusive).
  // True once held (also where the file system keeps no such locks, or
  // the folder cannot be opened: what comes next fails on its own then);
  // false while someone else still holds it, and then nothing is held.
  bool Take(const std::string& folder, int waitMs, Mode mode = Mode::kExclusive);
  void Release();
  bool Held() const { return held_; }
  Mode GetMode() const { return mode_; }
  const std::string& Folder() const { return folder_; }

  // Tests: called each time a lock is taken, once it is held.
  using TakenHook = std::function<void(const std::string& folder, Mode mode)>;
  static void SetTakenHook(TakenHook hook);

 private:
  bool TakeLock(const std::string& folder, int waitMs, Mode mode);

  int fd_ = -1;
  bool held_ = false;
  Mode mode_ = Mode::kExclusive;
  std::string folder_;
};

// A hold of a project folder for reading its files, as the open project
// gives it to whoever reads them after the open (a diagram or a data
// table's rows read when first shown): while it lives, no save of another
// window or program commits in the folder, and what a save whose owner is
// gone committed has been finished. Null when it was not had (the user
// stopped waiting for another window's save; that was said).
using ReadHold = std::shared_ptr<void>;
using ReadHoldSource = std::function<ReadHold()>;
// A hold that holds nothing, for reads with no project behind them.
inline ReadHold NoHoldNeeded() { return std::make_shared<int>(0); }
// The source's hold, or NoHoldNeeded without a source.
inline ReadHold HoldForReading(const ReadHoldSource& source) { return source ? source() : NoHoldNeeded(); }

// A hold of a project folder for writing into it outside a save (the
// checked copies a table check writes, the SQL output's scripts): while it
// lives no other window or program reads or saves the folder. Null when it
// was not had (the user stopped waiting for another window; that was
// said).
using WriteHold = std::shared_ptr<void>;
using WriteHoldSource = std::function<WriteHold()>;
// The source's hold, or NoHoldNeeded without a source.
inline WriteHold HoldForWriting(const WriteHoldSource& source) { return source ? source() : NoHoldNeeded(); }

// Milliseconds of a steady clock (not set by anyone), for waits.
int64_t SteadyMs();

// What RecoverFolderTransactions did in a folder.
struct RecoveryReport {
  int rolledForward = 0;  // staging folders whose change was finished
  int removed = 0;        // staging folders without a mark, removed
  // Staging folders with a mark whose owner still holds them (a commit
  // under way, or another process finishing it now): left alone, their
  // change is still to come.
  int busy = 0;
  // Staging folders that could not be handled (the folder's own path and
  // the reason); their change may be unfinished.
  std::vector<files::Failure> failed;
  bool Empty() const { return rolledForward == 0 && removed == 0 && busy == 0 && failed.empty(); }
};

// Finishes or removes every staging folder whose owner is gone. The owner
// of a staging folder holds a lock on it from before the folder bears its
// name until the owner lets the stage go (committed and cleaned up, or
// given up after the mark) or ends, however it ends; the lock goes with
// the process, so neither a reused process id nor a clock tells anything
// here, and a stopped or hung owner keeps its stage. On a shared folder
// the lock is as good as the file system's locks across machines (NFS
// passes them to the server).
// Run under the folder's lock: a save under its exclusive hold, a read
// under its shared one. Two readers never finish one stage together (the
// one that has the stage's lock finishes it, the other finds it busy and
// waits), and no save commits while a read holds the folder.
RecoveryReport RecoverFolderTransactions(const std::string& root);

}  // namespace files
