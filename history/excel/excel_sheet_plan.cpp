/*
 * Lays out the sheets of the design document as a flat list in document order. For tables, and
 * then for code tables, a first pass walks the folder tree and collects the members into list
 * entries, and a second pass makes one entry per collected member. The second pass reads only what
 * the first one left, so their order is fixed. Both chapters share the same two routines, switched
 * by a flag. Once the plan is built, the output setters mark entries by type, table or code table.
 */
#include "history/excel/excel_sheet_plan.h"

#include <algorithm>

#include "model/code_tables.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"

CZXlsSheetInfo* CZXlsSheetInfoList::AddEntry(int type, int level, const std::string& name, int number,
                                             int subNumber) {
  auto entry = std::make_unique<CZXlsSheetInfo>();
  entry->type = type;
  entry->level = level;
  entry->name = name;
  entry->number = number;
  entry->subNumber = subNumber;
  m_entries.push_back(std::move(entry));
  // The entry is a separate heap object, so this pointer survives later additions; the folder walk
  // relies on that when it adds entries while still filling an earlier one.
  return m_entries.back().get();
}

CZXlsSheetInfo* CZXlsSheetInfoList::GetEntry(int i) const {
  return i >= 0 && i < GetSize() ? m_entries[static_cast<size_t>(i)].get() : nullptr;
}

int CZXlsSheetInfoList::BuildPlan() {
  RemoveAll();
  // Both roots are looked up before the first entry is added, so a missing one leaves the plan
  // empty.
  CZVRKNode* tableRoot = m_nodes ? m_nodes->FindByKind(NODE_TBL_ROOT) : nullptr;
  CZVRKNode* codeRoot = m_nodes ? m_nodes->FindByKind(NODE_CODE_GEN) : nullptr;
  if (!tableRoot || !codeRoot) return 0;
  AddEntry(kSheetCover, 0, "表紙", -1, -1);
  AddEntry(kSheetHistory, 0, "履歴", -1, -1);
  AddEntry(kSheetContents, 0, "目次", -1, -1);
  // The order of evaluation sets the document order: the code list entry is created only after the
  // table definitions have been added. A step that fails stops the chain, and the partial plan is
  // dropped.
  if (!AddTableFolder(tableRoot, AddEntry(kSheetTableList, 1, "テーブル一覧", 0, 0)) || !AddTableDefinitions() ||
      !AddCodeFolder(codeRoot, AddEntry(kSheetCodeList, 1, "コード表一覧", 0, 0)) || !AddCodeTables()) {
    RemoveAll();
    return 0;
  }
  return 1;
}

// Needs a parent and a node array, which the folder walk checks first. The parent itself is left
// out, as a node could carry its own id as parent id.
std::vector<CZVRKNode*> CZXlsSheetInfoList::SortedChildren(const CZVRKNode* parent, int kind) const {
  std::vector<CZVRKNode*> children;
  for (int i = 0; i < m_nodes->GetSize(); ++i) {
    CZVRKNode* node = m_nodes->GetAt(i);
    if (node && node != parent && node->GetKind() == kind && node->GetParentId() == parent->GetId())
      children.push_back(node);
  }
  ExchangeSort(children, [](const CZVRKNode* n) { return n->GetSortKey(); });
  return children;
}

int CZXlsSheetInfoList::AddTableFolder(CZVRKNode* folder, CZXlsSheetInfo* entry) {
  std::vector<const CZVRKNode*> visiting;
  return AddFolder(folder, entry, false, visiting);
}

int CZXlsSheetInfoList::AddCodeFolder(CZVRKNode* folder, CZXlsSheetInfo* entry) {
  std::vector<const CZVRKNode*> visiting;
  return AddFolder(folder, entry, true, visiting);
}

