/*
 * Keeps the ordered versions, stores them, and builds the automatic history of one version.
 * Records of both histories point at versions that m_versions owns, so a version is taken out of
 * the histories before it is destroyed. Loading replaces the versions and leaves existing records
 * without links until RelinkHistory joins them again by name.
 */
#include "history/version_list.h"

#include <algorithm>

#include "history/text_places.h"
#include "history/work_tables.h"
#include "model/file_utilities.h"
#include "model/table_definitions.h"
#include "platform/archive.h"
#include "platform/files.h"
#include "platform/prompts.h"

// Runs in both directions. When storing, version already holds the expected number, so the check
// below can fail only on loading.
int CZVRKVersion::Serialize(Archive& ar) {
  int32_t version = CZVRKVersionList::kVersionRecord;
  ar.Exchange(version);
  if (version != CZVRKVersionList::kVersionRecord) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZVRKVersion");
    return 0;
  }
  ar.Exchange(m_name);
  ar.Exchange(m_folderName);
  return 1;
}

CZVRKVersion* CZVRKVersionList::GetAt(int i) const {
  if (i < 0 || i >= GetCount()) return nullptr;
  return m_versions[static_cast<size_t>(i)].get();
}

// Matches on the name alone, so a known name keeps its place and only its folder changes. The
// returned pointer stays valid as the list grows, since the vector holds owning pointers and not
// the versions themselves.
CZVRKVersion* CZVRKVersionList::AddVersion(const std::string& name, const std::string& folderName) {
  if (CZVRKVersion* v = FindVersion(name)) {
    v->SetFolderName(folderName);
    return v;
  }
  m_versions.push_back(std::make_unique<CZVRKVersion>(name, folderName));
  return m_versions.back().get();
}

CZVRKVersion* CZVRKVersionList::FindVersion(const std::string& name) const {
  for (const auto& v : m_versions)
    if (v->GetName() == name) return v.get();
  return nullptr;
}

