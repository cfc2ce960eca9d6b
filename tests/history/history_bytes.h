// Builds archive bytes by hand for the history tests, independent of the
// readers under test: 32-bit little-endian ints and length-prefixed texts.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/archive.h"
#include "platform/files.h"
#include "tests/test_support.h"

struct HandBytes {
  std::string b;
  HandBytes& I32(int32_t v) {
    b += testsupport::I32(v);
    return *this;
  }
  HandBytes& Str(const std::string& s) {
    b += testsupport::Str(s);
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
