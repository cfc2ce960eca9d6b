// The grid control for a benchmark run: the library this build made
// (LATTIX4_LIBRARY) registered in a class store of the run's own, so the
// screens create it by class id as the program does, and the toolkit
// started.
#pragma once

#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <functional>

#include "bench/grid_control_registration.h"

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
