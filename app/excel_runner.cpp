/*
 * Starts the workbook writer as a child process and waits for it on a detached thread, so the user
 * interface stays free. The thread deletes the data file and then hands an end task to the poster;
 * that task calls OnRunEnded if the runner still exists. The runner and the task share a small
 * block holding a pointer to the runner, which the destructor sets to null.
 */
#include "app/excel_runner.h"

#include <thread>
#include <utility>
#include <vector>

#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts.h"

// The worker's way back: the end task checks on the user-interface thread
// whether the runner still exists.
struct CZExcelRunner::Shared {
  CZExcelRunner* runner = nullptr;
};

namespace {

// "Excel出力に失敗しました。" is an information box wherever an export
// fails; a run that fails says the same.
constexpr PromptIcon kRunFailureIcon = PromptIcon::kInformation;

// The workbook writer; it needs no other file beside it.
const char kProgram[] = "Excel_Quillmark.exe";

}  // namespace

std::string MissingExcelFilesMessage(const std::string& programFolder) {
  if (files::FileExists(files::Join(programFolder, kProgram))) return {};
  return std::string("帳票出力エラー \n\n") + "実行フォルダ = " + programFolder +
         " に以下のファイルが存在しません。\n" + "モジュール ( Excel_Quillmark.exe )\n";
}

// Exit code 0 gives an empty string, which callers take as success; exit code 3 gives the failure
// text followed by "(終了コード = 3)" on a new line.
std::string ExcelRunFailureMessage(const process::ExitStatus& status) {
  const std::string head = "Excel出力に失敗しました。";
  switch (status.kind) {
    case process::ExitStatus::kExited:
      if (status.code == 0) return {};
      return head + cp932::Format("\n(終了コード = %d)", status.code);
    case process::ExitStatus::kSignaled:
      return head + cp932::Format("\n(シグナル %d で終了しました)", status.code);
    case process::ExitStatus::kNotStarted: {
      std::string reason;
      // The system's error text is added only when it converts from UTF-8; otherwise the general
      // message stands alone.
      if (!status.error.empty() && cp932::FromUtf8(status.error, reason)) return head + "\n(" + reason + ")";
      return head;
    }
  }
  return head;
}

CZExcelRunner::CZExcelRunner() : shared_(std::make_shared<Shared>()) { shared_->runner = this; }

CZExcelRunner::~CZExcelRunner() { shared_->runner = nullptr; }

int CZExcelRunner::RefuseWhileRunning() const {
  if (!running_) return 0;
  Prompts().Message(kBusyMessage);
  return 1;
}

// Each early return deletes the data file, since the caller has handed it over and no thread will
// exist to remove it.
int CZExcelRunner::RunExcelTool(const std::string& programFolder, const std::string& dataFile,
                                const std::string& outputPath) {
  if (RefuseWhileRunning()) {
    files::DeleteFile(dataFile);
    return 0;
  }
  std::string missing = MissingExcelFilesMessage(programFolder);
  if (!missing.empty()) {
    files::DeleteFile(dataFile);
    Prompts().Message(missing, PromptButtons::kOk, PromptIcon::kError);
    return 0;
  }
  // The program finds the template in its own folder.
  std::vector<std::string> args{dataFile, "ExcelTemplate.xls", outputPath + ".xls"};
  process::Child child;
  std::string error;
  if (!process::Start(files::Join(programFolder, kProgram), args, child, &error)) {
    files::DeleteFile(dataFile);
    process::ExitStatus failed;
    failed.error = error;
    Prompts().Message(ExcelRunFailureMessage(failed), PromptButtons::kOk, kRunFailureIcon);
    return 0;
  }
  // Set before the thread starts; a very short run could otherwise end first, and the flag would
  // then stay set.
  running_ = true;
  // The thread works on copies and never touches `this`, because the runner may be destroyed while
  // the program runs.
  Poster poster = poster_;
  std::shared_ptr<Shared> shared = shared_;
  std::thread([child = std::move(child), poster, shared, dataFile]() mutable {
    process::ExitStatus status = process::Wait(child);
    // The data file was the run's alone.
    files::DeleteFile(dataFile);
    auto task = [shared, status]() {
      // Tested when the task runs, not when it is posted, as the runner can go in between.
      if (shared->runner != nullptr) shared->runner->OnRunEnded(status);
    };
    if (poster) {
      poster(std::move(task));
    } else {
      task();
    }
  }).detach();
  return 1;
}

void CZExcelRunner::OnRunEnded(const process::ExitStatus& status) {
  // Cleared before the message and the listener, so a new run can be started from either.
  ClearBusy();
  std::string failure = ExcelRunFailureMessage(status);
  if (!failure.empty()) Prompts().Message(failure, PromptButtons::kOk, kRunFailureIcon);
  if (listener_) listener_(status);
}
