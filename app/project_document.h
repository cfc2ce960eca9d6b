// The open project: owner of every model list of the project (tree nodes,
// table definitions with the attribute dictionaries, loaded ER diagrams,
// code tables, versions with both change histories, test data). It creates
// a new project, reads one from its project file and every list file of its
// "_work" folder, writes them all back, asks before an unsaved project
// closes, and carries out every change of the project tree.
//
// Saving is all or nothing, also when the program is killed or the machine
// stops part way: every file is first written into a staging folder inside
// the project folder and committed at once (platform/folder_transaction.h);
// opening a project first finishes or removes what a killed save left, and
// so does every save, under the folder's lock, before it decides what to
// write, so that an older save is never put over a later one. Every read
// of the project's files (the open, and the reads after it: a diagram or
// a data table's rows when first shown) holds the folder shared with the
// reads of other windows, so that it reads what one save left, never a
// commit of another window half way. A
// failed save names the project's own file with the reason and leaves the
// project's files as they were. A list or table definition whose file
// could not be read whole is never written over; the rest of the project
// is still saved, and the save names the files it left alone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/project_diagrams.h"
#include "app/project_parts.h"
#include "app/update_holds.h"
#include "history/database/data_list_db_ctrl.h"
#include "model/project_nodes.h"
#include "platform/folder_transaction.h"

class Archive;
namespace files {
class FileLedger;
}
class CZVRKTable;
class CZVRKTableList;
class CZEntAryList;
class CZCode_List;
class CZDataList;
class CZVRKVersionList;
class CZVRKHistoryList;

// The project file.
inline constexpr const char* kProjectFileTag = "VRK_MainFile";
inline constexpr const char* kProjectFileExt = ".wqp";
inline constexpr int kProjectBodyVersion = 2;

// Update hints sent after changes.
enum UpdateHint {
  kHintRefresh = 0,
  kHintFirstDisplay = 1,
  kHintActivate = 2,
  kHintTableAdded = 3,
  kHintTableListChanged = 5,
  kHintTableCopied = 20,
  kHintNodeDeleted = 21,
  kHintCodeAdded = 23,
  kHintCodeCopied = 26,
};

class CQuillmarkDoc {
 public:
  // Messages.
  // Followed by the file that failed and why.
  static constexpr const char* kReadFailed = "ファイル読み込みに失敗しました。";
  static constexpr const char* kNoSavePath = "保存先を決定してください。";
  static constexpr const char* kCloseQuestion = "保存されていないドキュメントがあります。\n保存して終了しますか？";
  static constexpr const char* kFolderUnknown = "保存先が確定できません。もう一度実行してください。";
  static constexpr const char* kSaveAsQuestion = "別名保存すると履歴がなくなりますよろしいですか？";
  static constexpr const char* kNotSaved = "保存は行いませんでした。";
  static constexpr const char* kWriteFailed = "ファイル書き込みに失敗しました。\n";
  static constexpr const char* kSomeFilesUnread = "次のファイルを読み込めませんでした。\n";
  static constexpr const char* kChangedElsewhere =
      "次のファイルは、このウィンドウで開いた（または保存した）後に、別のウィンドウかほかのプログラムで"
      "変更されています。\n";
  static constexpr const char* kOverwriteQuestion = "\n\n保存するとその変更は失われます。上書きして保存しますか？";
  // Before the files, when the save can tell by name what the other side
  // changed: this, then one line per kind and change ("追加されたテーブル：…").
  static constexpr const char* kOthersChanges =
      "別のウィンドウかほかのプログラムが、このウィンドウで開いた（または保存した）後に次の変更を保存しています。"
      "上書きして保存すると、これらの変更は取り消されます。\n";
  // Another window or program holds the project folder (its save is under
  // way, or it is stopped inside it): asked after a few seconds of waiting.
  static constexpr const char* kFolderBusy =
      "別のウィンドウかほかのプログラムがこのプロジェクトを保存しています。\n保存が終わるのを待ち続けますか？";
  // The same question answered No at an open (followed by the project
  // file), and at a read after the open (followed by the folder).
  static constexpr const char* kNotOpened =
      "プロジェクトを開きませんでした。別のウィンドウかほかのプログラムの保存が終わってから、もう一度開いてください。\n";
  static constexpr const char* kNotRead =
      "別のウィンドウかほかのプログラムがこのプロジェクトを保存しているため、読み込みませんでした。"
      "保存が終わってから、もう一度開いてください。\n";
  // The question answered No before a command writes into the project
  // folder outside a save; followed by the folder.
  static constexpr const char* kNotWritten =
      "別のウィンドウかほかのプログラムがこのプロジェクトを保存しているため、書き込みませんでした。"
      "保存が終わってから、もう一度実行してください。\n";
  static constexpr const char* kNotWrittenBack =
      "次のファイルは開いたときに全部を読み込めなかったため、保存しませんでした（ファイルは元のまま残っています）。";
  static constexpr const char* kSaveUnfinished =
      "保存を最後まで終えられませんでした。次にこのプロジェクトを開くか保存するときに残りを行います。\n";
  static constexpr const char* kRolledForward =
      "前回の保存が途中で中断されていたため、その保存を最後まで行いました。\n";
  static constexpr const char* kRemovedUnfinished =
      "前回の保存が途中で中断されていたため、書きかけのファイルを削除しました。"
      "プロジェクトは最後に保存を終えた状態です。\n";
  static constexpr const char* kRecoveryFailed = "中断された保存を片付けられませんでした。";

