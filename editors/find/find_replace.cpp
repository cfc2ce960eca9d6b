/*
 * Carries out find and replace over the project's nodes for the search window. The buttons that
 * search or replace first pass the window's values through ReadControls, which stores them in the
 * condition and decides whether the search goes on or starts afresh. SearchNext then looks further
 * in the current node and, when that is exhausted, walks to unmarked nodes in scope until one has
 * a hit. Replacing acts on the hit where the last step stopped. Progress is spread over the
 * current node's id, the nodes' search marks, the model lists' own cursors and the condition's
 * companion text.
 */
#include "editors/find/find_replace.h"

#include "editors/find/history_search_condition.h"
#include "history/history_list.h"
#include "model/code_tables.h"
#include "model/project_nodes.h"
#include "model/search_condition.h"
#include "model/search_results.h"
#include "model/table_columns.h"
#include "model/table_definitions.h"
#include "model/table_search.h"
#include "platform/cp932.h"
#include "platform/prompts.h"

namespace {

// A replaced table and its node, so the close question comes and the save
// writes it.
void MarkTableModified(CZVRKTable* table) {
  // Null is accepted because ReplaceInNode hands over the result of GetAt unchecked.
  if (!table) return;
  table->SetModified(1);
  if (CZVRKNode* node = table->GetNode()) node->SetModified(1);
}

}  // namespace

CZFindReplace::CZFindReplace(CZSearchHost& host) : host_(host) {}

void CZFindReplace::SetOriginNode(CZVRKNode* node) {
  // A null node clears the id; with no current node the walk begins at index 0.
  originId_ = node ? std::optional<int>(node->GetId()) : std::nullopt;
}

void CZFindReplace::SetCurrentNode(CZVRKNode* node) {
  currentId_ = node ? std::optional<int>(node->GetId()) : std::nullopt;
}

CZVRKNode* CZFindReplace::NodeById(const std::optional<int>& id) const {
  if (!id) return nullptr;
  CZVRKNodeArray* nodes = host_.GetProjectNodeArray();
  return nodes ? nodes->FindById(*id) : nullptr;
}

CZVRKNode* CZFindReplace::GetOriginNode() const { return NodeById(originId_); }
CZVRKNode* CZFindReplace::GetCurrentNode() const { return NodeById(currentId_); }

// ---------------------------------------------------------------- controls

CZSearchControls CZFindReplace::LoadFromCond() const {
  CZSearchControls c;
  if (!cond_) return c;
  c.findText = cond_->GetFindText();
  c.replaceText = cond_->GetReplaceText();
  // A stored mode outside the list is shown as kMatchNone, which ReadControls refuses until the
  // user picks another.
  c.matchMode = cond_->GetMatchMode() >= kMatchNone && cond_->GetMatchMode() <= kMatchPartial ? cond_->GetMatchMode()
                                                                                             : kMatchNone;
  c.scopeTableLists = cond_->GetScopeTableLists();
  c.scopeTableDefs = cond_->GetScopeTableDefs();
  c.scopeCodeTables = cond_->GetScopeCodeTables();
  c.scopeHistoryLists = cond_->GetScopeHistoryLists();
  c.includeRemarks = cond_->GetIncludeRemarks() == 1 ? 1 : 0;
  return c;
}

bool CZFindReplace::ReplaceModeButtonEnabled() const { return host_.IsVersionFixed() != 1; }

// A fixed version switches the controls off without touching replaceMode_, so the mode chosen by
// the user is kept.
bool CZFindReplace::ReplaceControlsEnabled() const { return replaceMode_ && ReplaceModeButtonEnabled(); }

