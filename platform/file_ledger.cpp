/*
 * Keeps, for each ledger, a map from path to the state a file was last seen in, and tells whether
 * the disk still matches it. Entries come from the owner's own notes and from NoteRead, which
 * files::ReadFile calls after a whole read from disk. Questions end in Differs, which trusts the
 * stamps where they decide and reads the bytes only where they do not. The registry lock is taken
 * before a ledger's own, and files are read with neither held.
 */
#include "platform/file_ledger.h"

#include <algorithm>

namespace files {
namespace {

// Every ledger alive, for the reads that happen outside a scope.
std::mutex g_ledgersMutex;
std::vector<FileLedger*> g_ledgers;

thread_local FileLedger* t_scoped = nullptr;
// A count, not a flag, so an inner Loading that ends leaves the outer one in force.
thread_local int t_loading = 0;
// A ledger reading a file to compare it does not note that read.
thread_local bool t_comparing = false;

int64_t Ns(int64_t sec, int64_t nsec) { return sec * 1'000'000'000 + nsec; }

struct timespec Now() {
  struct timespec t;
  ::clock_gettime(CLOCK_REALTIME, &t);
  return t;
}

}  // namespace

FileLedger::FileLedger(const std::string& root) : root_(root), start_(Now()) {
  std::lock_guard<std::mutex> lock(g_ledgersMutex);
  g_ledgers.push_back(this);
}

// Taking the registry lock keeps a NoteRead on another thread from walking onto a dying ledger.
// Only this thread's scope pointer is cleared, so scopes on other threads must end first.
FileLedger::~FileLedger() {
  std::lock_guard<std::mutex> lock(g_ledgersMutex);
  std::erase(g_ledgers, this);
  if (t_scoped == this) t_scoped = nullptr;
}

// With root "/a/b", "/a/b/c" is covered, but "/a/bc/d", "/a/b" and "/a/b/" are not; an empty root
// covers nothing.
bool FileLedger::Covers(const std::string& path) const {
  return !root_.empty() && path.size() > root_.size() + 1 && path.compare(0, root_.size(), root_) == 0 &&
         path[root_.size()] == '/';
}

FileLedger::Scope::Scope(FileLedger& ledger) : previous_(t_scoped) { t_scoped = &ledger; }

FileLedger::Scope::~Scope() { t_scoped = previous_; }

FileLedger::Loading::Loading() { ++t_loading; }

FileLedger::Loading::~Loading() { --t_loading; }

void FileLedger::Note(const std::string& path, const Entry& entry) {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_[path] = entry;
}

void FileLedger::NoteFile(const std::string& path, const uint64_t* hash) {
  Entry e;
  e.present = StampOf(path, e.stamp);
  if (!e.present) return NoteGone(path);
  e.hashKnown = hash != nullptr;
  e.hash = hash ? *hash : 0;
  e.recent = StampIsRecent(e.stamp);
  Note(path, e);
}

// The absent entry stays in the map, so a file that reappears there counts as changed.
void FileLedger::NoteGone(const std::string& path) { Note(path, Entry{}); }

void FileLedger::NoteHeld(const std::string& path) {
  FileStamp now;
  if (!StampOf(path, now)) return NoteGone(path);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(path);
    // Most such files are left as they were: nothing to note.
    if (it != entries_.end() && it->second.present && it->second.stamp == now && !it->second.recent) return;
  }
  std::string bytes;
  t_comparing = true;
  const bool read = ReadFile(path, bytes);
  t_comparing = false;
  // A file that cannot be read keeps its earlier entry.
  if (!read) return;
  const uint64_t hash = ContentHash(bytes);
  NoteFile(path, &hash);
}

void FileLedger::NoteRead(const std::string& path, const FileStamp& stamp, uint64_t hash) {
  if (t_comparing) return;
  Entry e;
  e.present = true;
  e.stamp = stamp;
  e.hashKnown = true;
  e.hash = hash;
  e.recent = StampIsRecent(stamp);
  // An open scope decides alone: a path outside its root is dropped, even under a Loading.
  if (t_scoped) {
    if (t_scoped->Covers(path)) t_scoped->Note(path, e);
    return;
  }
  if (t_loading == 0) return;
  std::lock_guard<std::mutex> lock(g_ledgersMutex);
  for (FileLedger* ledger : g_ledgers)
    if (ledger->Covers(path)) ledger->Note(path, e);
}

bool FileLedger::Differs(const std::string& path, const Entry& e) const {
  FileStamp now;
  const bool present = StampOf(path, now);
  // With either side absent, only a file that appeared or vanished differs; absent both times is
  // no change.
  if (!e.present || !present) return e.present != present;
  if (now == e.stamp && !e.recent) return false;
  // Without the bytes' hash only the stamp tells.
  if (!e.hashKnown) return !(now == e.stamp);
  if (now.size != e.stamp.size) return true;
  std::string bytes;
  t_comparing = true;
  const bool read = ReadFile(path, bytes);
  t_comparing = false;
  // A file merely touched has the same hash and does not differ; one that cannot be read counts as
  // changed.
  return !read || ContentHash(bytes) != e.hash;
}

bool FileLedger::ChangedSince(const std::string& path) const {
  Entry e;
  bool seen = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(path);
    if (it != entries_.end()) {
      e = it->second;
      seen = true;
    }
  }
  if (seen) return Differs(path, e);
  // Never seen: one that was there before the ledger began and was left
  // alone since is no one's change; one made or changed since is.
  FileStamp now;
  if (!StampOf(path, now)) return false;
  // The change time is used because a copy that restores the modification time still renews it.
  // The tick is subtracted as file times can lag slightly behind the clock read at the start.
  return Ns(now.ctimeSec, now.ctimeNsec) >= Ns(start_.tv_sec, start_.tv_nsec) - kFileClockTickNs;
}

std::vector<std::string> FileLedger::ChangedFiles() const {
  std::map<std::string, Entry> entries;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Works on a copy, so notes from other threads need not wait for the disk reads below.
    entries = entries_;
  }
  std::vector<std::string> changed;
  for (const auto& [path, e] : entries)
    if (Differs(path, e)) changed.push_back(path);
  return changed;
}

}  // namespace files
