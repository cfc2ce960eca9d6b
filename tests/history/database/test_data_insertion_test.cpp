// Inserting test data: the statements built from the column snapshots, the
// clear and error-row questions with the row statuses they leave, the
// insert-error dialog with its do-not-ask box, and the set insert's summary.
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"
#include "tests/history/database/db_fixture.h"

using dbtest::Database;
using dbtest::Engine;
using dbtest::Tables;

namespace {

class Insertion : public testing::Test {
 protected:
  void SetUp() override {
    emp_ = tables_.AddEmp();
    ASSERT_EQ(Ctrl().CreateTable(emp_), 1);
    set_ = Ctrl().AddSet();
    data_ = set_->AddTable();
    data_->SetTable(emp_);
    data_->SetRowsLoaded(1);
    prompts_.Clear();
  }
  CZDataListDBCtrl& Ctrl() { return db_.Ctrl(); }
  // A row (ID, SEQ, NAME) with its status.
  CZDataItemList* Row(const std::string& id, const std::string& name, int status = kRowToInsert,
                      CZDataTable* table = nullptr) {
    CZDataItemList* row = (table ? table : data_)->AddRow();
    row->SetValue(0, id);
    row->SetValue(1, "1");
    row->SetValue(2, name);
    row->SetStatus(status);
    return row;
  }
  std::vector<int> Statuses(CZDataTable* table = nullptr) const {
    std::vector<int> out;
    CZDataTable* t = table ? table : data_;
    for (int i = 0; i < t->GetRowSize(); ++i) out.push_back(t->GetRowAt(i)->GetStatus());
    return out;
  }
  std::string Count() { return db_.Scalar("Select Count(*) from EMP"); }

