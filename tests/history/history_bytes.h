// Builds archive bytes by hand for the history tests, independent of the
// readers under test: 32-bit little-endian ints and length-prefixed texts.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/archive.h"
#include "platform/files.h"

struct HandBytes {
  std::string b;
  HandBytes& I32(int32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return *this;
  }
  HandBytes& Str(const std::string& s) {
    b += ArchiveStringBytes(s);
    b += s;
    return *this;
  }
};

// A fresh folder under /tmp, removed by the destructor.
struct TempFolder {
  std::string path;
  TempFolder() {
    char tmpl[] = "/tmp/orv_history_XXXXXX";
    if (::mkdtemp(tmpl)) path = tmpl;
  }
  ~TempFolder() {
    files::SetWriteFaultHook(nullptr);
    if (!path.empty()) files::DeleteTree(path);
  }
};
