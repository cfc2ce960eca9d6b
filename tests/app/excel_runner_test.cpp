/*
 * Runs CZExcelRunner against a real child process, a shell script standing where the export
 * program is expected. The fixture writes the script into a fresh folder and gives the runner a
 * poster that fills a TaskQueue. RunExcelTool starts the script, which waits for the file "go";
 * its end comes back as a queued task. The runner stays busy until the test calls RunNext, so
 * LetProgramEnd has to come before RunNext.
 */
#include "app/excel_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"

namespace {

// Stands in for the window's event queue: the worker posts, the test thread
// runs the tasks.
class TaskQueue {
 public:
  void Post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
    cv_.notify_all();
  }
  // Runs the next task; false when none arrived in time.
  bool RunNext() {
    // The task is moved out under the lock but called after the lock is released. A task that
    // posts another would otherwise block on the mutex its own thread holds.
    std::function<void()> task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The condition is tested before waiting, so a task posted earlier is taken at once. After
      // 20 seconds without one the answer is false, and the calling test fails instead of hanging.
      if (!cv_.wait_for(lock, std::chrono::seconds(20), [this] { return !tasks_.empty(); })) return false;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> tasks_;
};

class ExcelRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/orv_excel_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    folder_ = tmpl;
    // The fake export program records its arguments, waits until the test
    // lets it end and exits with the code the test wrote.
    std::string script =
        "#!/bin/sh\n"
        "d=\"$(dirname \"$0\")\"\n"
        ": > \"$d/args.txt\"\n"
        "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$d/args.txt\"; done\n"
        "while [ ! -e \"$d/go\" ]; do sleep 0.02; done\n"
        "exit \"$(cat \"$d/go\")\"\n";
    WriteProgramFile("Excel_Quillmark.exe", script);
    ASSERT_EQ(::chmod((folder_ + "/Excel_Quillmark.exe").c_str(), 0755), 0);
    // queue_ is declared before runner_ and so is destroyed after it: the poster has a live queue
    // for as long as the runner exists.
    runner_.SetPoster([this](std::function<void()> task) { queue_.Post(std::move(task)); });
  }
  void TearDown() override { files::DeleteTree(folder_); }

  void WriteProgramFile(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(files::WriteFileAtomic(folder_ + "/" + name, bytes));
  }
  // The number becomes the whole content of "go", which the script hands to exit: 2 gives exit
  // status 2.
  void LetProgramEnd(int code) { WriteProgramFile("go", std::to_string(code)); }

  std::string folder_;
  TaskQueue queue_;
  CZExcelRunner runner_;
};

TEST_F(ExcelRunnerTest, MissingProgramIsNamedAndNothingStarts) {
  ScriptedPrompts prompts;
  ASSERT_TRUE(files::DeleteFile(folder_ + "/Excel_Quillmark.exe"));
  WriteProgramFile("data.txt", "SH");
  EXPECT_EQ(runner_.RunExcelTool(folder_, folder_ + "/data.txt", folder_ + "/out"), 0);
  EXPECT_EQ(runner_.IsExcelRunning(), 0);
  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_EQ(prompts.Records()[0].icon, PromptIcon::kError);
  EXPECT_EQ(prompts.Records()[0].text, "帳票出力エラー \n\n実行フォルダ = " + folder_ +
                                           " に以下のファイルが存在しません。\nモジュール ( Excel_Quillmark.exe )\n");
  EXPECT_FALSE(files::Exists(folder_ + "/args.txt"));
  // The data file was the run's: nothing started, so it is gone at once.
  EXPECT_FALSE(files::Exists(folder_ + "/data.txt"));
}

