// Creating, dropping and emptying the designed tables in the database.
#include <exception>

#include "history/database/data_list_db_ctrl.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "platform/prompts.h"

namespace {

std::string Fill(const char* format, const std::string& name) { return cp932::Format(format, name.c_str()); }

void Show(const std::string& text) { Prompts().Message(text); }

}  // namespace

CZDataListDBCtrl::~CZDataListDBCtrl() {
  // The connection part goes first: an open query and database are closed.
  if (IsStarted()) {
    Close();
    Shutdown();
  }
}

// ------------------------------------------------------------ helpers

std::string CZDataListDBCtrl::SummaryLabel(const CZVRKTable* table) {
  // The node's name wins over the definition's own names; without a node the label is built like
  // "Orders(ORDERS)".
  if (!table) return kUnknownTable;
  if (table->GetNode()) return table->GetNode()->GetName();
  return table->GetLogicalName() + "(" + table->GetPhysicalName() + ")";
}

std::string CZDataListDBCtrl::SummaryLabel(const CZDataTable* table) {
  if (!table) return kUnknownTable;
  if (table->GetTable()) return SummaryLabel(table->GetTable());
  if (table->GetNode()) return table->GetNode()->GetName();
  return kUnknownTable;
}

// Names and sizes go into the SQL text unquoted, so this check has to pass before a create is
// built. An empty size is accepted because the builder then writes no parentheses, and null
// columns are skipped as the builder skips them.
int CZDataListDBCtrl::HasSafeNames(const CZVRKTable* table) {
  if (!table || !IsIdentifier(table->GetPhysicalName())) return 0;
  for (int i = 0; i < table->GetAttrSize(); ++i) {
    const CZTableAttr* a = table->GetAttrAt(i);
    if (!a) continue;
    if (!IsIdentifier(a->GetPhysicalName())) return 0;
    const std::string size = a->GetSize();
    if (!size.empty() && !IsSizeText(size)) return 0;
  }
  return 1;
}

// A null list gives an empty vector. Null entries are kept, so the loops over the result have to
// skip them.
std::vector<CZVRKTable*> CZDataListDBCtrl::TablesOf(CZVRKTableList* list) {
  std::vector<CZVRKTable*> out;
  for (int i = 0; list && i < list->GetSize(); ++i) out.push_back(list->GetAt(i));
  return out;
}

// On true the connection stays open and the caller must reach CloseFrame on each way out. On false
// it is already shut down and the user has been told, so the caller just returns.
bool CZDataListDBCtrl::OpenFrame(const char* failText) {
  Startup();
  if (Open()) return true;
  // The reason of a served kind; other kinds have none.
  const std::string reason = GetErrorText();
  // The reason is copied before this call, so the message can be shown after the connection part
  // has ended.
  Shutdown();
  Show(reason.empty() ? std::string(failText) : std::string(failText) + "\n" + reason);
  return false;
}

void CZDataListDBCtrl::CloseFrame() {
  Close();
  Shutdown();
}

// The connection is opened before the question, so a failed open asks nothing. The question names
// the host and the number of tables, and No is the preset answer. Anything but Yes closes the
// connection again, so false leaves nothing for the caller to close.
bool CZDataListDBCtrl::OpenConfirmed(const char* question, int count) {
  if (!OpenFrame(kOpenFailed)) return false;
  const std::string text = cp932::Format(question, GetDBInfo().GetHostString().c_str(), count);
  if (Prompts().Message(text, PromptButtons::kYesNo, PromptAnswer::kNo) == PromptAnswer::kYes) return true;
  CloseFrame();
  return false;
}

// True means refused, with the message already shown; callers return at once.
bool CZDataListDBCtrl::RefuseBadName(const std::string& name) {
  if (IsIdentifier(name)) return false;
  Show(Fill(kBadNames, name));
  return true;
}

