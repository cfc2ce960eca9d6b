// Code tables: named lists of codes with their meanings, each shown as a
// node of kind 17 under the code-table list node (kind 16). All code tables
// of a project are stored together in "CodeData.lst" in the working folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/archive.h"

class CZVRKNode;
class CZVRKNodeArray;
class CZSearchCond;

inline constexpr const char* kCodeListFile = "CodeData.lst";
inline constexpr const char* kCodeListTag = "CODE_LIST";

// One entry: a code, its meaning and its position.
class CZCodeItem {
 public:
  CZCodeItem() = default;

  // Version 1: code, detail, number; 1. Any other version: nothing, 0.
  int SerializeRecord(Archive& ar, int version);
  // Column 0 number ("%d"; set from decimal text, empty gives 0), 1 code,
  // 2 detail; other columns give an empty text and set nothing.
  std::string GetCellText(int column) const;
  void SetCellText(int column, const std::string& text);
  // Code, detail and number; nothing for null.
  void CopyFrom(const CZCodeItem* other);

  const std::string& GetCode() const { return code_; }
  void SetCode(const std::string& s) { code_ = s; }
  const std::string& GetDetail() const { return detail_; }
  void SetDetail(const std::string& s) { detail_ = s; }
  int GetNumber() const { return number_; }
  void SetNumber(int n) { number_ = n; }

 private:
  std::string code_;
  std::string detail_;
  int number_ = 9999;
};

// One code table with its entries (owned, in entry order).
class CZCode_List;

class CZCode_Arry {
 public:
  CZCode_Arry() = default;
  // Leaves the list that holds it.
  ~CZCode_Arry();
  CZCode_Arry(const CZCode_Arry&) = delete;
  CZCode_Arry& operator=(const CZCode_Arry&) = delete;

  // The code table's part of "CodeData.lst"; version 1 only.
  int SerializeRecord(Archive& ar, int arryVersion, int itemVersion);
  // Binds the node; a node given also gives its id.
  void BindNode(CZVRKNode* node);
  // Column 0 number, 1 name (also renames the bound node), 2 summary.
  std::string GetCellText(int column) const;
  void SetCellText(int column, const std::string& text);

  // Appends the given entry (taking it) or a new one; returns it.
  CZCodeItem* AddItem(CZCodeItem* item = nullptr);
  CZCodeItem* GetAt(int index) const;
  // Deletes the entry; null deletes all; an entry not held changes nothing.
  void RemoveItem(CZCodeItem* item = nullptr);
  int GetSize() const { return static_cast<int>(items_.size()); }
  // Exchange sort by number, then numbers 1 to n; returns n.
  int SortItems();
  // Replaces the entries by copies of the other's, sorted; 1.
  int CopyItemsFrom(const CZCode_Arry& other);

  // Search over the entries: code, then detail, entry by entry.
  void ResetSearch();
  int SearchFirst(const CZSearchCond& cond);
  int SearchNext(const CZSearchCond& cond);
  void AdvanceCursor();
  int ReplaceCurrent(const CZSearchCond& cond);

  CZVRKNode* GetNode() const { return node_; }
  // The list that holds the code table keeps its indexes of names and
  // nodes with SetNode, BindNode, SetName and SetCellText.
  void SetNode(CZVRKNode* node);
  // The bound node's id, else the stored id.
  int GetNodeId() const;
  void SetNodeId(int id) { nodeId_ = id; }
  int GetNumber() const { return number_; }
  void SetNumber(int n) { number_ = n; }
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& s);
  const std::string& GetSummary() const { return summary_; }
  void SetSummary(const std::string& s) { summary_ = s; }
  int GetCount() const { return count_; }
  int GetSearchIndex() const { return searchIndex_; }
  void SetSearchIndex(int i) { searchIndex_ = i; }
  int GetSearchColumn() const { return searchColumn_; }
  void SetSearchColumn(int c) { searchColumn_ = c; }

 private:
  friend class CZCode_List;
  std::vector<std::unique_ptr<CZCodeItem>> items_;
  CZCode_List* owner_ = nullptr;
  CZVRKNode* node_ = nullptr;
  int nodeId_ = -1;
  int number_ = 99999;
  std::string name_;
  std::string summary_;
  int count_ = 0;
  int searchIndex_ = 0;
  int searchColumn_ = -1;
};

