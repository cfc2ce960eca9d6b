#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <random>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/cp932.h"
#include "platform/fd_write.h"
#include "platform/file_ledger.h"

namespace files {
namespace {

std::mutex g_hookMutex;
WriteFaultHook g_hook;
int g_faultErrno = EIO;
thread_local Failure g_lastFailure;

const char kBadPathText[] = "ファイル名にこのシステムで扱えない文字が含まれています。";

// CP932 path to the file system's UTF-8; false when it does not convert.
bool Native(const std::string& path, std::string& out) { return cp932::ToUtf8(path, out); }

bool StatPath(const std::string& path, struct stat& st) {
  std::string n;
  if (!Native(path, n) || n.empty()) return false;
  return ::stat(n.c_str(), &st) == 0;
}

// The reason for the current errno, in the user's language.
std::string ErrnoText() { return ReasonText(errno); }

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Sets *error and remembers the failure for LastFailure; returns false.
bool Fail(std::string* error, const std::string& path, const std::string& reason) {
  g_lastFailure = {path, reason};
  SetError(error, reason);
  return false;
}

// True when the hook lets the write through; otherwise errno is the
// refusal's error number.
bool HookAllows(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  if (!g_hook || g_hook(path)) return true;
  errno = g_faultErrno;
  return false;
}

// The open batch of this thread. Kept files are found by path through the
// index, so a batch of thousands of files costs the same per file as one
// of ten.
struct Batch {
  int depth = 0;
  bool failed = false;
  std::string error;
  std::vector<std::pair<std::string, std::string>> pending;  // CP932 path, bytes, in write order
  std::unordered_map<std::string, size_t> index;              // path -> place in pending
  std::string lastFolder;                                     // the folder last found to exist
  ~Batch();
};
thread_local bool t_batchGone = false;
thread_local Batch t_batch;
Batch::~Batch() { t_batchGone = true; }

// Destructors of static objects may still use files at exit, after this
// thread's own objects are gone; they get a batch that lives to the end.
Batch& CurrentBatch() {
  if (!t_batchGone) return t_batch;
  static Batch* late = new Batch;
  return *late;
}

const std::string* Pending(const std::string& path) {
  Batch& batch = CurrentBatch();
  if (batch.pending.empty()) return nullptr;
  auto it = batch.index.find(path);
  return it == batch.index.end() ? nullptr : &batch.pending[it->second].second;
}

// Folders below which files are written in place, without a temporary
// file: see ScratchFolder.
thread_local std::vector<std::string> g_scratch;

bool InScratch(const std::string& path) {
  for (const std::string& folder : g_scratch)
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/')
      return true;
  return false;
}

// ------------------------------------------------------- content signatures
//
// What the program last read from or wrote to each file: the file's
// identity, size and times as they were then, and a hash of its bytes. A
// file whose identity, size and times are still the same holds the same
// bytes, so whether new bytes differ from it is known without reading it.
// A file changed by anyone else gets new times, and is read again. A file
// whose change time was too recent when it was remembered could be
// changed again within the same tick of the file system's clock without
// its times showing it; it is read again until it is older than that.

struct Signature {
  FileStamp stamp;
  uint64_t hash;
  bool recent;
};

std::mutex g_signatureMutex;
std::unordered_map<std::string, Signature> g_signatures;  // by CP932 path
bool g_skipUnchanged = true;
// A long session that opens many projects does not keep every file it
// ever saw.
constexpr size_t kMaxSignatures = 1u << 20;

FileStamp StampOfStat(const struct stat& st) {
  FileStamp s;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.mtimeSec = st.st_mtim.tv_sec;
  s.mtimeNsec = st.st_mtim.tv_nsec;
  s.ctimeSec = st.st_ctim.tv_sec;
  s.ctimeNsec = st.st_ctim.tv_nsec;
  return s;
}

void Remember(const std::string& path, const struct stat& st, uint64_t hash) {
  const FileStamp stamp = StampOfStat(st);
  const bool recent = StampIsRecent(stamp);
  std::lock_guard<std::mutex> lock(g_signatureMutex);
  if (g_signatures.size() >= kMaxSignatures) g_signatures.clear();
  g_signatures[path] = {stamp, hash, recent};
}

void Forget(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_signatureMutex);
  g_signatures.erase(path);
}

// The remembered hash of the file as stat shows it now; false when there
// is none or the file is no longer the one remembered.
bool RememberedHash(const std::string& path, const struct stat& st, uint64_t& hash) {
  std::lock_guard<std::mutex> lock(g_signatureMutex);
  auto it = g_signatures.find(path);
  if (it == g_signatures.end()) return false;
  const Signature& s = it->second;
  if (s.recent || !(s.stamp == StampOfStat(st))) return false;
  hash = s.hash;
  return true;
}

// What a descriptor or a path that is not a regular file is, for the
// refusal's reason.
EntryKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::kFile;
  if (S_ISDIR(mode)) return EntryKind::kFolder;
  return EntryKind::kOther;
}

