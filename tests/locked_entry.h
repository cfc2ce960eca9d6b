// A file or folder that a rename or an unlink cannot change, for one test:
// the immutable or append-only flag is set on it and taken off again
// however the test ends (a flagged entry cannot be removed, not even by
// root, so a leftover would outlive the test's folder).
//
// Setting the flags needs root and a file system that has them. Elsewhere
// the folder that holds the entry (the folder itself, for a folder) loses
// its write permission instead, which stops a rename for every user but
// root; as root on a file system without the flags nothing can be locked
// and Locked() is false.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files.h"

namespace testsupport {

class LockedEntry {
 public:
  enum Flag { kImmutable = FS_IMMUTABLE_FL, kAppendOnly = FS_APPEND_FL };

  LockedEntry(const std::string& path, Flag flag) : path_(path) {
    if (SetFlags(path_, flag)) {
      flagged_ = true;
      error_ = EPERM;
      return;
    }
    if (::geteuid() == 0) return;
    struct stat st;
    folder_ = files::FolderExists(path) ? path : files::FolderPart(path);
    if (::stat(folder_.c_str(), &st) != 0 || ::chmod(folder_.c_str(), 0555) != 0) {
      folder_.clear();
      return;
    }
    mode_ = st.st_mode & 07777;
    error_ = EACCES;
  }
  ~LockedEntry() { Unlock(); }
  LockedEntry(const LockedEntry&) = delete;
  LockedEntry& operator=(const LockedEntry&) = delete;

  bool Locked() const { return error_ != 0; }
  // Locked by its flag, not through its folder.
  bool Flagged() const { return flagged_; }
  // The errno a rename or unlink of the entry gives while it is locked.
  int Error() const { return error_; }
  void Unlock() {
    if (flagged_) SetFlags(path_, 0);
    if (!folder_.empty()) ::chmod(folder_.c_str(), mode_);
    flagged_ = false;
    folder_.clear();
    error_ = 0;
  }

 private:
  static bool SetFlags(const std::string& path, int wanted) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
      flags = (flags & ~(FS_IMMUTABLE_FL | FS_APPEND_FL)) | wanted;
      ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
  }

  std::string path_;
  bool flagged_ = false;
  std::string folder_;
  mode_t mode_ = 0;
  int error_ = 0;
};

}  // namespace testsupport