// Tables and code tables walk their folders alike; only the kinds and the
// lists differ.
int CZXlsSheetInfoList::AddFolder(CZVRKNode* folder, CZXlsSheetInfo* entry, bool codes,
                                  std::vector<const CZVRKNode*>& visiting) {
  if (!folder || !entry || !m_nodes) return 0;
  // Nodes read from a damaged file may name each other as parents; a
  // folder already on the way down is not entered again.
  if (std::find(visiting.begin(), visiting.end(), folder) != visiting.end()) return 1;
  visiting.push_back(folder);

  const int leafKind = codes ? NODE_CODE : NODE_TBL;
  const int folderKind = codes ? NODE_CODE_FOLDER : NODE_TBL_FOLDER;
  const int rootKind = codes ? NODE_CODE_GEN : NODE_TBL_ROOT;
  const int listType = codes ? kSheetCodeList : kSheetTableList;

  for (CZVRKNode* node : SortedChildren(folder, leafKind)) {
    if (codes) {
      // A node without a matching model object is skipped, so it takes up no position in the
      // numbering.
      if (CZCode_Arry* code = m_codes ? m_codes->FindByNodeId(node->GetId()) : nullptr) entry->codes.push_back(code);
    } else {
      if (CZVRKTable* table = m_tables ? m_tables->FindByNode(node) : nullptr) entry->tables.push_back(table);
    }
  }
  // Folder numbers continue after the root's own members: with 3 tables directly below the root,
  // the first folder gets 4 and the second 5. The value is used only at the root.
  const int base = static_cast<int>(codes ? entry->codes.size() : entry->tables.size()) + 1;
  std::vector<CZVRKNode*> folders = SortedChildren(folder, folderKind);
  for (size_t i = 0; i < folders.size(); ++i) {
    CZXlsSheetInfo* target = entry;
    // Deeper folders keep the current entry, so a top-level folder's list gathers the members of
    // its whole subtree. A top-level folder without members still gets its entry.
    if (folder->GetKind() == rootKind) {
      target = AddEntry(listType, entry->level + 1, folders[i]->GetName(), base + static_cast<int>(i), 0);
    }
    if (!AddFolder(folders[i], target, codes, visiting)) return 0;
  }
  // Only the path from the root down to the current folder is kept, not every folder seen.
  visiting.pop_back();
  return 1;
}

int CZXlsSheetInfoList::AddTableDefinitions() { return AddMemberEntries(false); }

int CZXlsSheetInfoList::AddCodeTables() { return AddMemberEntries(true); }

// The chapter's heading entry, then per list entry of the chapter one entry
// for each of its tables (or code tables): the list's level + 1, name and
// number, and the member's 1-based position.
int CZXlsSheetInfoList::AddMemberEntries(bool codes) {
  const int type = codes ? kSheetCodeTable : kSheetTableDefinition;
  const int listType = codes ? kSheetCodeList : kSheetTableList;
  AddEntry(type, 1, codes ? "コード表" : "テーブル定義", 2, 0);
  // The size is taken before the loop because the loop appends to the same list; the new entries
  // need no visit.
  const int size = GetSize();
  for (int i = 0; i < size; ++i) {
    CZXlsSheetInfo* list = GetEntry(i);
    if (list->type != listType) continue;
    const size_t count = codes ? list->codes.size() : list->tables.size();
    for (size_t j = 0; j < count; ++j) {
      // The second table of a folder list with level 2 and number 4 becomes an entry with level 3,
      // number 4 and position 2.
      CZXlsSheetInfo* member = AddEntry(type, list->level + 1, list->name, list->number, static_cast<int>(j) + 1);
      if (codes) {
        member->codes.push_back(list->codes[j]);
      } else {
        member->tables.push_back(list->tables[j]);
      }
    }
  }
  return 1;
}

void CZXlsSheetInfoList::SetOutputAll(int flag) {
  for (auto& entry : m_entries) entry->output = flag;
}

int CZXlsSheetInfoList::SetOutputByType(int type, int flag) {
  int count = 0;
  // Entries of other types keep their flag, so calls for different types add up.
  for (auto& entry : m_entries) {
    if (entry->type != type) continue;
    entry->output = flag;
    ++count;
  }
  return count;
}

int CZXlsSheetInfoList::SetOutputForTable(const CZVRKTable* table, int flag) {
  int count = 0;
  for (auto& entry : m_entries) {
    // A definition entry holds exactly one table, so looking at the first is enough. The type test
    // passes over the lists that contain the same table, and the empty test protects the heading
    // entry, which has none.
    if (entry->type != kSheetTableDefinition || entry->tables.empty() || entry->tables.front() != table) continue;
    entry->output = flag;
    ++count;
  }
  return count;
}

int CZXlsSheetInfoList::SetOutputForCode(const CZCode_Arry* code, int flag) {
  int count = 0;
  for (auto& entry : m_entries) {
    // The same rule as for tables: the code table's own entry is marked, while its list and the
    // heading keep their flags.
    if (entry->type != kSheetCodeTable || entry->codes.empty() || entry->codes.front() != code) continue;
    entry->output = flag;
    ++count;
  }
  return count;
}
