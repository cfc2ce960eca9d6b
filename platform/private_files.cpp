/*
 * Finds or makes a folder that belongs to the user alone and writes uniquely named files into it.
 * UserFolder takes the base from the environment, creates the folder, checks what is really there
 * and hands back its path in CP932. CreateFile takes such a folder, goes back to UTF-8 for the
 * system calls and returns the new path in CP932 again. Nothing is kept between calls.
 */
#include "platform/private_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/cp932.h"
#include "platform/fd_write.h"

namespace private_files {
namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// The folder the program's own folder goes into, as a native (UTF-8) path.
std::string BaseFolder() {
  // A variable counts only when it holds an absolute path; an unset, empty or relative one falls
  // through to the next. With XDG_RUNTIME_DIR unset, XDG_CACHE_HOME "tmp" and HOME "/home/u" the
  // result is "/home/u/.cache".
  const char* runtime = ::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return runtime;
  const char* cache = ::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return cache;
  const char* home = ::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache";
  return {};
}

}  // namespace

bool UserFolder(std::string& folder, std::string* error) {
  std::string base = BaseFolder();
  if (base.empty()) {
    SetError(error, "no runtime, cache or home folder is set");
    return false;
  }
  // The cache folder itself may be missing on a fresh account.
  ::mkdir(base.c_str(), 0700);
  std::string native = base + "/orvane";
  // EEXIST is no failure: the folder may stem from an earlier run, and the checks below decide
  // whether it can be used.
  if (::mkdir(native.c_str(), 0700) != 0 && errno != EEXIST) {
    SetError(error, ErrnoText(native));
    return false;
  }
  struct stat st {};
  // lstat does not follow a symbolic link, so a link of this name fails the folder test below even
  // when it points to a folder.
  if (::lstat(native.c_str(), &st) != 0) {
    SetError(error, ErrnoText(native));
    return false;
  }
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
    SetError(error, native + ": not a folder of this user");
    return false;
  }
  // 077 covers the group and other bits: 0755 leaves 055 and needs the chmod, 0700 leaves 0 and
  // does not.
  if ((st.st_mode & 077) != 0 && ::chmod(native.c_str(), 0700) != 0) {
    SetError(error, ErrnoText(native));
    return false;
  }
  if (!cp932::FromUtf8(native, folder)) {
    SetError(error, native + ": the name cannot be used by this program");
    return false;
  }
  return true;
}

bool CreateFile(const std::string& folder, const std::string& prefix, const std::string& suffix,
                const std::string& bytes, std::string& path, std::string* error) {
  std::string native;
  if (!cp932::ToUtf8(folder + "/" + prefix, native)) {
    SetError(error, "the folder name cannot be converted");
    return false;
  }
  std::string nativeSuffix;
  if (!cp932::ToUtf8(suffix, nativeSuffix)) {
    SetError(error, "the file name cannot be converted");
    return false;
  }
  std::string pattern = native + "XXXXXX" + nativeSuffix;
  // mkstemps writes the chosen name over the six X, so it needs a writable copy that ends in NUL.
  // It finds them by the suffix length in bytes, which is why the converted suffix is measured.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemps creates the file with mode 0600, never over an existing one.
  int fd = ::mkstemps(name.data(), static_cast<int>(nativeSuffix.size()));
  if (fd < 0) {
    SetError(error, ErrnoText(pattern));
    return false;
  }
  bool ok = fdio::WriteAll(fd, bytes.data(), bytes.size());
  // The reason is read before close, which may change errno.
  std::string why = ok ? std::string() : ErrnoText(name.data());
  // close can report a late write error, so it counts too, but an earlier failure keeps its own
  // reason.
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = ErrnoText(name.data());
  }
  if (ok && !cp932::FromUtf8(name.data(), path)) {
    ok = false;
    why = "the file name cannot be converted";
  }
  if (!ok) {
    ::unlink(name.data());
    SetError(error, why);
    return false;
  }
  return true;
}

}  // namespace private_files
