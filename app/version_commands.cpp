// The version commands of the project document: system information,
// change of version, creation of the change history and fixing of a
// version with its snapshot folder.
#include <exception>
#include <functional>
#include <vector>

#include "app/project_document.h"
#include "history/text_places.h"
#include "history/version_list.h"
#include "model/file_utilities.h"
#include "model/table_definitions.h"
#include "platform/archive.h"
#include "platform/files.h"
#include "platform/folder_transaction.h"
#include "platform/prompts.h"

namespace {

const char kHistoryDataFile[] = "HISTORY_DATA.lst";
const char kHistoryPullFile[] = "HISTORY_PULL.lst";
// The snapshot folder's name comes from the project file; one that would
// leave the project folder is refused.
const char kUnusableFolderName[] = "フォルダ名に使用できない文字が含まれています。";

// Runs a command; an exception that escapes it is reported under the
// command's failure text instead of ending the program.
void Guarded(const std::string& failure, const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& e) {
    std::string why = CZUtil::FailureReason();
    if (why.empty()) why = e.what();
    Prompts().Message(failure + why);
  }
}

void AppendLine(std::string& list, const std::string& line) {
  if (!list.empty()) list += "\n";
  list += line;
}

}  // namespace

// ------------------------------------------------------------ commands

// The project folder held for a command that reads the folder and saves
// around what it reads (history creation, version fixing): another
// window's save can neither slip in between nor change what the command
// reads half way; its own saves take the lock as theirs.
class CQuillmarkDoc::CommandHold {
 public:
  explicit CommandHold(CQuillmarkDoc& doc) : doc_(doc) {
    const std::string folder = doc.Holder().GetFolder();
    // A project never written has no folder yet: nothing to hold.
    held_ = folder.empty() || doc.TakeFolderLock(lock_, folder);
    if (held_ && lock_.Held()) doc.m_commandLock = &lock_;
  }
  ~CommandHold() { Release(); }
  CommandHold(const CommandHold&) = delete;
  CommandHold& operator=(const CommandHold&) = delete;
  // False when the user stopped waiting for another window, or the folder
  // could not be made whole (said already).
  bool Held() const { return held_; }
  void Release() {
    if (doc_.m_commandLock == &lock_) doc_.m_commandLock = nullptr;
    lock_.Release();
  }

 private:
  CQuillmarkDoc& doc_;
  files::FolderLock lock_;
  bool held_ = false;
};

void CQuillmarkDoc::OnSysinfo() {
  Guarded(kWriteFailed, [&] {
    CZDlgSysInput& h = Holder();
    h.SetMode(CZDlgSysInput::kModeSysInfo);
    if (!m_app.Host().RunSysInputDialog(h)) return;
    m_version = h.GetVersion();
    // The information and a renamed version are kept at the next save;
    // until then closing asks.
    m_treeChanged = 1;
  });
}

void CQuillmarkDoc::OnHistChgVer() {
  Guarded(kWriteFailed, [&] {
    CZDlgSysInput& h = Holder();
    h.SetMode(CZDlgSysInput::kModeNewVersion);
    if (!m_app.Host().RunSysInputDialog(h)) return;
    m_version = h.GetVersion();
    h.SetVersionFixed(0);
    m_treeChanged = 1;
    m_app.Host().UpdateAllOpenScreens(kHintRefresh);
  });
}

