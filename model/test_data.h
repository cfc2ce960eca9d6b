// Test data: rows of cell texts that the database operations insert into
// the tables the project creates. Data sets hold data tables; a data table
// holds the rows for one table definition, with one column snapshot per
// cell position (column_snapshots.h). All data sets are stored in
// "DataList.lst" in the working folder; the rows of each data table in a
// data file "<working folder>/<data set>/<physical name>.dat".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/column_snapshots.h"
#include "platform/archive.h"
#include "platform/folder_transaction.h"

class CZDataList;
class CZDataTableList;
class CZVRKNode;
class CZVRKNodeArray;
class CZVRKTable;
class CZVRKTableList;

inline constexpr const char* kDataListFile = "DataList.lst";
inline constexpr const char* kDataListTag = "DATA_LIST";

// Row statuses.
enum DataRowStatus { kRowToInsert = 0, kRowInserted = 1, kRowInsertError = 2 };

// One cell.
class CZDataItem {
 public:
  // Version 1: value, second text; 1. Any other version: nothing, 0.
  int SerializeRecord(Archive& ar, int version);

  const std::string& GetValue() const { return value_; }
  void SetValue(const std::string& s) { value_ = s; }
  const std::string& GetText2() const { return text2_; }
  void SetText2(const std::string& s) { text2_ = s; }

 private:
  std::string value_;
  std::string text2_;
};

// One row; cell i belongs to snapshot i.
class CZDataItemList {
 public:
  CZDataItemList() = default;
  CZDataItemList(const CZDataItemList&) = delete;
  CZDataItemList& operator=(const CZDataItemList&) = delete;

  CZDataItem* AddItem();
  // One empty cell per snapshot; returns the number of snapshots.
  int AddItems(const CZAttrSDList& snapshots);
  // An empty cell at the position, behind the cells before it (filling
  // the gap when the row is shorter).
  CZDataItem* InsertItemAt(int index);
  void RemoveAt(int index);
  void RemoveAll() { cells_.clear(); }
  int GetSize() const { return static_cast<int>(cells_.size()); }
  CZDataItem* GetAt(int index) const;
  // The cell's value; empty outside the row.
  std::string GetValue(int index) const;
  // Sets the cell's value; nothing outside the row.
  void SetValue(int index, const std::string& value);

  // Row record version 1 (number, two texts, status, cells).
  int SerializeRecord(Archive& ar, int rowVersion, int cellVersion);

  int GetNumber() const { return number_; }
  void SetNumber(int n) { number_ = n; }
  int GetStatus() const { return status_; }
  void SetStatus(int s) { status_ = s; }
  const std::string& GetText1() const { return text1_; }
  void SetText1(const std::string& s) { text1_ = s; }
  const std::string& GetText2() const { return text2_; }
  void SetText2(const std::string& s) { text2_ = s; }

 private:
  std::vector<std::unique_ptr<CZDataItem>> cells_;
  int number_ = -1;
  std::string text1_;
  std::string text2_;
  int status_ = kRowToInsert;
};

// The test data of one table definition.
class CZDataTable {
 public:
  CZDataTable() = default;
  // Leaves the set that holds it.
  ~CZDataTable();
  CZDataTable(const CZDataTable&) = delete;
  CZDataTable& operator=(const CZDataTable&) = delete;

  // A new row (number -1, status 0) with one empty cell per snapshot.
  CZDataItemList* AddRow();
  void RemoveRow(CZDataItemList* row);
  void RemoveAllRows() { rows_.clear(); }
  int GetRowSize() const { return static_cast<int>(rows_.size()); }
  CZDataItemList* GetRowAt(int index) const;

  CZAttrSDList& GetAttrSDList() { return snapshots_; }
  const CZAttrSDList& GetAttrSDList() const { return snapshots_; }

  int GetNodeId() const;
  void SetNodeId(int id) { nodeId_ = id; }
  int GetTableNodeId() const;
  void SetTableNodeId(int id) { tableNodeId_ = id; }
  std::string GetTablePhysicalName() const;
  // Binds the table definition and takes fresh snapshots of its columns;
  // null unbinds (table node id -1) and keeps the snapshots.
  void SetTable(CZVRKTable* table);
  CZVRKTable* GetTable() const { return table_; }
  void SetNode(CZVRKNode* node);
  CZVRKNode* GetNode() const { return node_; }
  void UpdateNodeText();
  int BindTableByName(const std::string& physicalName, const CZVRKTableList& tables);

