#include "platform/folder_transaction.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <unordered_set>

#include "platform/cp932.h"

namespace files {
namespace {

// A staging folder is made under this name and takes the staging name
// only once its owner holds its lock.
const char kMakingPrefix[] = ".orvane-new-";
const char kFilesFolder[] = "files";
const char kMarkFile[] = "COMMIT";
const char kLockFile[] = "LOCK";
const char kMarkEnd[] = "END\n";

std::mutex g_stepMutex;
FolderTransaction::StepHook g_stepHook;
FolderLock::TakenHook g_takenHook;

void Step(int step) {
  FolderTransaction::StepHook hook;
  {
    std::lock_guard<std::mutex> lock(g_stepMutex);
    hook = g_stepHook;
  }
  if (hook) hook(step);
}

std::string Native(const std::string& path) {
  std::string out;
  return cp932::ToUtf8(path, out) ? out : std::string();
}

std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  return std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// The names in root of the staging folders and of those being made, read
// straight from the file system. The files this thread's write batch
// still keeps lie in this process's own stage; a listing through the
// files layer would write them out, and a save drops its unchanged files
// before they are ever written.
std::vector<std::string> StagingNames(const std::string& root) {
  std::vector<std::string> names;
  const std::string n = Native(root);
  DIR* d = n.empty() ? nullptr : ::opendir(n.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.rfind(FolderTransaction::kStagingPrefix, 0) == 0 || name.rfind(kMakingPrefix, 0) == 0)
      names.push_back(name);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

// Relative paths of every file below root, sorted.
void ListFiles(const std::string& root, const std::string& rel, std::vector<std::string>& out) {
  const std::string here = rel.empty() ? root : Join(root, rel);
  for (const std::string& name : List(here)) {
    const std::string r = rel.empty() ? name : rel + "/" + name;
    if (FolderExists(Join(root, r)))
      ListFiles(root, r, out);
    else
      out.push_back(r);
  }
}

void SyncPath(const std::string& path, bool folder) {
  const std::string n = Native(path);
  if (n.empty()) return;
  int fd = ::open(n.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Makes everything written on the file system of path durable.
bool SyncFileSystem(const std::string& path) {
  const std::string n = Native(path);
  int fd = n.empty() ? -1 : ::open(n.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::syncfs(fd) == 0;
  ::close(fd);
  return ok;
}

// The immutable and append-only flags of an entry: what stops a rename or
// an unlink even for root. Read through statx where the file system
// reports them, else through the flags ioctl; none when neither answers.
constexpr int kImmutable = 1;
constexpr int kAppendOnly = 2;

int LockFlags(const std::string& native) {
  struct statx sx;
  const uint64_t both = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
  if (::statx(AT_FDCWD, native.c_str(), AT_SYMLINK_NOFOLLOW, 0, &sx) == 0 && (sx.stx_attributes_mask & both) == both) {
    return ((sx.stx_attributes & STATX_ATTR_IMMUTABLE) ? kImmutable : 0) |
           ((sx.stx_attributes & STATX_ATTR_APPEND) ? kAppendOnly : 0);
  }
  const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return 0;
  int flags = 0;
  const bool read = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  ::close(fd);
  if (!read) return 0;
  return ((flags & FS_IMMUTABLE_FL) ? kImmutable : 0) | ((flags & FS_APPEND_FL) ? kAppendOnly : 0);
}

// Why the commit could not replace, remove or create the entry target
// (the errno a rename or unlink would give), 0 when nothing that can be
// seen beforehand stands in its way. The folder that holds it (the nearest
// one that exists, for a file whose folders are still to be made) must be
// writable on a file system that is not read-only and must not be
// immutable, nor append-only where an entry is to go; an existing entry
// must be neither. folders keeps what was found for each folder.
int ChangeRefusal(const std::string& target, bool removal, std::map<std::string, std::pair<int, int>>& folders) {
  const std::string nt = Native(target);
  struct stat st;
  const bool exists = !nt.empty() && ::lstat(nt.c_str(), &st) == 0;
  if (removal && !exists) return 0;
  std::string folder = FolderPart(target);
  while (!folder.empty() && !FolderExists(folder)) folder = FolderPart(folder);
  auto seen = folders.find(folder);
  if (seen == folders.end()) {
    const std::string nf = Native(folder);
    const int access = ::faccessat(AT_FDCWD, nf.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
    seen = folders.emplace(folder, std::make_pair(access, LockFlags(nf))).first;
  }
  const auto [access, folderFlags] = seen->second;
  if (access != 0) return access;
  if ((folderFlags & kImmutable) || (exists && (folderFlags & kAppendOnly))) return EPERM;
  if (exists && LockFlags(nt) != 0) return EPERM;
  return 0;
}

// The mark: one line per operation, "<kind> <length> <path bytes>\n",
// then "END\n". Written to a temporary name, synced and renamed, so it is
// there whole or not at all.
std::string EncodeMark(const std::vector<std::pair<char, std::string>>& ops) {
  std::string out;
  for (const auto& [kind, rel] : ops) {
    out += kind;
    out += ' ';
    out += std::to_string(rel.size());
    out += ' ';
    out += rel;
    out += '\n';
  }
  return out + kMarkEnd;
}

bool DecodeMark(const std::string& bytes, std::vector<std::pair<char, std::string>>& ops) {
  size_t p = 0;
  while (p < bytes.size()) {
    if (bytes.compare(p, std::string::npos, kMarkEnd) == 0) return true;
    const char kind = bytes[p];
    if ((kind != 'P' && kind != 'D' && kind != 'F') || p + 2 > bytes.size() || bytes[p + 1] != ' ') return false;
    size_t q = p + 2;
    size_t len = 0;
    while (q < bytes.size() && bytes[q] >= '0' && bytes[q] <= '9' && len < (1u << 20)) len = len * 10 + (bytes[q++] - '0');
    if (q >= bytes.size() || bytes[q] != ' ' || q + 1 + len >= bytes.size() || bytes[q + 1 + len] != '\n') return false;
    std::string rel = bytes.substr(q + 1, len);
    // A path that could leave the folder is no path of ours.
    if (rel.empty() || rel[0] == '/' || rel == ".." || rel.rfind("../", 0) == 0 ||
        rel.find("/../") != std::string::npos)
      return false;
    ops.emplace_back(kind, std::move(rel));
    p = q + 2 + len;
  }
  return false;
}

bool WriteMark(const std::string& path, const std::string& bytes, int& err) {
  const std::string n = Native(path);
  const std::string tmp = n + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    err = errno;
    return false;
  }
  const char* p = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (!ok) err = errno;
  ::close(fd);
  if (ok && ::rename(tmp.c_str(), n.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  SyncPath(FolderPart(path), true);
  return true;
}

// Carries out the operations of a committed change; each one is done at
// most once whatever was done before (a put whose staged file is gone was
// made, a delete of a missing file is done), so a change cut short is
// finished by running this again. step numbers the operations for the
// test hook.
bool Apply(const std::string& root, const std::string& stagingFolder,
           const std::vector<std::pair<char, std::string>>& ops, Failure& failure) {
  std::set<std::string> touched, made;
  int step = 0;
  for (const auto& [kind, rel] : ops) {
    const std::string target = Join(root, rel);
    const std::string nt = Native(target);
    if (kind == 'P') {
      // A staged file that is gone was put in place by an earlier run.
      const std::string staged = Join(Join(stagingFolder, kFilesFolder), rel);
      const std::string folder = FolderPart(target);
      if (made.insert(folder).second) CreateFolderTree(folder);
      if (!RenameReplacing(staged, target) && (errno != ENOENT || FileExists(staged))) {
        failure = {target, ReasonText(errno)};
        return false;
      }
      touched.insert(folder);
    } else if (kind == 'D') {
      if (::unlink(nt.c_str()) != 0 && errno != ENOENT) {
        failure = {target, ReasonText(errno)};
        return false;
      }
      touched.insert(FolderPart(target));
    } else if (kind == 'F') {
      if (::rmdir(nt.c_str()) == 0) touched.insert(FolderPart(target));
    }
    Step(++step);
  }
  for (const std::string& folder : touched) SyncPath(folder, true);
  return true;
}

}  // namespace

void FolderTransaction::SetStepHook(StepHook hook) {
  std::lock_guard<std::mutex> lock(g_stepMutex);
  g_stepHook = std::move(hook);
}

FolderTransaction::FolderTransaction(const std::string& root) : root_(root) {
  // The folder is made under another name and locked before it bears the
  // staging name, so that a recovery never finds one of ours unlocked
  // while we live.
  const std::string unique = UniqueSuffix();
  const std::string making = Join(root, kMakingPrefix + unique);
  const std::string staging = kStagingPrefix + unique;
  const std::string folder = Join(root, staging);
  if (!EnsureFolder(making)) {
    const int err = errno;
    Fail(root, ReasonText(FolderExists(root) ? err : ENOENT));
    return;
  }
  // The lock tells a recovery in another process that this stage is alive.
  const std::string lock = Native(Join(making, kLockFile));
  lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0 || !EnsureFolder(Join(making, kFilesFolder)) ||
      ::rename(Native(making).c_str(), Native(folder).c_str()) != 0) {
    Fail(root, ReasonText(errno));
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
    DeleteTree(making);
    return;
  }
  staging_ = staging;
  stagingFolder_ = folder;
  scratch_ = std::make_unique<ScratchFolder>(StageFolder());
}

FolderTransaction::~FolderTransaction() {
  if (!stagingFolder_.empty() && !committed_) DeleteTree(stagingFolder_);
  if (lockFd_ >= 0) ::close(lockFd_);
}

void FolderTransaction::Abandon() {
  if (stagingFolder_.empty() || committed_) return;
  scratch_.reset();
  DeleteTree(stagingFolder_);
  stagingFolder_.clear();
}

bool FolderTransaction::Fail(const std::string& path, const std::string& reason) {
  failure_ = {path, reason};
  return false;
}

bool FolderTransaction::FailDroppingStage(const std::string& path, const std::string& reason) {
  DeleteTree(stagingFolder_);
  return Fail(path, reason);
}

std::string FolderTransaction::StageFolder() const { return Join(stagingFolder_, kFilesFolder); }

std::string FolderTransaction::StagePath(const std::string& rel) const { return Join(StageFolder(), rel); }

std::string FolderTransaction::RootPathOf(const std::string& path) const {
  const std::string prefix = Join(stagingFolder_, kFilesFolder) + "/";
  if (!stagingFolder_.empty() && path.rfind(prefix, 0) == 0) return Join(root_, path.substr(prefix.size()));
  if (!stagingFolder_.empty() && path.rfind(stagingFolder_, 0) == 0) return root_;
  return path;
}

bool FolderTransaction::Move(const std::string& from, const std::string& to) {
  const std::string src = Join(root_, from);
  const std::string dst = StagePath(to);
  if (!FileExists(src)) return Fail(src, ReasonText(ENOENT));
  if (!CreateFolderTree(FolderPart(dst))) return Fail(Join(root_, to), ReasonText(errno));
  // A link costs nothing and leaves the original where it is until commit.
  if (::link(Native(src).c_str(), Native(dst).c_str()) != 0) {
    std::string why;
    if (!CopyFile(src, dst, &why)) return Fail(Join(root_, to), why);
  }
  ExpectNew(to);
  Delete(from);
  return true;
}

void FolderTransaction::Delete(const std::string& rel) { deletes_.insert(rel); }

void FolderTransaction::RemoveFolderIfEmpty(const std::string& rel) { folders_.push_back(rel); }

void FolderTransaction::ExpectNew(const std::string& rel) { expectNew_.insert(rel); }

void FolderTransaction::PutLast(const std::string& rel) { last_.push_back(rel); }

bool FolderTransaction::Prepare() {
  if (prepared_) return preparedOk_;
  prepared_ = true;
  if (!Ok()) return false;

  // Staged files that the folder holds already are not put. A new name
  // (a move) is never dropped: its old name must go.
  // Those found to differ are not compared again once on disk.
  std::unordered_set<std::string> compared;
  hashes_.clear();
  auto unchanged = [&](const std::string& rel, const std::string& bytes) {
    if (!expectNew_.count(rel) && HoldsBytes(Join(root_, rel), bytes)) return true;
    hashes_[rel] = ContentHash(bytes);
    compared.insert(rel);
    return false;
  };
  unchanged_.clear();
  for (const std::string& rel : DropKeptFiles(StageFolder(), unchanged)) unchanged_.insert(rel);

  // Everything written so far must be on disk before the mark.
  {
    WriteBatch batch;
    std::string why;
    if (!batch.Commit(&why)) return FailDroppingStage(RootPathOf(LastFailure().path), LastFailure().reason);
  }
  std::vector<std::string> staged;
  ListFiles(Join(stagingFolder_, kFilesFolder), {}, staged);
  // Files staged on disk (copies) are compared too, where the sizes agree.
  std::erase_if(staged, [&](const std::string& rel) {
    if (expectNew_.count(rel) || compared.count(rel)) return false;
    struct stat a, b;
    const std::string sa = Native(StagePath(rel)), sb = Native(Join(root_, rel));
    if (sa.empty() || sb.empty() || ::stat(sa.c_str(), &a) != 0 || ::stat(sb.c_str(), &b) != 0 || a.st_size != b.st_size)
      return false;
    std::string bytes;
    if (!ReadFile(StagePath(rel), bytes)) return false;
    if (!HoldsBytes(Join(root_, rel), bytes)) {
      hashes_[rel] = ContentHash(bytes);
      return false;
    }
    DeleteFile(StagePath(rel));
    unchanged_.insert(rel);
    return true;
  });
  std::stable_partition(staged.begin(), staged.end(), [&](const std::string& rel) {
    return std::find(last_.begin(), last_.end(), rel) == last_.end();
  });
  const std::set<std::string> puts(staged.begin(), staged.end());

  // What can be known before the mark is checked now, so that a refusal
  // leaves the folder untouched: a staged file must not replace a folder,
  // and a new name must not replace a file that stays.
  std::set<std::string> checkedFolders;
  for (const std::string& rel : staged) {
    const std::string target = Join(root_, rel);
    struct stat st;
    const std::string nt = Native(target);
    const bool exists = !nt.empty() && ::stat(nt.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return FailDroppingStage(target, ReasonText(EISDIR));
    if (exists && expectNew_.count(rel) && !deletes_.count(rel)) return FailDroppingStage(target, ReasonText(EEXIST));
    for (std::string parent = FolderPart(rel); !parent.empty(); parent = FolderPart(parent)) {
      if (!checkedFolders.insert(parent).second) break;  // this folder and those above it are checked
      if (Exists(Join(root_, parent)) && !FolderExists(Join(root_, parent)))
        return FailDroppingStage(target, ReasonText(ENOTDIR));
    }
  }

  std::vector<std::pair<char, std::string>> ops;
  for (const std::string& rel : staged) ops.emplace_back('P', rel);
  // A file that a staged one replaces, or that holds the staged bytes
  // already, is not deleted.
  for (const std::string& rel : deletes_)
    if (!puts.count(rel) && !unchanged_.count(rel)) ops.emplace_back('D', rel);
  for (const std::string& rel : folders_) ops.emplace_back('F', rel);
  ops_.clear();
  for (const auto& [kind, rel] : ops) ops_.push_back({kind, rel});

  // What would stop a rename or an unlink is seen now too, so that such a
  // refusal also leaves the folder untouched; the roll-forward after the
  // mark stays for what cannot be foreseen.
  {
    std::map<std::string, std::pair<int, int>> folders;
    for (const auto& [kind, rel] : ops) {
      if (kind == 'F') continue;
      const std::string target = Join(root_, rel);
      if (const int err = ChangeRefusal(target, kind == 'D', folders)) return FailDroppingStage(target, ReasonText(err));
    }
  }
  preparedOk_ = true;
  return true;
}

std::vector<FolderTransaction::Change> FolderTransaction::Changes() const {
  std::vector<Change> changes;
  for (const Op& op : ops_)
    if (op.kind != 'F') changes.push_back({op.rel, op.kind == 'D'});
  return changes;
}

bool FolderTransaction::HashOf(const std::string& rel, uint64_t& hash) const {
  auto it = hashes_.find(rel);
  if (it == hashes_.end()) return false;
  hash = it->second;
  return true;
}

bool FolderTransaction::Commit() {
  if (!Prepare()) return false;
  std::vector<std::pair<char, std::string>> ops;
  for (const Op& op : ops_) ops.emplace_back(op.kind, op.rel);
  if (ops.empty()) {
    // Nothing changes: no mark, no sync.
    committed_ = true;
    DeleteTree(stagingFolder_);
    return true;
  }

  if (!SyncFileSystem(stagingFolder_)) return FailDroppingStage(root_, ReasonText(errno));
  Step(-1);
  int err = 0;
  if (!WriteMark(Join(stagingFolder_, kMarkFile), EncodeMark(ops), err)) return FailDroppingStage(root_, ReasonText(err));
  committed_ = true;
  Step(0);

  if (!Apply(root_, stagingFolder_, ops, failure_)) {
    // The change counts as made: whoever uses the folder next finishes it
    // (this transaction never touches the stage again).
    ::close(lockFd_);
    lockFd_ = -1;
    return false;
  }
  Step(OperationCount() + 1);
  // The mark goes first: a staging folder without it holds nothing that
  // is still to be done.
  ::unlink(Native(Join(stagingFolder_, kMarkFile)).c_str());
  DeleteTree(stagingFolder_);
  SyncPath(root_, true);
  return true;
}

FolderLock::~FolderLock() { Release(); }

int64_t SteadyMs() {
  struct timespec t;
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

void FolderLock::SetTakenHook(TakenHook hook) {
  std::lock_guard<std::mutex> lock(g_stepMutex);
  g_takenHook = std::move(hook);
}

bool FolderLock::Take(const std::string& folder, int waitMs, Mode mode) {
  if (!TakeLock(folder, waitMs, mode)) return false;
  TakenHook hook;
  {
    std::lock_guard<std::mutex> lock(g_stepMutex);
    hook = g_takenHook;
  }
  if (hook) hook(folder, mode);
  return true;
}

bool FolderLock::TakeLock(const std::string& folder, int waitMs, Mode mode) {
  Release();
  const std::string n = Native(folder);
  fd_ = n.empty() ? -1 : ::open(n.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  folder_ = folder;
  mode_ = mode;
  held_ = true;
  if (fd_ < 0) return true;
  // The lock is tried again and again rather than waited for: a wait for
  // it cannot be bounded.
  const int operation = (mode == Mode::kShared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  const int64_t deadline = SteadyMs() + waitMs;
  for (;;) {
    if (::flock(fd_, operation) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      // No such locks here: nothing to hold.
      ::close(fd_);
      fd_ = -1;
      return true;
    }
    if (SteadyMs() >= deadline) break;
    ::usleep(20'000);
  }
  Release();
  return false;
}

void FolderLock::Release() {
  // Closing the descriptor lets the lock go.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  held_ = false;
  folder_.clear();
}

RecoveryReport RecoverFolderTransactions(const std::string& root) {
  RecoveryReport report;
  const std::string prefix = FolderTransaction::kStagingPrefix;
  for (const std::string& name : StagingNames(root)) {
    const bool staging = name.rfind(prefix, 0) == 0;
    const std::string folder = Join(root, name);
    if (!FolderExists(folder)) continue;
    // Its owner holds the lock while it lives.
    const int fd = ::open(Native(Join(folder, kLockFile)).c_str(), O_RDWR | O_CLOEXEC);
    const bool alive = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!staging) {
      // A folder that never became a stage holds nothing of the project;
      // one without its lock file may be being made right now.
      if (fd >= 0 && !alive) DeleteTree(folder);
      if (fd >= 0) ::close(fd);
      continue;
    }
    const bool committed = FileExists(Join(folder, kMarkFile));
    if (alive) {
      if (committed) ++report.busy;
      ::close(fd);
      continue;
    }
    std::string mark;
    std::vector<std::pair<char, std::string>> ops;
    if (committed) {
      Failure failure;
      if (!ReadFile(Join(folder, kMarkFile), mark) || !DecodeMark(mark, ops)) {
        report.failed.push_back({folder, "保存の記録が壊れています。"});
      } else if (!Apply(root, folder, ops, failure)) {
        report.failed.push_back(failure);
      } else {
        ++report.rolledForward;
        DeleteTree(folder);
      }
    } else {
      ++report.removed;
      DeleteTree(folder);
    }
    if (fd >= 0) ::close(fd);
  }
  if (report.rolledForward || report.removed) SyncPath(root, true);
  return report;
}

}  // namespace files
