// Reading and writing one tagged working file as a whole: the tag first,
// then a body function that loads or stores the rest. Files are read into
// memory and written atomically, so a failed write leaves the old file.
#pragma once

#include <functional>
#include <string>

#include "platform/archive.h"

namespace workfile {

// mode 1 reads the file and compares its tag (a different tag reports the
// wrong-tag error and gives 0); mode 0 writes the tag and the body and
// replaces the file. A file that cannot be opened, read or written, or
// whose bytes end early, gives 0.
int Exchange(int mode, const std::string& path, const char* tag,
             const std::function<int(Archive&)>& body);

}  // namespace workfile