  // "<project folder>/_work/<set name>/<physical name>.dat" of the current
  // names, where saving puts the data file; empty when no table is bound
  // or either name is not a safe path component.
  std::string MakeDataFilePath(const std::string& projectFolder, const std::string& setName) const;
  // Where the data file lies now: a renamed data set or table definition
  // moves its file only when the project is saved, so until then this is
  // the file of the names it was last read or saved under (the stored
  // file), else MakeDataFilePath. Empty when no table is bound.
  std::string GetDataFilePath(const std::string& projectFolder, const std::string& setName) const;
  // The data file below the project folder ("_work/<set>/<name>.dat") as
  // last read or saved; empty while not known.
  const std::string& GetStoredFile() const { return storedFile_; }
  void SetStoredFile(const std::string& rel) { storedFile_ = rel; }
  // The entry of "DataList.lst".
  int SerializeRecord(Archive& ar);
  // mode 1 reads, 0 writes the data file. Reading marks the rows loaded
  // when the file was read whole or does not exist (giving 0 then); a read
  // that fails part way leaves them not loaded so the file is never
  // written over from it. Writing an unbound data table writes nothing
  // and gives 1; writing rows that are not loaded, or to an empty path,
  // gives 0 and leaves the file alone.
  int SerializeFile(int mode, const std::string& path);

  void PruneDeletedColumns();
  // Matches the column snapshots with the bound definition's columns; a
  // definition read incomplete leaves them as they are.
  void MatchColumns();
  int SortRows();
  int ShiftRowNumbers(int from, int delta);
  int HasErrorRows() const;
  int ResetAllStatus();
  int ResetErrorStatus();

  int GetNumber() const { return number_; }
  void SetNumber(int n) { number_ = n; }
  const std::string& GetRemarks() const { return remarks_; }
  void SetRemarks(const std::string& s) { remarks_ = s; }
  int GetReserved() const { return reserved_; }
  void SetReserved(int v) { reserved_ = v; }
  int GetRowsLoaded() const { return rowsLoaded_; }
  void SetRowsLoaded(int v) { rowsLoaded_ = v; }

 private:
  friend class CZDataTableList;
  std::vector<std::unique_ptr<CZDataItemList>> rows_;
  int number_ = 0;
  std::string remarks_;
  CZDataTableList* owner_ = nullptr;  // the set that holds it keeps its index of bindings
  CZVRKTable* table_ = nullptr;
  CZVRKNode* node_ = nullptr;
  int reserved_ = 0;
  int nodeId_ = -1;
  int tableNodeId_ = -1;
  int rowsLoaded_ = 0;
  std::string storedFile_;
  CZAttrSDList snapshots_;
};

// One data set; its name is the label of its node (kind 12).
class CZDataTableList {
 public:
  CZDataTableList() = default;
  // Leaves the data list that holds it.
  ~CZDataTableList();
  CZDataTableList(const CZDataTableList&) = delete;
  CZDataTableList& operator=(const CZDataTableList&) = delete;

  CZDataTable* AddTable();
  CZDataTable* FindByNode(const CZVRKNode* node) const;
  CZDataTable* FindByNumber(int number) const;
  // Deletes the data table at the index, then sorts; nothing outside.
  void RemoveAt(int index);
  void RemoveTable(CZDataTable* table);
  void RemoveAll();
  int GetSize() const { return static_cast<int>(tables_.size()); }
  CZDataTable* GetAt(int index) const;

  int GetNodeId() const;
  void SetNodeId(int id) { nodeId_ = id; }
  std::string GetName() const;
  void SetName(const std::string& name);
  void Relink(const CZVRKNodeArray* nodes, const CZVRKTableList* tables);
  int SerializeRecord(Archive& ar);
  int SortTables();
  // The same, known that the first `sorted` data tables are as the last
  // sort left them (their numbers and their nodes' orders unchanged
  // since): when the others follow them in order, only the others are
  // looked at, numbered and ordered (a data table added after the last
  // costs its own numbering only).
  int SortTablesAfter(int sorted);
  int ShiftNumbers(int from, int delta);
  // 1 when a data table with a node other than `excluded` is bound to a
  // table of that physical name.
  int IsTableUsed(const CZVRKNode* excluded, const std::string& physicalName) const;
  // The same, the tables of that name found in the project's list `tables`
  // (which holds every table a data table is bound to) and their data
  // tables in the set's index of bindings: in the same time however many
  // data tables the set has.
  int IsTableUsed(const CZVRKNode* excluded, const std::string& physicalName, const CZVRKTableList& tables) const;
  // How many data tables the set has handed out by position or looked at
  // in a search or a sort (a pass over the set counts each): the work
  // counted for the tests that hold a long edit (a list of tables pasted
  // line by line) to the same cost for every line.
  uint64_t GetTableReads() const { return tableReads_; }

