// The grid control for a benchmark run: the library this build made
// (LATTIX4_LIBRARY) registered in a class store of the run's own, so the
// screens create it by class id as the program does, and the toolkit
// started.
#pragma once

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <functional>
#include <string>

#include "bench/grid_control_registration.h"
#include "platform/cp932.h"

namespace benchcontrol {

// False (with the reason on stderr) when the library cannot be registered
// or the toolkit not started.
inline bool Start(int& argc, char** argv) {
  if (!RegisterGridControlForBenchmark()) return false;
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) return false;
  wxTheApp->CallOnInit();
  return true;
}

// Puts the code page 932 text on the system clipboard, as a spreadsheet
// copy does.
inline void SetClipboard(const std::string& text) {
  std::string utf8;
  cp932::ToUtf8(text, utf8);
  if (wxTheClipboard->Open()) {
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(utf8)));
    wxTheClipboard->Close();
  }
}

// Runs the benchmarks the command line names, then `beforeEnd` (the
// windows a run kept), and ends the toolkit; the program's exit status.
inline int RunAndEnd(int& argc, char** argv, const std::function<void()>& beforeEnd = {}) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (beforeEnd) beforeEnd();
  wxEntryCleanup();
  return 0;
}

}  // namespace benchcontrol
