/*
 * Keeps the application look and the recent files in a text file of group headings and name=value
 * lines. Group() builds the headings for both loading and saving, so what is written is found
 * again. Paths arrive in UTF-8: mkdir takes them as they are, while the file layer gets them
 * through ToFilePath().
 */
#include "app/user_settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "history/password_protection.h"
#include "platform/cp932.h"
#include "platform/files.h"

namespace {

const char kSettingsFile[] = "settings.conf";

std::string Group(const char* sub) { return "[" + cp932::ToUtf8OrThrow(kProfileKey) + "/" + sub + "]"; }

// The settings file is a UTF-8 path; the file layer takes CP932 ones.
bool ToFilePath(const std::string& utf8, std::string& cp932Path) { return cp932::FromUtf8(utf8, cp932Path); }

// Creates the folder and its missing parents from the top down: "/home/u" gives "/home", then
// "/home/u". Starting at 1 keeps the leading slash from yielding an empty name, and a folder that
// already exists counts as made.
bool MakeFolders(const std::string& utf8Folder) {
  for (size_t pos = 1; pos <= utf8Folder.size(); ++pos) {
    if (pos != utf8Folder.size() && utf8Folder[pos] != '/') continue;
    const std::string part = utf8Folder.substr(0, pos);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

std::string UserSettingsPath() {
  const std::string key = password_protection::KeyFilePath();
  if (key.empty()) return {};
  // The + 1 keeps the slash: "/a/b/key" gives "/a/b/settings.conf".
  return key.substr(0, key.rfind('/') + 1) + kSettingsFile;
}

bool LoadUserSettings(const std::string& path, UserSettings& settings) {
  std::string file, bytes;
  // Nothing in settings is touched before the file has been read, so a failure leaves the caller's
  // values.
  if (path.empty() || !ToFilePath(path, file) || !files::ReadFile(file, bytes)) return false;
  const std::string settingsGroup = Group("Settings"), recentGroup = Group("Recent File List");
  std::string group;
  std::vector<std::pair<int, std::string>> recent;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.front() == '[') {
      group = line;
      continue;
    }
    // The first "=" splits the line, so a path that contains "=" stays whole in the value.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string name = line.substr(0, eq), value = line.substr(eq + 1);
    if (group == settingsGroup && name == "ApplicationLook") {
      settings.look = std::atoi(value.c_str());
    } else if (group == recentGroup && name.rfind("File", 0) == 0 && !value.empty()) {
      recent.emplace_back(std::atoi(name.c_str() + 4), value);
    }
  }
  // The numbers decide the order, not the place in the file; lines with the same number keep their
  // file order.
  std::stable_sort(recent.begin(), recent.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  settings.recentFiles.clear();
  for (const auto& [n, value] : recent) {
    // The limit counts the entries kept, not those read: repeats of one path take up a single
    // place.
    if (settings.recentFiles.size() == UserSettings::kRecentFiles) break;
    if (std::find(settings.recentFiles.begin(), settings.recentFiles.end(), value) == settings.recentFiles.end())
      settings.recentFiles.push_back(value);
  }
  return true;
}

bool SaveUserSettings(const std::string& path, const UserSettings& settings, std::string* error) {
  std::string file;
  if (path.empty() || !ToFilePath(path, file)) {
    if (error) *error = "設定ファイルの場所がありません。";
    return false;
  }
  if (!MakeFolders(path.substr(0, path.rfind('/')))) {
    if (error) *error = files::ReasonText(errno);
    return false;
  }
  std::string text = Group("Settings") + "\nApplicationLook=" + std::to_string(settings.look) + "\n";
  text += Group("Recent File List") + "\n";
  int n = 0;
  for (const std::string& recent : settings.recentFiles) {
    // A name with a line break cannot be one line of the file.
    if (recent.empty() || recent.find_first_of("\r\n") != std::string::npos) continue;
    if (static_cast<size_t>(n) == UserSettings::kRecentFiles) break;
    // The number grows only for entries written, so skipped ones leave no gap: "a", "", "b" become
    // File1=a and File2=b.
    text += "File" + std::to_string(++n) + "=" + recent + "\n";
  }
  return files::WriteFileAtomic(file, text, error);
}
