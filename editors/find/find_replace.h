// The find and replace window without its window: what its controls hold,
// the walk over the project's nodes with the nodes' search marks, one
// search step, replacing the current hit and replacing all. The model
// lists walk their own texts and ask the application's search condition;
// this side only chooses the node, dispatches by its kind, and tells the
// screens (update hint 31 at a hit, 0 at the end of a pass, 5 after a
// replace in a list of names).
//
// The window keeps the ids of its origin and current node, never pointers:
// every step finds them again, so a node deleted in between is neither
// written into nor hinted.
#pragma once

#include <optional>
#include <string>

#include "app/search_host.h"

class CZSearchCond;
class CZVRKNode;

// What the window's controls hold, as code page 932 texts.
struct CZSearchControls {
  std::string findText;
  std::string replaceText;
  int matchMode = 0;  // the match list's selection, SearchMatchMode order
  int scopeTableLists = 0;
  int scopeTableDefs = 0;
  int scopeCodeTables = 0;
  int scopeHistoryLists = 0;
  int includeRemarks = 0;  // 1: "備考を含む" is the selected radio
};

class CZFindReplace {
 public:
  static constexpr const char* kInvalidCondition = "検索条件の設定が正しくありません。再設定してください。";
  static constexpr const char* kNothingFound = "１件も存在しませんでした。";
  static constexpr const char* kPassEnded = "最後まで検索しました。";
  static constexpr const char* kReplacedCount = "%d 件の変更を行いました。";
  static constexpr const char* kNothingReplaced = "置換文字列が存在しませんでした";
  static constexpr const char* kDuplicateColumnName = "同一テーブル内で同じ物理名、名称は入力できません。";
  // Added to the replace-all message when hits were left as they were
  // because a column of the same table has the new name already.
  static constexpr const char* kDuplicatesLeft =
      "\n同一テーブル内で同じ物理名、名称になるため、%d 件は置換しませんでした。";

  // Hints the window sends.
  static constexpr int kHintRefresh = 0;
  static constexpr int kHintTableListChanged = 5;
  static constexpr int kHintSearchHit = 31;

  explicit CZFindReplace(CZSearchHost& host);

  void SetSearchCond(CZSearchCond* cond) { cond_ = cond; }
  CZSearchCond* GetSearchCond() const { return cond_; }
  void SetOriginNode(CZVRKNode* node);
  void SetCurrentNode(CZVRKNode* node);
  // The nodes as they are in the project now; null when none is set or the
  // node has gone.
  CZVRKNode* GetOriginNode() const;
  CZVRKNode* GetCurrentNode() const;

  // ---- the controls

  // The condition as the controls show it when the window opens.
  CZSearchControls LoadFromCond() const;
  // Whether the replacement label, edit and the two replace buttons are
  // enabled, and the replace-mode button: never with a fixed version.
  bool ReplaceControlsEnabled() const;
  bool ReplaceModeButtonEnabled() const;
  int GetReplaceMode() const { return replaceMode_; }
  void ToggleReplaceMode() { replaceMode_ = !replaceMode_; }
  int GetDetailsShown() const { return detailsShown_; }
  void ToggleDetails() { detailsShown_ = !detailsShown_; }
  int GetClosing() const { return closing_; }
  void SetClosing(int v) { closing_ = v; }

  // Stores the controls into the condition; 1 when it is valid. changed
  // tells whether the search starts afresh (it then has restarted).
  int ReadControls(const CZSearchControls& controls, int& changed);
  void RestartAtCurrentNode();
  // The scope flag of the node's kind; 0 for kinds outside every scope.
  static int GetScopeFlag(const CZVRKNode* node, const CZSearchCond* cond);

  // ---- the walk

  // Marks the current node and moves to the next unmarked node in scope,
  // wrapping once; 0 when none is left.
  int MoveToNextNode();
  int FindFirstInNode();
  int FindNextInNode();
  int FindNextHit();
  // One search step; interactive steps open and hint the screen of a hit,
  // and at the end of a pass tell the user.
  int SearchNext(int changed, int interactive);
  // Replaces the current hit; 1 when replaced. An interactive replace
  // tells the user why a column name was refused; a replace-all counts it.
  int ReplaceInNode(int interactive);

  // ---- the buttons

  void OnNext(const CZSearchControls& controls);
  void OnReplace(const CZSearchControls& controls);
  void OnReplaceAll(const CZSearchControls& controls);
  // "閉じる": the application closes the window.
  void OnCloseButton();
  // The close box: 1 when the window closes itself (the application is
  // closing it already), 0 when the application was asked to.
  int OnCloseBox();

  // Hits the last replace-all left alone (duplicate column names).
  int GetDuplicatesLeft() const { return duplicatesLeft_; }

 private:
  CZVRKNode* NodeById(const std::optional<int>& id) const;
  // The current node's kind's first-hit or next-hit operation.
  int SearchInNode(bool first);
  void ResetTableCursors();
  int ReplaceInTableDef(CZVRKNode* node, int interactive);
  void ClearMarks();

  CZSearchHost& host_;
  CZSearchCond* cond_ = nullptr;
  int closing_ = 0;
  int detailsShown_ = 0;
  int replaceMode_ = 0;
  std::optional<int> originId_;
  std::optional<int> currentId_;
  int duplicatesLeft_ = 0;
};