  ScriptedPrompts prompts_;
  Database db_{Engine::kSqlite};
  Tables tables_;
  CZVRKTable* emp_ = nullptr;
  CZDataTableList* set_ = nullptr;
  CZDataTable* data_ = nullptr;
};

TEST_F(Insertion, ColumnsFollowTheirNumbersNotTheSnapshotOrder) {
  CZVRKTable* t = tables_.Add("T");
  CZTableAttr* a = fixture::AddColumn(*t, "A", "a", "VARCHAR2", "10");
  CZTableAttr* b = fixture::AddColumn(*t, "B", "b", "VARCHAR2", "10");
  ASSERT_EQ(Ctrl().CreateTable(t), 1);
  CZDataTable* dt = set_->AddTable();
  dt->SetTable(t);
  dt->GetAttrSDList().RemoveAll();
  dt->GetAttrSDList().AddFromColumn(b);  // order 2 first
  dt->GetAttrSDList().AddFromColumn(a);  // order 1
  dt->SetRowsLoaded(1);
  CZDataItemList* row = dt->AddRow();
  row->SetValue(0, "b");
  row->SetValue(1, "a");
  std::vector<std::string> sent;
  dbtest::InterposeSession(Ctrl(), "", &sent);
  prompts_.QueueAnswer(PromptAnswer::kNo);  // no clearing
  EXPECT_EQ(Ctrl().InsertTableData(dt), 1);
  EXPECT_EQ(sent, std::vector<std::string>{"Insert Into T (A,B) values ('a','b')"});
  EXPECT_EQ(prompts_.LastText(), "テーブル(T)のデータ投入を終了しました。\n");
}

TEST_F(Insertion, YesToClearingDeletesAllAndSendsEveryRowAgain) {
  ASSERT_TRUE(db_.Exec("Insert Into EMP (ID,SEQ,NAME) values ('9','9','old')"));
  Row("1", "a", kRowInserted);
  Row("2", "b", kRowInserted);
  prompts_.QueueAnswer(PromptAnswer::kYes);
  EXPECT_EQ(Ctrl().InsertTableData(data_), 1);
  EXPECT_EQ(Statuses(), (std::vector<int>{1, 1}));
  EXPECT_EQ(Count(), "2");
  EXPECT_EQ(db_.Scalar("Select Count(*) from EMP where ID = 9"), "0");
}

TEST_F(Insertion, ErrorRowsQuestionChoosesWhichRowsGoAgain) {
  struct Case {
    PromptAnswer errorRows;
    std::vector<int> after;
    const char* count;
    int result;
  };
  // Rows: inserted before (1), failed before (2), new (0). Only "1" is in
  // the database already.
  const Case cases[] = {
      {PromptAnswer::kYes, {1, 1, 1}, "3", 1},     // status 2 and 0 go, 1 is skipped
      {PromptAnswer::kNo, {2, 1, 1}, "3", 0},      // every row goes; "1" is a duplicate
      {PromptAnswer::kCancel, {1, 2, 0}, "1", 0},  // nothing goes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.errorRows));
    ASSERT_TRUE(db_.Exec("Delete from EMP"));
    ASSERT_TRUE(db_.Exec("Insert Into EMP (ID,SEQ,NAME) values ('1','1','a')"));
    data_->RemoveAllRows();
    Row("1", "a", kRowInserted);
    Row("2", "b", kRowInsertError);
    Row("3", "c", kRowToInsert);
    prompts_.Clear();
    prompts_.QueueAnswer(PromptAnswer::kNo);  // no clearing
    prompts_.QueueAnswer(c.errorRows);
    EXPECT_EQ(Ctrl().InsertTableData(data_), c.result);
    EXPECT_EQ(Statuses(), c.after);
    EXPECT_EQ(Count(), c.count);
    EXPECT_EQ(prompts_.Messages()[1], "テーブル[ EMP ]で エラーのデータがあります。\nエラーデータのみを投入しますか？");
  }
  EXPECT_EQ(prompts_.LastText(), "データ投入を中断しました。");
}

TEST_F(Insertion, CancelToClearingChangesNothing) {
  Row("1", "a", kRowInserted);
  prompts_.QueueAnswer(PromptAnswer::kCancel);
  EXPECT_EQ(Ctrl().InsertTableData(data_), 0);
  EXPECT_EQ(prompts_.Messages(),
            (std::vector<std::string>{"DBの対象テーブルをクリアしますか？", "データ投入を中断しました。"}));
  EXPECT_EQ(Statuses(), std::vector<int>{1});
  EXPECT_EQ(Count(), "0");
}

TEST_F(Insertion, FailedRowsAskUntilTheBoxIsTicked) {
  Row("1", "a");
  Row("", "null key");
  Row("", "null key again");
  Row("2", "b");
  Row("", "no dialog either");
  prompts_.QueueAnswer(PromptAnswer::kNo);
  prompts_.QueueInsertError(InsertErrorAnswer::kContinue, false);
  prompts_.QueueInsertError(InsertErrorAnswer::kContinue, true);
  EXPECT_EQ(Ctrl().InsertTableData(data_), 0);
  EXPECT_EQ(Statuses(), (std::vector<int>{1, 2, 2, 1, 2}));
  int dialogs = 0;
  for (const auto& r : prompts_.Records()) {
    if (r.kind != ScriptedPrompts::Record::kInsertError) continue;
    ++dialogs;
    EXPECT_EQ(r.text, "エラーが発生しました続行しますか？");
    EXPECT_EQ(r.errorNumber, 1299);
    EXPECT_NE(r.errorText.find("NOT NULL"), std::string::npos) << r.errorText;
  }
  EXPECT_EQ(dialogs, 2);
  // The last failure was not shown in a dialog: the closing message tells it.
  EXPECT_EQ(prompts_.LastText(),
            "テーブル(EMP)のデータ投入で 3件 のエラーがありました。\nNOT NULL constraint failed: EMP.ID");
  EXPECT_EQ(Count(), "2");
}

TEST_F(Insertion, InterruptKeepsTheRowsSentBefore) {
  Row("1", "a");
  Row("", "null key");
  Row("2", "never sent");
  prompts_.QueueAnswer(PromptAnswer::kNo);
  prompts_.QueueInsertError(InsertErrorAnswer::kStop);
  EXPECT_EQ(Ctrl().InsertTableData(data_), 0);
  EXPECT_EQ(Statuses(), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(prompts_.LastText(), "テーブル(EMP)のデータ投入を中断しました。\n");
  EXPECT_EQ(Count(), "1");
}

TEST_F(Insertion, FailedDeleteAsksWhetherToGoOn) {
  Row("1", "a", kRowInserted);
  dbtest::InterposeSession(Ctrl(), "Delete", nullptr);
  // Cancel: no row touched.
  prompts_.QueueAnswer(PromptAnswer::kYes);
  prompts_.QueueAnswer(PromptAnswer::kCancel);
  EXPECT_EQ(Ctrl().InsertTableData(data_), 0);
  EXPECT_EQ(prompts_.Messages()[1], "データ削除に失敗しました。続行しますか\n Delete from EMP\ninjected failure");
  EXPECT_EQ(prompts_.LastText(), "テーブル(EMP)のデータ投入を中断しました。\n");
  EXPECT_EQ(Statuses(), std::vector<int>{0});  // reset by the clear question
  EXPECT_EQ(Count(), "0");
  // OK: the rows go.
  prompts_.Clear();
  prompts_.QueueAnswer(PromptAnswer::kYes);
  prompts_.QueueAnswer(PromptAnswer::kOk);
  EXPECT_EQ(Ctrl().InsertTableData(data_), 1);
  EXPECT_EQ(Count(), "1");
}

TEST_F(Insertion, AbsentTableAndUnloadableFile) {
  CZDataTable* unbound = set_->AddTable();
  unbound->SetRowsLoaded(1);
  EXPECT_EQ(Ctrl().InsertTableData(unbound), 0);
  EXPECT_EQ(prompts_.LastText(), "データベースに対象のテーブルがありません、作成してから実行してください。");
  prompts_.Clear();
  CZDataTable notLoaded;
  EXPECT_EQ(Ctrl().InsertTableData(&notLoaded), 0);
  EXPECT_EQ(prompts_.Messages(), std::vector<std::string>{"データファイルの読み込みに失敗しました。"});
}

TEST_F(Insertion, SetInsertSummarisesEveryDataTable) {
  Row("1", "a");
  CZDataTable* unbound = set_->AddTable();
  unbound->SetRowsLoaded(1);
  CZDataTable* unreadable = set_->AddTable();  // not loaded, no file to load from
  (void)unreadable;
  CZDataTable* failing = set_->AddTable();
  failing->SetTable(tables_.AddEmp("EMP2"));
  failing->SetRowsLoaded(1);
  Row("", "null key", kRowToInsert, failing);
  ASSERT_EQ(Ctrl().CreateTable(failing->GetTable()), 1);
  std::vector<int> hints;
  Ctrl().SetScreenUpdater([&](int h) { hints.push_back(h); });
  prompts_.Clear();
  prompts_.QueueAnswer(PromptAnswer::kNo);
  prompts_.QueueInsertError(InsertErrorAnswer::kStop);
  EXPECT_EQ(Ctrl().InsertDataSetData(set_), 1);
  EXPECT_EQ(prompts_.LastText(), "以下の 1件 の テーブルのデータを投入しました。\nEMP\n"
                                 "以下の 3件 テーブルのデータ投入はできませんでした。\n"
                                 "( 特定できず ) [ファイル読み込みエラー] \n"
                                 "( 特定できず ) [ テーブルがない ] \n"
                                 "EMP2 [ 中断 ] \n");
  EXPECT_EQ(hints, std::vector<int>{8});
  EXPECT_EQ(Count(), "1");
}

// The connection breaks while the second data table's rows go in: the
// set's run stops there and says why; its rows are not in the database.
TEST_F(Insertion, BrokenConnectionEndsTheSetInsert) {
  Row("1", "a");
  CZDataTable* second = set_->AddTable();
  second->SetTable(tables_.AddEmp("EMP2"));
  second->SetRowsLoaded(1);
  ASSERT_EQ(Ctrl().CreateTable(second->GetTable()), 1);
  Row("1", "b", kRowToInsert, second);
  Row("2", "c", kRowToInsert, second);
  CZDataTable* third = set_->AddTable();
  third->SetTable(tables_.AddEmp("EMP3"));
  third->SetRowsLoaded(1);
  Row("1", "d", kRowToInsert, third);
  dbtest::BreakConnectionAt(Ctrl(), "Delete from EMP2");
  prompts_.Clear();
  EXPECT_EQ(Ctrl().InsertDataSetData(set_), 1);
  EXPECT_EQ(prompts_.LastText(), "以下の 1件 の テーブルのデータを投入しました。\nEMP\n"
                                 "以下の 1件 テーブルのデータ投入はできませんでした。\n" + dbtest::BrokenAt("EMP2"));
  for (const auto& r : prompts_.Records()) EXPECT_NE(r.kind, ScriptedPrompts::Record::kInsertError);
  EXPECT_EQ(Statuses(second), (std::vector<int>{0, 0}));
  EXPECT_EQ(Statuses(third), std::vector<int>{0});
  dbtest::InterposeSession(Ctrl(), "", nullptr);
  EXPECT_EQ(Count(), "1");
  EXPECT_EQ(db_.Scalar("Select Count(*) from EMP2"), "0");
}

TEST_F(Insertion, SetInsertCancelAtAnErrorRowsQuestionSendsNothing) {
  Row("1", "a", kRowInsertError);
  prompts_.QueueAnswer(PromptAnswer::kNo);
  prompts_.QueueAnswer(PromptAnswer::kCancel);
  EXPECT_EQ(Ctrl().InsertDataSetData(set_), 0);
  EXPECT_EQ(prompts_.LastText(), "データ投入を中断しました。");
  EXPECT_EQ(Count(), "0");
}

// A run refreshes the open screens once as soon as it may have changed a
// row's status (the clear question answered), however it ends: before its
// closing message when it gets there, so that the records screen shows the
// run's colours while the message is up; after it when it stops early.
TEST_F(Insertion, EveryRunPastTheClearQuestionRefreshesTheScreensOnce) {
  using A = PromptAnswer;
  struct Case {
    const char* name;
    bool set;                  // the set's insert, else the data table's
    bool tableInDb;            // EMP exists in the database
    std::vector<int> statuses;  // of the rows of the first data table
    std::vector<int> second;    // the rows of a second data table of the set
    std::vector<A> answers;
    std::vector<int> hints;
    int promptsBefore;  // messages shown before the hint came
    std::vector<int> after;
  };
  const Case cases[] = {
      {"table, Cancel at clearing", false, true, {1}, {}, {A::kCancel}, {}, 0, {1}},
      {"table, inserted", false, true, {0, 2}, {}, {A::kNo, A::kYes}, {13}, 2, {1, 1}},
      {"table, Yes to clearing", false, true, {1, 2}, {}, {A::kYes}, {13}, 1, {1, 1}},
      {"table, Cancel at error rows", false, true, {2}, {}, {A::kNo, A::kCancel}, {13}, 3, {2}},
      {"table, absent in the database", false, false, {2}, {}, {A::kYes}, {13}, 2, {0}},
      {"set, Cancel at clearing", true, true, {1}, {1}, {A::kCancel}, {}, 0, {1}},
      {"set, inserted", true, true, {2}, {0}, {A::kNo, A::kYes}, {8}, 2, {1}},
      // The first data table's error rows were reset before the second's
      // question was cancelled: nothing went, and the screens show it.
      {"set, Cancel at a later error rows question", true, true, {2}, {2}, {A::kNo, A::kYes, A::kCancel}, {8}, 4, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.tableInDb) ASSERT_TRUE(db_.Exec("Drop Table EMP"));
    data_->RemoveAllRows();
    for (size_t i = 0; i < c.statuses.size(); ++i) Row(std::to_string(i + 1), "a", c.statuses[i]);
    CZDataTable* second = nullptr;
    if (!c.second.empty()) {
      second = set_->AddTable();
      second->SetTable(emp_);
      second->SetRowsLoaded(1);
      for (size_t i = 0; i < c.second.size(); ++i) Row(std::to_string(i + 11), "b", c.second[i], second);
    }
    std::vector<int> hints;
    int promptsBefore = -1;
    Ctrl().SetScreenUpdater([&](int h) {
      hints.push_back(h);
      promptsBefore = static_cast<int>(prompts_.Records().size());
    });
    prompts_.Clear();
    for (A a : c.answers) prompts_.QueueAnswer(a);
    if (c.set) {
      Ctrl().InsertDataSetData(set_);
    } else {
      Ctrl().InsertTableData(data_);
    }
    EXPECT_EQ(hints, c.hints);
    if (!c.hints.empty()) EXPECT_EQ(promptsBefore, c.promptsBefore);
    EXPECT_EQ(Statuses(), c.after);
    Ctrl().SetScreenUpdater(nullptr);
    if (second) set_->RemoveTable(second);
    if (!c.tableInDb) ASSERT_EQ(Ctrl().CreateTable(emp_), 1);
    ASSERT_TRUE(db_.Exec("Delete from EMP"));
  }
}

TEST_F(Insertion, RowsAreLoadedFromTheDataFileFirst) {
  CZVRKNode setNode;
  setNode.SetKind(NODE_DATA_TBL_LIST);
  setNode.SetName("SET1");
  set_->SetNode(&setNode);
  Row("1", "from file");
  Row("2", "from file");
  const std::string path = data_->GetDataFilePath(db_.Folder(), Ctrl().GetSetNameOfTable(data_));
  ASSERT_FALSE(path.empty());
  ASSERT_TRUE(files::CreateFolderTree(files::FolderPart(path)));
  ASSERT_EQ(data_->SerializeFile(0, path), 1);
  data_->RemoveAllRows();
  data_->SetRowsLoaded(0);
  prompts_.QueueAnswer(PromptAnswer::kNo);
  EXPECT_EQ(Ctrl().InsertTableData(data_), 1);
  EXPECT_EQ(data_->GetRowsLoaded(), 1);
  EXPECT_EQ(Count(), "2");
  set_->SetNode(nullptr);
}

TEST_F(Insertion, RowsAreReadUnderTheProjectsHoldOfItsFolderAndNotWithoutIt) {
  CZVRKNode setNode;
  setNode.SetKind(NODE_DATA_TBL_LIST);
  setNode.SetName("SET1");
  set_->SetNode(&setNode);
  Row("1", "from file");
  const std::string path = data_->GetDataFilePath(db_.Folder(), Ctrl().GetSetNameOfTable(data_));
  ASSERT_TRUE(files::CreateFolderTree(files::FolderPart(path)));
  ASSERT_EQ(data_->SerializeFile(0, path), 1);
  data_->RemoveAllRows();
  data_->SetRowsLoaded(0);
  const std::string before = Count();
  // The user stopped waiting for another window's save: nothing is read,
  // nothing inserted.
  Ctrl().SetReadHoldSource([] { return files::ReadHold(); });
  EXPECT_EQ(Ctrl().InsertTableData(data_), 0);
  EXPECT_EQ(prompts_.Messages(), std::vector<std::string>{"データファイルの読み込みに失敗しました。"});
  EXPECT_EQ(data_->GetRowsLoaded(), 0);
  EXPECT_EQ(Count(), before);
  // Held: read, then inserted.
  int holds = 0;
  Ctrl().SetReadHoldSource([&] {
    ++holds;
    return files::NoHoldNeeded();
  });
  prompts_.QueueAnswer(PromptAnswer::kNo);
  EXPECT_EQ(Ctrl().InsertTableData(data_), 1);
  EXPECT_EQ(holds, 1);
  EXPECT_EQ(data_->GetRowsLoaded(), 1);
  Ctrl().SetReadHoldSource(nullptr);
  set_->SetNode(nullptr);
}

}  // namespace

namespace {

// The insert of a data table on both engines, against what each of its rows
// gives when it is sent alone as its own statement (the builder's text,
// inside one transaction, as every row was sent before rows went together).
class InsertionOnEngines : public dbtest::EngineTest {
 protected:
  struct Outcome {
    int status;
    long number;
    std::string text;
    bool operator==(const Outcome&) const = default;
    friend void PrintTo(const Outcome& o, std::ostream* os) {
      *os << "{" << o.status << ", " << o.number << ", \"" << o.text << "\"}";
    }
  };

  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    emp_ = tables_.AddEmp();
    ASSERT_EQ(Db().Ctrl().CreateTable(emp_), 1) << prompts_.LastText();
    data_ = Db().Ctrl().AddSet()->AddTable();
    data_->SetTable(emp_);
    data_->SetRowsLoaded(1);
    prompts_.Clear();
  }

