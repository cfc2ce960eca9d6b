// Table definitions and the table list of a project. The list owns its
// tables and the three attribute dictionaries that every column refers to;
// it is stored as "TBL_LIST.lst" with one definition file per table beside
// it in the working folder.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/attribute_dictionaries.h"
#include "model/table_columns.h"
#include "platform/archive.h"
#include "platform/folder_transaction.h"

class CZColumnEntryIndex;
class CZVRKNode;
class CZResultTableList;
class CZVRKTableList;

inline constexpr const char* kTableListFile = "TBL_LIST.lst";
inline constexpr const char* kWorkFolder = "_work";
inline constexpr const char* kCheckedFolder = "_checked";

// Field codes of a table (the table-list screen's columns).
enum TableField {
  kTblSortNo = 0,
  kTblPhysicalName = 1,
  kTblLogicalName = 2,
  kTblRemarks = 3,
};

class CZVRKTable {
  friend class CZVRKTableList;

 public:
  CZVRKTable(CZAttrBasicList* basics, CZAttrTitleList* titles, CZAttrTypeList* types);
  ~CZVRKTable();
  CZVRKTable(const CZVRKTable&) = delete;
  CZVRKTable& operator=(const CZVRKTable&) = delete;

  // mode 1 reads, 0 writes the definition file "<folder>/<file name>".
  // A file name that is not a safe path component is refused (0). A file
  // that is there but does not read whole leaves the table "read
  // incomplete" (below); a missing one gives 0 and leaves it as it was.
  int SerializeTableDef(int mode, const std::string& folder);
  // form 0 summary record, 1 detail record.
  int SerializeRecord(int form, Archive& ar);
  int SerializeBody(int form, Archive& ar);

  // A new column: with entries 1, linked to three new blank entries.
  CZTableAttr* AddAttr(int withEntries);
  CZTableAttr* AddAttrCopy(const CZTableAttr& attr);
  // Deletes the column (and its index keys); null deletes all. Renumbers.
  void RemoveAttr(CZTableAttr* attr = nullptr);
  CZTableAttr* FindAttrById(int id) const;
  CZTableAttr* FindAttrByNo(int no) const;
  CZTableAttr* FindAttrByPhysicalName(const std::string& name) const;
  void SortAttrs();
  int GetAttrSize() const { return static_cast<int>(attrs_.size()); }
  CZTableAttr* GetAttrAt(int i) const;
  // How many columns the table has handed out by position or passed in a
  // search for one (by id, number or name, or its position): the work its
  // lookups cost, counted for the tests that hold a long edit (a column
  // list pasted line by line) to the same cost for every line.
  uint64_t GetColumnReads() const { return columnReads_; }
  int IndexOfAttr(const CZTableAttr* attr) const;
  // Moves a column to another position of the array (for editors that
  // insert rows); callers sort afterwards.
  void MoveAttr(int from, int to);

  CZIdxTableList& GetIdxTableList() { return idx_; }
  const CZIdxTableList& GetIdxTableList() const { return idx_; }
  int GetIdxCount() const { return idx_.GetSize(); }
  CZIdxTable* GetIdxTable(int i) const { return idx_.GetAt(i); }
  void UpdateIdxNames();
  int RelinkKeys();
  int CheckIdx();

  void SetPhysicalName(const std::string& name);
  void SetLogicalName(const std::string& name);
  std::string GetLabel() const;
  std::string GetTitleText() const;
  void UpdateNodeText();
  void UpdateDocTitle();
  std::string MakeFileName() const;
  int CopyFrom(int mode, const CZVRKTable& other);
  int NextPhysicalSuffix(const std::string& name) const;
  int NextLogicalSuffix(const std::string& name) const;
  static int MatchNameSuffix(const std::string& name, const std::string& tableName);
  // The same with the base of the name (before its last "~") given.
  static int MatchBaseSuffix(const std::string& base, const std::string& tableName);
  std::string GetCellText(int field) const;
  void SetCellText(int field, const std::string& text);