// Each value is compared with the stored one just before it is overwritten; storing first would
// hide the change.
int CZFindReplace::ReadControls(const CZSearchControls& c, int& changed) {
  changed = 0;
  if (!cond_) return 0;
  CZSearchCond& cond = *cond_;
  bool valid = true;
  if (c.findText.empty()) valid = false;
  if (c.findText != cond.GetFindText()) changed = 1;
  cond.SetFindText(c.findText);
  if (c.replaceText != cond.GetReplaceText()) changed = 1;
  cond.SetReplaceText(c.replaceText);
  if (c.matchMode == kMatchNone) valid = false;
  if (c.matchMode != cond.GetMatchMode()) changed = 1;
  cond.SetMatchMode(c.matchMode);
  if (c.scopeTableLists != cond.GetScopeTableLists() || c.scopeTableDefs != cond.GetScopeTableDefs() ||
      c.scopeCodeTables != cond.GetScopeCodeTables() || c.scopeHistoryLists != cond.GetScopeHistoryLists())
    changed = 1;
  cond.SetScopeTableLists(c.scopeTableLists);
  cond.SetScopeTableDefs(c.scopeTableDefs);
  cond.SetScopeCodeTables(c.scopeCodeTables);
  cond.SetScopeHistoryLists(c.scopeHistoryLists);
  if (!c.scopeTableLists && !c.scopeTableDefs && !c.scopeCodeTables && !c.scopeHistoryLists) valid = false;
  // Returning without a restart loses nothing. The refused value (empty text, kMatchNone or no
  // scope) is already stored, so the next valid input must differ from it and sets changed.
  if (!valid) {
    Prompts().Message(kInvalidCondition);
    return 0;
  }
  // Brought to 0 or 1 first, so that two different nonzero values do not count as a change.
  const int remarks = c.includeRemarks ? 1 : 0;
  if (remarks != cond.GetIncludeRemarks()) changed = 1;
  cond.SetIncludeRemarks(remarks);
  // The companion text equals the find text only while a pass is under way. For "abc", the first
  // press finds it empty and starts afresh, SearchNext stores "abc", and the second press goes on;
  // the end of an interactive pass empties it, so the press after that starts afresh again.
  if (cond.GetFindText() != cond.GetCompanionText()) changed = 1;
  if (changed) {
    RestartAtCurrentNode();
    ClearMarks();
    ResetTableCursors();
  }
  return 1;
}

void CZFindReplace::RestartAtCurrentNode() {
  CZVRKNode* current = GetCurrentNode();
  // The origin is taken before the current id may be cleared below, so the hint at the end of a
  // pass still reaches the node the user started from.
  SetOriginNode(current);
  // A start outside the scope (the change history, a folder) begins the
  // walk at the start of the node array.
  if (!current || !GetScopeFlag(current, cond_)) currentId_.reset();
}

// The list of code tables and the single code tables share one flag, while table list and table
// definitions have one each.
int CZFindReplace::GetScopeFlag(const CZVRKNode* node, const CZSearchCond* cond) {
  if (!node || !cond) return 0;
  switch (node->GetKind()) {
    case NODE_TBL_LIST: return cond->GetScopeTableLists();
    case NODE_TBL: return cond->GetScopeTableDefs();
    case NODE_CODE_LIST:
    case NODE_CODE: return cond->GetScopeCodeTables();
    case NODE_HISTORY_PULL: return cond->GetScopeHistoryLists();
    default: return 0;
  }
}

void CZFindReplace::ClearMarks() {
  if (CZVRKNodeArray* nodes = host_.GetProjectNodeArray()) nodes->ClearSearchMarks();
}

void CZFindReplace::ResetTableCursors() {
  if (CZVRKTableList* tables = host_.GetProjectTableList()) tablesearch::ResetSearch(*tables);
}

// ------------------------------------------------------------------ walk

int CZFindReplace::MoveToNextNode() {
  CZVRKNodeArray* nodes = host_.GetProjectNodeArray();
  if (!nodes) return 0;
  CZVRKNode* current = GetCurrentNode();
  // A node is marked when it is left, not when it is entered, so the node holding the current hit
  // stays unmarked until the walk moves on.
  if (current) current->SetSearchMark(1);
  const int at = current ? nodes->IndexOf(current) : -1;
  const int start = at >= 0 ? at + 1 : 0;
  const int size = nodes->GetSize();
  for (int step = 0; step < size; ++step) {
    // The modulo wraps the walk. With 5 nodes and the current one at 3, start is 4 and the order
    // is 4, 0, 1, 2, 3, where 3 is skipped by its mark. With no nodes the loop is not entered, so
    // there is no division by zero.
    CZVRKNode* node = nodes->GetAt((start + step) % size);
    if (!node || node->GetSearchMark()) continue;
    if (GetScopeFlag(node, cond_)) {
      SetCurrentNode(node);
      return 1;
    }
    // Nodes out of scope are marked as well, so later calls in the same pass skip them without
    // asking for their scope again.
    node->SetSearchMark(1);
  }
  return 0;
}

int CZFindReplace::FindFirstInNode() { return SearchInNode(true); }

int CZFindReplace::FindNextInNode() { return SearchInNode(false); }

