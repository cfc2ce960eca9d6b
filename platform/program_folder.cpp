/*
 * Works the folder out anew at each call: the override, else the folder part of what
 * /proc/self/exe points to, else the current directory, and an empty text when none of these can
 * be had in CP932.
 */
#include "platform/program_folder.h"

#include <unistd.h>

#include <climits>

#include "platform/cp932.h"
#include "platform/files.h"

namespace {
std::string g_override;
}

std::string ProgramFolder() {
  if (!g_override.empty()) return g_override;
  char buf[PATH_MAX];
  // readlink adds no NUL, so the text is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string folder;
  if (n > 0) {
    std::string exe(buf, static_cast<size_t>(n));
    std::string c;
    if (cp932::FromUtf8(exe, c)) folder = files::FolderPart(c);
  }
  if (folder.empty()) {
    if (::getcwd(buf, sizeof buf)) {
      std::string c;
      if (cp932::FromUtf8(buf, c)) folder = c;
    }
  }
  return folder;
}

void SetProgramFolder(const std::string& folder) { g_override = folder; }
