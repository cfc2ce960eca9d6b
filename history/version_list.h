// The project's versions in the order they were made, with the project's
// two change histories: the automatic one (filled per version by the
// change detection) and the edited one (records the user adopted).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "history/history_list.h"
#include "history/version.h"

class Archive;

class CZVRKVersionList {
 public:
  static constexpr int kListVersion = 1;
  static constexpr int kVersionRecord = 1;

  CZVRKVersionList() = default;
  CZVRKVersionList(const CZVRKVersionList&) = delete;
  CZVRKVersionList& operator=(const CZVRKVersionList&) = delete;

  int GetCount() const { return static_cast<int>(m_versions.size()); }
  // Null outside the range.
  CZVRKVersion* GetAt(int i) const;

  // Sets the folder name of the version of that name, or appends a new
  // version when there is none.
  CZVRKVersion* AddVersion(const std::string& name, const std::string& folderName);
  CZVRKVersion* FindVersion(const std::string& name) const;
  int HasVersion(const std::string& name) const { return FindVersion(name) ? 1 : 0; }
  // Deletes the version's automatic-history records, then the version. The
  // edited history keeps its records, which keep the version's name but
  // lose their link to it.
  void RemoveVersion(CZVRKVersion* version);
  // Renames the version and its automatic-history records; edited-history
  // records keep the name they were adopted under.
  void RenameVersion(CZVRKVersion* version, const std::string& name);
  // The version before the first one of that name; null for the first
  // version or an unknown name.
  CZVRKVersion* GetPreviousVersion(const std::string& name) const;

  CZVRKHistoryList& GetHistoryList() { return m_history; }
  CZVRKHistoryList& GetPullHistoryList() { return m_pullHistory; }

  // The version list block of the project file: list version, count, each
  // version. The histories have files of their own.
  int Serialize(Archive& ar);
  // Links every record of both histories to the version of its name.
  int RelinkHistory();

  // The versions as they are now (which, in their order, with their names,
  // folders and fixed marks), for a command that changes them before it
  // knows it completes (the save under another name). Restore takes out
  // again the versions added since (records linked to them lose the link)
  // and gives the others back what they had; a version removed since
  // stays removed.
  struct Saved {
    struct Entry {
      CZVRKVersion* version;
      std::string name, folderName;
      int fixed;
    };
    std::vector<Entry> entries;
  };
  Saved Save() const;
  void Restore(const Saved& saved);

  // Messages of the history creation.
  static constexpr const char* kNoCurrentVersion = "最新バージョンが存在しません。";
  static constexpr const char* kPreviousUnreadable =
      "前バージョン(%s)の確定データが読めないため、変更履歴を作成できません。\n%s";
  static constexpr const char* kCurrentUnreadable = "現在のテーブル定義が読めないため、変更履歴を作成できません。\n%s";

  // Replaces the automatic history of the version: the first version gets
  // one first-edition record; any other version the changes between the
  // table definitions of the previous version's snapshot
  // ("<projectFolder>/<its folder>/_work") and the working ones
  // ("<projectFolder>/_work"). Refuses with its message, before any record
  // is removed, when the version is unknown, when the previous version was
  // never fixed or its snapshot's table list cannot be read, when the
  // working table list cannot be read, and when a definition file of
  // either side is there but does not read whole. 1 when the history was
  // made.
  int CreateVersionHistory(int dbKind, const std::string& projectFolder, const std::string& name);

 private:
  void RemoveAllVersions();

  std::vector<std::unique_ptr<CZVRKVersion>> m_versions;
  CZVRKHistoryList m_history;
  CZVRKHistoryList m_pullHistory;
};