  // Check (table_check.cpp). The project folder holds "_work" and
  // "_work/_checked". 1 when the table passes; a table that fails for a
  // reason its marks do not show (the SQL output would refuse it, its file
  // could not be read or its checked copy written) gets the reason, in
  // words naming the table or column, when `reason` is given.
  int CheckTable(const std::string& projectFolder, std::string* reason = nullptr);
  // CheckTable without the details and the checked copy: the column and
  // index checks (CheckAttrs), then the SQL output's own rules.
  int CheckDefinition(std::string* reason = nullptr);
  int CheckAttrs();
  static constexpr const char* kUnreadDefinition = "定義ファイルを読み込めませんでした。";
  static constexpr const char* kUnwrittenCheckedCopy = "チェック済みの定義ファイルを保存できませんでした。";
  // Makes sure the columns are in memory: a table that came from the
  // summary file and is not loaded reads its definition file from
  // "<projectFolder>/_work"; a table made in memory keeps what it has.
  // 1 when the details are there; 0 for a table read incomplete.
  int EnsureDetails(const std::string& projectFolder);

  // A table whose definition file is there but could not be read whole
  // (cut short, another tag or version, a read error). It keeps the columns read before the damage and the names of
  // its summary record, and its file stays as it is: the table is never
  // written over it (a write is refused), its file name no longer follows
  // its names, its details count as missing (no check, no script, no
  // checked copy) and the data tables and diagrams that use it are not
  // matched against its columns. The reason says why, for the user.
  int IsReadIncomplete() const { return readIncomplete_; }
  const std::string& GetReadError() const { return readError_; }
  void SetReadError(const std::string& reason) { readError_ = reason; }

  CZVRKNode* GetNode() const { return node_; }
  // A table of a list keeps the list's node index with it.
  void SetNode(CZVRKNode* node);
  // The bound node's id while bound, else the stored id.
  int GetNodeId() const;
  void SetNodeId(int id) { nodeId_ = id; }
  int GetSortNo() const { return sortNo_; }
  // The owner keeps what it knows of its order with it.
  void SetSortNo(int no);
  const std::string& GetLogicalName() const { return logicalName_; }
  const std::string& GetPhysicalName() const { return physicalName_; }
  const std::string& GetRemarks() const { return remarks_; }
  void SetRemarks(const std::string& s) { remarks_ = s; }
  const std::string& GetFileName() const { return fileName_; }
  void SetFileName(const std::string& s) { fileName_ = s; }
  const std::string& GetSqlFileName() const { return sqlFileName_; }
  void SetSqlFileName(const std::string& s) { sqlFileName_ = s; }
  int GetModified() const { return modified_; }
  void SetModified(int v) { modified_ = v; }
  int GetLoaded() const { return loaded_; }
  void SetLoaded(int v) { loaded_ = v; }
  int GetLastAttrId() const { return lastAttrId_; }
  void SetLastAttrId(int id) { lastAttrId_ = id; }
  int GetPhysicalNameError() const { return physicalNameError_; }
  void SetPhysicalNameError(int v) { physicalNameError_ = v; }
  int GetAttrCount() const { return attrCount_; }
  // Column search cursor (index, field code).
  int GetSearchIndex() const { return searchIndex_; }
  void SetSearchIndex(int i) { searchIndex_ = i; }
  int GetSearchField() const { return searchField_; }
  void SetSearchField(int f) { searchField_ = f; }
  // 1 when the table's record came from a summary file (its details are in
  // a definition file of its own).
  int GetFromFile() const { return fromFile_; }
  void SetFromFile(int v) { fromFile_ = v; }

  CZAttrBasicList* GetAttrBasicList() const { return basics_; }
  CZAttrTitleList* GetAttrTitleList() const { return titles_; }
  CZAttrTypeList* GetAttrTypeList() const { return types_; }

 private:
  // Takes back the column AddAttr added last (one a read could not finish).
  void DropLastAttr();
  // The names are taken out of the owner's indexes while it lives, and put
  // back after; numberToo: the number may change as well (a read or a copy
  // writes it straight).
  class NamesChange {
   public:
    explicit NamesChange(CZVRKTable* table, bool numberToo = false);
    ~NamesChange();
    NamesChange(const NamesChange&) = delete;
    NamesChange& operator=(const NamesChange&) = delete;