// Returns 0 both for no hit and for a node whose list or table cannot be found, so FindNextHit
// simply moves on to the next node.
int CZFindReplace::SearchInNode(bool first) {
  CZVRKNode* node = GetCurrentNode();
  if (!node || !cond_) return 0;
  switch (node->GetKind()) {
    case NODE_TBL_LIST: {
      CZVRKTableList* tables = host_.GetProjectTableList();
      if (!tables) return 0;
      return first ? tablesearch::SearchFirst(*tables, *cond_) : tablesearch::SearchNext(*tables, *cond_);
    }
    case NODE_TBL: {
      CZVRKTableList* tables = host_.GetProjectTableList();
      CZVRKTable* table = tables ? tables->FindByNode(node) : nullptr;
      if (!table) return 0;
      const int dbKind = host_.GetDBKind();
      return first ? tablesearch::SearchFirst(*table, *cond_, dbKind) : tablesearch::SearchNext(*table, *cond_, dbKind);
    }
    case NODE_CODE_LIST: {
      CZCode_List* codes = host_.GetProjectCodeList();
      if (!codes) return 0;
      return first ? codes->SearchFirst(*cond_) : codes->SearchNext(*cond_);
    }
    case NODE_CODE: {
      CZCode_List* codes = host_.GetProjectCodeList();
      CZCode_Arry* arry = codes ? codes->FindByNode(node) : nullptr;
      if (!arry) return 0;
      return first ? arry->SearchFirst(*cond_) : arry->SearchNext(*cond_);
    }
    case NODE_HISTORY_PULL: {
      CZVRKHistoryList* history = host_.GetHistoryPullList();
      if (!history) return 0;
      // The adapter only refers to the condition, so it is made for this one call and not kept.
      const CZHistorySearchCondition cond(*cond_);
      return first ? history->FindFirst(cond) : history->FindNext(cond);
    }
    default: return 0;
  }
}

int CZFindReplace::FindNextHit() {
  // The current node comes first because it may hold more hits behind its cursor; nodes reached by
  // the walk are searched from their first hit.
  if (FindNextInNode()) return 1;
  while (MoveToNextNode())
    if (FindFirstInNode()) return 1;
  return 0;
}

// changed only selects the closing message: a fresh search without a hit reports that nothing
// exists, a continued one that the end was reached.
int CZFindReplace::SearchNext(int changed, int interactive) {
  if (!cond_) return 0;
  cond_->SetCompanionText(cond_->GetFindText());
  // A replace-all takes this way out: it opens no screens, shows no message and leaves marks and
  // companion text as they are, since OnReplaceAll reports once at its end.
  if (!interactive) return FindNextHit();
  if (FindNextHit()) {
    CZVRKNode* node = GetCurrentNode();
    if (node && !node->GetDocument()) host_.OpenNodeScreen(node);
    // Opening a screen may change the project; find the node again.
    node = GetCurrentNode();
    if (node && node->GetDocument()) host_.UpdateNodeScreen(node, kHintSearchHit);
    return 1;
  }
  // Marks left standing would make the next pass skip these nodes. The current node is not reset,
  // so that pass starts from where this one stopped.
  ClearMarks();
  ResetTableCursors();
  cond_->SetCompanionText(std::string());
  host_.UpdateAllOpenScreens(kHintRefresh);
  Prompts().Message(changed ? kNothingFound : kPassEnded);
  CZVRKNode* origin = GetOriginNode();
  if (origin && origin->GetDocument()) host_.UpdateNodeScreen(origin, kHintSearchHit);
  return 0;
}

// --------------------------------------------------------------- replace

int CZFindReplace::ReplaceInTableDef(CZVRKNode* node, int interactive) {
  CZVRKTableList* tables = host_.GetProjectTableList();
  CZVRKTable* table = tables ? tables->FindByNode(node) : nullptr;
  if (!table) return 0;
  const int dbKind = host_.GetDBKind();
  // Writes nothing unless the table's cursor stands on a match now.
  if (!tablesearch::IsCurrentMatch(*table, *cond_, dbKind)) return 0;
  const std::string text = tablesearch::GetReplacedText(*table, *cond_, dbKind);
  CZTableAttr* attr = table->GetAttrAt(table->GetSearchIndex());
  const int field = table->GetSearchField();
  // The definition screen's rule holds here too: two columns of one table
  // never share a physical name or a name.
  if (tablesearch::IsDuplicateColumnName(*table, attr, field, text)) {
    // The check comes before the write, so a refused hit keeps its text and does not count as
    // replaced.
    if (interactive) {
      Prompts().Message(kDuplicateColumnName);
    } else {
      ++duplicatesLeft_;
    }
    return 0;
  }
  CZResultTableList results;
  // The edit goes through the table list rather than the column alone; the results it fills in are
  // not used here.
  tables->ApplyAttrEdit(field, text, dbKind, attr, results);
  MarkTableModified(table);
  return 1;
}