// All code tables of a project (owned, in list order).
class CZCode_List {
 public:
  CZCode_List() = default;
  ~CZCode_List();
  CZCode_List(const CZCode_List&) = delete;
  CZCode_List& operator=(const CZCode_List&) = delete;

  // mode 1 reads, 0 writes "CodeData.lst" at the path. Reading a path
  // where no file exists gives 1 and leaves the list as it is. A read that
  // fails part way gives 0 and leaves the list marked not loaded; such a
  // list is never written over its file (writing gives 0).
  int SerializeFile(int mode, const std::string& path);
  int SerializeBody(Archive& ar, int arryVersion, int itemVersion);

  // Appends the given code table (taking it) or a new one; returns it.
  CZCode_Arry* AddArry(CZCode_Arry* arry = nullptr);
  // Deletes the code table; null deletes all; one not held changes nothing.
  void RemoveArry(CZCode_Arry* arry = nullptr);
  CZCode_Arry* GetAt(int index) const;
  int GetSize() const { return static_cast<int>(arrys_.size()); }
  // The first code table in list order bound to the node (from the index
  // of nodes).
  CZCode_Arry* FindByNode(const CZVRKNode* node) const;
  // The code table of the node of that id: the first in list order bound
  // to such a node, else the first that names the id without a node (one
  // whose node was not there when the list was read; a node made since may
  // have been given its id).
  CZCode_Arry* FindByNodeId(int id) const;
  // Exchange sort by number, then numbers 1 to n; returns n.
  int SortArrys();
  // The same, known that the first `sorted` code tables are as the last
  // sort left them, their numbers unchanged since: when the others follow
  // them in order, only the others are looked at and numbered (a code
  // table added after the last costs its own numbering only).
  int SortArrysAfter(int sorted);
  // How many code tables the list has handed out by position or looked at
  // in a search or a sort (a pass over the list counts each): the work
  // counted for the tests that hold a long edit (a list of code tables
  // pasted line by line) to the same cost for every line.
  uint64_t GetArryReads() const { return arryReads_; }
  // Binds the list to the first node of kind 16 and every code table to
  // the node of its id; 1 when the list has its node.
  int BindNodes(const CZVRKNodeArray& nodes);
  // Copies the entries of the source node's code table into the target
  // node's (made and named after the node when missing); 1 on success.
  int CopyArry(const CZVRKNode* source, CZVRKNode* target);

  // Search over the code tables' names and summaries.
  void ResetSearch();
  int SearchFirst(const CZSearchCond& cond);
  int SearchNext(const CZSearchCond& cond);
  void AdvanceCursor();
  // Refuses a name that is empty or used already, with a message.
  int ReplaceCurrent(const CZSearchCond& cond);
  // Column 1: 1 when the text is empty or the name of any code table (from
  // the index of names, in the same time however many there are).
  int IsNameUsed(int column, const std::string& text) const;

  CZVRKNode* GetNode() const { return node_; }
  void SetNode(CZVRKNode* node) { node_ = node; }
  int GetNodeId() const;
  void SetNodeId(int id) { nodeId_ = id; }
  int GetCount() const { return count_; }
  int GetSearchIndex() const { return searchIndex_; }
  void SetSearchIndex(int i) { searchIndex_ = i; }
  int GetSearchColumn() const { return searchColumn_; }
  void SetSearchColumn(int c) { searchColumn_ = c; }
  // 1 unless the last read of the file failed part way.
  int GetLoaded() const { return loaded_; }

 private:
  friend class CZCode_Arry;
  // Index upkeep: the code table's name or node changes (count -1 before,
  // 1 after), or it comes or goes.
  void IndexArry(CZCode_Arry* arry, int count);

  std::vector<std::unique_ptr<CZCode_Arry>> arrys_;
  // How many code tables carry each name; the code tables bound to each
  // node.
  std::unordered_map<std::string, int> names_;
  std::unordered_map<const CZVRKNode*, std::vector<CZCode_Arry*>> byNode_;
  mutable uint64_t arryReads_ = 0;
  CZVRKNode* node_ = nullptr;
  int nodeId_ = -1;
  int count_ = 0;
  int searchIndex_ = 0;
  int searchColumn_ = -1;
  int loaded_ = 1;
};
