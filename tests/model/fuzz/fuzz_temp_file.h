// A scratch file per fuzzing process, for readers that take a path.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files.h"

// The folder is removed when the process ends.
class FuzzScratchFolder {
 public:
  FuzzScratchFolder() {
    path_ = std::filesystem::temp_directory_path() / ("orv_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_);
  }
  ~FuzzScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

inline std::string FuzzScratchPath(const char* name) {
  static const FuzzScratchFolder folder;
  return folder.Path() + "/" + name;
}

inline std::string FuzzWriteScratch(const char* name, const uint8_t* data, size_t size) {
  const std::string path = FuzzScratchPath(name);
  files::WriteFileAtomic(path, std::string(reinterpret_cast<const char*>(data), size));
  return path;
}