int CZFindReplace::ReplaceInNode(int interactive) {
  CZVRKNode* node = GetCurrentNode();
  if (!node || !cond_) return 0;
  switch (node->GetKind()) {
    case NODE_TBL_LIST: {
      CZVRKTableList* tables = host_.GetProjectTableList();
      if (!tables || !tablesearch::ReplaceCurrent(*tables, *cond_)) return 0;
      // The search index still names the table whose entry was replaced, so that table is marked
      // along with the list's node.
      MarkTableModified(tables->GetAt(tables->GetSearchIndex()));
      node->SetModified(1);
      host_.UpdateAllOpenScreens(kHintTableListChanged);
      return 1;
    }
    case NODE_TBL: return ReplaceInTableDef(node, interactive);
    case NODE_CODE_LIST: {
      CZCode_List* codes = host_.GetProjectCodeList();
      if (!codes || !codes->ReplaceCurrent(*cond_)) return 0;
      node->SetModified(1);
      if (CZCode_Arry* arry = codes->GetAt(codes->GetSearchIndex()); arry && arry->GetNode())
        arry->GetNode()->SetModified(1);
      host_.UpdateAllOpenScreens(kHintTableListChanged);
      return 1;
    }
    case NODE_CODE: {
      CZCode_List* codes = host_.GetProjectCodeList();
      CZCode_Arry* arry = codes ? codes->FindByNode(node) : nullptr;
      if (!arry || !arry->ReplaceCurrent(*cond_)) return 0;
      node->SetModified(1);
      return 1;
    }
    case NODE_HISTORY_PULL: {
      CZVRKHistoryList* history = host_.GetHistoryPullList();
      if (!history || !history->ReplaceCurrent(CZHistorySearchCondition(*cond_))) return 0;
      // An edited history entry marks the project, not the node as in the other cases.
      host_.MarkProjectModified();
      return 1;
    }
    default: return 0;
  }
}

// --------------------------------------------------------------- buttons

void CZFindReplace::OnNext(const CZSearchControls& controls) {
  int changed = 0;
  if (ReadControls(controls, changed)) SearchNext(changed, 1);
}

void CZFindReplace::OnReplace(const CZSearchControls& controls) {
  // The buttons are disabled then; a fixed version is never written.
  if (!ReplaceControlsEnabled()) return;
  int changed = 0;
  if (!ReadControls(controls, changed)) return;
  // The result is ignored on purpose of the flow: with or without a replacement, the search moves
  // on to the next hit.
  ReplaceInNode(1);
  CZVRKNode* node = GetCurrentNode();
  // Hinted before SearchNext, which may make another node current.
  if (node && node->GetDocument()) host_.UpdateNodeScreen(node, kHintSearchHit);
  SearchNext(changed, 1);
}

void CZFindReplace::OnReplaceAll(const CZSearchControls& controls) {
  if (!ReplaceControlsEnabled()) return;
  int changed = 0;
  if (!ReadControls(controls, changed)) return;
  // Restarted even when nothing changed, so that nodes already marked by earlier steps are covered
  // too.
  RestartAtCurrentNode();
  ClearMarks();
  ResetTableCursors();
  duplicatesLeft_ = 0;
  int n = 0;
  {
    // The renames look up the columns of each new name and count each
    // entry's users through the batch's index, not a scan per hit.
    CZVRKTableList::AttrEditBatch batch(host_.GetProjectTableList());
    // Every node is passed once, so a replacement that contains the find
    // text still ends after one pass.
    for (int first = 1; SearchNext(first ? changed : 0, 0); first = 0)
      if (ReplaceInNode(0) == 1) ++n;
  }
  std::string message;
  if (n > 0) {
    host_.UpdateAllOpenScreens(kHintSearchHit);
    message = cp932::Format(kReplacedCount, n);
  } else {
    message = kNothingReplaced;
  }
  // Added in both cases. Three replaced and one refused gives the count of 3 followed by a second
  // line with 1; none replaced and two refused gives kNothingReplaced followed by a line with 2.
  if (duplicatesLeft_ > 0) message += cp932::Format(kDuplicatesLeft, duplicatesLeft_);
  Prompts().Message(message);
}

void CZFindReplace::OnCloseButton() {
  // Set before the application is called, so that a close event arriving from that call gets 1
  // from OnCloseBox instead of asking the application again.
  closing_ = 1;
  host_.CloseSearchWindow();
}

int CZFindReplace::OnCloseBox() {
  // Emptied on either way out, so the next search with this condition starts afresh.
  if (cond_) cond_->SetCompanionText(std::string());
  if (closing_) return 1;
  host_.CloseSearchWindow();
  return 0;
}
