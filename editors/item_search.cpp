/*
 * Finds the columns that match a search text, lists the tables they belong to, and gives the
 * ticked ones a new name or type. In ItemSearch, Open fills results_, collects the distinct other
 * names and calls SelectName, which rebuilds the table list through ListTables; Replace then works
 * from the ticks in that list. TypeSizeList shows results in a grid, one row each, and its Set
 * gives the chosen type to the ticked rows. Both hand their columns to the table list's
 * LinkColumns and flag the tables through MarkChanged.
 */
#include "editors/item_search.h"

#include <algorithm>

#include "editors/grid_wrapper.h"
#include "model/project_nodes.h"
#include "model/search_condition.h"
#include "model/table_definitions.h"
#include "platform/prompts.h"

namespace editors {

namespace {
bool AskYesNo(const char* text) { return Prompts().Message(text, PromptButtons::kYesNo) == PromptAnswer::kYes; }

// Single-byte letters folded to lower case; the bytes of double-byte
// characters (whose trail bytes may look like letters) stay as they are.
std::string FoldAscii(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // These are the lead byte ranges of code page 932. In the pair 0x83 0x41 the second byte
    // equals 'A'; folding it to 0x61 would turn the pair into another character.
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (lead && i + 1 < s.size()) {
      out += s[i];
      out += s[++i];
      continue;
    }
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : s[i];
  }
  return out;
}

// A change is flagged on the table and also on its node, if it has one. A null table is ignored.
void MarkChanged(CZVRKTable* table) {
  if (!table) return;
  table->SetModified(1);
  if (CZVRKNode* node = table->GetNode()) node->SetModified(1);
}
}  // namespace

// ------------------------------------------------------------ ItemSearch

ItemSearch::ItemSearch(CZSearchCond& condition, CZVRKTableList& tables, int dbKind, int versionFixed)
    : cond_(condition), list_(tables), dbKind_(dbKind), versionFixed_(versionFixed) {}

const std::string& ItemSearch::Companion() const { return cond_.GetCompanionText(); }

// Kind 2 reads the physical name and kind 3 the logical one. An empty string stands both for a
// result without a column and for any other kind.
std::string ItemSearch::OtherName(const CZResultTable& r, int kind) {
  if (!r.attr) return {};
  if (kind == 2) return r.attr->GetPhysicalName();
  if (kind == 3) return r.attr->GetLogicalName();
  return {};
}

int ItemSearch::BuildResults() {
  // Cleared before the kind is tested, so a kind other than 2 or 3 leaves no results of an earlier
  // search behind.
  results_.RemoveAll();
  CZAttrKey key;
  if (cond_.GetItemKind() == 2) {
    key.kind = CZAttrKey::kPhysical;
    key.physicalName = cond_.GetFindText();
  } else if (cond_.GetItemKind() == 3) {
    key.kind = CZAttrKey::kLogical;
    key.logicalName = cond_.GetFindText();
  } else {
    return 0;
  }
  list_.FindAttrs(key, results_);
  return results_.GetSize();
}

