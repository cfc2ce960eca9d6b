// Converts names in a static destructor, as a clean-up at exit does
// (files::DeleteTree lists the folder, converting each name): the
// thread's converters are gone by then, and the conversion must still
// work. "warm" converts in main first (the converters are made and then
// destroyed before the static destructor runs); "cold" converts first in
// the destructor. Exits 0 when the folder and its entries are gone.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/cp932.h"
#include "platform/files.h"

namespace {

std::string g_folder;  // CP932

struct RemovedAtExit {
  ~RemovedAtExit() {
    std::string utf8;
    if (!files::DeleteTree(g_folder) || files::Exists(g_folder) || !cp932::ToUtf8(g_folder, utf8)) _exit(3);
  }
};

}  // namespace

int main(int argc, char** argv) {
  static RemovedAtExit removed;
  char tmpl[] = "/tmp/orv-cp932-exit-XXXXXX";
  if (argc < 2 || !::mkdtemp(tmpl)) return 2;
  const bool warm = std::strcmp(argv[1], "warm") == 0;
  // "表" and "名前.txt" in UTF-8 for the file system, in CP932 for the program.
  const std::string utf8Folder = std::string(tmpl) + "/\xE8\xA1\xA8";
  if (::mkdir(utf8Folder.c_str(), 0700) != 0) return 2;
  const std::string utf8File = utf8Folder + "/\xE5\x90\x8D\xE5\x89\x8D.txt";
  if (FILE* f = std::fopen(utf8File.c_str(), "w")) std::fclose(f);
  g_folder = std::string(tmpl) + "/\x95\x5C";
  if (warm && files::List(g_folder).size() != 1) return 2;
  // The clean-up above runs after main; the temporary parent stays (a
  // plain ASCII name) and goes with /tmp.
  return 0;
}
