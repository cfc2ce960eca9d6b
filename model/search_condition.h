// A search condition: what to find, what to replace it with, where to look
// and how a text must match. The find window keeps one for the whole run of
// the program; the item searches build short-lived ones.
#pragma once

#include <string>

// How a text must match the find text.
enum SearchMatchMode {
  kMatchNone = 0,
  kMatchExact = 1,   // "完全一致"
  kMatchPrefix = 2,  // "前方一致"
  kMatchSuffix = 3,  // "後方一致"
  kMatchPartial = 4, // "部分一致"
};

class CZSearchCond {
 public:
  CZSearchCond() = default;

  // 1 when the text matches under the match mode; both texts are trimmed
  // of single-byte white space first.
  int Match(const std::string& text) const;
  // Every occurrence of the find text (untrimmed) replaced, left to right,
  // without overlaps; an empty find text replaces nothing.
  std::string Replace(const std::string& text) const;
  // The combo entry of a match mode; empty for 0 and unknown modes.
  static std::string GetMatchModeText(int mode);

  const std::string& GetTableName() const { return tableName_; }
  void SetTableName(const std::string& s) { tableName_ = s; }
  int GetItemKind() const { return itemKind_; }
  // Kind 2 makes the complementary kind 3 and kind 3 makes it 2.
  void SetItemKind(int kind);
  const std::string& GetFindText() const { return findText_; }
  void SetFindText(const std::string& s) { findText_ = s; }
  const std::string& GetCompanionText() const { return companionText_; }
  void SetCompanionText(const std::string& s) { companionText_ = s; }
  int GetComplementKind() const { return complementKind_; }
  void SetComplementKind(int k) { complementKind_ = k; }
  int GetScopeTableLists() const { return scopeTableLists_; }
  void SetScopeTableLists(int v) { scopeTableLists_ = v; }
  int GetScopeTableDefs() const { return scopeTableDefs_; }
  void SetScopeTableDefs(int v) { scopeTableDefs_ = v; }
  int GetScopeCodeTables() const { return scopeCodeTables_; }
  void SetScopeCodeTables(int v) { scopeCodeTables_ = v; }
  int GetScopeHistoryLists() const { return scopeHistoryLists_; }
  void SetScopeHistoryLists(int v) { scopeHistoryLists_ = v; }
  int GetIncludeRemarks() const { return includeRemarks_; }
  void SetIncludeRemarks(int v) { includeRemarks_ = v; }
  int GetMatchMode() const { return matchMode_; }
  void SetMatchMode(int mode) { matchMode_ = mode; }
  const std::string& GetReplaceText() const { return replaceText_; }
  void SetReplaceText(const std::string& s) { replaceText_ = s; }

 private:
  std::string tableName_;
  int itemKind_ = 0;
  std::string findText_;
  std::string companionText_;
  int complementKind_ = 0;
  int scopeTableLists_ = 1;
  int scopeTableDefs_ = 1;
  int scopeCodeTables_ = 0;
  int scopeHistoryLists_ = 0;
  int includeRemarks_ = 0;
  int matchMode_ = kMatchNone;
  std::string replaceText_;
};