  // Builds the empty project and registers it with the application's
  // holder and the application; the destructor closes the node screens and
  // unregisters it.
  explicit CQuillmarkDoc(CZAppContext& app);
  ~CQuillmarkDoc();
  CQuillmarkDoc(const CQuillmarkDoc&) = delete;
  CQuillmarkDoc& operator=(const CQuillmarkDoc&) = delete;

  // The two ways a project document comes to life. Null when the project
  // could not be written or read (the message was shown); then no project
  // is registered.
  static std::unique_ptr<CQuillmarkDoc> NewProject(CZAppContext& app);
  static std::unique_ptr<CQuillmarkDoc> OpenProject(CZAppContext& app, const std::string& path);

  CZAppContext& App() { return m_app; }
  CZVRKNodeArray* GetNodeArray() { return m_nodes.get(); }
  CZVRKTableList* GetTableList() { return m_tables.get(); }
  // The loaded ER diagrams (the diagram editor's list; null without one).
  CZEntAryList* GetERList() { return m_diagrams->Models(); }
  CZCode_List* GetCodeList() { return m_codes.get(); }
  CZVRKVersionList* GetVersionList() { return m_versions.get(); }
  // The test-data sets with the database operations.
  CZDataListDBCtrl* GetDataList() { return m_data.get(); }
  CZVRKHistoryList* GetHistoryList();
  std::string GetVersion() const { return m_version; }
  void SetVersion(const std::string& v) { m_version = v; }

  // The project file as last read or written; empty for a project never
  // written.
  const std::string& GetPathName() const { return m_path; }
  const std::string& GetTitle() const { return m_title; }
  void SetTitle(const std::string& title);
  int IsModified() const { return m_modified; }
  void SetModifiedFlag(int v) { m_modified = v; }
  int GetTreeChanged() const { return m_treeChanged; }
  void SetTreeChanged(int v) { m_treeChanged = v; }
  int GetCloseConfirmed() const { return m_closeConfirmed; }

  // ---- new, open, save, close

  int OnNewDocument();
  int OnOpenDocument(const std::string& path);
  // An empty path is refused with its message.
  int OnSaveDocument(const std::string& path);
  // 1 when the project may close (the caller then destroys the document).
  int OnCloseDocument() { return CheckCloseProject(); }

  // mode 1 reads the project file and every list file; mode 0 writes them
  // all (all or nothing). 1 on success.
  int SerializeProjectFile(int mode, const std::string& path);
  // The body version and the body of the project file. Dictionary files go
  // to (or come from) "<dictFolder>/_work"; an empty dictFolder means the
  // current holder's folder. readPath names the file being read.
  int SerializeProjectBody(Archive& ar, const std::string& dictFolder = {},
                           const std::string& readPath = {});
  // The table list file of the current holder's folder (or of folder when
  // given), with the tables bound to their nodes.
  int SerializeTableListFile(int mode, CZVRKTableList& list, const std::string& folder = {});

  int CheckCloseProject();
  int SaveProject();
  // Writes a complete copy of the project into the new folder the user
  // gives (with the ER diagram and data files not loaded) and goes on
  // there without the version history; the original project stays as it
  // was. One that does not complete (refused, stopped, failed) leaves the
  // project in the window exactly as it was, its history included.
  int SaveProjectAs();

