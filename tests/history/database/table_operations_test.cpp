// Creating, dropping and emptying tables as the user sees it: the
// questions asked and the summaries shown, on an SQLite file.
#include <gtest/gtest.h>

#include <functional>

#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"
#include "tests/history/database/db_fixture.h"

using dbtest::Database;
using dbtest::Engine;
using dbtest::Tables;

namespace {

// Each test gets its own prompts, database file and tables. The prompts are declared first, so
// they exist before the database and outlive it.
class TableOperations : public testing::Test {
 protected:
  CZDataListDBCtrl& Ctrl() { return db_.Ctrl(); }
  // Fills in a drop or empty question: the connection's host string first, then the number of
  // tables it speaks of.
  std::string Question(const char* format, int count) {
    return cp932::Format(format, db_.Info().GetHostString().c_str(), count);
  }
  ScriptedPrompts prompts_;
  Database db_{Engine::kSqlite};
  Tables tables_;
};

// L1 has no columns and L2 lacks a size, so only L3 is made; a NUMBER may go without a size. The
// result is 1 although two tables failed: the failures are told by the summary, not by the return
// value.
TEST_F(TableOperations, BatchCreateReportsWhatWasAndWasNotCreated) {
  tables_.Add("L1");  // no columns
  CZVRKTable* l2 = tables_.Add("L2");
  fixture::AddColumn(*l2, "A", "a", "VARCHAR2", "");  // a VARCHAR2 needs a size
  CZVRKTable* l3 = tables_.Add("L3");
  fixture::AddColumn(*l3, "A", "a", "NUMBER", "");
  EXPECT_EQ(Ctrl().CreateTables(&tables_.List()), 1);
  EXPECT_EQ(prompts_.Messages(),
            std::vector<std::string>{"以下の 1件 の テーブルを生成しました。\nL3\n"
                                     "以下の 2件 テーブルは生成できませんでした。\nL1 [ 項目が存在しない ] \n"
                                     "L2 [ 定義エラー ] \n"});
  EXPECT_EQ(db_.Exists("L3"), 1);
}

TEST_F(TableOperations, SingleTableChecksComeBeforeTheConnection) {
  CZVRKTable* empty = tables_.Add("E");
  CZVRKTable* broken = tables_.Add("B");
  fixture::AddColumn(*broken, "A", "a", "VARCHAR2", "");
  // A null table is refused without a message, which is why three calls leave only two messages.
  EXPECT_EQ(Ctrl().CreateTable(nullptr), 0);
  EXPECT_EQ(Ctrl().CreateTable(empty), 0);
  EXPECT_EQ(Ctrl().CreateTable(broken), 0);
  EXPECT_EQ(prompts_.Messages(), (std::vector<std::string>{"テーブルに項目が存在しません、テーブル作成できません。",
                                                           "テーブルにエラーがあります、テーブル作成できません。"}));
  // SQLite makes its file when a database is first opened and used, so the missing file shows that
  // the checks ended the call before any connection was made.
  EXPECT_FALSE(files::Exists(db_.Folder() + "/test.db"));
}

TEST_F(TableOperations, TableReadOnlyInPartIsNotCreated) {
  // The columns read before its file's damage would make a table without
  // the others.
  CZVRKTable* dept = tables_.Add("DEPT");
  fixture::AddColumn(*dept, "DEPTNO", "部署番号", "NUMBER", "2");
  dept->SetFileName("DEPT");
  // The file stops after its heading and one integer, so the read fails with 0 and leaves the
  // table marked as incompletely read.
  ASSERT_TRUE(files::WriteFileAtomic(db_.Folder() + "/DEPT", testsupport::Str("TABLE_ATTRIBUTE") + testsupport::I32(1)));
  ASSERT_EQ(dept->SerializeTableDef(1, db_.Folder()), 0);
  ASSERT_EQ(dept->IsReadIncomplete(), 1);
  // The single create shows the message constant, while the batch below gives the same refusal as
  // a bracketed reason after the table's name.
  EXPECT_EQ(Ctrl().CreateTable(dept), 0);
  EXPECT_EQ(prompts_.Messages(), (std::vector<std::string>{CZDataListDBCtrl::kUnreadDefinition}));
  prompts_.Clear();
  EXPECT_EQ(Ctrl().CreateTables(&tables_.List()), 1);
  EXPECT_EQ(prompts_.LastText(),
            "生成されたテーブルはありません。\n以下の 1件 テーブルは生成できませんでした。\nDEPT [ファイル読み込みエラー] \n");
  EXPECT_EQ(db_.Exists("DEPT"), 0);
}

TEST_F(TableOperations, AbsentTableDependsOnTheOperation) {
  // EMP is defined but never created in the database. Dropping it alone or through a set counts as
  // done, dropping it through the table list counts as a failure, and both ways of emptying report
  // it as absent.
  CZVRKTable* emp = tables_.AddEmp();
  EXPECT_EQ(Ctrl().DropTable(emp), 1);
  EXPECT_EQ(prompts_.Messages(), (std::vector<std::string>{Question(CZDataListDBCtrl::kDropQuestion, 1),
                                                           "テーブル(EMP)を削除しました。\n"}));
  // The drop question has No as its default button, so pressing Enter without reading drops
  // nothing.
  EXPECT_EQ(prompts_.Records()[0].defaultButton, PromptAnswer::kNo);
  prompts_.Clear();
  EXPECT_EQ(Ctrl().DropTables(&tables_.List()), 1);
  EXPECT_EQ(prompts_.LastText(), "削除されたテーブルはありません。\n以下の 1件 テーブルの削除はできませんでした。\n"
                                 "EMP [ テーブルがない ] \n");
  prompts_.Clear();
  CZDataTableList* set = Ctrl().AddSet();
  set->AddTable()->SetTable(emp);
  set->AddTable();  // without a definition: skipped and not counted
  // The set holds two data tables, but the question and the summary both say 1, since the one
  // without a definition is left out.
  EXPECT_EQ(Ctrl().DropDataSetTables(set), 1);
  EXPECT_EQ(prompts_.Messages(), (std::vector<std::string>{Question(CZDataListDBCtrl::kDropQuestion, 1),
                                                           "以下の 1件 の テーブルを削除しました。\nEMP\n"}));
  prompts_.Clear();
  // The result is 1 even though nothing was emptied; only the message tells that the table is
  // absent.
  EXPECT_EQ(Ctrl().DeleteTableData(emp), 1);
  EXPECT_EQ(prompts_.LastText(), "テーブル(EMP)がDBに存在しません。");
  prompts_.Clear();
  EXPECT_EQ(Ctrl().DeleteDataSetData(set), 1);
  EXPECT_EQ(prompts_.LastText(), "データ削除されたテーブルはありません。\n"
                                 "以下の 1件 テーブルのデータ削除はできませんでした。\nEMP [ テーブルがない ] \n");
}

TEST_F(TableOperations, NoToTheDropOrEmptyQuestionSendsNothing) {
  CZVRKTable* emp = tables_.AddEmp();
  ASSERT_EQ(Ctrl().CreateTable(emp), 1);
  // With one row in the table, the counts below can tell a refused emptying from one that ran.
  ASSERT_TRUE(db_.Exec("Insert Into EMP (ID,SEQ,NAME) values ('1','1','a')"));
  std::vector<std::string> sent;
  // Interposed after the setup, so that the record holds only what the three refused calls send.
  dbtest::InterposeSession(Ctrl(), "", &sent);
  prompts_.Clear();
  // One No for each of the three calls that follow; answers are used up in the order they were
  // queued.
  prompts_.QueueAnswer(PromptAnswer::kNo);
  prompts_.QueueAnswer(PromptAnswer::kNo);
  prompts_.QueueAnswer(PromptAnswer::kNo);
  EXPECT_EQ(Ctrl().DropTable(emp), 0);
  EXPECT_EQ(Ctrl().DeleteTablesData(&tables_.List()), 0);
  // The null entry is not counted but the repeated table is, so the question speaks of 2 tables.
  EXPECT_EQ(Ctrl().DropTables(std::vector<CZVRKTable*>{emp, nullptr, emp}), 0);
  EXPECT_EQ(prompts_.Messages(), (std::vector<std::string>{Question(CZDataListDBCtrl::kDropQuestion, 1),
                                                           Question(CZDataListDBCtrl::kEmptyQuestion, 1),
                                                           Question(CZDataListDBCtrl::kDropQuestion, 2)}));
  // Not even an existence query goes out before the question is answered.
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(db_.Scalar("Select Count(*) from EMP"), "1");
  // Yes empties it.
  prompts_.Clear();
  EXPECT_EQ(Ctrl().DeleteTableData(emp), 1);
  EXPECT_EQ(prompts_.LastText(), "テーブル(EMP)の全データを削除しました。\n");
  EXPECT_EQ(db_.Scalar("Select Count(*) from EMP"), "0");
}

// Two columns whose names differ only in case are one column to the
// engine: the table check lets them pass and the engine refuses the table.
TEST_F(TableOperations, CreateFailureShowsTheEnginesReason) {
  CZVRKTable* customer = tables_.Add("CUSTOMER");
  fixture::AddColumn(*customer, "CUST_NAME", "顧客名", "VARCHAR2", "40");
  fixture::AddColumn(*customer, "cust_name", "顧客名２", "VARCHAR2", "40");
  // This is SQLite's own wording. The single create puts it on a new line under its message, and
  // the summaries put it on the table's line after the bracketed reason.
  const std::string reason = "duplicate column name: cust_name";
  EXPECT_EQ(Ctrl().CreateTable(customer), 0);
  EXPECT_EQ(prompts_.LastText(), "テーブル(CUSTOMER)の生成に失敗しました。\n" + reason);
  prompts_.Clear();
  // The batch returns 1 although no table was made, where the single create returned 0 for the
  // same refusal.
  EXPECT_EQ(Ctrl().CreateTables(&tables_.List()), 1);
  EXPECT_EQ(prompts_.LastText(), "生成されたテーブルはありません。\n以下の 1件 テーブルは生成できませんでした。\n"
                                 "CUSTOMER [ SQL実行エラー ] " + reason + "\n");
  prompts_.Clear();
  // The same definition reached through a data set must give the same summary as the table list.
  CZDataTableList* set = Ctrl().AddSet();
  set->AddTable()->SetTable(customer);
  EXPECT_EQ(Ctrl().CreateDataSetTables(set), 1);
  EXPECT_EQ(prompts_.LastText(), "生成されたテーブルはありません。\n以下の 1件 テーブルは生成できませんでした。\n"
                                 "CUSTOMER [ SQL実行エラー ] " + reason + "\n");
}

// A statement the engine refuses: every operation names the refusal's text
// beside its own message, or after the table's reason in a summary.
TEST_F(TableOperations, DropAndEmptyFailuresShowTheEnginesReason) {
  CZVRKTable* emp = tables_.AddEmp();
  ASSERT_EQ(Ctrl().CreateTable(emp), 1);
  CZDataTableList* set = Ctrl().AddSet();
  set->AddTable()->SetTable(emp);
  struct Case {
    const char* failing;  // the statement the engine refuses
    // The lambdas capture the test's locals by reference, which holds because they run before the
    // test returns. Their results are dropped; only the last text shown is compared.
    std::function<int()> run;
    std::string shown;
  };
  // Shared by the four summary cases; the two single-table operations put the reason under their
  // own message instead.
  const std::string entry = "EMP [ SQL実行エラー ] injected failure\n";
  const Case cases[] = {
      {"drop table", [&] { return Ctrl().DropTable(emp); }, "テーブル(EMP)の削除に失敗しました。\ninjected failure"},
      {"drop table", [&] { return Ctrl().DropTables(&tables_.List()); },
       "削除されたテーブルはありません。\n以下の 1件 テーブルの削除はできませんでした。\n" + entry},
      {"drop table", [&] { return Ctrl().DropDataSetTables(set); },
       "削除されたテーブルはありません。\n以下の 1件 テーブルの削除はできませんでした。\n" + entry},
      {"Delete from", [&] { return Ctrl().DeleteTableData(emp); },
       "テーブル(EMP)のデータ削除に失敗しました。\ninjected failure"},
      {"Delete from", [&] { return Ctrl().DeleteTablesData(&tables_.List()); },
       "データ削除されたテーブルはありません。\n以下の 1件 テーブルのデータ削除はできませんでした。\n" + entry},
      {"Delete from", [&] { return Ctrl().DeleteDataSetData(set); },
       "データ削除されたテーブルはありません。\n以下の 1件 テーブルのデータ削除はできませんでした。\n" + entry},
  };
  for (const Case& c : cases) {
    // A fresh session is interposed for each case, because the refused statement changes from drop
    // to delete halfway through the table.
    dbtest::InterposeSession(Ctrl(), c.failing, nullptr);
    prompts_.Clear();
    c.run();
    EXPECT_EQ(prompts_.LastText(), c.shown) << c.failing;
  }
  // Every drop was refused, so the table made at the start must still be there.
  EXPECT_EQ(db_.Exists("EMP"), 1);
}

// The connection breaks at the second table: the batch stops there, lists
// what it did, and says why the rest was not tried.
TEST_F(TableOperations, BrokenConnectionEndsABatchWithItsReason) {
  std::vector<CZVRKTable*> emps;
  // All three tables are created before the break is set up, so the setup itself runs on a working
  // connection.
  for (const char* name : {"EMP1", "EMP2", "EMP3"}) {
    emps.push_back(tables_.AddEmp(name));
    ASSERT_EQ(Ctrl().CreateTable(emps.back()), 1);
  }
  dbtest::BreakConnectionAt(Ctrl(), "drop table EMP2");
  prompts_.Clear();
  // EMP1 is dropped, EMP2 meets the break and EMP3 is never tried. The summary therefore counts
  // one done and one failed, not two failed, and the result is still 1.
  EXPECT_EQ(Ctrl().DropTables(emps), 1);
  EXPECT_EQ(prompts_.LastText(), "以下の 1件 の テーブルを削除しました。\nEMP1\n"
                                 "以下の 1件 テーブルの削除はできませんでした。\n" + dbtest::BrokenAt("EMP2"));
  // The next command connects anew.
  dbtest::InterposeSession(Ctrl(), "", nullptr);
  // EMP2 survives as well as EMP3: the drop that met the break had no effect.
  EXPECT_EQ(db_.Exists("EMP2"), 1);
  EXPECT_EQ(db_.Exists("EMP3"), 1);
}

TEST_F(TableOperations, FailedDropOfTheOldTableShowsItsReason) {
  // Creating a table that already exists drops the old one first. When that drop is refused the
  // create ends there with two messages: the first quotes the drop statement, the second reports
  // the failed create, and both carry the engine's reason.
  CZVRKTable* emp = tables_.AddEmp();
  ASSERT_EQ(Ctrl().CreateTable(emp), 1);
  dbtest::InterposeSession(Ctrl(), "drop table", nullptr);
  prompts_.Clear();
  EXPECT_EQ(Ctrl().CreateTable(emp), 0);
  EXPECT_EQ(prompts_.Messages(), (std::vector<std::string>{"古いテーブル(EMP)削除に失敗しました。\n drop table EMP\n"
                                                           "injected failure",
                                                           "テーブル(EMP)の生成に失敗しました。\ninjected failure"}));
}

TEST_F(TableOperations, EmptyListsAndLabels) {
  // An empty list and an empty set each bring up the message that there is no table to work on,
  // and return 0.
  EXPECT_EQ(Ctrl().CreateTables(std::vector<CZVRKTable*>{}), 0);
  CZDataTableList* set = Ctrl().AddSet();
  EXPECT_EQ(Ctrl().DeleteDataSetData(set), 0);
  EXPECT_EQ(prompts_.Messages(), std::vector<std::string>(2, "対象となるテーブルが存在しませんでした。"));
  // The cast selects the overload taking a list pointer. A null list returns 0 in silence, so the
  // message count stays at 2.
  EXPECT_EQ(Ctrl().CreateTables(static_cast<CZVRKTableList*>(nullptr)), 0);
  EXPECT_EQ(prompts_.Messages().size(), 2u);

  CZVRKTableList list;
  CZVRKTable* bare = list.AddTable();
  bare->SetPhysicalName("EMP");
  bare->SetLogicalName("社員");
  // A table with a logical name is shown as logical(physical). A data table bound to no definition
  // has neither name and gets a fixed text.
  EXPECT_EQ(CZDataListDBCtrl::SummaryLabel(bare), "社員(EMP)");
  EXPECT_EQ(CZDataListDBCtrl::SummaryLabel(tables_.AddEmp()), "EMP");
  CZDataTable unbound;
  EXPECT_EQ(CZDataListDBCtrl::SummaryLabel(&unbound), "( 特定できず )");
}

TEST_F(TableOperations, DataSetCreateRefusesADefinitionWithoutColumns) {
  CZDataTableList* set = Ctrl().AddSet();
  // The table without columns comes first, so the test also shows that its refusal does not keep
  // EMP from being made.
  set->AddTable()->SetTable(tables_.Add("NOCOLS"));
  set->AddTable()->SetTable(tables_.AddEmp());
  std::vector<std::string> sent;
  dbtest::InterposeSession(Ctrl(), "", &sent);
  EXPECT_EQ(Ctrl().CreateDataSetTables(set), 1);
  EXPECT_EQ(prompts_.LastText(), "以下の 1件 の テーブルを生成しました。\nEMP\n"
                                 "以下の 1件 テーブルは生成できませんでした。\nNOCOLS [ 項目が存在しない ] \n");
  // The refused table must not reach the engine as a blank statement either.
  for (const std::string& s : sent) EXPECT_FALSE(cp932::Trim(s).empty());
}

TEST_F(TableOperations, FailedOpenNamesTheReasonAndTheSetInsertHasItsOwnText) {
  CZDBConnectionInfo info = db_.Info();
  // SQLite creates a missing file but not a missing folder, so opening this path fails.
  info.SetHostString("missing-folder/x.db");
  Ctrl().SetDBInfo(info);
  EXPECT_EQ(Ctrl().DropTable(tables_.AddEmp()), 0);
  const std::string text = prompts_.LastText();
  // Searching backwards from position 0 makes this a starts-with test. The reason after the first
  // line is left open, and the whole text is printed on a mismatch.
  EXPECT_EQ(text.rfind("データベースのオープンに失敗しました。\n", 0), 0u) << text;
  CZDataTableList* set = Ctrl().AddSet();
  CZDataTable* dt = set->AddTable();
  dt->SetTable(tables_.AddEmp("EMP2"));
  // Marked as loaded so that the insert does not stop at reading a data file and gets as far as
  // opening the connection.
  dt->SetRowsLoaded(1);
  prompts_.Clear();
  EXPECT_EQ(Ctrl().InsertDataSetData(set), 0);
  EXPECT_EQ(prompts_.LastText().rfind("データベースのOPENに失敗しました。\n", 0), 0u) << prompts_.LastText();
}

}  // namespace
