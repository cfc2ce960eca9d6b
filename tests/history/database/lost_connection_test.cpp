// The database server stops while test data is being inserted: the run
// ends with one message that says the connection was lost and why, and
// the next command connects anew once the server is back.
//
// The server is one of the test's own (started through the functions of
// scripts/test-postgres.sh), so that stopping it leaves alone the server
// the other tests share.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/prompts_scripted.h"
#include "tests/history/database/db_fixture.h"

namespace {

// Runs a bash script with the server functions loaded; its standard
// output, or nothing when it failed.
bool RunServerScript(const std::string& script, std::string* out = nullptr) {
  const std::string command = "bash -c 'source \"" ORV_SOURCE_DIR "/scripts/test-postgres.sh\" && " + script + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return false;
  std::string text;
  char buffer[512];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  const int status = ::pclose(pipe);
  if (out) *out = text;
  return status == 0;
}

class OwnServer {
 public:
  // Made inside the shared server's folder, which the test command removes
  // with every server below it, should this test end before its cleanup.
  bool Start(std::string* log) {
    std::string parent;
    const std::string shared = dbtest::Env("ORV_PG_HOST");
    const size_t at = shared.find("host=");
    if (at != std::string::npos) parent = "ORV_PG_PARENT=" + shared.substr(at + 5) + " ";
    std::string out;
    const bool ok = RunServerScript(parent + "orv_pg_start >&2 && printf \"%s\\n\" \"$orv_pg_folder\" \"$ORV_PG_HOST\" "
                                             "\"$ORV_PG_USER\" \"$ORV_PG_PASSWORD\"",
                                    &out);
    std::vector<std::string> lines;
    for (size_t p = 0, nl; (nl = out.find('\n', p)) != std::string::npos; p = nl + 1)
      lines.push_back(out.substr(p, nl - p));
    if (!ok || lines.size() != 4) {
      *log = out;
      return false;
    }
    folder_ = lines[0];
    info_.SetKind(kDBKindOracle);
    info_.SetHostString(lines[1]);
    info_.SetUser(lines[2]);
    info_.SetPassword(lines[3]);
    return true;
  }
  ~OwnServer() {
    if (!folder_.empty()) RunServerScript("orv_pg_remove " + folder_);
  }
  bool Halt() { return RunServerScript("orv_pg_halt " + folder_); }
  bool Resume() { return RunServerScript("orv_pg_resume " + folder_); }
  const CZDBConnectionInfo& Info() const { return info_; }

 private:
  std::string folder_;
  CZDBConnectionInfo info_;
};

// Prompts in which the server stops while the first insert-error dialog is
// open, as when an administrator stops it during a run.
class ServerStopsAtFirstError : public ScriptedPrompts {
 public:
  explicit ServerStopsAtFirstError(OwnServer& server) : server_(server) {}
  InsertErrorAnswer InsertError(const std::string& message, long errorNumber, const std::string& errorText,
                                bool* dontAskAgain) override {
    if (!halted_) halted_ = server_.Halt();
    EXPECT_TRUE(halted_);
    return ScriptedPrompts::InsertError(message, errorNumber, errorText, dontAskAgain);
  }

 private:
  OwnServer& server_;
  bool halted_ = false;
};

TEST(LostConnection, ServerStoppedDuringAnInsertEndsItWithOneMessageAndTheNextCommandConnectsAnew) {
  if (!dbtest::PostgresAvailable()) {
    if (dbtest::UnderCI()) FAIL() << "CI=true but no PostgreSQL test server (ORV_PG_HOST) is running";
    GTEST_SKIP() << "note: no PostgreSQL test server (run through scripts/test); skipped";
  }
  OwnServer server;
  std::string log;
  ASSERT_TRUE(server.Start(&log)) << log;

  testsupport::TempFolder folder;
  CZDataListDBCtrl db;
  db.SetProjectFolderSource([path = folder.Path()]() { return path; });
  db.SetDBInfo(server.Info());
  ServerStopsAtFirstError prompts(server);
  dbtest::Tables tables;
  CZVRKTable* emp = tables.AddEmp();
  ASSERT_EQ(db.CreateTable(emp), 1) << prompts.LastText();
  CZDataTable* data = db.AddSet()->AddTable();
  data->SetTable(emp);
  data->SetRowsLoaded(1);
  for (int i = 0; i < 40; ++i) {
    CZDataItemList* row = data->AddRow();
    row->SetValue(0, std::to_string(i + 1));
    row->SetValue(1, "1");
    row->SetValue(2, "名前" + std::to_string(i));
  }
  data->GetRowAt(1)->SetValue(0, "1");  // a duplicate key: the server stops at its dialog
  prompts.Clear();

  EXPECT_EQ(db.InsertTableData(data), 0);
  std::vector<const ScriptedPrompts::Record*> dialogs;
  for (const auto& r : prompts.Records())
    if (r.kind == ScriptedPrompts::Record::kInsertError) dialogs.push_back(&r);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]->errorNumber, 23505);
  const std::vector<std::string> messages = prompts.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], CZDataListDBCtrl::kClearQuestion);
  // Yes deletes the table's rows first: Enter keeps them.
  EXPECT_EQ(prompts.Records()[0].defaultButton, PromptAnswer::kNo);
  const std::string head = "テーブル(EMP)のデータ投入を中断しました。\nデータベースとの接続が切れました。\n";
  EXPECT_EQ(messages[1].rfind(head, 0), 0u) << messages[1];
  EXPECT_GT(messages[1].size(), head.size()) << "no reason given";
  EXPECT_EQ(messages[1].find("pipeline"), std::string::npos) << messages[1];
  for (const auto& r : prompts.Records()) {
    EXPECT_EQ(r.text.find(server.Info().GetPassword()), std::string::npos);
    EXPECT_EQ(r.errorText.find(server.Info().GetPassword()), std::string::npos);
  }
  // Nothing of the lost transaction is in the database: the rows sent are
  // errors, the row that met the broken connection too, the rest still to
  // be inserted.
  std::vector<int> statuses, expected(40, kRowToInsert);
  expected[0] = expected[1] = expected[2] = kRowInsertError;
  for (int r = 0; r < data->GetRowSize(); ++r) statuses.push_back(data->GetRowAt(r)->GetStatus());
  EXPECT_EQ(statuses, expected);

  // The server is back: the next command connects as the first did.
  ASSERT_TRUE(server.Resume());
  data->GetRowAt(1)->SetValue(0, "2");
  prompts.Clear();
  prompts.QueueAnswer(PromptAnswer::kNo);   // no clearing
  prompts.QueueAnswer(PromptAnswer::kYes);  // the error rows only
  EXPECT_EQ(db.InsertTableData(data), 1);
  EXPECT_EQ(prompts.LastText(), "テーブル(EMP)のデータ投入を終了しました。\n");
  db.Startup();
  ASSERT_EQ(db.OpenQuery("Select Count(*) from EMP"), 1) << db.GetErrorText();
  ASSERT_EQ(db.Move(1), 1);
  EXPECT_EQ(db.GetFieldValue(0), "40");
  db.Close();
  db.Shutdown();
}

}  // namespace
