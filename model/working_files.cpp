#include "model/working_files.h"

#include "model/file_utilities.h"
#include "platform/files.h"

namespace workfile {

bool Judge(const std::string& path, const char* tag, uint64_t maxBytes) {
  const std::string expected = ArchiveStringBytes(tag) + tag;
  std::string head;
  if (!files::ReadFileHead(path, expected.size(), head, nullptr, maxBytes)) return false;
  // A file that ends inside its tag is cut short, not another file.
  if (head.size() < expected.size() && expected.compare(0, head.size(), head) == 0) return false;
  if (head != expected) {
    CZUtil::ReportFileError(CZUtil::kWrongTag, tag);
    return false;
  }
  return true;
}

int Exchange(int mode, const std::string& path, const char* tag,
             const std::function<int(Archive&)>& body, uint64_t maxBytes) {
  if (mode == Archive::kLoad) {
    try {
      if (!Judge(path, tag, maxBytes)) return 0;
      Archive ar = Archive::LoadFile(path, maxBytes);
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