// Null or a version not in the list changes nothing. The histories are handled while the version
// still lives; the caller's pointer must not be used afterwards.
void CZVRKVersionList::RemoveVersion(CZVRKVersion* version) {
  for (size_t i = 0; i < m_versions.size(); ++i) {
    if (m_versions[i].get() != version) continue;
    m_history.RemoveVersionRecords(version);
    // The edited history keeps its records; they must not point at the
    // deleted version.
    m_pullHistory.UnlinkVersion(version);
    m_versions.erase(m_versions.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void CZVRKVersionList::RenameVersion(CZVRKVersion* version, const std::string& name) {
  if (!version) return;
  version->SetName(name);
  // Records are found by their link, but their stored name must follow too, because RelinkHistory
  // later looks versions up by name.
  for (int i = 0; i < m_history.GetCount(); ++i) {
    CZVRKHistoryData* r = m_history.GetAt(i);
    if (r->GetVersion() == version) r->SetVersionName(name);
  }
}

// Goes by position: in the list 1.0, 1.1, 1.2 the name 1.1 gives 1.0. A caller that must tell a
// first version from an unknown name also needs FindVersion.
CZVRKVersion* CZVRKVersionList::GetPreviousVersion(const std::string& name) const {
  for (size_t i = 0; i < m_versions.size(); ++i) {
    if (m_versions[i]->GetName() == name) return i == 0 ? nullptr : m_versions[i - 1].get();
  }
  return nullptr;
}

// The saved pointers serve as identities: Restore compares them with the versions still in the
// list and does not dereference them.
CZVRKVersionList::Saved CZVRKVersionList::Save() const {
  Saved saved;
  for (const auto& v : m_versions) saved.entries.push_back({v.get(), v->GetName(), v->GetFolderName(), v->GetFixed()});
  return saved;
}

// Rebuilds the list in the saved order. With A and B saved and A, B, C present now, A and B get
// their old values back, and C is unlinked and destroyed.
void CZVRKVersionList::Restore(const Saved& saved) {
  std::vector<std::unique_ptr<CZVRKVersion>> kept;
  for (const Saved::Entry& e : saved.entries) {
    auto it = std::find_if(m_versions.begin(), m_versions.end(), [&](const auto& v) { return v.get() == e.version; });
    if (it == m_versions.end()) continue;
    (*it)->SetName(e.name);
    (*it)->SetFolderName(e.folderName);
    (*it)->SetFixed(e.fixed);
    kept.push_back(std::move(*it));
  }
  for (const auto& v : m_versions) {
    // Kept versions were moved out and left null here, so the others are those added since the
    // save.
    if (!v) continue;
    m_history.UnlinkVersion(v.get());
    m_pullHistory.UnlinkVersion(v.get());
  }
  m_versions = std::move(kept);
}

void CZVRKVersionList::RemoveAllVersions() {
  for (const auto& v : m_versions) {
    m_history.UnlinkVersion(v.get());
    m_pullHistory.UnlinkVersion(v.get());
  }
  m_versions.clear();
}

// A wrong list version leaves the present versions untouched. Once the count is read they are
// gone, and a later failure leaves the list empty or with what was read so far, the last entry
// perhaps incomplete.
int CZVRKVersionList::Serialize(Archive& ar) {
  try {
    int32_t version = kListVersion;
    ar.Exchange(version);
    if (ar.IsLoading() && version != kListVersion) {
      CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZVRKVersionList");
      return 0;
    }
    int32_t count = GetCount();
    ar.Exchange(count);
    if (ar.IsStoring()) {
      for (auto& v : m_versions)
        if (!v->Serialize(ar)) return 0;
      return 1;
    }
    RemoveAllVersions();
    if (count < 0) return 0;
    // Nothing is reserved from the count; each version uses up bytes.
    for (int32_t i = 0; i < count; ++i) {
      // Appended before it is read: the versions read so far stay.
      m_versions.push_back(std::make_unique<CZVRKVersion>());
      if (!m_versions.back()->Serialize(ar)) return 0;
    }
    return 1;
  } catch (const ArchiveError&) {
    return 0;
  }
}

// A record whose name fits no version gets a null link.
int CZVRKVersionList::RelinkHistory() {
  for (CZVRKHistoryList* list : {&m_history, &m_pullHistory}) {
    for (int i = 0; i < list->GetCount(); ++i) {
      CZVRKHistoryData* r = list->GetAt(i);
      r->SetVersion(FindVersion(r->GetVersionName()));
    }
  }
  return 1;
}

int CZVRKVersionList::CreateVersionHistory(int dbKind, const std::string& projectFolder, const std::string& name) {
  CZVRKVersion* previous = GetPreviousVersion(name);
  CZVRKVersion* current = FindVersion(name);
  // Tested before previous, which is null for an unknown name too and would make it pass for a
  // first version.
  if (!current) {
    Prompts().Message(kNoCurrentVersion);
    return 0;
  }
  if (!previous) {
    m_history.RemoveVersionRecords(current);
    auto r = m_history.NewRecord(current);
    r->StampDate();
    r->SetVersionName(current->GetName());
    r->m_kind = kHistoryFirstEdition;
    r->m_subKind = 4;
    m_history.Add(std::move(r));
    return 1;
  }

  // Both sides are read before anything is removed: a snapshot that cannot
  // be read would otherwise report every table as added.
  CZWkTblList before, after;
  // The folder name comes from the project file: it must name one folder
  // inside the project folder.
  if (previous->GetFolderName().empty() || !files::IsSafeName(previous->GetFolderName())) {
    Prompts().Message(FillPlaces(kPreviousUnreadable, {previous->GetName(), projectFolder}));
    return 0;
  }
  // A definition that is there but does not read whole would be compared
  // as a table without columns: every column would be recorded as added
  // or deleted.
  auto joined = [](const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& p : paths) text += (text.empty() ? "" : "\n") + p;
    return text;
  };
  std::vector<std::string> unread;
  const std::string previousWork = files::Join(files::Join(projectFolder, previous->GetFolderName()), kWorkFolder);
  // Returns 0 only when the table list cannot be read; definitions that did not read whole are
  // reported through unread, so both need a check.
  if (!before.LoadFromFolder(0, previousWork, &unread)) {
    Prompts().Message(FillPlaces(kPreviousUnreadable, {previous->GetName(), files::Join(previousWork, kTableListFile)}));
    return 0;
  }
  if (!unread.empty()) {
    Prompts().Message(FillPlaces(kPreviousUnreadable, {previous->GetName(), joined(unread)}));
    return 0;
  }
  const std::string currentWork = files::Join(projectFolder, kWorkFolder);
  // unread is still empty here, as entries from the previous side have already ended the call, so
  // it names files of the working side alone.
  if (!after.LoadFromFolder(1, currentWork, &unread)) {
    Prompts().Message(FillPlaces(kCurrentUnreadable, {files::Join(currentWork, kTableListFile)}));
    return 0;
  }
  if (!unread.empty()) {
    Prompts().Message(FillPlaces(kCurrentUnreadable, {joined(unread)}));
    return 0;
  }
  // Links are renewed by name before this version's records are replaced. From here on nothing
  // refuses, so the old records are not lost to a failed read.
  RelinkHistory();
  m_history.RemoveVersionRecords(current);
  m_history.DetectChanges(dbKind, current, &before, &after);
  return 1;
}
