// Inserting the test data of a data table or of a whole data set.
#include <algorithm>
#include <functional>

#include "history/database/data_list_db_ctrl.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "platform/file_ledger.h"
#include "platform/prompts.h"

namespace {

void Show(const std::string& text) { Prompts().Message(text); }

// The refresh of the open screens after an insert run: once the user has
// answered the clear question, the run may have reset or set row
// statuses, and a records screen must not keep the colours of the run
// before. Sent once, before the closing message where the run gets there,
// and otherwise when the run ends early (a later Cancel, a failed open, an
// absent table, an exception).
class ScreenRefresh {
 public:
  ScreenRefresh(const std::function<void(int)>& update, int hint) : update_(update), hint_(hint) {}
  void Arm() { armed_ = true; }
  void Send() {
    if (!armed_ || sent_) return;
    sent_ = true;
    if (update_) update_(hint_);
  }

 private:
  const std::function<void(int)>& update_;
  const int hint_;
  bool armed_ = false;
  bool sent_ = false;
};

}  // namespace

std::vector<int> CZDataListDBCtrl::InsertSlots(const CZDataTable* table) {
  const CZAttrSDList& snaps = table->GetAttrSDList();
  const int n = snaps.CountLiveColumns();
  std::vector<int> slots(static_cast<size_t>(n), -1);
  for (int i = 0; i < snaps.GetSize(); ++i) {
    const CZAttrSD* sd = snaps.GetAt(i);
    if (!sd || sd->GetDeleted()) continue;
    const int k = sd->GetNo();
    if (k >= 1 && k <= n) slots[static_cast<size_t>(k - 1)] = i;
  }
  return slots;
}

int CZDataListDBCtrl::HasSafeInsertNames(const CZDataTable* table) {
  if (!IsIdentifier(table->GetTablePhysicalName())) return 0;
  for (int slot : InsertSlots(table)) {
    const CZAttrSD* sd = slot >= 0 ? table->GetAttrSDList().GetAt(slot) : nullptr;
    if (sd && !IsIdentifier(sd->GetPhysicalName())) return 0;
  }
  return 1;
}

int CZDataListDBCtrl::LoadRows(CZDataTable* table) {
  if (table->GetRowsLoaded()) return 1;
  const std::string path = table->GetDataFilePath(ProjectFolder(), GetSetNameOfTable(table));
  // A data file not written yet reads as no rows.
  if (path.empty()) return 0;
  {
    // The rows are read as one save left them, never while another window
    // commits its save; unread (the user stopped waiting, which was said),
    // none are inserted.
    const files::ReadHold hold = HoldForReading();
    if (!hold) return 0;
    // The rows become the project's: a save then knows the file as read.
    files::FileLedger::Loading loading;
    table->SerializeFile(1, path);
  }
  if (!table->GetRowsLoaded()) return 0;
  table->MatchColumns();
  return 1;
}

