// Registers or unregisters an in-process server in the user's class
// registry, as an installer would:
//
//   orv-register [-u] <library.so>
//
// Exit code 0 when the library's registration function succeeded.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/com_server.h"
#include "platform/cp932.h"
#include "platform/registry_store.h"

namespace {
void Print(FILE* f, const std::string& cp932Text) {
  std::string utf8;
  if (!cp932::ToUtf8(cp932Text, utf8)) utf8 = "(text not shown)";
  std::fprintf(f, "%s\n", utf8.c_str());
}
}  // namespace

int main(int argc, char** argv) {
  bool unregister = false;
  const char* library = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-u") == 0)
      unregister = true;
    else if (!library)
      library = argv[i];
    else
      library = nullptr, i = argc;
  }
  if (!library) {
    std::fprintf(stderr, "usage: orv-register [-u] <library.so>\n");
    return 2;
  }
  std::string path;
  if (!cp932::FromUtf8(library, path)) {
    std::fprintf(stderr, "orv-register: the library's path cannot be used\n");
    return 2;
  }
  std::string error;
  const com::HRESULT hr = com::RegisterServer(path, unregister, &error);
  if (com::Failed(hr)) {
    Print(stderr, "orv-register: " + error);
    return 1;
  }
  Print(stdout, (unregister ? "unregistered " : "registered ") + path + " in " + com::RegistryStore::Path());
  return 0;
}