TEST_F(ExcelRunnerTest, RunIsBusyUntilTheEndEventAndThenAllowsTheNext) {
  ScriptedPrompts prompts;
  int ends = 0;
  runner_.SetEndListener([&](const process::ExitStatus&) { ++ends; });
  // An output name with a blank and a double-byte character: one argument.
  const std::string out = folder_ + "/全 テーブル";
  WriteProgramFile("TMP_EXCEL_DATA.txt", "SH");
  WriteProgramFile("second.txt", "SH");
  ASSERT_EQ(runner_.RunExcelTool(folder_, folder_ + "/TMP_EXCEL_DATA.txt", out), 1);
  EXPECT_EQ(runner_.IsExcelRunning(), 1);
  EXPECT_TRUE(files::Exists(folder_ + "/TMP_EXCEL_DATA.txt"));  // the program still reads it

  // The first script is still waiting for "go", so this call is refused. Its data file is removed
  // all the same.
  EXPECT_EQ(runner_.RunExcelTool(folder_, folder_ + "/second.txt", out), 0);
  EXPECT_FALSE(files::Exists(folder_ + "/second.txt"));
  EXPECT_EQ(runner_.RefuseWhileRunning(), 1);
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{"現在出力中です、実行できません。",
                                                            "現在出力中です、実行できません。"}));

  LetProgramEnd(0);
  ASSERT_TRUE(queue_.RunNext());
  EXPECT_EQ(runner_.IsExcelRunning(), 0);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(prompts.Messages().size(), 2u);  // a good end says nothing
  EXPECT_FALSE(files::Exists(folder_ + "/TMP_EXCEL_DATA.txt"));  // removed with the run

  std::string args;
  ASSERT_TRUE(files::ReadFile(folder_ + "/args.txt", args));
  std::string outUtf8 = cp932::ToUtf8OrThrow(out);
  // The script writes one argument to a line, so the blank in the output name has not split it,
  // and the runner has added ".xls". The expected paths are converted because the test holds them
  // in CP932 while the script received UTF-8.
  EXPECT_EQ(args, cp932::ToUtf8OrThrow(folder_) + "/TMP_EXCEL_DATA.txt\nExcelTemplate.xls\n" + outUtf8 + ".xls\n");

  // A "go" left from the first run would let the second script end at once with the old code.
  ASSERT_TRUE(files::DeleteFile(folder_ + "/go"));
  EXPECT_EQ(runner_.RunExcelTool(folder_, folder_ + "/d.txt", out), 1);
  LetProgramEnd(0);
  ASSERT_TRUE(queue_.RunNext());
  EXPECT_EQ(runner_.IsExcelRunning(), 0);
}

TEST_F(ExcelRunnerTest, FailedRunIsReportedFromItsExitStatus) {
  ScriptedPrompts prompts;
  ASSERT_EQ(runner_.RunExcelTool(folder_, folder_ + "/d.txt", folder_ + "/o"), 1);
  LetProgramEnd(2);
  ASSERT_TRUE(queue_.RunNext());
  EXPECT_EQ(runner_.IsExcelRunning(), 0);
  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_EQ(prompts.Records()[0].text, "Excel出力に失敗しました。\n(終了コード = 2)");
  EXPECT_EQ(prompts.Records()[0].icon, PromptIcon::kInformation);

  // A program file that cannot be run: reported at once, not busy.
  ASSERT_EQ(::chmod((folder_ + "/Excel_Quillmark.exe").c_str(), 0644), 0);
  // The file is present this time but has no execute permission, so the start itself fails.
  EXPECT_EQ(runner_.RunExcelTool(folder_, folder_ + "/d.txt", folder_ + "/o"), 0);
  EXPECT_EQ(runner_.IsExcelRunning(), 0);
  ASSERT_EQ(prompts.Records().size(), 2u);
  // rfind with position 0 matches only at the beginning; the text after the bracket is left open.
  EXPECT_EQ(prompts.Records()[1].text.rfind("Excel出力に失敗しました。\n(", 0), 0u);
}

TEST(ExcelRunnerLifetime, EndAfterTheRunnerIsGoneIsDropped) {
  char tmpl[] = "/tmp/orv_excel_XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  std::string folder = tmpl;
  ASSERT_TRUE(files::WriteFileAtomic(folder + "/Excel_Quillmark.exe", "#!/bin/sh\nexit 0\n"));
  ::chmod((folder + "/Excel_Quillmark.exe").c_str(), 0755);
  ScriptedPrompts prompts;
  TaskQueue queue;
  {
    // The inner scope destroys the runner while its script may still be running. The queue is
    // declared outside, so the late end task still has somewhere to go.
    CZExcelRunner runner;
    runner.SetPoster([&](std::function<void()> task) { queue.Post(std::move(task)); });
    ASSERT_EQ(runner.RunExcelTool(folder, folder + "/d.txt", folder + "/o"), 1);
  }
  ASSERT_TRUE(queue.RunNext());  // runs against a destroyed runner: nothing happens
  EXPECT_TRUE(prompts.Records().empty());
  files::DeleteTree(folder);
}

}  // namespace