std::string CZDataListDBCtrl::SummaryText(Family family, const Summary& summary) {
  struct Texts {
    const char* doneHeader;
    const char* nothingDone;
    const char* notDoneHeader;
  };
  // Indexed by the Family value, so the rows must keep the order of that enum: create, drop,
  // empty, insert. A new family needs its row at the same position.
  static const Texts kTexts[] = {
      {"以下の %d件 の テーブルを生成しました。\n", "生成されたテーブルはありません。\n",
       "以下の %d件 テーブルは生成できませんでした。\n"},
      {"以下の %d件 の テーブルを削除しました。\n", "削除されたテーブルはありません。\n",
       "以下の %d件 テーブルの削除はできませんでした。\n"},
      {"以下の %d件 の テーブルの全データを削除しました。\n", "データ削除されたテーブルはありません。\n",
       "以下の %d件 テーブルのデータ削除はできませんでした。\n"},
      {"以下の %d件 の テーブルのデータを投入しました。\n", "データ投入されたテーブルはありません。\n",
       "以下の %d件 テーブルのデータ投入はできませんでした。\n"},
  };
  const Texts& t = kTexts[static_cast<int>(family)];
  std::string text;
  // The first part is written even when nothing was done, the second only when something failed.
  // With two tables done and one failed the text is a header with 2, two labels, a header with 1
  // and one label.
  if (summary.done.empty()) {
    text += t.nothingDone;
  } else {
    text += cp932::Format(t.doneHeader, static_cast<int>(summary.done.size()));
    for (const auto& line : summary.done) text += line + "\n";
  }
  if (!summary.notDone.empty()) {
    text += cp932::Format(t.notDoneHeader, static_cast<int>(summary.notDone.size()));
    for (const auto& line : summary.notDone) text += line + "\n";
  }
  return text;
}

void CZDataListDBCtrl::ShowSummary(Family family, const Summary& summary) {
  Show(summary.stopped.empty() ? SummaryText(family, summary) : SummaryText(family, summary) + "\n" + summary.stopped);
}

// Puts exactly one line break between the parts when the message ends in at most one: "A" and
// "A\n" with reason "r" both give "A\nr". An empty message gives the reason alone.
std::string CZDataListDBCtrl::WithReason(const std::string& message, const std::string& reason) {
  if (reason.empty()) return message;
  if (!message.empty() && message.back() != '\n') return message + "\n" + reason;
  return message + reason;
}

// The callers here take this text before CloseFrame, while the connection that failed is still at
// hand, and show it afterwards.
std::string CZDataListDBCtrl::FailureReason() const {
  const std::string text = CZDBControl::GetErrorText();
  return IsConnectionLost() ? kConnectionLost + text : text;
}

// The result tells the caller's loop whether to go on. A failed statement costs one table and the
// run continues; a lost connection sets the closing text and returns false, since the remaining
// tables would fail too.
bool CZDataListDBCtrl::NoteSqlFailure(Summary& summary, const std::string& label, const std::string& reason) {
  // A reason of several lines stays on the table's one line.
  summary.notDone.push_back(label + kReasonSql + cp932::OneLine(reason));
  if (!IsConnectionLost()) return true;
  summary.stopped = kRunStopped + reason;
  return false;
}

// A throw skips the body's own CloseFrame, so the connection is ended here, before the message
// waits for the user. Exceptions not derived from std::exception pass through.
int CZDataListDBCtrl::Guarded(const std::function<int()>& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    CloseFrame();
    std::string what;
    // The exception text is read as UTF-8; one that cannot be converted is shown as "(?)" so that
    // the message still appears.
    if (!cp932::FromUtf8(e.what(), what)) what = "(?)";
    Show(kUnexpected + what);
    return 0;
  }
}

// ------------------------------------------------------------ primitives

int CZDataListDBCtrl::ExecCreateTable(CZVRKTable* table) {
  // Reset before the first return, so that a caller reading the stopped flag after a failure does
  // not see the answer given for the table before.
  m_lastCreate = CreateOutcome();
  if (!table || !HasSafeNames(table)) return 0;
  // Opens only what is not open yet, so a run over many tables shares one connection. This method
  // does not close it; that is left to the caller.
  if (!IsStarted()) Startup();
  if (!IsOpen() && !Open()) return 0;
  const std::string name = table->GetPhysicalName();
  const int exists = IsTableInDB(name);
  // IsTableInDB has three outcomes: negative for a failed query, zero for absent, positive for
  // present. Treating a failure as absent would skip the question about existing rows.
  if (exists < 0) return 0;
  if (exists) {
    const long rows = CountRows(name);
    if (rows < 0) return 0;
    // An existing table with no rows is replaced without a question; one with 3 rows is replaced
    // only after a Yes.
    if (rows > 0 &&
        Prompts().Message(cp932::Format(kReplaceQuestion, name.c_str(), static_cast<int>(rows)),
                          PromptButtons::kYesNo, PromptAnswer::kNo) != PromptAnswer::kYes) {
      // Refusal and SQL failure both return 0; this flag lets the caller tell them apart and
      // report no database error for a refusal.
      m_lastCreate.stopped = true;
      return 0;
    }
  }
  std::string key;
  const std::string create = MakeCreateStatements(table, key);
  // An empty create is refused before anything is sent.
  if (cp932::Trim(create).empty()) return ExecuteSQL(create);
  if (!BeginTrans()) return 0;
  // A failure undoes the drop too; the error of the failed step stays.
  auto undo = [&]() {
    CZDBControl::Rollback();
    return 0;
  };
  // The old table has to go first, because its name is still taken when the create is sent.
  if (exists) {
    SetTableName(name);
    const std::string drop = MakeDropTable();
    if (!ExecuteSQL(drop)) {
      // Copied before undo(), and shown after it, so the dialog does not wait in the middle of the
      // transaction. The caller still reports the failed create; this message adds the drop
      // statement.
      const std::string why = FailureReason();
      undo();
      Show(WithReason(cp932::Format(kOldDropFailed, name.c_str(), drop.c_str()), why));
      return 0;
    }
  }
  if (!ExecuteSQL(create)) return undo();
  // The key is a second statement that alters the new table, so it follows the create. A table
  // without key columns leaves it empty and the step is skipped.
  if (!key.empty() && !ExecuteSQL(key)) return undo();
  // The commit's own result is returned, so a failed commit counts as a failed create.
  return CommitTrans();
}

