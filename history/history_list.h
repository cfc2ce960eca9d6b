// A change history: an ordered list of change records with the layout it
// is shown in, stored as a "HISTORY_LIST" file beside the project file.
// The project keeps two: the automatic history ("HISTORY_DATA.lst") and the
// edited history of adopted records ("HISTORY_PULL.lst").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "history/history_record.h"

class Archive;
class CZVRKVersion;
class CZWkTable;
class CZWkTblList;
struct CZWkAttrLink;
class CZWkIndex;

// What the text search needs of a search condition: the match and replace
// rules and whether remarks are searched too. The find window adapts its
// condition to this.
class HistoryTextCondition {
 public:
  virtual ~HistoryTextCondition() = default;
  virtual int Match(const std::string& text) const = 0;
  virtual std::string Replace(const std::string& text) const = 0;
  virtual int IncludesRemarks() const = 0;
};

class CZVRKHistoryList {
 public:
  static constexpr int kListVersion = 2;
  // Which file SerializeFile reads or writes.
  enum Which { kAutomatic = 1, kEdited = 2 };

  CZVRKHistoryList() = default;
  CZVRKHistoryList(const CZVRKHistoryList&) = delete;
  CZVRKHistoryList& operator=(const CZVRKHistoryList&) = delete;

  static const char* FileName(int which);

  int GetCount() const { return static_cast<int>(m_records.size()); }
  // Null outside the range.
  CZVRKHistoryData* GetAt(int i) const;

  // A new record for the version (not yet in the list); its version name is
  // the version's, empty without a version.
  std::unique_ptr<CZVRKHistoryData> NewRecord(CZVRKVersion* version) const;
  // Appends a record (ignored when null) and returns it.
  CZVRKHistoryData* Add(std::unique_ptr<CZVRKHistoryData> record);
  // Appends a copy of the record for the same version.
  CZVRKHistoryData* AddCopy(const CZVRKHistoryData& record);

  void RemoveAll();
  // Deletes every record of the version, scanning from the end.
  int RemoveVersionRecords(const CZVRKVersion* version);
  int HasVersionRecords(const CZVRKVersion* version) const;
  // Clears the version link of every record of the version (the records
  // keep the version name).
  void UnlinkVersion(const CZVRKVersion* version);

  // Display mode 0 normal, 1 one line, 2 two lines; order 2 shows the
  // after side on the upper line.
  void SetDisplayMode(int mode, int order);
  int GetDisplayMode() const { return m_displayMode; }
  int GetUpperLine() const { return m_upperLine; }
  int GetLowerLine() const { return m_lowerLine; }

  // Pairs the records of this list with equal records of the other list,
  // first free partner wins.
  int LinkRecords(CZVRKHistoryList& other);
  // Adopted flag := 1 for records with a partner, else 0.
  int MarkAdopted();

  // Reads (load != 0) or writes the list's file in the folder: which 1 the
  // automatic history, 2 the edited one. A missing file reads as success
  // and leaves the list as it is. Writing replaces the file atomically. On
  // failure the reason, naming the file, goes into *error. A read that
  // fails part way leaves the list marked not loaded; such a list is never
  // written over its file (writing gives 0 and leaves the file alone).
  int SerializeFile(int load, const std::string& folder, int which, std::string* error = nullptr);
  // 1 unless the last read of the list's file failed part way.
  int GetLoaded() const { return m_loaded; }
  // Tag and list part, the whole content of a history file.
  int SerializeContent(Archive& ar);
  // The list part: list version, count, display layout, records.
  int SerializeBody(Archive& ar);

  // ---- change detection (change_detection.cpp)
  //
  // Appends the version's change records between the previous side and the
  // current one: for every current table in its order its table, column
  // and index records, then those of every previous table without a
  // partner; a version-revision record when nothing changed. The caller
  // removed the version's earlier records. dbKind only chooses the type
  // names in column texts. 1.
  int DetectChanges(int dbKind, CZVRKVersion* version, CZWkTblList* previous, CZWkTblList* current);
  // The steps, in the order DetectChanges runs them.
  int MatchTables(CZWkTblList* previous, CZWkTblList* current);
  void CompareMatchedTables(CZWkTblList* previous);
  // 1 when no column changed; pairs the columns and stores their states.
  int CompareColumns(CZWkTable& previous, CZWkTable& current);
  void MarkUnmatchedTables(CZWkTblList* previous, CZWkTblList* current);
  void AddChangeRecords(int dbKind, CZVRKVersion* version, CZWkTblList* previous, CZWkTblList* current);
  void AddTableChanges(CZVRKVersion* version, int dbKind, CZWkTable& table);
  void AddColumnChanges(CZVRKVersion* version, int dbKind, CZWkTable& table);
  void AddColumnRecord(CZVRKVersion* version, int dbKind, CZWkTable* previous, CZWkTable* current,
                       CZWkAttrLink& link);
  void AddIndexChanges(CZVRKVersion* version, CZWkTable& table);
  // mode 1 added, 2 name changed, 3 deleted, 4 key columns changed.
  void AddIndexRecord(CZVRKVersion* version, int mode, CZWkIndex* current, CZWkIndex* previous,
                      const std::string& tableName, const std::string& tableLogicalName);

  // Text search over the display rows, in the list's display mode.
  int FindFirst(const HistoryTextCondition& cond);
  int FindNext(const HistoryTextCondition& cond);
  int ReplaceCurrent(const HistoryTextCondition& cond);
  // Where the search stands: record index, column code, line.
  int GetSearchIndex() const { return m_searchIndex; }
  int GetSearchCode() const { return m_searchCode; }
  int GetSearchLine() const { return m_searchLine; }

 private:
  void AdvanceSearch(const HistoryTextCondition& cond);
  void ResetSearch();

  std::vector<std::unique_ptr<CZVRKHistoryData>> m_records;
  int m_loaded = 1;
  int m_displayMode = 0;
  int m_upperLine = 1;
  int m_lowerLine = 2;

  int m_searchIndex = 0;
  int m_searchCode = -1;
  int m_searchLine = -1;
  CZInputHistData* m_prevRow = nullptr;
  CZInputHistData* m_curRow = nullptr;
};