int ItemSearch::FindPrefix(const std::vector<std::string>& list, const std::string& text) {
  const std::string prefix = FoldAscii(text);
  const size_t n = list.size();
  // Entry 0 is tried last: for the list "ab", "abc" and the text "ab" the answer is 1, not 0. A
  // single entry is still tried, since 1 % 1 is 0, and an empty list gives -1.
  for (size_t step = 1; step <= n; ++step) {
    const size_t i = step % n;  // 1, 2, ..., n - 1, then 0
    if (FoldAscii(list[i]).compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
  }
  return -1;
}

void ItemSearch::Open() {
  results_.SetTypeNameKind(dbKind_);
  BuildResults();
  names_.clear();
  const int kind = cond_.GetComplementKind();
  for (int i = 0; i < results_.GetSize(); ++i) {
    const std::string name = OtherName(*results_.GetAt(i), kind);
    if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
  }
  selected_ = -1;
  remembered_ = -1;
  // Both branches keep SelectName from asking about ticks left from an earlier list: here
  // remembered_ equals the index passed on, and in the other branch it is still -1.
  if (Companion().empty()) {
    selected_ = names_.empty() ? -1 : 0;
    remembered_ = selected_;
  } else {
    selected_ = FindPrefix(names_, Companion());
  }
  SelectName(selected_);
  // Has to follow SelectName, which rebuilds tables_ with all ticks off. Only the first entry with
  // the condition's table name is ticked, and origin_ stays -1 when there is none.
  origin_ = -1;
  for (size_t i = 0; i < tables_.size(); ++i) {
    if (tables_[i].name == cond_.GetTableName()) {
      origin_ = static_cast<int>(i);
      tables_[i].ticked = true;
      break;
    }
  }
}

bool ItemSearch::SelectName(int index) {
  const bool anyTicked = std::any_of(tables_.begin(), tables_.end(), [](const TableEntry& e) { return e.ticked; });
  // Choosing another name rebuilds the table list and loses its ticks, so the user is asked first.
  // On a refusal selected_ returns to the remembered name, and false tells the caller that the
  // list did not change.
  if (anyTicked && remembered_ >= 0 && index != remembered_ && !AskYesNo(kIgnoreTicked)) {
    selected_ = remembered_;
    return false;
  }
  selected_ = index;
  remembered_ = index;
  ListTables(index >= 0 && index < static_cast<int>(names_.size()) ? names_[index] : std::string());
  return true;
}

void ItemSearch::ListTables(const std::string& name) {
  tables_.clear();
  const int kind = cond_.GetComplementKind();
  results_.SelectByText(kind, name);
  for (int i = 0; i < results_.GetSelectedCount(); ++i) {
    CZResultTable* r = results_.GetSelectedAt(i);
    // Narrows the selection to an exact match of the other name and leaves out results without a
    // table. The entry keeps only the table's name, so Replace has to look up its result again.
    if (r->table && OtherName(*r, kind) == name) tables_.push_back({r->table->GetPhysicalName(), false});
  }
}

void ItemSearch::TickAll(bool ticked) {
  for (TableEntry& e : tables_) e.ticked = ticked;
}

bool ItemSearch::Replace(const std::string& newName, const TypeChooser& chooseType) {
  if (newName.empty()) {
    Prompts().Message(kNoNewName);
    return false;
  }
  const int kind = cond_.GetComplementKind();
  CZAttrBasic* basic = nullptr;
  CZAttrTitle* title = nullptr;
  std::string physical, logical;
  // The new name goes to the side that kind selects, and the search text stands for the other
  // side. An existing entry of that name is reused; one is added only when there is none.
  if (kind == 2) {
    basic = list_.GetAttrBasicList()->FindByName(newName);
    if (!basic) {
      basic = list_.GetAttrBasicList()->AddAttr(nullptr);
      basic->SetName(newName);
    }
    physical = newName;
    logical = cond_.GetFindText();
  } else if (kind == 3) {
    title = list_.GetAttrTitleList()->FindByName(newName);
    if (!title) {
      title = list_.GetAttrTitleList()->AddTitle(nullptr);
      title->SetName(newName);
    }
    physical = cond_.GetFindText();
    logical = newName;
  } else {
    return true;
  }

  // The type of the columns that already carry the new name.
  std::vector<CZResultTable*> carriers;
  for (int i = 0; i < results_.GetSize(); ++i)
    if (OtherName(*results_.GetAt(i), kind) == newName) carriers.push_back(results_.GetAt(i));
  // Stays null unless the carriers settle it. Two carriers of CHAR(10) give that type at once;
  // CHAR(10) and CHAR(20) lead to the question, and only a yes brings up the chooser. A single
  // carrier without a type leaves it null.
  CZAttrType* type = nullptr;
  if (!carriers.empty()) {
    bool agree = true;
    for (CZResultTable* r : carriers) {
      if (!r->type || !carriers.front()->type || !r->type->IsSame(carriers.front()->type)) agree = false;
    }
    if (agree) {
      type = carriers.front()->type;
    } else if (carriers.size() >= 2 && AskYesNo(kTypesDiffer) && chooseType) {
      type = chooseType(carriers, physical, logical);
    }
  }

  std::vector<CZTableAttr*> renamed;
  std::vector<std::string> kept;
  for (const TableEntry& entry : tables_) {
    if (!entry.ticked || entry.name.empty()) continue;
    CZResultTable* target = nullptr;
    // Looks among the selected results only, and the first one that has a column and the ticked
    // table's name is taken.
    for (int i = 0; i < results_.GetSelectedCount() && !target; ++i) {
      CZResultTable* r = results_.GetSelectedAt(i);
      if (r->table && r->attr && r->table->GetPhysicalName() == entry.name) target = r;
    }
    if (!target) continue;
    // A table whose other column already has the new name keeps its own:
    // two columns of one table never share a name.
    bool clash = false;
    for (int i = 0; i < target->table->GetAttrSize(); ++i) {
      const CZTableAttr* other = target->table->GetAttrAt(i);
      if (other != target->attr && OtherName(CZResultTable{target->table, const_cast<CZTableAttr*>(other)}, kind) == newName)
        clash = true;
    }
    if (clash) {
      kept.push_back(entry.name);
      continue;
    }
    renamed.push_back(target->attr);
    MarkChanged(target->table);
  }
  // The list links the entries and keeps the shared marks of the entries
  // taken and left right.
  list_.LinkColumns(renamed, basic, title, type);
  // The renaming is finished by now; the message lists only the tables that were left out.
  if (!kept.empty()) {
    std::string text = kKeptTables;
    for (size_t i = 0; i < kept.size(); ++i) text += (i ? "\n" : "") + kept[i];
    Prompts().Message(text);
  }
  return true;
}

// ---------------------------------------------------------- TypeSizeList

TypeSizeList::TypeSizeList(std::vector<CZResultTable*> results, int dbKind, CZVRKTableList& tables)
    : results_(std::move(results)), dbKind_(dbKind), tables_(tables) {}

// Type name CHAR and size 10 give "CHAR(10)". This text is also the key by which FindTypeByText
// gets back to the type, so both must build it the same way.
std::string TypeSizeList::Label(const CZAttrType* type, int dbKind) {
  if (!type) return "()";
  return type->GetTypeName(dbKind) + "(" + type->GetSize() + ")";
}

std::vector<std::string> TypeSizeList::Labels() const {
  std::vector<std::string> out;
  for (const CZResultTable* r : results_) {
    const std::string label = Label(r->type, dbKind_);
    if (std::find(out.begin(), out.end(), label) == out.end()) out.push_back(label);
  }
  return out;
}

// Returns the first type with this label, so separate type objects that read the same are
// represented by the earliest one. Results without a type are skipped, though Labels lists them as
// "()".
CZAttrType* TypeSizeList::FindTypeByText(const std::string& label) const {
  for (const CZResultTable* r : results_)
    if (r->type && Label(r->type, dbKind_) == label) return r->type;
  return nullptr;
}

CZResultTable* TypeSizeList::GetResultAt(int i) const {
  return i >= 0 && i < static_cast<int>(results_.size()) ? results_[i] : nullptr;
}

void TypeSizeList::SetupGrid(CLattix4ctrl1& grid) const {
  grid.SetCols(4);
  // One row more than there are results, for the header: 3 results give rows 0 to 3, with the data
  // in 1 to 3. FillGrid relies on these rows being there.
  grid.SetRows(static_cast<int32_t>(results_.size()) + 1);
  const int widths[] = {25, 150, 92, 50};
  for (int c = 0; c < 4; ++c) grid.SetColPixels(c, widths[c]);
  grid.SetDefaultFontName("ＭＳ Ｐゴシック");
  grid.SetDefaultFontSize(10);
  grid.SetHeaderRows(1);
  grid.SetHeaderFontSize(10);
  grid.SetHeaderBackColor(0xC0C0C0);
  grid.SetEditable(19);
  grid.SetShowUnderLine(1);
  const char* titles[] = {"ﾚ", "テーブル名", "型", "サイズ"};
  for (int c = 0; c < 4; ++c) grid.SetCellText(0, c, titles[c]);
  grid.SetColCheckBox(0, 0);
}

void TypeSizeList::FillGrid(CLattix4ctrl1& grid) const {
  for (size_t i = 0; i < results_.size(); ++i) {
    const int32_t row = static_cast<int32_t>(i) + 1;
    const CZResultTable* r = results_[i];
    grid.SetCellText(row, 1, r->table ? r->table->GetPhysicalName() : std::string());
    grid.SetCellText(row, 2, r->type ? r->type->GetTypeName(dbKind_) : std::string());
    grid.SetCellText(row, 3, r->type ? r->type->GetSize() : std::string());
    // The row's result by its 1-based number: a pointer does not fit the
    // grid's long.
    grid.SetRowLongData(row, row);
  }
}

void TypeSizeList::TickAll(CLattix4ctrl1& grid, bool ticked) const {
  // Counts the grid's rows, header included, so the loop starts at 1 to leave the title row alone.
  const int32_t rows = grid.GetRows();
  for (int32_t r = 1; r < rows; ++r) grid.SetCellCheckBox(r, 0, ticked ? 1 : 0);
}

bool TypeSizeList::Set(CLattix4ctrl1& grid, const std::string& label) {
  if (label.empty()) {
    Prompts().Message(kNoType);
    return false;
  }
  chosen_ = FindTypeByText(label);
  changed_.clear();
  // A label that matches no type, such as "()", is accepted but changes nothing.
  if (!chosen_) return true;
  std::vector<CZTableAttr*> columns;
  const int32_t rows = grid.GetRows();
  for (int32_t row = 1; row < rows; ++row) {
    if (grid.GetCellCheckBox(row, 0) != 1) continue;
    // Undoes the 1-based number from FillGrid: row data 1 gives results_[0]. Row data 0 gives
    // index -1, for which GetResultAt returns null, and the row is skipped.
    CZResultTable* r = GetResultAt(grid.GetRowLongData(row) - 1);
    if (!r || !r->attr) continue;
    columns.push_back(r->attr);
    // The result itself is updated too, so Labels and a later FillGrid show the new type. The
    // grid's cells are not rewritten here.
    r->type = chosen_;
    if (r->table) {
      // A table with two ticked columns is entered twice, so readers of changed_ must expect
      // repeats.
      changed_.push_back(r->table);
      MarkChanged(r->table);
    }
  }
  // The shared marks follow the entries that gained and lost users.
  tables_.LinkColumns(columns, nullptr, nullptr, chosen_);
  return true;
}

}  // namespace editors
