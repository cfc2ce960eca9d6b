// The project's test-data sets together with its database access: the
// eleven database operations of the "DB操作" commands. Each user-level
// operation opens its own connection (and closes it again), asks its
// questions, and reports to the user itself through the prompt service;
// the primitives (Exec...) run inside a connection their caller opened.
//
// Safety rules of these operations:
// - no name reaches SQL unchecked: a table whose physical or column names
//   are not unquoted identifiers, or whose sizes are not size texts, is
//   refused (sql_builder.h);
// - dropping or emptying tables asks first, naming the connection and the
//   number of tables; replacing a table that holds rows asks too;
// - drop, create and primary key of one table run in one transaction, so a
//   failure leaves the old table with its rows;
// - the rows of one data table go in one transaction with each failed row
//   undone alone; "中断" keeps the rows sent before it;
// - a failed statement is reported with the engine's own reason beside the
//   message (on the next line of a single table's message, after the
//   table's reason in a summary);
// - a connection that breaks ends the run at once with one message that
//   says so and why; the next command connects anew;
// - the password never appears in a message.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "history/database/db_control.h"
#include "model/test_data.h"

class CZVRKTable;
class CZVRKTableList;

class CZDataListDBCtrl : public CZDataList, public CZDBControl {
 public:
  // Messages.
  static constexpr const char* kOpenFailed = "データベースのオープンに失敗しました。";
  static constexpr const char* kOpenFailedSet = "データベースのOPENに失敗しました。";
  static constexpr const char* kNoTargets = "対象となるテーブルが存在しませんでした。";
  static constexpr const char* kNoColumns = "テーブルに項目が存在しません、テーブル作成できません。";
  static constexpr const char* kTableHasErrors = "テーブルにエラーがあります、テーブル作成できません。";
  static constexpr const char* kUnreadDefinition =
      "テーブルの定義ファイルを全部は読み込めなかったため、テーブル作成できません。";
  static constexpr const char* kBadNames =
      "テーブル(%s)の名称またはサイズに使用できない文字が含まれているため、実行できません。";
  static constexpr const char* kOldDropFailed = "古いテーブル(%s)削除に失敗しました。\n %s";
  static constexpr const char* kReplaceQuestion = "テーブル(%s)には %d件 のデータがあります。\n削除して作り直しますか？";
  static constexpr const char* kDropQuestion = "接続先 [ %s ] の %d件 のテーブルを削除します。よろしいですか？";
  static constexpr const char* kEmptyQuestion = "接続先 [ %s ] の %d件 のテーブルの全データを削除します。よろしいですか？";
  static constexpr const char* kCreated = "テーブル(%s)を生成しました。\n";
  static constexpr const char* kCreateFailed = "テーブル(%s)の生成に失敗しました。\n";
  static constexpr const char* kCreateStopped = "テーブル(%s)の生成を中止しました。\n";
  static constexpr const char* kDropped = "テーブル(%s)を削除しました。\n";
  static constexpr const char* kDropFailed = "テーブル(%s)の削除に失敗しました。\n";
  static constexpr const char* kNotInDB = "テーブル(%s)がDBに存在しません。";
  static constexpr const char* kEmptied = "テーブル(%s)の全データを削除しました。\n";
  static constexpr const char* kEmptyFailed = "テーブル(%s)のデータ削除に失敗しました。\n";
  static constexpr const char* kExistsFailed = "テーブル(%s)の有無を確認できませんでした。\n";
  // Test-data insertion.
  static constexpr const char* kLoadFailed = "データファイルの読み込みに失敗しました。";
  static constexpr const char* kClearQuestion = "DBの対象テーブルをクリアしますか？";
  static constexpr const char* kInsertStopped = "データ投入を中断しました。";
  static constexpr const char* kErrorRowsQuestion =
      "テーブル[ %s ]で エラーのデータがあります。\nエラーデータのみを投入しますか？";
  static constexpr const char* kNoTableInDB = "データベースに対象のテーブルがありません、作成してから実行してください。";
  static constexpr const char* kDeleteFailedQuestion = "データ削除に失敗しました。続行しますか\n %s";
  static constexpr const char* kRowError = "エラーが発生しました続行しますか？";
  static constexpr const char* kInsertDone = "テーブル(%s)のデータ投入を終了しました。\n";
  static constexpr const char* kInsertHadErrors = "テーブル(%s)のデータ投入で %d件 のエラーがありました。\n";
  static constexpr const char* kInsertInterrupted = "テーブル(%s)のデータ投入を中断しました。\n";
  static constexpr const char* kUnexpected = "データベース操作中にエラーが発生しました。\n";
  static constexpr const char* kConnectionLost = "データベースとの接続が切れました。\n";
  static constexpr const char* kRunStopped = "データベースとの接続が切れたため、以降のテーブルは実行していません。\n";
  static constexpr const char* kUnknownTable = "( 特定できず )";

  // Reasons of the batch summaries.
  static constexpr const char* kReasonNoColumns = " [ 項目が存在しない ] ";
  static constexpr const char* kReasonDefinition = " [ 定義エラー ] ";
  static constexpr const char* kReasonSql = " [ SQL実行エラー ] ";
  static constexpr const char* kReasonAbsent = " [ テーブルがない ] ";
  static constexpr const char* kReasonNames = " [ 名称エラー ] ";
  static constexpr const char* kReasonStopped = " [ 中止 ] ";
  static constexpr const char* kReasonInterrupted = " [ 中断 ] ";
  static constexpr const char* kReasonLoad = " [ファイル読み込みエラー] ";