  // 40 rows (ID, SEQ, NAME), with failures in the middle of the batches
  // the rows may go in and at the very end.
  void AddRows() {
    for (int i = 0; i < 40; ++i) {
      CZDataItemList* row = data_->AddRow();
      row->SetValue(0, std::to_string(i + 1));
      row->SetValue(1, "1");
      row->SetValue(2, "名前" + std::to_string(i));
    }
    data_->GetRowAt(5)->SetValue(0, "1");                          // duplicate key
    data_->GetRowAt(17)->SetValue(0, "");                          // NULL key
    data_->GetRowAt(18)->SetValue(0, "abc");                       // no number (SQLite stores it)
    data_->GetRowAt(30)->SetValue(2, "あいうえおかきくけこさ");   // 22 bytes for 20 (SQLite stores it)
    data_->GetRowAt(33)->SetValue(2, std::string("\x81", 1));      // not code page 932
    data_->GetRowAt(39)->SetValue(0, "39");                        // duplicate of the row before
  }

  std::vector<Outcome> EachRowAlone() {
    CZDataListDBCtrl& c = Db().Ctrl();
    std::vector<Outcome> out;
    c.Startup();
    EXPECT_EQ(c.BeginTrans(), 1);
    c.SetTableName("EMP");
    c.ClearColumnNames();
    for (const char* name : {"ID", "SEQ", "NAME"}) c.AddColumnName(name);
    for (int r = 0; r < data_->GetRowSize(); ++r) {
      c.ClearValues();
      for (int k = 0; k < 3; ++k) c.AddValue(data_->GetRowAt(r)->GetValue(k));
      if (c.ExecuteSQL(c.MakeInsert())) {
        out.push_back({kRowInserted, 0, ""});
      } else {
        out.push_back({kRowInsertError, c.GetErrorNumber(), c.GetErrorText()});
      }
    }
    c.Rollback();
    c.Close();
    c.Shutdown();
    return out;
  }