// Checks only the table's name, as no column name enters a drop.
int CZDataListDBCtrl::ExecDropTable(CZVRKTable* table) {
  if (!table || !IsIdentifier(table->GetPhysicalName())) return 0;
  if (!IsStarted()) Startup();
  if (!IsOpen() && !Open()) return 0;
  const int exists = IsTableInDB(table->GetPhysicalName());
  // An absent table is reported as success, since the goal is already met; a failed lookup
  // (negative) gives 0. Callers that must tell "absent" from "dropped" look the table up
  // themselves first.
  if (exists <= 0) return exists == 0 ? 1 : 0;
  SetTableName(table->GetPhysicalName());
  return ExecuteSQL(MakeDropTable());
}

// Removes the rows and keeps the table. As with the drop, an absent table returns 1.
int CZDataListDBCtrl::ExecDeleteRows(CZVRKTable* table) {
  if (!table || !IsIdentifier(table->GetPhysicalName())) return 0;
  if (!IsStarted()) Startup();
  if (!IsOpen() && !Open()) return 0;
  const int exists = IsTableInDB(table->GetPhysicalName());
  if (exists <= 0) return exists == 0 ? 1 : 0;
  SetTableName(table->GetPhysicalName());
  return ExecuteSQL(MakeDeleteAll());
}

// ------------------------------------------------------------ one table

int CZDataListDBCtrl::CreateTable(CZVRKTable* table) {
  if (!table) return 0;
  return Guarded([&]() {
    const std::string name = table->GetPhysicalName();
    // Made from the columns read before the damage, the table would lose
    // the others (and the old table with its rows would go).
    if (table->IsReadIncomplete()) {
      Show(kUnreadDefinition);
      return 0;
    }
    // Without columns the builder would return an empty create, so this case gets its own message
    // before a connection is opened.
    if (table->GetAttrSize() == 0) {
      Show(kNoColumns);
      return 0;
    }
    if (!table->CheckAttrs()) {
      Show(kTableHasErrors);
      return 0;
    }
    if (!HasSafeNames(table)) {
      Show(Fill(kBadNames, name));
      return 0;
    }
    if (!OpenFrame(kOpenFailed)) return 0;
    const int result = ExecCreateTable(table);
    // Read before CloseFrame, and only on failure, so an error text left from an earlier step is
    // not shown with a success.
    const std::string why = result ? std::string() : FailureReason();
    CloseFrame();
    if (m_lastCreate.stopped) {
      Show(Fill(kCreateStopped, name));
    } else {
      Show(result ? Fill(kCreated, name) : WithReason(Fill(kCreateFailed, name), why));
    }
    return result;
  });
}

int CZDataListDBCtrl::DropTable(CZVRKTable* table) {
  if (!table) return 0;
  return Guarded([&]() {
    const std::string name = table->GetPhysicalName();
    // The order matters: a bad name is refused before connecting, and a false from OpenConfirmed
    // has already closed the connection, so both returns are complete.
    if (RefuseBadName(name) || !OpenConfirmed(kDropQuestion, 1)) return 0;
    const int result = ExecDropTable(table);
    const std::string why = result ? std::string() : FailureReason();
    CloseFrame();
    Show(result ? Fill(kDropped, name) : WithReason(Fill(kDropFailed, name), why));
    return result;
  });
}