   private:
    CZVRKTable* table_;
    bool took_;
  };

  std::vector<std::unique_ptr<CZTableAttr>> attrs_;
  CZAttrBasicList* basics_;
  CZAttrTitleList* titles_;
  CZAttrTypeList* types_;
  CZIdxTableList idx_;
  CZVRKNode* node_ = nullptr;
  CZVRKTableList* owner_ = nullptr;
  bool namesIndexed_ = false;  // the names are in the owner's indexes
  int attrCount_ = 0;
  int nodeId_ = -1;
  int sortNo_ = 99999;
  std::string logicalName_;
  std::string physicalName_;
  std::string remarks_;
  std::string fileName_;
  std::string sqlFileName_;
  int modified_ = 1;
  int loaded_ = 0;
  int lastAttrId_ = 0;
  int physicalNameError_ = 0;
  int searchIndex_ = 0;
  int searchField_ = -1;
  int fromFile_ = 0;
  int readIncomplete_ = 0;
  std::string readError_;
  mutable uint64_t columnReads_ = 0;
};

class CZVRKTableList {
 public:
  CZVRKTableList();
  ~CZVRKTableList();
  CZVRKTableList(const CZVRKTableList&) = delete;
  CZVRKTableList& operator=(const CZVRKTableList&) = delete;

  // mode 1 reads, 0 writes "<workFolder>/TBL_LIST.lst".
  int SerializeTableList(int mode, const std::string& workFolder);
  int SerializeRecord(int form, Archive& ar);
  int SerializeBody(int form, Archive& ar);
  // Every table's definition file; goes on after a failure. The labels of
  // the tables that failed are appended to *failed when given, their file
  // names to *failedFiles.
  int SerializeAllDefs(int mode, const std::string& workFolder,
                       std::vector<std::string>* failed = nullptr,
                       std::vector<std::string>* failedFiles = nullptr);

  CZAttrBasicList* GetAttrBasicList() { return &basics_; }
  CZAttrTitleList* GetAttrTitleList() { return &titles_; }
  CZAttrTypeList* GetAttrTypeList() { return &types_; }
  const std::string& GetVersionText() const { return versionText_; }
  void SetVersionText(const std::string& s) { versionText_ = s; }

  CZVRKTable* AddTable();
  CZVRKTable* CreateTableForNode(CZVRKNode* node);
  void RemoveTable(CZVRKTable* table = nullptr);
  // The table of the node of that id: the first in list order bound to
  // such a node, else the first that names the id without a node (one
  // whose node was not there when the list was read; a node made since may
  // have been given its id).
  CZVRKTable* FindByNodeId(int id) const;
  CZVRKTable* FindByNode(const CZVRKNode* node) const;
  // mode 1 compares logical names, any other mode physical names; the
  // first such table in list order.
  CZVRKTable* FindByName(const std::string& name, int mode) const;
  // Every table of that logical (mode 1) or physical name (any other
  // mode), in no particular order: from the index of names, in the same
  // time however many tables there are.
  const std::vector<CZVRKTable*>& TablesNamed(const std::string& name, int mode) const;
  int SortBySortNo();
  // Sorts by number and numbers 1 to n. The leading tables that the last
  // sort numbered and that kept their numbers since are not looked at
  // again when the others follow them in order: a table added after the
  // last costs its own numbering only.
  int SortTables();
  // Copies the source node's table into the target node's (made when
  // missing) under unique names. The copy's columns link the source's
  // dictionary entries, which are marked shared at once, so that an edit
  // of either table gives its column entries of its own.
  int CopyTable(CZVRKNode* source, CZVRKNode* target);
  // The name, or when another table than leaveOut has it (or it followed
  // by "~" and a number) its base with "~" and the next number (from the
  // index of names, in the same time however many tables there are).
  std::string MakeUniquePhysicalName(const std::string& name, const CZVRKTable* leaveOut) const;
  std::string MakeUniqueLogicalName(const std::string& name, const CZVRKTable* leaveOut) const;

