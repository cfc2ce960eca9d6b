// Reads arbitrary bytes as a history file. Whatever reads must write, read
// back and write again to the same bytes, and the text search must end in
// every display mode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "history/history_list.h"
#include "platform/archive.h"

namespace {

class MatchAll : public HistoryTextCondition {
 public:
  int Match(const std::string&) const override { return 1; }
  std::string Replace(const std::string& t) const override { return t + "!"; }
  int IncludesRemarks() const override { return 1; }
};

std::string Write(CZVRKHistoryList& list) {
  Archive out = Archive::ForStore();
  list.SerializeContent(out);
  return out.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Archive in = Archive::ForLoad(std::string(reinterpret_cast<const char*>(data), size));
  CZVRKHistoryList list;
  const int ok = list.SerializeContent(in);

  // Every record a search can visit: at most four texts on each of two lines.
  const int limit = 8 * list.GetCount() + 8;
  MatchAll all;
  int hits = 0;
  for (int found = list.FindFirst(all); found; found = list.FindNext(all)) {
    list.ReplaceCurrent(all);
    if (++hits > limit) std::abort();
  }
  if (!ok) return 0;

  const std::string first = Write(list);
  Archive again = Archive::ForLoad(first);
  CZVRKHistoryList back;
  if (back.SerializeContent(again) != 1 || Write(back) != first) std::abort();
  return 0;
}
