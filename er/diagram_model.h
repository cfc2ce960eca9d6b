// One ER diagram in memory and its file (".ERZ" in the project's working
// folder). Element 0 is drawn last, so it lies on top and is hit first.
//
// The file: the archive string "ER_File", the file version (3 written; 1
// to 3 read), in version 3 the version table (13 pairs: keys 0 to 10, 9998
// and 9999, each version 1), in versions 2 and 3 the show-relation-
// information flag, the element count and the element records, then the
// link section (version 1, the number of relations and, per relation, its
// id and the ids of its linked elements). Relations name their end tables
// by element number and their end rows by row number; both are renumbered
// before writing and re-attached after reading.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "er/diagram_element.h"

class CZVRKNode;

// The version table of a diagram file: (key, version) pairs in file order.
class CZER_EntFileVerArray {
 public:
  int GetVersion(int key) const;
  void SetVersion(int key, int version);
  // Keys 0 to 10, 9998 and 9999, each version 1.
  void SetCurrent();
  int GetSize() const { return int(entries_.size()); }
  void DeleteAll() { entries_.clear(); }
  int SerializeTable(Archive& ar);
  // The table as the records look their keys up (the first entry of a key).
  CZVersionTable ToMap() const;

 private:
  std::vector<std::pair<int, int>> entries_;
};

class CZEntityArray {
 public:
  // An owning array deletes its elements; the editing model's selection is
  // a non-owning one.
  explicit CZEntityArray(bool owning = true) : owning_(owning) {}
  virtual ~CZEntityArray();
  CZEntityArray(const CZEntityArray&) = delete;
  CZEntityArray& operator=(const CZEntityArray&) = delete;

  static constexpr const char* kFileTag = "ER_File";
  static constexpr int kFileVersion = 3;

  int GetKey() const { return key_; }
  void SetKey(int key) { key_ = key; }
  int GetModified() const { return modified_; }
  void SetModified(int v) { modified_ = v; }
  int GetShowRelationInfo() const { return showRelInfo_; }
  void SetShowRelationInfo(int v) { showRelInfo_ = v; }
  CZER_EntFileVerArray& GetVersionTable() { return versions_; }

  int GetSize() const { return int(items_.size()); }
  CZEntity* GetAt(int i) const { return i >= 0 && i < GetSize() ? items_[size_t(i)] : nullptr; }
  int IndexOf(const CZEntity* e) const;
  // Takes the slot out without deleting the element.
  void RemoveAt(int i);

  // The diagram file of a node: "<project folder>/_work/<node name>.ERZ".
  // Saving (mode 0) sets the node's file name to that name and marks the
  // node modified when it changes. Empty without a node, for a name that
  // is not a safe file name, and on load (mode 1) when the file is missing.
  static std::string MakeFilePath(CZVRKNode* node, int mode, const std::string& projectFolder);
  // Mode 1 reads the file (0 and nothing changed when it is missing);
  // any other mode writes it by atomic replace (0, the old file untouched
  // and modified kept, when anything fails). 1 on success.
  int SerializeFile(const std::string& path, int mode);
  // Why the last read failed (empty after a success).
  const std::string& GetLoadError() const { return loadError_; }
  // 1 when the last read stopped part-way: the diagram shows what was read
  // and must not be written over its file.
  int IsReadIncomplete() const { return readIncomplete_; }
  // The diagram was read, but not all of it can be shown (it shows a
  // table whose definition was read only in part): it is kept from being
  // written over its file as one read part-way, for the reason given.
  void MarkReadIncomplete(const std::string& why) {
    readIncomplete_ = 1;
    loadError_ = why;
  }
  // Reads a whole file's bytes (tag and body) from the archive; never
  // throws. 1 on success.
  int ReadArchive(Archive& ar);
  // The body of the file after the tag (exposed for tests).
  int SerializeBody(Archive& ar);

  CZEntity* NewEntity();
  CZEntity* CloneEntity(const CZEntity* e, int link);
  int AddUnique(CZEntity* e);
  int DeleteEntity(CZEntity* e);
  int DeleteAt(int i);
  void DeleteAll();
  CZEntity* AddTableEntity(const CZER_DC* dc, CZVRKTable* def, int x, int y);
  CZEntity* FindById(int id) const;
  CZEntTable* FindTableById(int id) const;
  void ClearEditStates() { SetEditStates(0); }
  void SetEditStates(int state);
  void ClearMarks() { SetFigureMarks(0); }
  void SetFigureMarks(int mark);
  void ClearSelects();
  void ClearCopyIds();
  void MoveAll(int x, int y);
  int GetBoundRect(CZPoint& topLeft, CZPoint& bottomRight) const;
  int RefreshTables(const CZER_DC* dc);
  void RefreshTablesOf(CZVRKTable* def);
  int RerouteLinkedRelations(CZEntity* e);
  int RerouteRelation(CZEntity* e);
  void DrawAll(const CZER_DC& dc, int copyDrag, int state, int dx, int dy, int showButtons);
  void RenumberIds();
  int RelinkRelationEnds();
  int RebuildLinks();
  int TrackTableTitles(int x, int y);

 protected:
  // Called before an owned element is deleted (null: before all are), so
  // that whoever points at it lets go.
  virtual void ForgetElement(const CZEntity* e) { (void)e; }

  std::vector<CZEntity*> items_;

 private:
  static void Renumber(const std::vector<CZEntity*>& list);
  int SerializeLinks(Archive& ar, const std::vector<CZEntity*>& written);

  bool owning_;
  int key_ = 0;
  int count_ = 0;
  int modified_ = 0;
  int showRelInfo_ = 0;
  CZER_EntFileVerArray versions_;
  std::string loadError_;
  int readIncomplete_ = 0;
};
