#include "model/working_files.h"

#include "model/file_utilities.h"

namespace workfile {

int Exchange(int mode, const std::string& path, const char* tag,
             const std::function<int(Archive&)>& body) {
  if (mode == Archive::kLoad) {
    try {
      Archive ar = Archive::LoadFile(path);
      if (ar.ReadString() != tag) {
        CZUtil::ReportFileError(CZUtil::kWrongTag, tag);
        return 0;
      }
      return body(ar);
    } catch (const ArchiveError&) {
      return 0;
    }
  }
  Archive ar = Archive::ForStore();
  ar.WriteString(tag);
  // A body that fails leaves the old file as it was.
  if (!body(ar)) return 0;
  return ar.SaveFile(path) ? 1 : 0;
}

}  // namespace workfile
