// Opens arbitrary bytes as a project file. The working folder beside it is
// a real one (written once by a new project), so that a file that gets
// through the project file goes on into the list files.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "app/project_document.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"

namespace {

struct Setup {
  std::string root;
  std::string folder;
  ScriptedPrompts prompts;
  ~Setup() { files::DeleteTree(root); }
  Setup() {
    char tmpl[] = "/tmp/orv-project-fuzz-XXXXXX";
    root = ::mkdtemp(tmpl);
    ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    folder = root + "/Sales";
    CZAppContext app;
    CZDlgSysInput& h = app.GetSysInput();
    h.SetShortName("Sales");
    h.SetVersion("1.0");
    h.SetFolder(folder);
    CQuillmarkDoc::NewProject(app);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  const std::string path = setup.folder + "/Sales.wqp";
  if (!files::WriteFileAtomic(path, std::string(reinterpret_cast<const char*>(data), size))) return 0;
  setup.prompts.Clear();
  CZAppContext app;
  auto doc = CQuillmarkDoc::OpenProject(app, path);
  if (doc) {
    // Whatever was read must hold together enough to close.
    doc->CheckCloseProject();
  }
  return 0;
}
