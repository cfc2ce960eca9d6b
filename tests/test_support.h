// Small helpers shared by the tests: archive bytes built by hand, a
// temporary folder and a folder held by another program.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/archive.h"
#include "platform/files.h"

namespace testsupport {

// A 32-bit little-endian integer as the archive stores it.
inline std::string I32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

// A text as an archive string: its length prefix, then its bytes.
inline std::string Str(const std::string& text) { return ArchiveStringBytes(text) + text; }

// A fresh folder under /tmp, removed with its content afterwards. The
// user's configuration (where the password key lives) is pointed into it
// too, so no test touches the real one.
class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/orv-test-XXXXXX";
    if (::mkdtemp(pattern)) path_ = pattern;
    ::setenv("XDG_CONFIG_HOME", (path_ + "/config").c_str(), 1);
  }
  ~TempFolder() {
    if (!path_.empty()) files::DeleteTree(path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  std::string operator/(const std::string& rel) const { return File(rel); }

 private:
  std::string path_;
};

// Another program holds the folder's lock, as `flock <folder> sleep 40`
// does (or `flock -s`, reading, when shared), from construction until
// Release (or destruction). Held() is false when the program could not
// take it.
class FolderHeldElsewhere {
 public:
  explicit FolderHeldElsewhere(const std::string& folder, bool shared = false) {
    int up[2], down[2];
    if (::pipe(up) != 0) return;
    if (::pipe(down) != 0) {
      ::close(up[0]);
      ::close(up[1]);
      return;
    }
    holder_ = ::fork();
    if (holder_ == 0) {
      ::close(up[0]);
      ::close(down[1]);
      const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
      if (fd < 0 || ::flock(fd, shared ? LOCK_SH : LOCK_EX) != 0) ::_exit(2);
      char byte = 1;
      if (::write(up[1], &byte, 1) != 1) ::_exit(3);
      // Until the other end is closed.
      while (::read(down[0], &byte, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(up[1]);
    ::close(down[0]);
    release_ = down[1];
    char byte = 0;
    held_ = holder_ > 0 && ::read(up[0], &byte, 1) == 1;
    ::close(up[0]);
  }
  ~FolderHeldElsewhere() { Release(); }
  FolderHeldElsewhere(const FolderHeldElsewhere&) = delete;
  FolderHeldElsewhere& operator=(const FolderHeldElsewhere&) = delete;

  bool Held() const { return held_; }
  void Release() {
    if (release_ >= 0) ::close(release_);
    release_ = -1;
    if (holder_ > 0) {
      int status = 0;
      ::waitpid(holder_, &status, 0);
    }
    holder_ = -1;
    held_ = false;
  }

 private:
  pid_t holder_ = -1;
  int release_ = -1;
  bool held_ = false;
};

// Runs body in a child process of its own (a window saving, say) and
// waits for it: "ended" when it exited with 0, "killed" when SIGKILL
// stopped it, otherwise what became of it. A body that returns ends the
// child with 99.
inline std::string RunInChild(const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return "not started";
  if (child == 0) {
    body();
    ::_exit(99);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return "not waited for";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "ended";
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return "killed";
  return "status " + std::to_string(status);
}

}  // namespace testsupport
