#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <utility>

#include "platform/cp932.h"
#include "platform/fd_write.h"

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

// The open batch of this thread.
struct Batch {
  int depth = 0;
  bool failed = false;
  std::string error;
  std::vector<std::pair<std::string, std::string>> pending;  // CP932 path, bytes
};
thread_local Batch g_batch;

const std::string* Pending(const std::string& path) {
  for (auto it = g_batch.pending.rbegin(); it != g_batch.pending.rend(); ++it) {
    if (it->first == path) return &it->second;
  }
  return nullptr;
}

bool Flush(std::string* error);

// Operations that would not see kept bytes commit them first.
bool FlushForOperation(std::string* error) { return g_batch.pending.empty() || Flush(error); }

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
  if (!Native(path, n) || n.empty()) return false;
  if (::mkdir(n.c_str(), 0777) == 0) return true;
  return errno == EEXIST && FolderExists(path);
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

bool ReadFile(const std::string& path, std::string& bytes, std::string* error) {
  bytes.clear();
  if (const std::string* kept = Pending(path)) {
    bytes = *kept;
    return true;
  }
  std::string n;
  if (!Native(path, n)) return Fail(error, path, kBadPathText);
  FILE* f = std::fopen(n.c_str(), "rb");
  if (!f) return Fail(error, path, ErrnoText());
  char buf[65536];
  size_t r;
  while ((r = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, r);
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) return Fail(error, path, ReasonText(EIO));
  return ok;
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

bool Flush(std::string* error) {
  std::vector<std::pair<std::string, std::string>> pending;
  pending.swap(g_batch.pending);
  struct Temp {
    std::string target, native, tmp;
  };
  std::vector<Temp> temps;
  auto fail = [&](const std::string& path, const std::string& why) {
    for (const Temp& t : temps) ::unlink(t.tmp.c_str());
    g_batch.failed = true;
    g_batch.error = path + ": " + why;
    g_lastFailure = {path, why};
    SetError(error, g_batch.error);
    return false;
  };
  for (auto& [path, bytes] : pending) {
    std::string native, why;
    if (!Native(path, native)) return fail(path, kBadPathText);
    std::string tmp = WriteTemp(native, bytes, false, why);
    if (tmp.empty()) return fail(path, why);
    temps.push_back({path, native, tmp});
  }
  // One sync per file system makes every temporary file durable before any
  // of them replaces its target.
  std::set<dev_t> synced;
  for (const Temp& t : temps) {
    struct stat st;
    if (::stat(t.tmp.c_str(), &st) != 0 || !synced.insert(st.st_dev).second) continue;
    int fd = ::open(t.tmp.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
      const std::string why = ErrnoText();
      if (fd >= 0) ::close(fd);
      return fail(t.target, why);
    }
    ::close(fd);
  }
  std::set<std::string> folders;
  for (size_t i = 0; i < temps.size(); ++i) {
    if (::rename(temps[i].tmp.c_str(), temps[i].native.c_str()) != 0) {
      const std::string why = ErrnoText();
      const std::string target = temps[i].target;
      temps.erase(temps.begin(), temps.begin() + static_cast<std::ptrdiff_t>(i));
      return fail(target, why);
    }
    folders.insert(FolderPart(temps[i].target));
  }
  for (const std::string& f : folders) SyncFolder(f);
  return !g_batch.failed;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
  if (!HookAllows(path)) return Fail(error, path, ErrnoText());
  std::string n;
  if (!Native(path, n) || n.empty()) return Fail(error, path, kBadPathText);
  if (g_batch.depth > 0) {
    std::string folder = FolderPart(path);
    if (!FolderExists(folder.empty() ? std::string(".") : folder)) return Fail(error, path, ReasonText(ENOENT));
    for (auto& p : g_batch.pending) {
      if (p.first == path) {
        p.second = bytes;
        return true;
      }
    }
    g_batch.pending.emplace_back(path, bytes);
    return true;
  }
  std::string why;
  std::string tmp = WriteTemp(n, bytes, true, why);
  if (tmp.empty()) return Fail(error, path, why);
  if (::rename(tmp.c_str(), n.c_str()) != 0) {
    why = ErrnoText();
    ::unlink(tmp.c_str());
    return Fail(error, path, why);
  }
  // Make the rename itself durable.
  SyncFolder(FolderPart(path));
  return true;
}

WriteBatch::WriteBatch() {
  if (g_batch.depth++ == 0) {
    g_batch.failed = false;
    g_batch.error.clear();
  }
}

WriteBatch::~WriteBatch() {
  if (--g_batch.depth == 0) {
    if (!g_batch.pending.empty()) Flush(nullptr);
    g_batch.failed = false;
  }
}

bool WriteBatch::Commit(std::string* error) {
  if (!g_batch.pending.empty()) return Flush(error);
  if (g_batch.failed) SetError(error, g_batch.error);
  return !g_batch.failed;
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
  std::string n;
  return Native(path, n) && ::unlink(n.c_str()) == 0;
}

bool DeleteTree(const std::string& path) {
  if (!FolderExists(path)) return DeleteFile(path);
  for (const auto& name : List(path)) {
    if (!DeleteTree(Join(path, name))) return false;
  }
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
    default: return "ファイルを操作できませんでした（エラー番号 " + std::to_string(error) + "）。";
  }
}

const Failure& LastFailure() { return g_lastFailure; }

void ClearLastFailure() { g_lastFailure = {}; }

}  // namespace files
