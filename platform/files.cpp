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

#include "platform/cp932.h"

namespace files {
namespace {

std::mutex g_hookMutex;
WriteFaultHook g_hook;

// CP932 path to the file system's UTF-8; false when it does not convert.
bool Native(const std::string& path, std::string& out) { return cp932::ToUtf8(path, out); }

bool StatPath(const std::string& path, struct stat& st) {
  std::string n;
  if (!Native(path, n) || n.empty()) return false;
  return ::stat(n.c_str(), &st) == 0;
}

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

bool HookAllows(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  return !g_hook || g_hook(path);
}

bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

bool Exists(const std::string& path) {
  struct stat st;
  return StatPath(path, st);
}

bool FileExists(const std::string& path) {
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
  std::string n;
  if (!Native(path, n)) {
    SetError(error, "path is not valid CP932");
    return false;
  }
  FILE* f = std::fopen(n.c_str(), "rb");
  if (!f) {
    SetError(error, ErrnoText("open"));
    return false;
  }
  char buf[65536];
  size_t r;
  while ((r = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, r);
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) SetError(error, "read error");
  return ok;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
  if (!HookAllows(path)) {
    SetError(error, "write refused: " + path);
    return false;
  }
  std::string n;
  if (!Native(path, n) || n.empty()) {
    SetError(error, "path is not valid CP932");
    return false;
  }
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  std::string tmp = n + ".tmp" + std::to_string(rng() % 1000000000ULL);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    SetError(error, ErrnoText("create"));
    return false;
  }
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  std::string why = ok ? std::string() : ErrnoText("write");
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = ErrnoText("close");
  }
  if (ok && ::rename(tmp.c_str(), n.c_str()) != 0) {
    ok = false;
    why = ErrnoText("rename");
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    SetError(error, why);
    return false;
  }
  // Make the rename itself durable.
  std::string dir = FolderPart(path);
  std::string ndir;
  if (Native(dir.empty() ? std::string(".") : dir, ndir)) {
    int dfd = ::open(ndir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  return true;
}

bool CopyFile(const std::string& src, const std::string& dst, std::string* error) {
  std::string bytes;
  if (!ReadFile(src, bytes, error)) return false;
  return WriteFileAtomic(dst, bytes, error);
}

bool RenameNoReplace(const std::string& from, const std::string& to, std::string* error) {
  std::string a, b;
  if (!Native(from, a) || !Native(to, b)) {
    SetError(error, "path is not valid CP932");
    return false;
  }
  // link + unlink never replaces an existing target; folders fall back to
  // a checked rename.
  if (::link(a.c_str(), b.c_str()) == 0) {
    ::unlink(a.c_str());
    return true;
  }
  if (errno == EEXIST) {
    SetError(error, "target exists: " + to);
    return false;
  }
  if (Exists(to)) {
    SetError(error, "target exists: " + to);
    return false;
  }
  if (::rename(a.c_str(), b.c_str()) != 0) {
    SetError(error, ErrnoText("rename"));
    return false;
  }
  return true;
}

bool DeleteFile(const std::string& path) {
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

}  // namespace files