  // The files this project last read or wrote that were changed on disk
  // since, by someone else (another window on the same project).
  std::vector<std::string> FilesChangedOnDisk() const;

  // Why the last save failed (the file and the reason), empty after a
  // success.
  const std::string& GetLastSaveError() const { return m_lastSaveError; }
  // The file (and why) the last open failed on, empty when unknown.
  const std::string& GetLastReadError() const { return m_lastReadError; }

  // Holds the project folder for a read of its files after the open (a
  // diagram or a data table's rows read when first shown, a definition
  // read when first needed), shared with the reads of other windows: a
  // save of another window or program under way is waited for as a save
  // waits for one (a few seconds, then the question whether to wait on),
  // and what a save whose owner is gone committed is finished first.
  // Null when the user stopped waiting, or such a save could not be
  // finished (said). A hold the project has already (a version command's,
  // another read's) serves; a project never written needs none.
  files::ReadHold HoldFolderForReading();
  // Holds the project folder alone for a command that writes into it
  // outside a save (the checked copies of the table check, the SQL
  // output's scripts): another window's read or save under way is waited
  // for as a save waits (a few seconds, then the question whether to wait
  // on), what a save whose owner is gone committed is finished first, and
  // no other window or program reads or saves the folder until the hold
  // goes. This window's saves and reads meanwhile take it as theirs. Null
  // when the user stopped waiting, or such a save could not be finished:
  // nothing is to be written then, and that is said once the null hold is
  // let go. A hold the project has already (a version command's) serves.
  files::WriteHold HoldFolderForWriting();

  // ---- node operations
  //
  // A null node stands for the node selected in the tree. Structural
  // changes keep the order numbers of the touched siblings consecutive and
  // the node array in tree order.

  // Adds a node under the target (under the target's parent when the
  // target is a leaf); the name is made unique. Null without a target.
  CZVRKNode* AddChildNode(CZVRKNode* target, int kind, const std::string& name);
  CZVRKNode* NewTableNode(CZVRKNode* at = nullptr);
  CZVRKNode* NewCodeTableNode(CZVRKNode* at = nullptr);
  // The data-set node and its data-tables node; returns the latter.
  CZVRKNode* NewDataSetNode();
  CZVRKNode* NewDataTableNode(CZVRKNode* at = nullptr);
  CZVRKNode* EnsureHistoryNode();
  CZVRKNode* FindHistoryPullNode() const;
  int CopyNode(CZVRKNode* node = nullptr);
  int MoveSelectedNode(int direction) { return MoveNode(direction, nullptr); }
  // direction 1 up, any other down; 1 when moved.
  int MoveNode(int direction, CZVRKNode* node);
  int RenameNode(CZVRKNode* node = nullptr);
  // The end of an in-place label edit that the tree accepted: the node
  // gets the name, a bound table definition its logical name, a bound code
  // table its name. An ER diagram's name becomes its file name and must be
  // a safe path component: otherwise the message is shown, nothing
  // changes and the result is 0.
  int ApplyNodeLabel(CZVRKNode* node, const std::string& text);
  // A data-tables node deletes its data set.
  void DeleteSelectedNode();
  // After the confirmations; 1 when deleted, 0 when cancelled or no node.
  int DeleteNode(CZVRKNode* node);
  int RemoveNodeObjects(CZVRKNode* node);
  // Deletes the table definition with every data table that uses it; every
  // diagram drops the table with its relations, and the table's id is not
  // handed out again while the project is open.
  void RemoveTableObjects(CZVRKTable* table);
  CZVRKTable* GetTableOfNode(int nodeId) const;
  int OpenNode(CZVRKNode* node);
  int OpenSelectedNode();
  // Numbers the children of the parent (null: the top level) 0, 1, 2, ...
  // in display order, their sub-trees likewise, and puts the array in tree
  // order; order gives the parent itself that number when not -1.
  void RenumberChildren(int order, CZVRKNode* parent);
  // The same after nodes were added under the parent (never null), when
  // the array was in tree order before (wasInTreeOrder): only the parent's
  // branch is put in tree order again.
  void RenumberBranch(CZVRKNode* parent, bool wasInTreeOrder);
  void SortNodesInTreeOrder();
  // While held (holds nest), a node added under a parent leaves the
  // numbering of the parent's branch and its tree order for the last
  // release, which does each outermost such branch once: a list pasted at
  // a screen's new-row line, a node a line, costs a renumbering, not one
  // a line. A new node's number sorts it after its siblings meanwhile, as
  // it does until its branch is numbered, so the order comes out as the
  // adds one by one give it.
  void HoldBranchNumbering(bool hold);

