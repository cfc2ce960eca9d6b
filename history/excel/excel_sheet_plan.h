// The sheet plan of an Excel export: every sheet the design document can
// hold for the open project, in document order, each entry with its place
// in the chapter numbering and the tables or code tables it covers. Each
// export builds the whole plan afresh from the project tree and the model
// lists, marks the entries it wants and builds one sheet per marked entry.
// The plan only points at the project's objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CZCode_Arry;
class CZCode_List;
class CZVRKNode;
class CZVRKNodeArray;
class CZVRKTable;
class CZVRKTableList;

// The sheet type of a plan entry.
enum ExcelSheetType {
  kSheetCover = 1,
  kSheetContents = 4,
  kSheetTableList = 5,
  kSheetTableDefinition = 6,
  kSheetCodeList = 7,
  kSheetCodeTable = 8,
  kSheetHistory = 20,
};

struct CZXlsSheetInfo {
  int type = 0;
  // Depth in the chapter numbering: 0 cover, history, contents; 1 the
  // chapters' root entries and headings; 2 top-level folder lists and the
  // roots' tables; 3 the tables of folders.
  int level = 0;
  // A folder list's chapter number (0 for the roots' lists); for a table or
  // code table the number of the list it came from; -1 for cover, history
  // and contents; 2 for the two heading entries.
  int number = 0;
  // A table's or code table's 1-based position in its list; 0 for lists
  // and headings; -1 for cover, history and contents.
  int subNumber = 0;
  std::string name;
  int output = 0;
  std::vector<CZVRKTable*> tables;
  std::vector<CZCode_Arry*> codes;

  std::string GetName() const { return name; }
};

class CZXlsSheetInfoList {
 public:
  CZXlsSheetInfoList() = default;
  CZXlsSheetInfoList(CZVRKTableList* tables, CZVRKNodeArray* nodes, CZCode_List* codes)
      : m_tables(tables), m_nodes(nodes), m_codes(codes) {}
  CZXlsSheetInfoList(const CZXlsSheetInfoList&) = delete;
  CZXlsSheetInfoList& operator=(const CZXlsSheetInfoList&) = delete;

  void SetProject(CZVRKTableList* tables, CZVRKNodeArray* nodes, CZCode_List* codes) {
    m_tables = tables;
    m_nodes = nodes;
    m_codes = codes;
  }

  // Cover, history, contents, the table lists, the definitions, the code
  // lists, the code tables. 0 with an empty plan when the project has no
  // table root or no code root.
  int BuildPlan();
  CZXlsSheetInfo* AddEntry(int type, int level, const std::string& name, int number, int subNumber);
  // Null at or beyond the end.
  CZXlsSheetInfo* GetEntry(int i) const;
  int GetSize() const { return static_cast<int>(m_entries.size()); }
  void RemoveAll() { m_entries.clear(); }

  // The folder's own tables in sort order go to the entry, then its
  // sub-folders' depth first; below the table root each top-level folder
  // gets a list entry of its own. 0 when a nested call failed.
  int AddTableFolder(CZVRKNode* folder, CZXlsSheetInfo* entry);
  // The heading entry, then one entry per table of every table list. 1.
  int AddTableDefinitions();
  int AddCodeFolder(CZVRKNode* folder, CZXlsSheetInfo* entry);
  int AddCodeTables();

  void SetOutputAll(int flag);
  // Each returns the number of entries marked.
  int SetOutputByType(int type, int flag);
  int SetOutputForTable(const CZVRKTable* table, int flag);
  int SetOutputForCode(const CZCode_Arry* code, int flag);

 private:
  // The children of a kind of a node, in node order, sorted by sort key.
  std::vector<CZVRKNode*> SortedChildren(const CZVRKNode* parent, int kind) const;
  int AddFolder(CZVRKNode* folder, CZXlsSheetInfo* entry, bool codes, std::vector<const CZVRKNode*>& visiting);
  int AddMemberEntries(bool codes);

  std::vector<std::unique_ptr<CZXlsSheetInfo>> m_entries;
  CZVRKTableList* m_tables = nullptr;
  CZVRKNodeArray* m_nodes = nullptr;
  CZCode_List* m_codes = nullptr;
};

// The exchange sort of the plan: for each position from the first, every
// later element with a strictly smaller key is swapped into it. Equal keys
// are not swapped, yet their order can change (keys 3, 2, 2, 1 end with
// the two 2s exchanged).
template <typename T, typename Key>
void ExchangeSort(std::vector<T>& items, Key key) {
  for (size_t i = 0; i < items.size(); ++i) {
    for (size_t j = i + 1; j < items.size(); ++j) {
      if (key(items[j]) < key(items[i])) std::swap(items[i], items[j]);
    }
  }
}