int CZDataListDBCtrl::ExecInsertRows(CZDataTable* table, int clearFirst) {
  m_lastInsert = InsertOutcome();
  if (!table) return 0;
  const std::string name = table->GetTablePhysicalName();
  SetTableName(name);
  const std::vector<int> slots = InsertSlots(table);
  const CZAttrSDList& snaps = table->GetAttrSDList();
  ClearColumnNames();
  for (int slot : slots) {
    if (slot >= 0 && snaps.GetAt(slot)) AddColumnName(snaps.GetAt(slot)->GetPhysicalName());
  }
  if (!HasSafeInsertNames(table)) return 0;
  // The reason of a failure for the closing message; false when the
  // connection is gone, which ends the run without asking anything more.
  auto noteFailure = [&]() {
    m_lastInsert.reason = CZDBControl::GetErrorText();
    m_lastInsert.reasonShown = false;
    m_lastInsert.lost = m_lastInsert.lost || IsConnectionLost();
    return !m_lastInsert.lost;
  };
  if (!IsStarted()) Startup();
  if ((!IsOpen() && !Open()) || !BeginTrans()) {
    noteFailure();
    return 0;
  }
  if (clearFirst == 1) {
    const std::string del = MakeDeleteAll();
    if (!ExecuteSQL(del)) {
      const bool goOn = noteFailure() &&
                        Prompts().Message(WithReason(cp932::Format(kDeleteFailedQuestion, del.c_str()),
                                                     m_lastInsert.reason),
                                          PromptButtons::kOkCancel) == PromptAnswer::kOk;
      if (!goOn) {
        CZDBControl::Rollback();
        m_lastInsert.deleteCancelled = !m_lastInsert.lost;
        return 0;
      }
    }
  }
  bool ask = true;
  std::vector<CZDataItemList*> sent;
  // A failed row gets its status and, while the user wants it, the error
  // dialog; false when the user chose "中断" or the connection is gone.
  auto failed = [&](CZDataItemList* row) {
    row->SetStatus(kRowInsertError);
    ++m_lastInsert.failedRows;
    if (!noteFailure()) return false;
    if (!ask) return true;
    bool dontAsk = false;
    if (Prompts().InsertError(kRowError, CZDBControl::GetErrorNumber(), CZDBControl::GetErrorText(), &dontAsk) ==
        InsertErrorAnswer::kStop) {
      m_lastInsert.interrupted = true;
      return false;
    }
    m_lastInsert.reasonShown = true;
    ask = !dontAsk;
    return true;
  };
  auto inserted = [&](CZDataItemList* row) {
    row->SetStatus(kRowInserted);
    sent.push_back(row);
  };
  // Rows with a value for every column go to the database together, each
  // as its own statement would; a row that lacks a cell goes alone as the
  // statement built for it.
  DbInsertRows batch{name, Builder().GetColumnNames(), {}};
  std::vector<CZDataItemList*> batchRows;
  auto sendBatch = [&]() {
    for (size_t at = 0; at < batchRows.size();) {
      const size_t stop = InsertRows(batch, at);
      for (; at < stop && at < batchRows.size(); ++at) inserted(batchRows[at]);
      if (at >= batchRows.size()) break;
      if (!failed(batchRows[at])) return false;
      ++at;
    }
    batch.cells.clear();
    batchRows.clear();
    return true;
  };
  bool goOn = true;
  for (int r = 0; goOn && r < table->GetRowSize(); ++r) {
    CZDataItemList* row = table->GetRowAt(r);
    if (!row || row->GetStatus() != kRowToInsert) continue;
    const bool whole = !batch.columns.empty() && std::all_of(slots.begin(), slots.end(), [&](int slot) {
      return slot < row->GetSize();
    });
    if (whole) {
      for (int slot : slots) {
        if (slot < 0) continue;
        const CZDataItem* cell = row->GetAt(slot);
        batch.cells.push_back(cell ? std::string_view(cell->GetValue()) : std::string_view());
      }
      batchRows.push_back(row);
      continue;
    }
    goOn = sendBatch();
    if (!goOn) break;
    ClearValues();
    for (int slot : slots) {
      if (slot >= 0 && slot < row->GetSize()) AddValue(row->GetValue(slot));
    }
    if (ExecuteSQL(MakeInsert())) {
      inserted(row);
    } else {
      goOn = failed(row);
    }
  }
  if (goOn) sendBatch();
  // The rows sent so far stay, also after "中断"; when they cannot be
  // committed, none of them is in the database.
  if (!CommitTrans()) {
    for (CZDataItemList* row : sent) row->SetStatus(kRowInsertError);
    m_lastInsert.failedRows += static_cast<int>(sent.size());
    noteFailure();
  }
  return (m_lastInsert.failedRows == 0 && !m_lastInsert.interrupted) ? 1 : 0;
}

int CZDataListDBCtrl::AskErrorRows(CZDataTable* table) {
  if (!table->HasErrorRows()) return 1;
  const std::string text = cp932::Format(kErrorRowsQuestion, SummaryLabel(table).c_str());
  switch (Prompts().Message(text, PromptButtons::kYesNoCancel)) {
    case PromptAnswer::kYes:
      table->ResetErrorStatus();
      return 1;
    case PromptAnswer::kNo:
      table->ResetAllStatus();
      return 1;
    default:
      return 0;
  }
}

