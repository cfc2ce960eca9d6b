// Small helpers shared by the tests: archive bytes built by hand and a
// temporary folder.
#pragma once

#include <stdlib.h>

#include <cstdint>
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

}  // namespace testsupport