int CZDataListDBCtrl::DeleteTableData(CZVRKTable* table) {
  if (!table) return 0;
  return Guarded([&]() {
    const std::string name = table->GetPhysicalName();
    if (RefuseBadName(name) || !OpenConfirmed(kEmptyQuestion, 1)) return 0;
    std::string message;
    int result = 0;
    // Looked up here because ExecDeleteRows answers 1 for an absent table too, and the user would
    // be told that it was emptied.
    const int exists = IsTableInDB(name);
    if (exists > 0) {
      result = ExecDeleteRows(table);
    } else if (exists == 0) {
      message = Fill(kNotInDB, name);
      // Absent counts as success, but the message filled above replaces the usual one. A failed
      // lookup leaves result 0 and message empty, which leads to the failure text below.
      result = 1;
    }
    const std::string why = result ? std::string() : FailureReason();
    CloseFrame();
    if (message.empty()) message = result ? Fill(kEmptied, name) : WithReason(Fill(kEmptyFailed, name), why);
    Show(message);
    return result;
  });
}

// ------------------------------------------------------------ table lists

int CZDataListDBCtrl::CreateTables(CZVRKTableList* list) { return list ? CreateTables(TablesOf(list)) : 0; }
// A null list returns 0 without a word; an empty list reaches the shared body, which tells the
// user that there are no targets.
int CZDataListDBCtrl::DropTables(CZVRKTableList* list) { return list ? DropTables(TablesOf(list)) : 0; }
int CZDataListDBCtrl::DeleteTablesData(CZVRKTableList* list) { return list ? DeleteTablesData(TablesOf(list)) : 0; }

int CZDataListDBCtrl::CreateTables(const std::vector<CZVRKTable*>& tables) {
  return Guarded([&]() { return CreateTablesBody(tables); });
}

// Returns 1 once the run reached its summary, even if tables failed; 0 means that it had no
// targets or could not open.
int CZDataListDBCtrl::CreateTablesBody(const std::vector<CZVRKTable*>& tables) {
  if (tables.empty()) {
    Show(kNoTargets);
    return 0;
  }
  if (!OpenFrame(kOpenFailed)) return 0;
  Summary summary;
  // The checks on the definition come first, so a faulty one costs no statement and does not end
  // the run. Each table that is handled lands in one of the two lists.
  for (CZVRKTable* table : tables) {
    if (!table) continue;
    const std::string label = SummaryLabel(table);
    if (table->IsReadIncomplete()) {
      summary.notDone.push_back(label + kReasonLoad);
    } else if (table->GetAttrSize() == 0) {
      summary.notDone.push_back(label + kReasonNoColumns);
    } else if (!table->CheckAttrs()) {
      summary.notDone.push_back(label + kReasonDefinition);
    } else if (!HasSafeNames(table)) {
      summary.notDone.push_back(label + kReasonNames);
    } else if (ExecCreateTable(table)) {
      summary.done.push_back(label);
    } else if (m_lastCreate.stopped) {
      // A No to the replace question skips this table only. The flag is tested before
      // NoteSqlFailure, which would otherwise list the refusal as an SQL error.
      summary.notDone.push_back(label + kReasonStopped);
    } else if (!NoteSqlFailure(summary, label)) {
      // Tables after this one appear in neither list; the stopped text closes the summary instead.
      break;
    }
  }
  CloseFrame();
  ShowSummary(Family::kCreate, summary);
  return 1;
}

int CZDataListDBCtrl::DropTables(const std::vector<CZVRKTable*>& tables) {
  return Guarded([&]() { return DropOrEmptyTables(tables, true); });
}

int CZDataListDBCtrl::DeleteTablesData(const std::vector<CZVRKTable*>& tables) {
  return Guarded([&]() { return DropOrEmptyTables(tables, false); });
}

int CZDataListDBCtrl::DropOrEmptyTables(const std::vector<CZVRKTable*>& tables, bool drop) {
  if (tables.empty()) {
    Show(kNoTargets);
    return 0;
  }
  int count = 0;
  // Counts what the loop below will handle: three entries with one null ask about 2 tables.
  for (CZVRKTable* table : tables) count += table ? 1 : 0;
  if (!OpenConfirmed(drop ? kDropQuestion : kEmptyQuestion, count)) return 0;
  Summary summary;
  for (CZVRKTable* table : tables) {
    if (!table) continue;
    const std::string label = SummaryLabel(table);
    if (!IsIdentifier(table->GetPhysicalName())) {
      summary.notDone.push_back(label + kReasonNames);
      continue;
    }
    // Needed for the drop as well, because ExecDropTable returns 1 for an absent table and the
    // summary would list it as dropped. A negative value passes both tests and is noted as an SQL
    // failure.
    const int exists = IsTableInDB(table->GetPhysicalName());
    if (exists == 0) {
      summary.notDone.push_back(label + kReasonAbsent);
    } else if (exists > 0 && (drop ? ExecDropTable(table) : ExecDeleteRows(table))) {
      summary.done.push_back(label);
    } else if (!NoteSqlFailure(summary, label)) {
      break;
    }
  }
  CloseFrame();
  ShowSummary(drop ? Family::kDrop : Family::kEmpty, summary);
  return 1;
}

