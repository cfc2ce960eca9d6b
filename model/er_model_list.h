// The loaded ER diagram models of the project, one per ER diagram node,
// keyed by the node's id. The diagram model itself belongs to the ER
// diagram editor, which derives its model from CZEntityArray; the project
// document only keeps, finds, saves and drops the models through this list.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CZEntityArray {
 public:
  virtual ~CZEntityArray() = default;

  // Mode 1 reads the diagram file at the path (the file must exist), any
  // other mode writes it; clears the modified flag afterwards. 1 on
  // success, 0 for a missing file, a wrong tag or an unknown version.
  virtual int SerializeFile(const std::string& path, int mode) = 0;

  // The ER diagram node's id.
  int GetKey() const { return key_; }
  void SetKey(int key) { key_ = key; }
  // 1 after any change of the diagram.
  int GetModified() const { return modified_; }
  void SetModified(int v) { modified_ = v; }

 private:
  int key_ = -1;
  int modified_ = 0;
};

class CZEntAryList {
 public:
  CZEntAryList() = default;
  ~CZEntAryList() = default;
  CZEntAryList(const CZEntAryList&) = delete;
  CZEntAryList& operator=(const CZEntAryList&) = delete;

  // Takes ownership; returns the model.
  CZEntityArray* AddEntAry(std::unique_ptr<CZEntityArray> model);
  // The first model whose key is the id, or null.
  CZEntityArray* FindEntAry(int nodeId) const;
  // Deletes the first model whose key is the id; nothing when none.
  void RemoveEntAry(int nodeId);
  void RemoveAll() { models_.clear(); }

  int GetSize() const { return static_cast<int>(models_.size()); }
  CZEntityArray* GetAt(int i) const;

 private:
  std::vector<std::unique_ptr<CZEntityArray>> models_;
};
