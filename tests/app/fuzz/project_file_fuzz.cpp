// Opens arbitrary bytes as a project file. The working folder beside it is
// a real one (written once by a new project), so that a file that gets
// through the project file goes on into the list files. Every input starts
// from a fresh copy of that folder: a project saved on close must not
// change what the next input reads.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/project_document.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"

namespace {

struct Setup {
  std::string root;
  ScriptedPrompts prompts;
  std::string Template() const { return root + "/template"; }
  std::string Run() const { return root + "/run"; }
  ~Setup() { files::DeleteTree(root); }
  Setup() {
    char tmpl[] = "/tmp/orv-project-fuzz-XXXXXX";
    root = ::mkdtemp(tmpl);
    ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    files::EnsureFolder(Template());
    CZAppContext app;
    CZDlgSysInput& h = app.GetSysInput();
    h.SetShortName("Sales");
    h.SetVersion("1.0");
    h.SetFolder(Template() + "/Sales");
    CQuillmarkDoc::NewProject(app);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  files::DeleteTree(setup.Run());
  std::filesystem::copy(setup.Template(), setup.Run(), std::filesystem::copy_options::recursive);
  const std::string path = setup.Run() + "/Sales/Sales.wqp";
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