  // ---- version commands (version_commands.cpp)
  //
  // Each shows its own messages; none lets an exception out.

  static constexpr const char* kOverwriteHistory = "既に同じバージョンの履歴が設定されています、上書きしますか？";
  static constexpr const char* kNoHistoryData = "履歴データが存在しません、履歴を生成してから再度実行してください。";
  static constexpr const char* kTablesInError = "以下のテーブル定義にエラーがあり、確定できません\n%s";
  static constexpr const char* kLeftOutTables = "次のテーブルは、チェックが未完了なので、対象外とします。\n";
  static constexpr const char* kOlderCheckedTables =
      "次のテーブルは、現段階ではエラーなので、以前のチェック済みを利用します。\n";
  static constexpr const char* kFixFailed = "バージョンの確定に失敗しました。\n";

  // The system-information dialog (mode 4); after OK the document takes
  // the holder's version.
  void OnSysinfo();
  // The dialog for a new version (mode 1); after OK the new version is
  // open for editing and every screen is refreshed.
  void OnHistChgVer();
  // Creates the automatic history of the current version against the
  // previous version's snapshot (asking before it replaces records), adds
  // the change-history node and saves. A modified project is saved first,
  // since the comparison reads the working folder.
  void OnHistCreate();
  // Fixes the current version: refuses without history records or with
  // tables in error; writes the snapshot; only when it is complete marks
  // the version fixed, saves, and starts the Excel output of the design.
  void OnHistFixVer();

  // Short name, "_", the version with every "." made "_".
  static std::string MakeSnapshotFolderName(const std::string& shortName, const std::string& version);
  // Writes the snapshot of the version into the folder its entry names:
  // checked definitions, scripts, dictionaries, ER diagram and history
  // files, its table list and its own project file. The open project's
  // files and marks stay as they are. 1 when complete; 0 with the file and
  // the reason in GetLastFixError (empty for an unknown version).
  int FixVersion(const std::string& version);
  const std::string& GetLastFixError() const { return m_lastFixError; }

 private:
  struct SaveStage;
  class CommandHold;
  struct FolderHold;
  CZProjectTree* Tree() const;
  CZDlgSysInput& Holder() { return m_app.GetSysInput(); }
  CZDlgSysInput& CurrentHolder() { return m_app.GetCurrentSysInput(); }