  // The hints the insert runs refresh the open screens with: the rows'
  // statuses (and, after loading, their columns) of one data table, or of
  // a whole set.
  static constexpr int kHintDataTableChanged = 13;
  static constexpr int kHintTableColumnsChanged = 8;

  CZDataListDBCtrl() = default;
  ~CZDataListDBCtrl() override;

  // Where the project's data files are (the project folder, read at each
  // use) and how the open screens are refreshed; both optional.
  // A relative database file name is taken from the project folder too.
  void SetProjectFolderSource(std::function<std::string()> source) {
    m_folderSource = source;
    SetBaseFolderSource(std::move(source));
  }
  void SetScreenUpdater(std::function<void(int)> update) { m_updateScreens = std::move(update); }

  // ---- tables (each 1 or 0; null gives 0 with nothing shown)
  int CreateTable(CZVRKTable* table);
  int CreateTables(CZVRKTableList* list);
  int CreateTables(const std::vector<CZVRKTable*>& tables);
  int CreateDataSetTables(CZDataTableList* set);
  int DropTable(CZVRKTable* table);
  int DropTables(CZVRKTableList* list);
  int DropTables(const std::vector<CZVRKTable*>& tables);
  int DropDataSetTables(CZDataTableList* set);
  int DeleteTableData(CZVRKTable* table);
  int DeleteTablesData(CZVRKTableList* list);
  int DeleteTablesData(const std::vector<CZVRKTable*>& tables);
  int DeleteDataSetData(CZDataTableList* set);

  // ---- primitives inside an open connection
  int ExecCreateTable(CZVRKTable* table);
  int ExecDropTable(CZVRKTable* table);
  int ExecDeleteRows(CZVRKTable* table);
  // 1 when every row sent went in; 0 when a row failed, the user chose
  // "中断", or cancelled after a failed delete.
  int ExecInsertRows(CZDataTable* table, int clearFirst);

  // ---- test data
  // Both refresh the open screens (hint 13 for one data table, 8 for a
  // set) whenever the run may have changed a row's status: after the clear
  // question was answered, however the run ends.
  int InsertTableData(CZDataTable* table);
  int InsertDataSetData(CZDataTableList* set);

  // The text that names a table in summaries and questions.
  static std::string SummaryLabel(const CZVRKTable* table);
  static std::string SummaryLabel(const CZDataTable* table);
  // 1 when every name and size of the table may be written into SQL.
  static int HasSafeNames(const CZVRKTable* table);

 private:
  enum class Family { kCreate, kDrop, kEmpty, kInsert };
  struct Summary {
    std::vector<std::string> done;
    std::vector<std::string> notDone;
    std::string stopped;  // why the run ended early, shown after the lists
  };
  // What the last create or insert primitive met, for the reports.
  struct CreateOutcome {
    bool stopped = false;  // the user kept the old table with its rows
  };
  struct InsertOutcome {
    int failedRows = 0;
    bool interrupted = false;     // "中断"
    bool deleteCancelled = false;  // Cancel after a failed delete
    bool lost = false;             // the connection broke
    std::string reason;            // the engine's reason of the last failure
    bool reasonShown = false;      // ...which the error dialog showed
    // The reason for a closing message: empty when the dialog showed it.
    std::string Unshown() const { return reasonShown ? std::string() : reason; }
  };

  // Start and open; on failure shut down, show the message (with the
  // engine's reason on a second line) and give false.
  bool OpenFrame(const char* failText);
  void CloseFrame();
  // The connection frame's open, then the drop or empty question (naming
  // the connection and the number of tables); false after a failed open or
  // No, with the connection ended.
  bool OpenConfirmed(const char* question, int count);
  // Shows the refusal of a name that may not be written into SQL.
  bool RefuseBadName(const std::string& name);
  static std::string SummaryText(Family family, const Summary& summary);
  // The message with the reason on the line after it (nothing added
  // without a reason).
  static std::string WithReason(const std::string& message, const std::string& reason);
  // The engine's reason of the last failure, saying first when the
  // connection is gone. Read before the connection is closed.
  std::string FailureReason() const;
  // A table a batch could not do for a failed statement: listed with the
  // engine's reason on its line. False when the connection is gone, which
  // ends the batch (the summary then says why).
  bool NoteSqlFailure(Summary& summary, const std::string& label, const std::string& reason);
  bool NoteSqlFailure(Summary& summary, const std::string& label) {
    return NoteSqlFailure(summary, label, CZDBControl::GetErrorText());
  }
  void ShowSummary(Family family, const Summary& summary);
  // Runs an operation; what it throws is shown and gives 0.
  int Guarded(const std::function<int()>& body);
  int CreateTablesBody(const std::vector<CZVRKTable*>& tables);
  int DropOrEmptyTables(const std::vector<CZVRKTable*>& tables, bool drop);
  int DropOrEmptyDataSet(CZDataTableList* set, bool drop);
  int LoadRows(CZDataTable* table);
  // The insert column slots: for column number 1..n the snapshot's index,
  // -1 when unset.
  static std::vector<int> InsertSlots(const CZDataTable* table);
  static int HasSafeInsertNames(const CZDataTable* table);
  int AskErrorRows(CZDataTable* table);
  std::string ProjectFolder() const { return m_folderSource ? m_folderSource() : std::string(); }
  static std::vector<CZVRKTable*> TablesOf(CZVRKTableList* list);

  std::function<std::string()> m_folderSource;
  std::function<void(int)> m_updateScreens;
  CreateOutcome m_lastCreate;
  InsertOutcome m_lastInsert;
};