int CZDataListDBCtrl::InsertTableData(CZDataTable* table) {
  if (!table) return 0;
  ScreenRefresh refresh(m_updateScreens, kHintDataTableChanged);
  const int result = Guarded([&]() {
    const std::string name = table->GetTablePhysicalName();
    if (!LoadRows(table)) {
      Show(kLoadFailed);
      return 0;
    }
    // An unbound data table has no name and is found absent below.
    if (!name.empty() && !HasSafeInsertNames(table)) {
      Show(cp932::Format(kBadNames, name.c_str()));
      return 0;
    }
    int clearFirst = 0;
    switch (Prompts().Message(kClearQuestion, PromptButtons::kYesNoCancel, PromptAnswer::kNo)) {
      case PromptAnswer::kYes:
        clearFirst = 1;
        table->ResetAllStatus();
        break;
      case PromptAnswer::kNo:
        break;
      default:
        Show(kInsertStopped);
        return 0;
    }
    refresh.Arm();
    if (!AskErrorRows(table)) {
      Show(kInsertStopped);
      return 0;
    }
    if (!OpenFrame(kOpenFailed)) return 0;
    const int exists = IsTableInDB(name);
    if (exists <= 0) {
      const std::string failure = cp932::Format(kExistsFailed, name.c_str()) + CZDBControl::GetErrorText();
      CloseFrame();
      Show(exists == 0 ? std::string(kNoTableInDB) : failure);
      return 0;
    }
    const int result = ExecInsertRows(table, clearFirst);
    const InsertOutcome outcome = m_lastInsert;
    CloseFrame();
    refresh.Send();
    if (result) {
      Show(cp932::Format(kInsertDone, name.c_str()));
    } else if (outcome.lost) {
      Show(cp932::Format(kInsertInterrupted, name.c_str()) + kConnectionLost + outcome.reason);
    } else if (outcome.interrupted || outcome.deleteCancelled) {
      Show(cp932::Format(kInsertInterrupted, name.c_str()));
    } else if (outcome.failedRows == 0) {
      Show(WithReason(cp932::Format(kInsertInterrupted, name.c_str()), outcome.Unshown()));
    } else {
      Show(WithReason(cp932::Format(kInsertHadErrors, name.c_str(), outcome.failedRows), outcome.Unshown()));
    }
    return result;
  });
  refresh.Send();
  return result;
}

int CZDataListDBCtrl::InsertDataSetData(CZDataTableList* set) {
  if (!set) return 0;
  ScreenRefresh refresh(m_updateScreens, kHintTableColumnsChanged);
  const int result = Guarded([&]() {
    if (set->GetSize() == 0) {
      Show(kNoTargets);
      return 0;
    }
    int clearFirst = 0;
    switch (Prompts().Message(kClearQuestion, PromptButtons::kYesNoCancel, PromptAnswer::kNo)) {
      case PromptAnswer::kYes: clearFirst = 1; break;
      case PromptAnswer::kNo: break;
      default:
        Show(kInsertStopped);
        return 0;
    }
    refresh.Arm();
    Summary summary;
    std::vector<CZDataTable*> ready;
    for (int i = 0; i < set->GetSize(); ++i) {
      CZDataTable* table = set->GetAt(i);
      if (!table) continue;
      if (!LoadRows(table)) {
        summary.notDone.push_back(SummaryLabel(table) + kReasonLoad);
        continue;
      }
      if (clearFirst) table->ResetAllStatus();
      if (!AskErrorRows(table)) {
        Show(kInsertStopped);
        return 0;
      }
      ready.push_back(table);
    }
    if (!OpenFrame(kOpenFailedSet)) return 0;
    for (CZDataTable* table : ready) {
      const std::string label = SummaryLabel(table);
      const std::string name = table->GetTablePhysicalName();
      if (!name.empty() && !HasSafeInsertNames(table)) {
        summary.notDone.push_back(label + kReasonNames);
        continue;
      }
      const int exists = IsTableInDB(name);
      if (exists == 0) {
        summary.notDone.push_back(label + kReasonAbsent);
      } else if (exists > 0 && ExecInsertRows(table, clearFirst)) {
        summary.done.push_back(label);
      } else if (exists > 0 && m_lastInsert.interrupted) {
        summary.notDone.push_back(label + kReasonInterrupted);
      } else if (!NoteSqlFailure(summary, label, exists > 0 ? m_lastInsert.Unshown() : CZDBControl::GetErrorText())) {
        break;
      }
    }
    CloseFrame();
    refresh.Send();
    ShowSummary(Family::kInsert, summary);
    return 1;
  });
  refresh.Send();
  return result;
}