  int ReadProject(const std::string& path);
  int WriteProject(const std::string& path, const std::string& sourceFolder);
  int SerializeBodyV1(Archive& ar, const std::string& dictFolder);
  int SerializeBodyV2(Archive& ar, const std::string& dictFolder);
  int FinishBody();
  void MoveLogicalNamesToTitleList();
  void LinkTablesToNodes(CZVRKTableList& list);
  // Reads both history files; the path of each one not read whole is
  // appended to unread, with the reason.
  int ReadHistoryFiles(const std::string& folder, std::vector<std::pair<std::string, std::string>>* unread = nullptr);
  // The project's files as one save left them (under the folder's shared
  // hold); what is to be told afterwards goes to told.
  int ReadProjectFiles(const std::string& path, std::vector<std::string>& told);
  int ReadFailed(const std::string& file, const std::string& reason);
  // Takes the folder's lock in the mode: waits a few seconds for another
  // window or program that holds it, then asks whether to wait on; under
  // it finishes (or removes) what a save whose owner is gone left, and
  // waits likewise while another process finishes one. 1 when held; 0
  // when the user stopped waiting (nothing held); -1 when such a save
  // could not be finished (done.failed says why; nothing held but a lock
  // held before). done adds up what was finished and removed.
  int HoldFolder(files::FolderLock& lock, const std::string& folder, files::FolderLock::Mode mode,
                 files::RecoveryReport& done);
  // HoldFolder for a folder beside the project's own (a version's
  // snapshot), telling what was finished and what could not be; 1 when
  // held.
  int HoldOtherFolder(files::FolderLock& lock, const std::string& folder, files::FolderLock::Mode mode);
  // The folder's shared hold for reading (see HoldFolderForReading).
  files::ReadHold HoldFolderForReading(const std::string& folder);
  // Whether a version command (or a write outside a save) holds the
  // folder alone already.
  bool CommandHolds(const std::string& folder) const;
  // A hold of the folder in the mode for a read or a write outside a save
  // (HoldFolder, what it finished told once the hold goes). Null when not
  // had: then stopped (the user stopped waiting) or failed (a save whose
  // owner is gone could not be finished) is told after it.
  std::shared_ptr<FolderHold> HoldProjectFolder(const std::string& folder, files::FolderLock::Mode mode,
                                                const std::string& stopped,
                                                const std::function<std::string(const files::Failure&)>& failed);
  // Takes the project folder's lock as a save needs it: waits a few
  // seconds for another window or program that holds it, then asks
  // whether to wait on (No stops: 0, nothing said); under the lock it
  // finishes what a save whose owner is gone left (telling the user), and
  // waits likewise while another process finishes one. 0 with the failure
  // shown when such a save cannot be finished: nothing may be written over
  // it. A lock the caller holds already is kept.
  int TakeFolderLock(files::FolderLock& lock, const std::string& folder);
  // The parts of the project (for the overwrite question) as they are now.
  CZProjectParts CurrentParts() const;
  int ReadCodeFile(const std::string& folder);
  int ReadDataFiles(const std::string& folder);
  // Empties the version and takes the version history's nodes (change
  // history, history extract) out of the tree, their screens still open,
  // numbering their siblings anew; the caller owns them.
  std::vector<std::unique_ptr<CZVRKNode>> TakeVersionHistory();
  void ReportSaveFailure(const std::string& file, const std::string& reason);
  // Deletes the node with its sub-tree and model objects, without a
  // question.
  void DeleteNodeWithObjects(CZVRKNode* node);
  CZVRKNode* ParentOf(const CZVRKNode* node) const;
  // The diagram file of every ER diagram node that has one in the working
  // folder; of those whose diagram is not loaded.
  std::vector<CZProjectDiagrams::File> DiagramFiles();
  std::vector<CZProjectDiagrams::File> UnloadedDiagramFiles();
  // Whether the node is a table definition or has one below it.
  bool HasTableBelow(const CZVRKNode* node) const;
  // Reserves every table id that a diagram file of the project names, so
  // that no new node takes it: a diagram file not written since its table
  // was deleted (by an earlier program, or one that could not be read)
  // still names the table.
  void ReserveDiagramTableIds();

  CZAppContext& m_app;
  int m_closeConfirmed = 0;
  // The holds of the branch numbering with the parents whose branches wait
  // for it (in the order first added to), and whether the array was in
  // tree order before the first of them.
  CZUpdateHolds m_branchHolds;
  bool m_heldWasInTreeOrder = true;
  std::unique_ptr<CZVRKNodeArray> m_nodes;
  std::unique_ptr<CZVRKTableList> m_tables;
  std::unique_ptr<CZProjectDiagrams> m_diagrams;
  std::unique_ptr<CZCode_List> m_codes;
  std::unique_ptr<CZVRKVersionList> m_versions;
  std::unique_ptr<CZDataListDBCtrl> m_data;
  // What this project last read from or wrote to each file of its folder
  // (null before the first read or write).
  std::unique_ptr<files::FileLedger> m_ledger;
  // The named parts of the project as this window last read or wrote them.
  CZProjectParts m_parts;
  // The folder's lock while a command that reads and writes the folder
  // around its saves runs (version fixing, history creation); the saves it
  // makes take it as theirs, and its reads need no other. Null otherwise.
  files::FolderLock* m_commandLock = nullptr;
  // The read hold given out last, while anyone keeps it: reads within a
  // read (a diagram that loads a definition) share it.
  std::weak_ptr<FolderHold> m_readHold;
  // The last open stopped waiting for another window's save.
  bool m_readStopped = false;
  // While a deletion runs whose user stopped waiting to read the diagrams
  // not loaded: they are left as they are.
  bool m_diagramReadsRefused = false;
  std::string m_version;
  int m_treeChanged = 0;
  int m_modified = 0;
  std::string m_path;
  std::string m_title;
  std::string m_lastSaveError;
  std::string m_lastReadError;
  // Filled while the body is written: old definition files to delete
  // after the save, and what failed.
  std::vector<std::string> m_staleFiles;
  std::string m_bodyFailFile;
  std::string m_bodyFailReason;
  std::string m_lastFixError;
};