// Reads a file through its descriptor; st describes what was read. Only a
// regular file is read, and only when it holds at most maxBytes (judged by
// its size first, and again while reading, as it may grow): anything else
// leaves *refused with the reason and reads nothing. The descriptor opens
// without waiting, so a named pipe in a file's place does not hang the
// reader. limit stops the reading after that many bytes (a file's head).
bool ReadNative(const std::string& native, std::string& bytes, struct stat& st, int& err,
                uint64_t maxBytes = UINT64_MAX, std::string* refused = nullptr, size_t limit = SIZE_MAX) {
  int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    err = errno;
    return false;
  }
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) err = errno ? errno : EIO;
  std::string refusal;
  if (ok && !S_ISREG(st.st_mode)) refusal = KindReasonText(KindOfMode(st.st_mode));
  else if (ok && static_cast<uint64_t>(st.st_size) > maxBytes) refusal = TooLargeText(static_cast<uint64_t>(st.st_size));
  if (!refusal.empty()) {
    ::close(fd);
    if (refused) *refused = refusal;
    err = 0;
    return false;
  }
  if (ok && st.st_size > 0) bytes.reserve(std::min<size_t>(static_cast<size_t>(st.st_size), limit));
  char buf[65536];
  while (ok && bytes.size() < limit) {
    ssize_t r = ::read(fd, buf, std::min<size_t>(sizeof buf, limit - bytes.size()));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      ok = false;
      err = errno ? errno : EIO;
      break;
    }
    if (r == 0) break;
    bytes.append(buf, static_cast<size_t>(r));
    if (bytes.size() > maxBytes) {
      ::close(fd);
      if (refused) *refused = TooLargeText(bytes.size());
      err = 0;
      return false;
    }
  }
  ::close(fd);
  return ok;
}

// True when the file at path holds exactly these bytes.
bool HoldsBytes(const std::string& path, const std::string& native, const std::string& bytes) {
  struct stat st;
  if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (static_cast<size_t>(st.st_size) != bytes.size()) return false;
  uint64_t hash;
  if (RememberedHash(path, st, hash)) return hash == ContentHash(bytes);
  std::string now;
  int err = 0;
  struct stat read;
  if (!ReadNative(native, now, read, err)) return false;
  if (now.size() == static_cast<size_t>(read.st_size)) Remember(path, read, ContentHash(now));
  return now == bytes;
}

// Remembers what was just written to path.
void RememberWritten(const std::string& path, const std::string& native, const std::string& bytes) {
  struct stat st;
  if (::stat(native.c_str(), &st) == 0 && static_cast<size_t>(st.st_size) == bytes.size())
    Remember(path, st, ContentHash(bytes));
  else
    Forget(path);
}

bool Flush(std::string* error);

// Operations that would not see kept bytes commit them first.
bool FlushForOperation(std::string* error) {
  Batch& batch = CurrentBatch();
  batch.lastFolder.clear();  // the operation may remove folders
  return batch.pending.empty() || Flush(error);
}

using fdio::WriteAll;

}  // namespace

bool Exists(const std::string& path) {
  if (Pending(path)) return true;
  struct stat st;
  return StatPath(path, st);
}

bool FileExists(const std::string& path) {
  if (Pending(path)) return true;
  struct stat st;
  return StatPath(path, st) && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st;
  return StatPath(path, st) && S_ISDIR(st.st_mode);
}

bool EnsureFolder(const std::string& path) {
  if (FolderExists(path)) return true;
  std::string n;
  if (!Native(path, n)) return Fail(nullptr, path, kBadPathText);
  if (n.empty()) return Fail(nullptr, path, FolderReasonText(ENOENT));
  if (::mkdir(n.c_str(), 0777) == 0) return true;
  const int err = errno;
  // Another process may have made it meanwhile.
  if (err == EEXIST && FolderExists(path)) return true;
  return Fail(nullptr, path, FolderReasonText(err));
}

