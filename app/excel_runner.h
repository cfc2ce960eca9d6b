// The run of the external Excel export program: the presence check of its
// files in the program folder, the start on a worker thread that waits for
// the program to end, and the end event that clears the busy state. Only
// one run at a time; the busy state is set and cleared on the user-interface
// thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/process.h"

class CZExcelRunner {
 public:
  // The refusal of a second run while one is under way.
  static constexpr const char* kBusyMessage = "現在出力中です、実行できません。";

  // Hands a task to the user-interface thread (the window posts it to its
  // event queue). Called from the worker thread.
  using Poster = std::function<void(std::function<void()> task)>;
  // Told on the user-interface thread when a run ended, after the busy
  // state was cleared.
  using EndListener = std::function<void(const process::ExitStatus& status)>;

  CZExcelRunner();
  // A run still under way is left to finish; its end event is dropped.
  ~CZExcelRunner();
  CZExcelRunner(const CZExcelRunner&) = delete;
  CZExcelRunner& operator=(const CZExcelRunner&) = delete;

  void SetPoster(Poster poster) { poster_ = std::move(poster); }
  void SetEndListener(EndListener listener) { listener_ = std::move(listener); }

  // 1 while a run is under way, else 0.
  int IsExcelRunning() const { return running_ ? 1 : 0; }
  // Shows the busy refusal and returns 1 while a run is under way, else 0;
  // the export operations call it before they write their data file.
  int RefuseWhileRunning() const;

  // Checks for the workbook writer "Excel_Quillmark.exe" in `programFolder`
  // and starts it with the data file, the template name and `outputPath` +
  // ".xls". 1 when started; 0 when the program is missing (the error names
  // it), while a run is under way (the busy refusal), or when it cannot be
  // started. The data file belongs to the run: it is removed when the run
  // ends, or at once when nothing was started.
  int RunExcelTool(const std::string& programFolder, const std::string& dataFile,
                   const std::string& outputPath);

  // Clears the busy state (the end event, and the project tree's frame
  // when it is created).
  void ClearBusy() { running_ = false; }

  // The end event, on the user-interface thread: clears the busy state and
  // reports a failed run (the program's exit status tells).
  void OnRunEnded(const process::ExitStatus& status);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  Poster poster_;
  EndListener listener_;
  bool running_ = false;
};

// The message of the missing-program error, or empty when the workbook
// writer is in the folder.
std::string MissingExcelFilesMessage(const std::string& programFolder);
// The message shown for a run that ended badly; empty for a good end.
std::string ExcelRunFailureMessage(const process::ExitStatus& status);