  // What the insert gave: each row's status, and the error of each dialog
  // in turn for the rows that failed.
  std::vector<Outcome> Outcomes() const {
    std::vector<Outcome> out;
    size_t dialog = 0;
    std::vector<const ScriptedPrompts::Record*> dialogs;
    for (const auto& r : prompts_.Records())
      if (r.kind == ScriptedPrompts::Record::kInsertError) dialogs.push_back(&r);
    for (int r = 0; r < data_->GetRowSize(); ++r) {
      const int status = data_->GetRowAt(r)->GetStatus();
      if (status == kRowInsertError && dialog < dialogs.size()) {
        out.push_back({status, dialogs[dialog]->errorNumber, dialogs[dialog]->errorText});
        ++dialog;
      } else {
        out.push_back({status, 0, ""});
      }
    }
    EXPECT_EQ(dialog, dialogs.size());
    return out;
  }

  ScriptedPrompts prompts_;
  dbtest::Tables tables_;
  CZVRKTable* emp_ = nullptr;
  CZDataTable* data_ = nullptr;
};

TEST_P(InsertionOnEngines, FailingRowsInTheMiddleGiveWhatEachGivesAlone) {
  AddRows();
  const std::vector<Outcome> alone = EachRowAlone();
  const bool pg = GetParam() == Engine::kPostgres;
  // The failures the rows are made for.
  std::vector<int> failing;
  for (size_t r = 0; r < alone.size(); ++r)
    if (alone[r].status == kRowInsertError) failing.push_back(static_cast<int>(r));
  const std::vector<int> expected = pg ? std::vector<int>{5, 17, 18, 30, 33, 39} : std::vector<int>{5, 17, 33, 39};
  EXPECT_EQ(failing, expected);
  EXPECT_EQ(alone[5].number, pg ? 23505 : 1555);
  EXPECT_EQ(alone[33].number, kDbErrorConversion);

  prompts_.QueueAnswer(PromptAnswer::kNo);  // no clearing; every failure "続行"
  EXPECT_EQ(Db().Ctrl().InsertTableData(data_), 0);
  EXPECT_EQ(Outcomes(), alone);
  EXPECT_EQ(prompts_.LastText(), cp932::Format(CZDataListDBCtrl::kInsertHadErrors, "EMP", int(failing.size())));
  EXPECT_EQ(Db().Scalar("Select Count(*) from EMP"), std::to_string(alone.size() - failing.size()));
  EXPECT_EQ(Db().Scalar("Select Count(*) from EMP where ID = 1"), "1");
}

TEST_P(InsertionOnEngines, InterruptInTheMiddleKeepsOnlyTheRowsBefore) {
  AddRows();
  prompts_.QueueAnswer(PromptAnswer::kNo);
  prompts_.QueueInsertError(InsertErrorAnswer::kContinue);
  prompts_.QueueInsertError(InsertErrorAnswer::kStop);  // at row 17
  EXPECT_EQ(Db().Ctrl().InsertTableData(data_), 0);
  std::vector<int> expected(40, kRowToInsert);
  for (int r = 0; r < 17; ++r) expected[static_cast<size_t>(r)] = kRowInserted;
  expected[5] = expected[17] = kRowInsertError;
  std::vector<int> statuses;
  for (int r = 0; r < data_->GetRowSize(); ++r) statuses.push_back(data_->GetRowAt(r)->GetStatus());
  EXPECT_EQ(statuses, expected);
  EXPECT_EQ(prompts_.LastText(), "テーブル(EMP)のデータ投入を中断しました。\n");
  EXPECT_EQ(Db().Scalar("Select Count(*) from EMP"), "16");
  EXPECT_EQ(Db().Scalar("Select Count(*) from EMP where ID > 17"), "0");
}

INSTANTIATE_TEST_SUITE_P(Engines, InsertionOnEngines, testing::Values(Engine::kSqlite, Engine::kPostgres),
                         dbtest::EngineName);

}  // namespace
