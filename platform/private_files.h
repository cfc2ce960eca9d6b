// Short-lived files that only the user may read: a folder of the program's
// own in the user's runtime folder ($XDG_RUNTIME_DIR, else the user's cache
// folder), mode 0700, and new files in it with unique names, mode 0600. Two
// instances of the program never share such a file.
#pragma once

#include <string>

namespace private_files {

// "orvane" in $XDG_RUNTIME_DIR, else in $XDG_CACHE_HOME, else in ~/.cache
// (CP932). Made with mode 0700 when missing; an existing one must be a
// folder of the user's own, and is narrowed to 0700. False with the reason
// in *error when none can be had.
bool UserFolder(std::string& folder, std::string* error = nullptr);

// Creates a new file "<prefix>XXXXXX<suffix>" in the folder with mode 0600,
// writes the bytes into it and closes it; `path` gets its path (CP932). On
// failure nothing is left behind and the reason goes into *error.
bool CreateFile(const std::string& folder, const std::string& prefix, const std::string& suffix,
                const std::string& bytes, std::string& path, std::string* error = nullptr);

}  // namespace private_files