// ------------------------------------------------------------ data sets

int CZDataListDBCtrl::CreateDataSetTables(CZDataTableList* set) {
  if (!set) return 0;
  return Guarded([&]() {
    if (set->GetSize() == 0) {
      Show(kNoTargets);
      return 0;
    }
    if (!OpenFrame(kOpenFailed)) return 0;
    Summary summary;
    for (int i = 0; i < set->GetSize(); ++i) {
      CZDataTable* data = set->GetAt(i);
      CZVRKTable* table = data ? data->GetTable() : nullptr;
      // Data tables without a bound table are passed over and do not appear in the summary.
      if (!table) continue;
      const std::string label = SummaryLabel(table);
      // The definition check precedes the column count here, so a table that fails both is listed
      // with the definition reason.
      if (!table->CheckAttrs()) {
        summary.notDone.push_back(label + kReasonDefinition);
      } else if (table->GetAttrSize() == 0) {
        // No empty create is sent.
        summary.notDone.push_back(label + kReasonNoColumns);
      } else if (!HasSafeNames(table)) {
        summary.notDone.push_back(label + kReasonNames);
      } else if (ExecCreateTable(table)) {
        summary.done.push_back(label);
      } else if (m_lastCreate.stopped) {
        summary.notDone.push_back(label + kReasonStopped);
      } else if (!NoteSqlFailure(summary, label)) {
        break;
      }
    }
    CloseFrame();
    ShowSummary(Family::kCreate, summary);
    return 1;
  });
}

int CZDataListDBCtrl::DropDataSetTables(CZDataTableList* set) {
  if (!set) return 0;
  return Guarded([&]() { return DropOrEmptyDataSet(set, true); });
}

int CZDataListDBCtrl::DeleteDataSetData(CZDataTableList* set) {
  if (!set) return 0;
  return Guarded([&]() { return DropOrEmptyDataSet(set, false); });
}

int CZDataListDBCtrl::DropOrEmptyDataSet(CZDataTableList* set, bool drop) {
  if (set->GetSize() == 0) {
    Show(kNoTargets);
    return 0;
  }
  int count = 0;
  // Counts data tables with a bound table, by the same test as the loop below. A table bound to
  // two of them counts twice.
  for (int i = 0; i < set->GetSize(); ++i) count += (set->GetAt(i) && set->GetAt(i)->GetTable()) ? 1 : 0;
  if (!OpenConfirmed(drop ? kDropQuestion : kEmptyQuestion, count)) return 0;
  Summary summary;
  for (int i = 0; i < set->GetSize(); ++i) {
    CZDataTable* data = set->GetAt(i);
    CZVRKTable* table = data ? data->GetTable() : nullptr;
    if (!table) continue;
    const std::string label = SummaryLabel(table);
    if (!IsIdentifier(table->GetPhysicalName())) {
      summary.notDone.push_back(label + kReasonNames);
      continue;
    }
    // The drop needs no lookup of its own, since ExecDropTable makes one and returns 0 only on
    // failure.
    if (drop) {
      // An absent table counts as dropped here.
      if (ExecDropTable(table)) {
        summary.done.push_back(label);
      } else if (!NoteSqlFailure(summary, label)) {
        break;
      }
      continue;
    }
    // For emptying, the lookup separates an absent table, listed as not done, from one whose rows
    // were deleted; ExecDeleteRows returns 1 for both.
    const int exists = IsTableInDB(table->GetPhysicalName());
    if (exists == 0) {
      summary.notDone.push_back(label + kReasonAbsent);
    } else if (exists > 0 && ExecDeleteRows(table)) {
      summary.done.push_back(label);
    } else if (!NoteSqlFailure(summary, label)) {
      break;
    }
  }
  // The connection ends before the summary waits for the user, also after a break out of the loop.
  CloseFrame();
  ShowSummary(drop ? Family::kDrop : Family::kEmpty, summary);
  return 1;
}