  int GetSize() const { return static_cast<int>(tables_.size()); }
  CZVRKTable* GetAt(int i) const;
  int IndexOf(const CZVRKTable* table) const;
  // How many tables the list has handed out by position or looked at in a
  // search or a sort (a pass over the list counts each table): the work
  // counted for the tests that hold a long edit (a list of tables pasted
  // line by line) to the same cost for every line.
  uint64_t GetTableReads() const { return tableReads_; }
  int GetCount() const { return count_; }
  // Table search cursor (index, field code).
  int GetSearchIndex() const { return searchIndex_; }
  void SetSearchIndex(int i) { searchIndex_ = i; }
  int GetSearchField() const { return searchField_; }
  void SetSearchField(int f) { searchField_ = f; }

  // Check and dictionary edits (table_check.cpp). `failed` gets the
  // logical name of every table that fails, followed by "：" and the
  // reason when CheckTable gives one.
  int CheckAll(const std::string& projectFolder, std::vector<std::string>& failed);
  int FindAttrs(const CZAttrKey& key, CZResultTableList& results);
  // Writes a column's physical name, logical name, type or size through
  // the dictionaries (field is the definition grid's column). Outside an
  // edit batch the columns found for the name are left in `results`;
  // inside one they come from the batch's index and `results` stays empty.
  int ApplyAttrEdit(int field, const std::string& text, int dbKind, CZTableAttr* attr,
                    CZResultTableList& results);

  // Many column edits in a row (replacing a name in every table): while a
  // batch lives, ApplyAttrEdit and the shared-flag updates read an index
  // of the columns by name and by entry, which they keep up to date,
  // instead of scanning every column at every edit. Nothing else may
  // change the columns' entries or the entries' names meanwhile; a column
  // added (AddAttr) joins the index, while removing tables or columns, and
  // adding tables or copied columns, drops it, and it is built again when
  // next needed. Batches nest.
  class AttrEditBatch {
   public:
    explicit AttrEditBatch(CZVRKTableList* list);
    ~AttrEditBatch();
    AttrEditBatch(const AttrEditBatch&) = delete;
    AttrEditBatch& operator=(const AttrEditBatch&) = delete;

   private:
    CZVRKTableList* list_;
  };
  // Links each column to the entries given (a null entry leaves that kind
  // as it is), keeping an open batch's index in step, and brings the shared
  // marks of those entries and of every entry the columns leave up to date
  // at once.
  void LinkColumns(const std::vector<CZTableAttr*>& columns, CZAttrBasic* basic, CZAttrTitle* title,
                   CZAttrType* type);
  // Entries of the three dictionaries gathered for one count of their
  // users; null entries are left out of the count.
  struct EntrySet {
    std::vector<CZAttrBasic*> basics;
    std::vector<CZAttrTitle*> titles;
    std::vector<CZAttrType*> types;
    // The three entries the column links.
    void AddOf(const CZTableAttr& column);
  };
  // The shared marks of the entries, counted again together: one pass over
  // the columns however many they are (the batch's index while a batch is
  // open).
  void UpdateSharedOf(const EntrySet& entries);
  // The distinct entries of the columns that carry a physical name (field
  // kColPhysicalName) or logical name (kColLogicalName), as FindAttrs
  // collects them, for lists of the names and sizes in use. While a batch
  // is open they come from its index when each kind has at most one entry
  // there (the order of several is the columns' order, which only a search
  // gives); an empty name finds nothing.
  void FindNameEntries(int field, const std::string& name, CZResultTableList& results);
  // 1 when a column of the table other than attr has the trimmed text as
  // its physical name (field kColPhysicalName) or logical name
  // (kColLogicalName), as tablesearch::IsDuplicateColumnName tells; while
  // a batch is open from its index, in constant time, not by a pass over
  // the table's columns (a column list pasted into a table asks once a
  // name).
  int IsDuplicateColumnName(const CZVRKTable& table, const CZTableAttr* attr, int field, const std::string& text);
  int CountBasicUsers(const CZAttrBasic* entry) const;
  int CountTitleUsers(const CZAttrTitle* entry) const;
  int CountTypeUsers(const CZAttrType* entry) const;
  void UpdateBasicShared(CZAttrBasic* entry);
  void UpdateTitleShared(CZAttrTitle* entry);
  void UpdateTypeShared(CZAttrType* entry);
  void UpdateSharedFlags();
  void LinkDuplicates();
  int UseCanonicalEntries();