void CQuillmarkDoc::OnHistCreate() {
  Guarded(kWriteFailed, [&] {
    CZDlgSysInput& h = Holder();
    const std::string version = h.GetVersion();
    if (version.empty()) return;
    CZVRKHistoryList& history = m_versions->GetHistoryList();
    CZVRKVersion* current = m_versions->FindVersion(version);
    if (current && history.HasVersionRecords(current) &&
        Prompts().Message(kOverwriteHistory, PromptButtons::kYesNo, PromptAnswer::kNo, PromptIcon::kWarning) !=
            PromptAnswer::kYes)
      return;
    CommandHold hold(*this);
    if (!hold.Held()) return;
    // The previous version's snapshot is a project of its own, which a
    // window may have open and save: it is read as one save left it.
    files::FolderLock snapshotLock;
    const CZVRKVersion* previous = m_versions->GetPreviousVersion(version);
    if (previous && files::IsSafeName(previous->GetFolderName())) {
      const std::string snapshot = files::Join(h.GetFolder(), previous->GetFolderName());
      if (files::FolderExists(snapshot) && !HoldOtherFolder(snapshotLock, snapshot, files::FolderLock::Mode::kShared))
        return;
    }

    // The comparison reads the working folder: what is on screen must be
    // there first, also when another window saved the project meanwhile
    // (the save asks before it writes over that).
    bool modified = m_modified || m_treeChanged || m_nodes->GetModified() || !FilesChangedOnDisk().empty();
    for (int i = 0; i < m_nodes->GetSize() && !modified; ++i) modified = m_nodes->GetAt(i)->GetModified() != 0;
    for (int i = 0; i < m_tables->GetSize() && !modified; ++i) modified = m_tables->GetAt(i)->GetModified() != 0;
    for (const CZProjectDiagrams::Mark& mark : m_diagrams->ChangeMarks()) modified = modified || mark.modified != 0;
    if (modified && !SaveProject()) return;

    if (!m_versions->CreateVersionHistory(h.GetDBInfo()->GetKind(), h.GetFolder(), version)) return;
    snapshotLock.Release();
    EnsureHistoryNode();
    m_treeChanged = 1;
    SaveProject();
    for (CZVRKNode* node : {m_nodes->FindByKind(NODE_HISTORY), FindHistoryPullNode()})
      if (node && node->GetDocument()) m_app.Host().OpenNodeScreen(node);
  });
}

void CQuillmarkDoc::OnHistFixVer() {
  Guarded(kFixFailed, [&] {
    CZDlgSysInput& h = Holder();
    if (h.IsVersionFixed()) return;
    // The check writes the checked copies the snapshot takes: from here to
    // the last save no other window's save comes between.
    CommandHold hold(*this);
    if (!hold.Held()) return;
    const std::string version = h.GetVersion();
    CZVRKVersion* entry = m_versions->FindVersion(version);
    if (!entry || !m_versions->GetHistoryList().HasVersionRecords(entry)) {
      Prompts().Message(kNoHistoryData);
      return;
    }
    std::vector<std::string> failed;
    if (!m_tables->CheckAll(h.GetFolder(), failed)) {
      std::string names;
      for (const std::string& n : failed) AppendLine(names, n);
      Prompts().Message(FillPlaces(kTablesInError, {names}));
      return;
    }
    // The snapshot is this window's project: when another window saved
    // the project meanwhile, this one is saved first (asking before it
    // writes over the other's files), and No fixes nothing.
    if (!FilesChangedOnDisk().empty() && !SaveProject()) return;

    // The entry names its snapshot folder while the snapshot is written;
    // only a complete snapshot fixes the version.
    const std::string folderBefore = entry->GetFolderName();
    entry->SetFolderName(MakeSnapshotFolderName(h.GetShortName(), version));
    // An existing snapshot folder is a project of its own, which a window
    // may have open: it is written while no one reads or saves it.
    files::FolderLock snapshotLock;
    const std::string snapshot = files::Join(h.GetFolder(), entry->GetFolderName());
    if (files::IsSafeName(entry->GetFolderName()) && files::FolderExists(snapshot) &&
        !HoldOtherFolder(snapshotLock, snapshot, files::FolderLock::Mode::kExclusive)) {
      entry->SetFolderName(folderBefore);
      return;
    }
    const int written = FixVersion(version);
    snapshotLock.Release();
    m_app.SetCurrentSysInput(nullptr);
    if (!written) {
      entry->SetFolderName(folderBefore);
      Prompts().Message(kFixFailed + m_lastFixError);
      return;
    }
    entry->SetFixed(1);
    h.SetVersionFixed(1);
    m_treeChanged = 1;
    SaveProject();
    hold.Release();
    // The design document goes to the project folder; a refusal or a
    // failure there neither stops nor undoes the fixing.
    m_app.Host().ExportAllTablesToExcel();
    m_app.Host().UpdateAllOpenScreens(kHintRefresh);
  });
}