bool CreateFolderTree(const std::string& path) {
  if (path.empty()) return false;
  if (FolderExists(path)) return true;
  std::string parent = FolderPart(path);
  if (!parent.empty() && !CreateFolderTree(parent)) return false;
  return EnsureFolder(path);
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string FolderPart(const std::string& path) {
  size_t p = cp932::FindLastChar(path, '/');
  if (p == std::string::npos || p == 0) return p == 0 ? std::string("/") : std::string();
  return path.substr(0, p);
}

std::string NamePart(const std::string& path) {
  size_t p = cp932::FindLastChar(path, '/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

std::string Extension(const std::string& path) {
  std::string name = NamePart(path);
  size_t p = cp932::FindLastChar(name, '.');
  return p == std::string::npos ? std::string() : name.substr(p);
}

std::string StemPart(const std::string& path) {
  std::string name = NamePart(path);
  size_t p = cp932::FindLastChar(name, '.');
  return p == std::string::npos ? name : name.substr(0, p);
}

namespace {

// Reads at most limit bytes of the file at path (a file kept for a batch
// included), judging what stands there before reading it; a failure goes
// to *error with its reason. st is filled when the bytes came from disk.
bool ReadJudged(const std::string& path, std::string& bytes, std::string* error, uint64_t maxBytes, size_t limit,
                struct stat& st, bool& fromDisk) {
  bytes.clear();
  fromDisk = false;
  if (const std::string* kept = Pending(path)) {
    if (kept->size() > maxBytes) return Fail(error, path, TooLargeText(kept->size()));
    bytes = kept->substr(0, limit);
    return true;
  }
  std::string n;
  if (!Native(path, n)) return Fail(error, path, kBadPathText);
  int err = 0;
  std::string refused;
  if (!ReadNative(n, bytes, st, err, maxBytes, &refused, limit)) {
    bytes.clear();
    if (!refused.empty()) return Fail(error, path, refused);
    return Fail(error, path, ReasonText(err == EISDIR || err == 0 ? EIO : err));
  }
  fromDisk = true;
  return true;
}

}  // namespace

bool ReadFile(const std::string& path, std::string& bytes, std::string* error, uint64_t maxBytes) {
  struct stat st;
  bool fromDisk = false;
  if (!ReadJudged(path, bytes, error, maxBytes, SIZE_MAX, st, fromDisk)) return false;
  if (fromDisk && S_ISREG(st.st_mode) && bytes.size() == static_cast<size_t>(st.st_size)) {
    const uint64_t hash = ContentHash(bytes);
    Remember(path, st, hash);
    FileLedger::NoteRead(path, StampOfStat(st), hash);
  }
  return true;
}

bool ReadFileHead(const std::string& path, size_t count, std::string& bytes, std::string* error, uint64_t maxBytes) {
  struct stat st;
  bool fromDisk = false;
  return ReadJudged(path, bytes, error, maxBytes, count, st, fromDisk);
}

EntryKind KindOf(const std::string& path) {
  if (Pending(path)) return EntryKind::kFile;
  struct stat st;
  if (!StatPath(path, st)) return EntryKind::kMissing;
  return KindOfMode(st.st_mode);
}

uint64_t ContentHash(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

bool StampIsRecent(const FileStamp& s) {
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  const int64_t n = int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  return n - (s.ctimeSec * 1'000'000'000 + s.ctimeNsec) < kFileClockTickNs ||
         n - (s.mtimeSec * 1'000'000'000 + s.mtimeNsec) < kFileClockTickNs;
}

bool StampOf(const std::string& path, FileStamp& stamp) {
  struct stat st;
  if (!StatPath(path, st) || !S_ISREG(st.st_mode)) return false;
  stamp = StampOfStat(st);
  return true;
}

namespace {

// Writes bytes to a new temporary file beside the native path; syncs it when
// asked. Returns the temporary file's native path, empty on failure.
std::string WriteTemp(const std::string& native, const std::string& bytes, bool sync, std::string& why) {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  std::string tmp = native + ".tmp" + std::to_string(rng() % 1000000000ULL);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    why = ErrnoText();
    return {};
  }
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && (!sync || ::fsync(fd) == 0);
  if (!ok) why = ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = ErrnoText();
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return {};
  }
  return tmp;
}

void SyncFolder(const std::string& dir) {
  std::string ndir;
  if (Native(dir.empty() ? std::string(".") : dir, ndir)) {
    int dfd = ::open(ndir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
}

// Writes bytes straight to the native path (a scratch folder's file).
bool WriteInPlace(const std::string& native, const std::string& bytes, std::string& why) {
  int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    why = ErrnoText();
    return false;
  }
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  if (!ok) why = ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = ErrnoText();
  }
  return ok;
}

bool Flush(std::string* error) {
  Batch& batch = CurrentBatch();
  std::vector<std::pair<std::string, std::string>> pending;
  pending.swap(batch.pending);
  batch.index.clear();
  batch.lastFolder.clear();
  struct Temp {
    std::string target, native, tmp;  // tmp empty: written in place
    const std::string* bytes;
  };
  std::vector<Temp> temps;
  auto fail = [&](const std::string& path, const std::string& why) {
    for (const Temp& t : temps)
      if (!t.tmp.empty()) ::unlink(t.tmp.c_str());
    batch.failed = true;
    batch.error = path + ": " + why;
    g_lastFailure = {path, why};
    SetError(error, batch.error);
    return false;
  };
  for (auto& [path, bytes] : pending) {
    std::string native, why;
    if (!Native(path, native)) return fail(path, kBadPathText);
    // A file that holds these bytes already is left alone.
    if (g_skipUnchanged && HoldsBytes(path, native, bytes)) continue;
    if (InScratch(path)) {
      if (!WriteInPlace(native, bytes, why)) return fail(path, why);
      temps.push_back({path, native, {}, &bytes});
      continue;
    }
    std::string tmp = WriteTemp(native, bytes, false, why);
    if (tmp.empty()) return fail(path, why);
    temps.push_back({path, native, tmp, &bytes});
  }
  // One sync per file system makes every temporary file durable before any
  // of them replaces its target. Scratch files replace nothing: whoever
  // moves them into place syncs them first.
  std::set<dev_t> synced;
  for (const Temp& t : temps) {
    if (t.tmp.empty()) continue;
    const std::string& written = t.tmp;
    struct stat st;
    if (::stat(written.c_str(), &st) != 0 || !synced.insert(st.st_dev).second) continue;
    int fd = ::open(written.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
      const std::string why = ErrnoText();
      if (fd >= 0) ::close(fd);
      return fail(t.target, why);
    }
    ::close(fd);
  }
  std::set<std::string> folders;
  for (size_t i = 0; i < temps.size(); ++i) {
    if (!temps[i].tmp.empty() && ::rename(temps[i].tmp.c_str(), temps[i].native.c_str()) != 0) {
      const std::string why = ErrnoText();
      const std::string target = temps[i].target;
      temps.erase(temps.begin(), temps.begin() + static_cast<std::ptrdiff_t>(i));
      return fail(target, why);
    }
    RememberWritten(temps[i].target, temps[i].native, *temps[i].bytes);
    if (!temps[i].tmp.empty()) folders.insert(FolderPart(temps[i].target));
  }
  for (const std::string& f : folders) SyncFolder(f);
  return !batch.failed;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
  Batch& batch = CurrentBatch();
  if (!HookAllows(path)) return Fail(error, path, ErrnoText());
  std::string n;
  if (!Native(path, n) || n.empty()) return Fail(error, path, kBadPathText);
  if (batch.depth > 0) {
    std::string folder = FolderPart(path);
    if (folder.empty()) folder = ".";
    // Thousands of files of one folder look for it once.
    if (folder != batch.lastFolder) {
      if (!FolderExists(folder)) return Fail(error, path, ReasonText(ENOENT));
      batch.lastFolder = folder;
    }
    auto [it, added] = batch.index.emplace(path, batch.pending.size());
    if (added)
      batch.pending.emplace_back(path, bytes);
    else
      batch.pending[it->second].second = bytes;
    return true;
  }
  // A file that holds these bytes already is left alone: its time stays,
  // and nothing is written, synced or renamed.
  if (g_skipUnchanged && HoldsBytes(path, n, bytes)) return true;
  std::string why;
  if (InScratch(path)) {
    if (!WriteInPlace(n, bytes, why)) return Fail(error, path, why);
    RememberWritten(path, n, bytes);
    return true;
  }
  std::string tmp = WriteTemp(n, bytes, true, why);
  if (tmp.empty()) return Fail(error, path, why);
  if (::rename(tmp.c_str(), n.c_str()) != 0) {
    why = ErrnoText();
    ::unlink(tmp.c_str());
    return Fail(error, path, why);
  }
  RememberWritten(path, n, bytes);
  // Make the rename itself durable.
  SyncFolder(FolderPart(path));
  return true;
}

ScratchFolder::ScratchFolder(const std::string& folder) : folder_(folder) { g_scratch.push_back(folder_); }

ScratchFolder::~ScratchFolder() {
  auto it = std::find(g_scratch.rbegin(), g_scratch.rend(), folder_);
  if (it != g_scratch.rend()) g_scratch.erase(std::next(it).base());
}

bool HoldsBytes(const std::string& path, const std::string& bytes) {
  if (const std::string* kept = Pending(path)) return *kept == bytes;
  std::string n;
  return Native(path, n) && !n.empty() && HoldsBytes(path, n, bytes);
}

void SetSkipUnchangedWrites(bool skip) { g_skipUnchanged = skip; }

std::vector<std::string> DropKeptFiles(const std::string& folder,
                                       const std::function<bool(const std::string& rel, const std::string& bytes)>& drop) {
  Batch& batch = CurrentBatch();
  std::vector<std::string> dropped;
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  std::vector<std::pair<std::string, std::string>> kept;
  kept.reserve(batch.pending.size());
  for (auto& entry : batch.pending) {
    if (entry.first.size() > prefix.size() && entry.first.compare(0, prefix.size(), prefix) == 0 &&
        drop(entry.first.substr(prefix.size()), entry.second)) {
      dropped.push_back(entry.first.substr(prefix.size()));
      continue;
    }
    kept.push_back(std::move(entry));
  }
  batch.pending.swap(kept);
  batch.index.clear();
  for (size_t i = 0; i < batch.pending.size(); ++i) batch.index.emplace(batch.pending[i].first, i);
  return dropped;
}

bool RenameReplacing(const std::string& from, const std::string& to) {
  std::string a, b;
  if (!Native(from, a) || !Native(to, b)) {
    errno = EINVAL;
    return false;
  }
  if (::rename(a.c_str(), b.c_str()) != 0) return false;
  // The file was written just now (its times are too recent to be
  // trusted): the next comparison reads it.
  Forget(from);
  Forget(to);
  return true;
}

bool LinkReplacing(const std::string& src, const std::string& dst, std::string* error) {
  if (Pending(src) || Pending(dst)) return CopyFile(src, dst, error);
  std::string a, b;
  if (!Native(src, a) || !Native(dst, b)) return Fail(error, dst, kBadPathText);
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  const std::string tmp = b + ".tmp" + std::to_string(rng() % 1000000000ULL);
  if (::link(a.c_str(), tmp.c_str()) != 0) return CopyFile(src, dst, error);
  if (::rename(tmp.c_str(), b.c_str()) != 0) {
    const std::string why = ErrnoText();
    ::unlink(tmp.c_str());
    return Fail(error, dst, why);
  }
  // Where dst was a name of the same file already, the rename does
  // nothing and the temporary name stays.
  ::unlink(tmp.c_str());
  Forget(dst);
  return true;
}

WriteBatch::WriteBatch() {
  Batch& batch = CurrentBatch();
  if (batch.depth++ == 0) {
    batch.lastFolder.clear();
    batch.failed = false;
    batch.error.clear();
  }
}

WriteBatch::~WriteBatch() {
  Batch& batch = CurrentBatch();
  if (--batch.depth == 0) {
    if (!batch.pending.empty()) Flush(nullptr);
    batch.failed = false;
  }
}

bool WriteBatch::Commit(std::string* error) {
  Batch& batch = CurrentBatch();
  if (!batch.pending.empty()) return Flush(error);
  if (batch.failed) SetError(error, batch.error);
  return !batch.failed;
}

bool CopyFile(const std::string& src, const std::string& dst, std::string* error) {
  std::string bytes;
  if (!ReadFile(src, bytes, error)) return false;
  return WriteFileAtomic(dst, bytes, error);
}

bool RenameNoReplace(const std::string& from, const std::string& to, std::string* error) {
  if (!FlushForOperation(error)) return false;
  std::string a, b;
  if (!Native(from, a) || !Native(to, b)) return Fail(error, to, kBadPathText);
  // link + unlink never replaces an existing target; folders fall back to
  // a checked rename.
  Forget(from);
  Forget(to);
  if (::link(a.c_str(), b.c_str()) == 0) {
    ::unlink(a.c_str());
    return true;
  }
  if (errno == EEXIST || Exists(to)) return Fail(error, to, ReasonText(EEXIST));
  if (::rename(a.c_str(), b.c_str()) != 0) return Fail(error, to, ErrnoText());
  return true;
}

bool DeleteFile(const std::string& path) {
  if (!FlushForOperation(nullptr)) return false;
  Forget(path);
  std::string n;
  return Native(path, n) && ::unlink(n.c_str()) == 0;
}

bool DeleteTree(const std::string& path) {
  if (!FolderExists(path)) return DeleteFile(path);
  for (const auto& name : List(path)) {
    if (!DeleteTree(Join(path, name))) return false;
  }
  return RemoveEmptyFolder(path);
}

bool RemoveEmptyFolder(const std::string& path) {
  std::string n;
  return Native(path, n) && ::rmdir(n.c_str()) == 0;
}

std::vector<std::string> List(const std::string& folder) {
  std::vector<std::string> names;
  FlushForOperation(nullptr);
  std::string n;
  if (!Native(folder, n)) return names;
  DIR* d = ::opendir(n.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string c;
    // Names that have no CP932 form cannot be addressed by the program.
    if (cp932::FromUtf8(name, c)) names.push_back(c);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

bool IsSafeName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (size_t p = 0; p < name.size(); p = cp932::NextChar(name, p)) {
    if (cp932::CharLength(name, p) == 2) continue;
    unsigned char c = static_cast<unsigned char>(name[p]);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    // A lone lead byte at the end is not a character.
    if (cp932::IsLeadByte(c)) return false;
  }
  std::string utf8;
  return cp932::ToUtf8(name, utf8);
}

void SetWriteFaultHook(WriteFaultHook hook) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  g_hook = std::move(hook);
}

void SetWriteFaultErrno(int error) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  g_faultErrno = error;
}

std::string ReasonText(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return "ディスクの空き容量が足りません。";
    case EACCES:
    case EPERM: return "アクセスが拒否されました（書き込みの権限がありません）。";
    case EROFS: return "読み取り専用のフォルダです。";
    case ENOENT: return "ファイルまたはフォルダが見つかりません。";
    case EEXIST: return "同じ名前のファイルがすでにあります。";
    case EISDIR: return "同じ名前のフォルダがあります。";
    case ENOTDIR: return "パスの途中にフォルダではないものがあります。";
    case ENAMETOOLONG: return "ファイル名が長すぎます。";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます。";
    case EBUSY:
    case ETXTBSY: return "ファイルが使用中です。";
    case EIO: return "入出力エラーが発生しました。";
    case ENOEXEC: return "実行できる形式のファイルではありません。";
    default: return "ファイルを操作できませんでした（エラー番号 " + std::to_string(error) + "）。";
  }
}

std::string KindReasonText(EntryKind kind) {
  switch (kind) {
    case EntryKind::kMissing: return ReasonText(ENOENT);
    case EntryKind::kFolder: return "ファイルの代わりに同じ名前のフォルダがあります。";
    case EntryKind::kOther: return "通常のファイルではありません（デバイスや名前付きパイプなど）。";
    default: return std::string();
  }
}

std::string TooLargeText(uint64_t size) {
  // Thousands grouped, as a designer reads a size.
  std::string digits = std::to_string(size), grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return "ファイルが大きすぎるため、読み込みませんでした（" + grouped + " バイト）。";
}

std::string FolderReasonText(int error) {
  switch (error) {
    case EEXIST: return "同じ名前のファイルがあるため、フォルダを作成できません。";
    case ENOENT: return "フォルダを作成する場所が見つかりません。";
    default: return ReasonText(error);
  }
}

const Failure& LastFailure() { return g_lastFailure; }

void ClearLastFailure() { g_lastFailure = {}; }

}  // namespace files
