// The system information of the open project and the holder through which
// every part of the program reaches the project: short name (the base of
// the project file's name and of the project's folder), title, sub name,
// author, version, the version-fixed flag, the project folder and file
// name, the database connection, and the open document and tree view.
//
// This is the data side of the system-information dialog: the dialog shows
// the fields, collects the user's texts and hands them to CheckAndStore,
// which refuses or stores them with the messages the user sees.
#pragma once

#include <string>

#include "history/db_connection_block.h"

class Archive;
class CQuillmarkDoc;
class CZVRKVersionList;
class CZVRKHistoryList;
class CZProjectTree;

class CZDlgSysInput {
 public:
  // What the next run of the dialog is for.
  enum Mode { kModeNone = 0, kModeNewVersion = 1, kModeSaveAs = 2, kModeNewProject = 3, kModeSysInfo = 4 };

  // Connection kinds offered by the dialog's list, by index.
  static constexpr const char* kKindTexts[3] = {"", "ORCLE(オラクル)", "ACCESS(MDB)"};

  CZDlgSysInput();
  CZDlgSysInput(const CZDlgSysInput&) = delete;
  CZDlgSysInput& operator=(const CZDlgSysInput&) = delete;

  CQuillmarkDoc* GetProjectDoc() const { return m_doc; }
  void SetProjectDoc(CQuillmarkDoc* doc) { m_doc = doc; }
  CZProjectTree* GetProjectView() const { return m_view; }
  void SetProjectView(CZProjectTree* view) { m_view = view; }

  CZDBConnectionInfo* GetDBInfo() { return &m_dbInfo; }
  int GetMode() const { return m_mode; }
  void SetMode(int mode) { m_mode = mode; }

  std::string GetTitle() const { return m_title; }
  void SetTitle(const std::string& s) { m_title = s; }
  std::string GetShortName() const { return m_shortName; }
  void SetShortName(const std::string& s) { m_shortName = s; }
  std::string GetSubName() const { return m_subName; }
  void SetSubName(const std::string& s) { m_subName = s; }
  std::string GetAuthor() const { return m_author; }
  void SetAuthor(const std::string& s) { m_author = s; }
  std::string GetVersion() const { return m_version; }
  void SetVersion(const std::string& s) { m_version = s; }
  std::string GetPrevVersion() const { return m_prevVersion; }
  void SetPrevVersion(const std::string& s) { m_prevVersion = s; }
  std::string GetFolder() const { return m_folder; }
  void SetFolder(const std::string& s) { m_folder = s; }
  std::string GetFileName() const { return m_fileName; }
  void SetFileName(const std::string& s) { m_fileName = s; }
  int IsVersionFixed() const { return m_versionFixed; }
  void SetVersionFixed(int v) { m_versionFixed = v ? 1 : 0; }

  // The open project's lists; null while no project is open.
  CZVRKVersionList* GetVersionList() const;
  CZVRKHistoryList* GetHistoryList() const;
  CZVRKHistoryList* GetHistoryPullList() const;

  // File name := short name + ".wqp" and the document's title := short
  // name, only while a document is registered (1); else 0 and nothing
  // changes.
  int UpdateFileName();

  // The system-information block of the project file. Writes "V0004";
  // reads "V0001" to "V0005". readPath is the project file being read:
  // the project folder then becomes that file's folder, whatever the block
  // says, so that a project moved to another folder, or one written on
  // another system, finds its list files beside it. 1 on success; an
  // unknown tag reports the file error and gives 0. Writing gives 0 (with
  // *error) when the connection block cannot be written.
  int SerializeSysInfo(Archive& ar, const std::string& readPath = {}, std::string* error = nullptr);

  // 0 when the version text names a version that must first be removed
  // (mode 1: any existing version; mode 4: an existing version other than
  // the previous one), else 1. 1 while no project is open.
  int IsVersionAllowed(int mode, const std::string& version) const;

  // The project's identity as a value, to put back after a failed open or
  // save under another name.
  struct Identity {
    std::string title, shortName, subName, author, version, prevVersion, folder, fileName;
    int versionFixed = 0;
    int dbKind = kDBKindOracle;
    std::string dbHost, dbUser, dbPassword;
  };
  Identity GetIdentity() const;
  void SetIdentity(const Identity& id);

  // ---- the dialog's two ends

  // What the dialog shows when it opens in the current mode.
  struct Form {
    std::string shortName, title, subName, author, version, folder;
    int kindIndex = -1;  // selected entry of the connection list, -1 none
    bool shortNameEnabled = true;
    bool folderEnabled = true;    // folder box and its button
    bool versionEnabled = true;
    bool identityEnabled = true;  // title, sub name, author
    bool kindEnabled = false;
  };
  // Prepares the form for the current mode; stores the previous version
  // (mode 3 also clears short name and sub name and sets "初版").
  Form BeginEdit();

  enum class CheckResult { kStored, kRefused };
  // The OK step: refuses with its message (the dialog stays open) or stores
  // the texts into the holder. A refusal may name the box that gets the
  // focus: 1006 short name, 1010 version, else 0.
  CheckResult CheckAndStore(const Form& form, int* focusControl = nullptr);

 private:
  CQuillmarkDoc* m_doc = nullptr;
  CZProjectTree* m_view = nullptr;
  CZDBConnectionInfo m_dbInfo;
  int m_mode = kModeNone;
  std::string m_title;
  std::string m_shortName;
  std::string m_subName;
  std::string m_author;
  std::string m_version;
  int m_versionFixed = 0;
  std::string m_prevVersion;
  std::string m_folder;
  std::string m_fileName;
};