// ------------------------------------------------------------ snapshot

std::string CQuillmarkDoc::MakeSnapshotFolderName(const std::string& shortName, const std::string& version) {
  // "." is a single-byte character and never a trail byte.
  std::string converted = version;
  for (char& c : converted)
    if (c == '.') c = '_';
  return shortName + "_" + converted;
}

namespace {

// What writing a project body changes in the open project, put back after
// the snapshot's body was written.
struct BodyMarks {
  struct Node {
    CZVRKNode* node;
    std::string fileName;
    int modified;
  };
  std::vector<Node> nodes;
  int arrayModified = 0;
  std::string version;
  std::vector<std::pair<CZVRKVersion*, int>> fixed;
  std::vector<std::string> staleFiles;
};

}  // namespace

int CQuillmarkDoc::FixVersion(const std::string& versionName) {
  m_lastFixError.clear();
  CZVRKVersion* version = m_versions->FindVersion(versionName);
  if (!version) return 0;

  CZDlgSysInput& own = Holder();
  const std::string P = own.GetFolder();
  const std::string work = files::Join(P, kWorkFolder);
  const std::string C = files::Join(work, kCheckedFolder);
  const std::string N = version->GetFolderName();
  const std::string S = files::Join(P, N);
  const std::string snapWork = files::Join(S, kWorkFolder);
  auto fail = [&](const std::string& file, const std::string& reason) {
    m_lastFixError = file + (reason.empty() ? std::string() : "\n" + reason);
    return 0;
  };
  // The folder name comes from the project file too: it must stay one
  // folder inside the project folder.
  if (!files::IsSafeName(N)) return fail(S, kUnusableFolderName);
  files::ClearLastFailure();
  for (const std::string& f : {S, snapWork, files::Join(snapWork, kCheckedFolder)})
    if (!files::EnsureFolder(f)) return fail(f, files::LastFailure().reason);

  // Hundreds of checked copies, scripts and copies are synced together.
  files::WriteBatch batch;

  // The tables that go into the snapshot: each checked now, or its last
  // checked copy, or left out.
  CZVRKTableList snapshot;
  snapshot.SetVersionText(version->GetName());
  std::string leftOut, inError;
  for (int i = 0; i < m_tables->GetSize(); ++i) {
    CZVRKTable* t = m_tables->GetAt(i);
    if (t->CheckTable(P)) {
      CZVRKTable* copy = snapshot.AddTable();
      copy->CopyFrom(1, *t);
      for (int a = 0; a < t->GetAttrSize(); ++a) copy->AddAttrCopy(*t->GetAttrAt(a));
      continue;
    }
    CZVRKTable* older = snapshot.AddTable();
    older->SetFileName(t->GetFileName());
    if (older->SerializeTableDef(Archive::kLoad, C)) {
      AppendLine(inError, t->GetLogicalName());
    } else {
      snapshot.RemoveTable(older);
      AppendLine(leftOut, t->GetLogicalName());
    }
  }
  if (!leftOut.empty() || !inError.empty()) {
    std::string text;
    if (!leftOut.empty()) text = kLeftOutTables + leftOut;
    if (!inError.empty()) {
      if (!text.empty()) text += "\n";
      text += kOlderCheckedTables + inError;
    }
    Prompts().Message(text);
  }

  // Scripts are written into the project folder and copied; a script that
  // cannot be written was reported by the writer and stays out.
  const int dbKind = own.GetDBInfo()->GetKind();
  for (int i = 0; i < snapshot.GetSize(); ++i) {
    CZVRKTable* t = snapshot.GetAt(i);
    if (CZFileUtil::WriteTableSql(dbKind, P, *t)) {
      const std::string script = t->GetSqlFileName();
      if (files::IsSafeName(script)) files::CopyFile(files::Join(P, script), files::Join(S, script));
    }
    const std::string def = t->GetFileName();
    if (!files::IsSafeName(def) || !files::FileExists(files::Join(C, def))) continue;
    std::string why;
    if (!files::CopyFile(files::Join(C, def), files::Join(snapWork, def), &why))
      return fail(files::Join(snapWork, def), why);
  }

  // ER diagrams as last saved, and the history files the tree shows.
  for (int i = 0; i < m_nodes->GetSize(); ++i) {
    CZVRKNode* node = m_nodes->GetAt(i);
    if (!node) continue;
    std::string from, to;
    if (node->GetKind() == NODE_ER && files::IsSafeName(node->GetFileName())) {
      from = files::Join(work, node->GetFileName());
      to = files::Join(snapWork, node->GetFileName());
    } else if (node->GetKind() == NODE_HISTORY) {
      from = files::Join(P, kHistoryDataFile);
      to = files::Join(S, kHistoryDataFile);
    } else if (node->GetKind() == NODE_HISTORY_PULL) {
      from = files::Join(P, kHistoryPullFile);
      to = files::Join(S, kHistoryPullFile);
    }
    std::string why;
    if (!from.empty() && files::FileExists(from) && !files::CopyFile(from, to, &why)) return fail(to, why);
  }

  // The snapshot's own project file, written with a holder of its own:
  // no title, not fixed, and a connection record without a password.
  CZDlgSysInput holder;
  holder.SetShortName(N);
  holder.SetSubName(own.GetSubName());
  holder.SetAuthor(own.GetAuthor());
  holder.SetVersion(version->GetName());
  holder.SetFileName(N + kProjectFileExt);
  holder.SetFolder(S);
  holder.GetDBInfo()->SetKind(kDBKindOracle);

  BodyMarks marks;
  for (int i = 0; i < m_nodes->GetSize(); ++i)
    marks.nodes.push_back({m_nodes->GetAt(i), m_nodes->GetAt(i)->GetFileName(), m_nodes->GetAt(i)->GetModified()});
  marks.arrayModified = m_nodes->GetModified();
  marks.version = m_version;
  for (int i = 0; i < m_versions->GetCount(); ++i)
    marks.fixed.emplace_back(m_versions->GetAt(i), m_versions->GetAt(i)->GetFixed());
  marks.staleFiles = m_staleFiles;
  auto restore = [&] {
    for (const BodyMarks::Node& n : marks.nodes) {
      n.node->SetFileName(n.fileName);
      n.node->SetModified(n.modified);
    }
    m_nodes->SetModified(marks.arrayModified);
    m_version = marks.version;
    for (auto& [v, f] : marks.fixed) v->SetFixed(f);
    m_staleFiles = marks.staleFiles;
    m_app.SetCurrentSysInput(nullptr);
  };

  m_app.SetCurrentSysInput(&holder);
  m_bodyFailFile.clear();
  m_bodyFailReason.clear();
  CZUtil::ClearFailures();
  const std::string projectFile = files::Join(S, N + kProjectFileExt);
  Archive ar = Archive::ForStore();
  ar.WriteString(kProjectFileTag);
  const int body = SerializeProjectBody(ar, S);
  restore();
  if (!body)
    return fail(m_bodyFailFile.empty() ? projectFile : files::Join(S, m_bodyFailFile), m_bodyFailReason);
  std::string why;
  if (!ar.SaveFile(projectFile, &why)) return fail(projectFile, why);
  if (!snapshot.SerializeTableList(Archive::kStore, snapWork))
    return fail(files::Join(snapWork, kTableListFile), CZUtil::FailureReason());
  if (!batch.Commit(&why)) return fail(S, why);
  return 1;
}