  // Who holds the project folder while a definition is read from its file
  // after the open (the open project); without one nothing is held.
  void SetReadHoldSource(files::ReadHoldSource source) { readHold_ = std::move(source); }
  files::ReadHold HoldForReading() const { return files::HoldForReading(readHold_); }

 private:
  friend class CZVRKTable;
  void NodeChanging(CZVRKTable* table, const CZVRKNode* from, const CZVRKNode* to);
  // Adds (count 1) or takes out (-1) the table's names in the indexes of
  // names.
  void IndexNames(CZVRKTable* table, int count);
  // The table's number is about to change: the numbered beginning of the
  // list ends before it.
  void SortNoChanging(const CZVRKTable* table);
  std::string MakeUniqueName(int mode, const std::string& name, const CZVRKTable* leaveOut) const;
  // Whether more than one column satisfies `uses`; stops at the second.
  template <typename Uses>
  bool HasSeveralUsers(Uses uses) const;
  template <class Entry, class Uses>
  void UpdateShared(Entry* entry, Uses uses);
  // Counts the users of the entries that forEachEntry(f) hands to f, in one
  // pass over the columns, and sets their shared marks.
  template <class ForEachEntry>
  void RecountShared(ForEachEntry forEachEntry);
  void Unindex(CZVRKTable* table);
  // The edit batch's index (built on first use), null outside a batch.
  CZColumnEntryIndex* EditIndex();
  // A table or a column came or went: the edit index no longer holds.
  void ColumnsChanged();
  // A column was added: an edit index takes it in, as it is when the index
  // is next used (a column list pasted into a table adds one column a
  // line, and building the index again for each would cost a pass over
  // every column of the project).
  void ColumnAdded(CZVRKTable* table, CZTableAttr* column);
  // Runs a change of the column's entries with the index kept in step.
  template <class Change>
  void ChangeColumn(CZTableAttr* attr, Change change);
  // Renames the entry of the column, with the index kept in step.
  template <class Entry>
  void RenameEntry(CZTableAttr* attr, Entry* entry, const std::string& name);
  CZAttrType* FindTypeOfNames(const std::string& physical, const std::string& logical, const CZTableAttr* attr,
                              bool attrCarriedName);

  std::vector<std::unique_ptr<CZVRKTable>> tables_;
  // Tables by node, so that finding the table of a node costs the same at
  // any project size (two tables of one node: the first in list order).
  std::unordered_map<const CZVRKNode*, std::vector<CZVRKTable*>> byNode_;
  // By name ([0] physical, [1] logical): the tables of each name, and the
  // suffix each table's name gives each name base it matches (its whole
  // name, and every beginning of it that a "~" follows, byte by byte as
  // the names are compared) with the count of tables giving it.
  std::unordered_map<std::string, std::vector<CZVRKTable*>> named_[2];
  std::unordered_map<std::string, std::map<int, int>> suffixes_[2];
  // The first tables are in order and numbered 1 to numbered_ by the last
  // sort.
  size_t numbered_ = 0;
  mutable uint64_t tableReads_ = 0;
  CZAttrBasicList basics_;
  CZAttrTitleList titles_;
  CZAttrTypeList types_;
  std::string versionText_;
  files::ReadHoldSource readHold_;
  int count_ = 0;
  int searchIndex_ = 0;
  int searchField_ = -1;
  std::unique_ptr<CZColumnEntryIndex> editIndex_;
  // Not in the edit index yet, each with its table.
  std::vector<std::pair<CZTableAttr*, CZVRKTable*>> addedColumns_;
  int editBatches_ = 0;
};
