// The user's own settings of the program: the application look and the
// four most recent project files. They are kept in "settings.conf" in the
// user's configuration folder ($XDG_CONFIG_HOME/orvane, beside the
// connection key) as plain UTF-8 text that a person can read:
//
//   [<profile key>/Settings]
//   ApplicationLook=210
//   [<profile key>/Recent File List]
//   File1=/home/user/Sales/Sales.wqp
//
// Only the recent files there are are written (no empty entries).
#pragma once

#include <string>
#include <vector>

// The key the settings are kept under (CP932).
inline constexpr const char* kProfileKey = "アプリケーション ウィザードで生成されたローカル アプリケーション";

struct UserSettings {
  static constexpr size_t kRecentFiles = 4;
  int look = 210;
  // Newest first; UTF-8 paths as the file system names them.
  std::vector<std::string> recentFiles;
};

// "<configuration folder>/settings.conf" as a UTF-8 path; empty when the
// user has no configuration folder.
std::string UserSettingsPath();

// Reads the file; a missing or unreadable file leaves the defaults and
// gives false. Unknown lines are ignored; empty, repeated and surplus
// recent files are dropped.
bool LoadUserSettings(const std::string& path, UserSettings& settings);
// Writes the file (creating the configuration folder, readable only by
// the user); false with the reason in *error when it cannot.
bool SaveUserSettings(const std::string& path, const UserSettings& settings, std::string* error = nullptr);