  int GetNumber() const { return number_; }
  void SetNumber(int n) { number_ = n; }
  const std::string& GetRemarks() const { return remarks_; }
  void SetRemarks(const std::string& s) { remarks_ = s; }
  CZVRKNode* GetNode() const { return node_; }
  // The data list that holds the set keeps its index of nodes with it.
  void SetNode(CZVRKNode* node);

 private:
  friend class CZDataTable;
  friend class CZDataList;
  // Index upkeep: the data table's binding changes from `from` to `to`.
  void BindingChanging(CZDataTable* table, const CZVRKTable* from, const CZVRKTable* to);

  std::vector<std::unique_ptr<CZDataTable>> tables_;
  // The data tables bound to each table.
  std::unordered_map<const CZVRKTable*, std::vector<CZDataTable*>> byTable_;
  mutable uint64_t tableReads_ = 0;
  CZDataList* owner_ = nullptr;
  int number_ = 0;
  std::string remarks_;
  CZVRKNode* node_ = nullptr;
  int nodeId_ = -1;
};

// All test data of a project.
class CZDataList {
 public:
  CZDataList() = default;
  virtual ~CZDataList();
  CZDataList(const CZDataList&) = delete;
  CZDataList& operator=(const CZDataList&) = delete;

  CZDataTableList* AddSet();
  CZDataTableList* FindSetByNode(const CZVRKNode* node) const;
  CZDataTableList* FindSetByNumber(int number) const;
  CZDataTable* FindTableByNode(const CZVRKNode* node) const;
  void RemoveAt(int index);
  void RemoveSet(CZDataTableList* set);
  int RemoveTable(CZDataTable* table);
  void ShiftNumbers(int from, int delta);
  int GetSize() const { return static_cast<int>(sets_.size()); }
  CZDataTableList* GetAt(int index) const;

  // folder + "/DataList.lst".
  static std::string GetListFilePath(const std::string& folder);
  // mode 1 reads, 0 writes "DataList.lst". Reading a missing file gives 0
  // and changes nothing. A read that fails part way leaves the list marked
  // not loaded; such a list is never written over its file (writing
  // gives 0).
  int SerializeFile(int mode, const std::string& path);
  int PruneDeletedColumns();
  int SortSets();
  // The same, known that the first `sorted` sets are as the last sort left
  // them (their numbers and their folders' orders unchanged since): when
  // the others follow them in order, only the others are looked at,
  // numbered and ordered (a set added after the last costs its own
  // numbering only).
  int SortSetsAfter(int sorted);
  // 1 when a set whose node is not `excluded` has the name.
  int IsSetNameUsed(const CZVRKNode* excluded, const std::string& name) const;
  // The same, the nodes of that name found in `nodes` (which holds every
  // set's node) and the sets bound to them in the list's index of nodes:
  // in the same time however many sets there are.
  int IsSetNameUsed(const CZVRKNode* excluded, const std::string& name, const CZVRKNodeArray& nodes) const;
  // How many sets the list has handed out by position or looked at in a
  // search or a sort (a pass over the list counts each): the work counted
  // for the tests that hold a long edit (a list of sets pasted line by
  // line) to the same cost for every line.
  uint64_t GetSetReads() const { return setReads_; }
  std::string GetSetNameOfTable(const CZDataTable* table) const;

  CZVRKNode* GetRootNode() const { return rootNode_; }
  void SetRootNode(CZVRKNode* node) { rootNode_ = node; }
  int GetRootNodeId() const { return rootNodeId_; }
  void SetRootNodeId(int id) { rootNodeId_ = id; }
  // 1 unless the last read of the list file failed part way.
  int GetLoaded() const { return loaded_; }

  // Who holds the project folder while a data table's rows are read from
  // its file after the open (the open project); without one nothing is
  // held.
  void SetReadHoldSource(files::ReadHoldSource source) { readHold_ = std::move(source); }
  files::ReadHold HoldForReading() const { return files::HoldForReading(readHold_); }

 private:
  friend class CZDataTableList;
  std::vector<std::unique_ptr<CZDataTableList>> sets_;
  files::ReadHoldSource readHold_;
  // How many sets each node is the node of.
  std::unordered_map<const CZVRKNode*, int> setNodes_;
  mutable uint64_t setReads_ = 0;
  CZVRKNode* rootNode_ = nullptr;
  int rootNodeId_ = -1;
  int loaded_ = 1;
};
