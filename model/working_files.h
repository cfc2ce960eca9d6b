// Reading and writing one tagged working file as a whole: the tag first,
// then a body function that loads or stores the rest. Files are read into
// memory and written atomically, so a failed write leaves the old file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/archive.h"

namespace workfile {

// The largest working file the program reads: a list of every table,
// code or data row of a project stays far below it. A file larger than
// its kind's bound is not the file the program wrote, and reading it
// whole would cost its size in memory.
inline constexpr uint64_t kMaxWorkFileBytes = uint64_t{256} << 20;

// mode 1 reads the file and compares its tag (a different tag reports the
// wrong-tag error and gives 0); mode 0 writes the tag and the body and
// replaces the file. A file that cannot be opened, read or written, or
// whose bytes end early, gives 0. Before a file is read whole it is judged
// by what it is, its size and its first bytes: anything but a regular file,
// a file larger than maxBytes and one that does not begin with the tag are
// refused without reading the rest (the reason is in files::LastFailure,
// or the archive's wrong-tag text).
// Judges a file before it is read whole: a regular file of at most
// maxBytes that begins with the tag. False otherwise, with the reason in
// files::LastFailure (what stands there, its size) or the archive's
// wrong-tag text; a file that ends inside its tag is cut short (no text).
bool Judge(const std::string& path, const char* tag, uint64_t maxBytes = kMaxWorkFileBytes);

int Exchange(int mode, const std::string& path, const char* tag,
             const std::function<int(Archive&)>& body, uint64_t maxBytes = kMaxWorkFileBytes);

}  // namespace workfile
