#include "app/project_document.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <set>

#include "history/database/data_list_db_ctrl.h"
#include "history/version_list.h"
#include "model/code_tables.h"
#include "model/file_utilities.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "model/working_files.h"
#include "platform/archive.h"
#include "platform/cp932.h"
#include "platform/file_ledger.h"
#include "platform/files.h"
#include "platform/folder_transaction.h"
#include "platform/prompts.h"

namespace {

const char kCodeFile[] = "CodeData.lst";
const char kERExt[] = ".ERZ";

// A path below the project folder: "<a>/<b>".
std::string Rel(const std::string& a, const std::string& b) { return a + "/" + b; }

// What the user is told about a file that could not be read.
const char kDamagedText[] = "ファイルの内容が壊れているか、途中で終わっています。";
const char kUnusableFileName[] = "ファイル名として使えない名前です。";

// The reason a file just read did not read, as a sentence a designer
// reads: what the file layer said of it (a folder or a device in its
// place, too large to be the file, a read error), else what the archive
// met (another kind of file, a form this program does not read), else
// damage. `what` names the kind of file ("テーブル定義").
std::string ReadReason(const std::string& file, const std::string& what = std::string()) {
  if (files::LastFailure().path == file && !files::LastFailure().reason.empty()) return files::LastFailure().reason;
  const std::string& archive = CZUtil::LastFileError();
  const std::string kind = what.empty() ? std::string("このプログラムの") : what + "の";
  if (archive.rfind("ファイルが異なります。", 0) == 0)
    return kind + "ファイルではありません（別の種類のファイルか、中身が壊れています）。";
  if (!archive.empty()) return kind + "ファイルとして読めない形式です（版が異なるか、中身が壊れています）。";
  return kDamagedText;
}

// How long a save waits for another window or program that holds the
// project folder before it asks whether to wait on: longer than a save of
// a large project takes, short enough that a window never seems dead.
constexpr int kFolderWaitMs = 3000;

// Files, each with its reason when there is one, for a message: the first
// ten, then how many more.
std::string FileList(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string list;
  const size_t shown = std::min<size_t>(entries.size(), 10);
  for (size_t i = 0; i < shown; ++i) {
    list += (i ? "\n" : "") + entries[i].first;
    if (!entries[i].second.empty()) list += "\n　" + entries[i].second;
  }
  if (entries.size() > shown) list += cp932::Format("\nほか %d 個のファイル", static_cast<int>(entries.size() - shown));
  return list;
}

}  // namespace

// ------------------------------------------------------------ life cycle

CQuillmarkDoc::CQuillmarkDoc(CZAppContext& app)
    : m_app(app),
      m_nodes(std::make_unique<CZVRKNodeArray>()),
      m_tables(std::make_unique<CZVRKTableList>()),
      m_diagrams(MakeProjectDiagrams(*m_tables)),
      m_codes(std::make_unique<CZCode_List>()),
      m_versions(std::make_unique<CZVRKVersionList>()),
      m_data(std::make_unique<CZDataListDBCtrl>()) {
  Holder().SetProjectDoc(this);
  // The database operations read the connection record given here, after
  // reading and after the connection dialog, and the project folder of the
  // moment.
  m_data->SetDBInfo(*Holder().GetDBInfo());
  m_data->SetProjectFolderSource([this]() { return Holder().GetFolder(); });
  m_data->SetScreenUpdater([this](int hint) { m_app.Host().UpdateAllOpenScreens(hint); });
  // Rows and definitions read after the open are read as one save left
  // them.
  m_data->SetReadHoldSource([this]() { return HoldFolderForReading(); });
  m_tables->SetReadHoldSource([this]() { return HoldFolderForReading(); });
  m_app.SetProjectNodeArray(m_nodes.get());
}

CQuillmarkDoc::~CQuillmarkDoc() {
  for (int i = 0; i < m_nodes->GetSize(); ++i) {
    CZVRKNode* node = m_nodes->GetAt(i);
    if (node && node->GetDocument()) {
      node->GetDocument()->CloseDocument();
      node->SetDocument(nullptr);
    }
  }
  m_app.Host().CloseSearchWindow();
  if (Holder().GetProjectDoc() == this) Holder().SetProjectDoc(nullptr);
  if (m_app.GetProjectNodeArray() == m_nodes.get()) m_app.SetProjectNodeArray(nullptr);
  m_data.reset();
  m_versions.reset();
  m_codes.reset();
  m_diagrams.reset();
  m_tables.reset();
  m_nodes.reset();
}

std::unique_ptr<CQuillmarkDoc> CQuillmarkDoc::NewProject(CZAppContext& app) {
  auto doc = std::make_unique<CQuillmarkDoc>(app);
  // A project whose first write failed does not exist (the message named
  // the file); no document stays registered.
  if (!doc->OnNewDocument()) return nullptr;
  app.GetSysInput().UpdateFileName();
  const std::string version = app.GetSysInput().GetVersion();
  if (!doc->GetVersionList()->HasVersion(version)) doc->GetVersionList()->AddVersion(version, {});
  return doc;
}

std::unique_ptr<CQuillmarkDoc> CQuillmarkDoc::OpenProject(CZAppContext& app, const std::string& path) {
  // A file that fails half way must not leave its identity in the holder.
  const CZDlgSysInput::Identity before = app.GetSysInput().GetIdentity();
  auto doc = std::make_unique<CQuillmarkDoc>(app);
  if (!doc->OnOpenDocument(path)) {
    doc.reset();
    app.GetSysInput().SetIdentity(before);
    return nullptr;
  }
  app.GetSysInput().UpdateFileName();
  return doc;
}

CZVRKHistoryList* CQuillmarkDoc::GetHistoryList() { return &m_versions->GetHistoryList(); }

void CQuillmarkDoc::SetTitle(const std::string& title) {
  m_title = title;
  m_app.Host().SetDocumentTitle(title);
}

CZProjectTree* CQuillmarkDoc::Tree() const { return m_app.GetSysInput().GetProjectView(); }

int CQuillmarkDoc::OnNewDocument() {
  m_nodes->CreateDefaultTree();
  m_nodes->LinkParents();
  // The code list names its node in its file: known now, the first save
  // writes what every later one will.
  if (const CZVRKNode* codes = m_nodes->FindByKind(NODE_CODE_LIST)) m_codes->SetNodeId(codes->GetId());
  m_nodes->ClearModified();
  Holder().UpdateFileName();
  m_app.SetCurrentSysInput(nullptr);
  return SaveProject();
}

int CQuillmarkDoc::OnOpenDocument(const std::string& path) {
  m_app.SetCurrentSysInput(nullptr);
  m_lastReadError.clear();
  m_readStopped = false;
  if (!SerializeProjectFile(Archive::kLoad, path)) {
    if (m_readStopped) {
      Prompts().Message(kNotOpened + path);
      return 0;
    }
    // The file that failed is named, so that one damaged file among many
    // can be found.
    std::string text = kReadFailed;
    if (!m_lastReadError.empty()) text += "\n" + m_lastReadError;
    Prompts().Message(text);
    return 0;
  }
  m_nodes->LinkParents();
  m_codes->BindNodes(*m_nodes);
  Holder().SetProjectDoc(this);
  return 1;
}

int CQuillmarkDoc::OnSaveDocument(const std::string& path) {
  if (path.empty()) {
    Prompts().Message(kNoSavePath);
    return 0;
  }
  return SerializeProjectFile(Archive::kStore, path);
}

int CQuillmarkDoc::SerializeProjectFile(int mode, const std::string& path) {
  if (path.empty()) return 0;
  if (mode == Archive::kLoad) return ReadProject(path);
  const std::string source = m_path.empty() ? std::string() : files::FolderPart(m_path);
  return WriteProject(path, source);
}

// ------------------------------------------------------------ reading

int CQuillmarkDoc::ReadFailed(const std::string& file, const std::string& reason) {
  m_lastReadError = file + (reason.empty() ? std::string() : "\n" + reason);
  return 0;
}

int CQuillmarkDoc::HoldFolder(files::FolderLock& lock, const std::string& folder, files::FolderLock::Mode mode,
                              files::RecoveryReport& done) {
  const bool heldBefore = lock.Held();
  for (;;) {
    const int64_t deadline = files::SteadyMs() + kFolderWaitMs;
    for (;;) {
      const int left = static_cast<int>(std::max<int64_t>(deadline - files::SteadyMs(), 0));
      if (lock.Held() || lock.Take(folder, left, mode)) {
        // What a save whose owner is gone committed counts as made: it is
        // finished before anything is read or decided, so that a read
        // sees that save whole, a save sees its files as another's and
        // asks about them, and nothing ever replays it over a later save.
        const files::RecoveryReport r = files::RecoverFolderTransactions(folder);
        done.rolledForward += r.rolledForward;
        done.removed += r.removed;
        if (!r.failed.empty()) {
          if (!heldBefore) lock.Release();
          done.failed = r.failed;
          return -1;
        }
        if (r.busy == 0) return 1;
        // Another process is finishing such a save right now: it comes
        // first.
        if (!heldBefore) lock.Release();
        ::usleep(50'000);
      }
      if (files::SteadyMs() >= deadline) break;
    }
    if (Prompts().Message(kFolderBusy, PromptButtons::kYesNo) != PromptAnswer::kYes) return 0;
  }
}

int CQuillmarkDoc::TakeFolderLock(files::FolderLock& lock, const std::string& folder) {
  files::RecoveryReport r;
  const int held = HoldFolder(lock, folder, files::FolderLock::Mode::kExclusive, r);
  if (r.rolledForward) Prompts().Message(kRolledForward + folder);
  if (held < 0)
    ReportSaveFailure(r.failed.front().path, std::string(kRecoveryFailed) + "\n" + r.failed.front().reason);
  return held > 0 ? 1 : 0;
}

int CQuillmarkDoc::HoldOtherFolder(files::FolderLock& lock, const std::string& folder, files::FolderLock::Mode mode) {
  files::RecoveryReport r;
  const int held = HoldFolder(lock, folder, mode, r);
  if (r.rolledForward) Prompts().Message(kRolledForward + folder);
  if (held < 0) {
    const files::Failure& f = r.failed.front();
    Prompts().Message(std::string(kRecoveryFailed) + "\n" + f.path + "\n" + f.reason);
  }
  return held > 0 ? 1 : 0;
}

// A hold of the folder: its lock (shared for a read, alone for a write),
// and what is to be told once it is let go (a message box shown while it
// is held would keep the saves of other windows waiting for as long as it
// stands). A write hold serves this window's own saves and reads while it
// lives.
struct CQuillmarkDoc::FolderHold {
  files::FolderLock lock;
  std::vector<std::string> told;
  CQuillmarkDoc* writer = nullptr;  // whose saves and reads it serves
  ~FolderHold() {
    if (writer && writer->m_commandLock == &lock) writer->m_commandLock = nullptr;
    lock.Release();
    if (std::uncaught_exceptions() == 0)
      for (const std::string& text : told) Prompts().Message(text);
  }
};

files::ReadHold CQuillmarkDoc::HoldFolderForReading() { return HoldFolderForReading(Holder().GetFolder()); }

bool CQuillmarkDoc::CommandHolds(const std::string& folder) const {
  return m_commandLock && m_commandLock->Held() && m_commandLock->Folder() == folder;
}

std::shared_ptr<CQuillmarkDoc::FolderHold> CQuillmarkDoc::HoldProjectFolder(
    const std::string& folder, files::FolderLock::Mode mode, const std::string& stopped,
    const std::function<std::string(const files::Failure&)>& failed) {
  auto hold = std::make_shared<FolderHold>();
  files::RecoveryReport r;
  const int held = HoldFolder(hold->lock, folder, mode, r);
  if (r.rolledForward) hold->told.push_back(kRolledForward + folder);
  if (held > 0) return hold;
  // Told in order once the hold goes: what was finished, then why nothing
  // was done.
  hold->told.push_back(held == 0 ? stopped : failed(r.failed.front()));
  return nullptr;
}

files::ReadHold CQuillmarkDoc::HoldFolderForReading(const std::string& folder) {
  // A project never written has nothing to read yet; a version command
  // holds the folder alone already.
  if (folder.empty() || !files::FolderExists(folder) || CommandHolds(folder)) return files::NoHoldNeeded();
  if (auto held = m_readHold.lock(); held && held->lock.Folder() == folder) return held;
  auto hold = HoldProjectFolder(folder, files::FolderLock::Mode::kShared, kNotRead + folder,
                                [](const files::Failure& f) {
                                  return std::string(kReadFailed) + "\n" + f.path + "\n" + kRecoveryFailed + "\n" +
                                         f.reason;
                                });
  if (hold) m_readHold = hold;
  return hold;
}

files::WriteHold CQuillmarkDoc::HoldFolderForWriting() {
  const std::string folder = Holder().GetFolder();
  // A project never written has nothing to keep others from yet; a
  // version command, or another write, holds the folder alone already.
  if (folder.empty() || !files::FolderExists(folder) || CommandHolds(folder)) return files::NoHoldNeeded();
  auto hold = HoldProjectFolder(folder, files::FolderLock::Mode::kExclusive, kNotWritten + folder,
                                [&folder](const files::Failure& f) {
                                  return kNotWritten + folder + "\n" + kRecoveryFailed + "\n" + f.path + "\n" +
                                         f.reason;
                                });
  if (!hold) return nullptr;
  hold->writer = this;
  m_commandLock = &hold->lock;
  return hold;
}

CZProjectParts CQuillmarkDoc::CurrentParts() const {
  return CZProjectParts::Of(*m_nodes, *m_tables, *m_codes, *m_data, m_codes->GetLoaded() != 0,
                            m_data->GetLoaded() != 0);
}

int CQuillmarkDoc::ReadProject(const std::string& path) {
  const std::string folder = files::FolderPart(path);
  // The files are read under the folder's shared hold, as one save left
  // them: another window's save under way is waited for (a save killed
  // part way is finished or undone first), and no save begins its commit
  // until the reading is done. Other windows' opens read beside this one.
  // What is to be told is told once the folder is let go.
  files::FolderLock lock;
  std::vector<std::string> told;
  int read = 0;
  files::RecoveryReport r;
  const int held = files::FolderExists(folder) ? HoldFolder(lock, folder, files::FolderLock::Mode::kShared, r) : 1;
  if (r.rolledForward) told.push_back(kRolledForward + folder);
  if (r.removed) told.push_back(kRemovedUnfinished + folder);
  if (held == 0) {
    // Nothing was read nor touched; the open names the project.
    m_readStopped = true;
    m_lastReadError = path;
  } else if (held < 0) {
    read = ReadFailed(r.failed.front().path, std::string(kRecoveryFailed) + "\n" + r.failed.front().reason);
  } else {
    read = ReadProjectFiles(path, told);
  }
  lock.Release();
  for (const std::string& text : told) Prompts().Message(text);
  return read;
}

int CQuillmarkDoc::ReadProjectFiles(const std::string& path, std::vector<std::string>& told) {
  const std::string folder = files::FolderPart(path);
  // Opening a file that is not there must not leave folders behind.
  if (files::KindOf(path) != files::EntryKind::kFile) return ReadFailed(path, files::KindReasonText(files::KindOf(path)));
  // What the project reads from here on is noted, so that its saves can
  // tell the files that others change meanwhile.
  m_ledger = std::make_unique<files::FileLedger>(folder);
  files::FileLedger::Scope noted(*m_ledger);
  Holder().SetFolder(folder);
  const std::string work = files::Join(folder, kWorkFolder);
  CZFileUtil::EnsureFolder(folder);
  CZFileUtil::EnsureFolder(work);
  CZFileUtil::EnsureFolder(files::Join(work, kCheckedFolder));

  CZUtil::ClearFailures();
  m_bodyFailFile.clear();
  m_bodyFailReason.clear();
  try {
    Archive ar = Archive::LoadFile(path, workfile::kMaxWorkFileBytes);
    if (ar.ReadString() != kProjectFileTag) {
      CZUtil::ReportFileError(CZUtil::kWrongTag, kProjectFileTag);
      return ReadFailed(path, ReadReason(path, "プロジェクト"));
    }
    if (!SerializeProjectBody(ar, {}, path)) {
      if (m_bodyFailFile.empty()) return ReadFailed(path, ReadReason(path, "プロジェクト"));
      const std::string file = files::Join(folder, m_bodyFailFile);
      return ReadFailed(file, m_bodyFailReason.empty() ? ReadReason(file, "項目辞書") : m_bodyFailReason);
    }
  } catch (const ArchiveError&) {
    return ReadFailed(path, ReadReason(path, "プロジェクト"));
  }
  m_data->SetDBInfo(*Holder().GetDBInfo());
  m_nodes->AddMissingRoots();
  if (!SerializeTableListFile(Archive::kLoad, *m_tables)) {
    const std::string file = files::Join(work, kTableListFile);
    return ReadFailed(file, ReadReason(file, "テーブル一覧"));
  }
  // A definition that cannot be read does not keep the project shut: the
  // table shows what was read and its file is never written over (a
  // missing file leaves the table empty, to be saved as it is then). The
  // user is told which files and why.
  std::vector<std::pair<std::string, std::string>> unread;
  for (int i = 0; i < m_tables->GetSize(); ++i) {
    CZVRKTable* t = m_tables->GetAt(i);
    CZUtil::ClearFailures();
    if (t->SerializeTableDef(Archive::kLoad, work)) continue;
    const std::string file = files::Join(work, t->GetFileName());
    std::string reason = files::ReasonText(ENOENT);
    if (t->IsReadIncomplete()) reason = t->GetReadError().empty() ? ReadReason(file, "テーブル定義") : t->GetReadError();
    else if (!files::IsSafeName(t->GetFileName())) reason = kUnusableFileName;
    t->SetReadError(reason);
    unread.emplace_back(file, reason);
  }

  // These files count as empty when missing. One that exists but cannot be
  // read is named, since the project would lose its content at the next
  // save otherwise (the lists refuse to be written over such a file).
  ReadHistoryFiles(Holder().GetFolder(), &unread);
  CZUtil::ClearFailures();
  if (!ReadCodeFile(Holder().GetFolder())) {
    const std::string file = files::Join(work, kCodeFile);
    unread.emplace_back(file, ReadReason(file, "コード表"));
  }
  CZUtil::ClearFailures();
  if (!ReadDataFiles(CurrentHolder().GetFolder())) {
    const std::string file = CZDataList::GetListFilePath(work);
    unread.emplace_back(file, ReadReason(file, "テストデータ一覧"));
  }
  if (!unread.empty()) told.push_back(std::string(kSomeFilesUnread) + FileList(unread));

  ReserveDiagramTableIds();
  m_parts = CurrentParts();

  m_tables->LinkDuplicates();
  m_tables->UseCanonicalEntries();
  m_tables->UpdateSharedFlags();
  m_modified = 0;
  m_treeChanged = 0;
  m_path = path;
  m_app.Host().AddRecentFile(path);
  return 1;
}

std::vector<CZProjectDiagrams::File> CQuillmarkDoc::DiagramFiles() {
  const std::string work = files::Join(Holder().GetFolder(), kWorkFolder);
  std::vector<CZProjectDiagrams::File> list;
  for (int i = 0; i < m_nodes->GetSize(); ++i) {
    CZVRKNode* node = m_nodes->GetAt(i);
    if (node->GetKind() != NODE_ER || !files::IsSafeName(node->GetFileName())) continue;
    const std::string path = files::Join(work, node->GetFileName());
    if (files::FileExists(path)) list.push_back({node->GetId(), path});
  }
  return list;
}

void CQuillmarkDoc::ReserveDiagramTableIds() {
  for (const CZProjectDiagrams::File& f : DiagramFiles())
    for (int id : m_diagrams->TableIdsIn(f.path)) m_nodes->ReserveId(id);
}

int CQuillmarkDoc::SerializeProjectBody(Archive& ar, const std::string& dictFolder, const std::string& readPath) {
  int32_t version = kProjectBodyVersion;
  ar.Exchange(version);
  if (version == 2) {
    if (ar.IsLoading()) {
      // The block is read into the holder; the dictionaries then come from
      // the folder the block leaves there.
      CZDlgSysInput& h = CurrentHolder();
      if (!h.SerializeSysInfo(ar, readPath)) return 0;
      if (!m_nodes->Serialize(ar) || !m_versions->Serialize(ar)) return 0;
      return SerializeBodyV2(ar, dictFolder);
    }
    return SerializeBodyV2(ar, dictFolder);
  }
  if (version == 1 && ar.IsLoading()) {
    CZDlgSysInput& h = CurrentHolder();
    if (!h.SerializeSysInfo(ar, readPath)) return 0;
    if (!m_nodes->Serialize(ar) || !m_versions->Serialize(ar)) return 0;
    return SerializeBodyV1(ar, dictFolder);
  }
  CZUtil::ReportFileError(CZUtil::kWrongVersion, "CQuillmarkDoc");
  return 0;
}

int CQuillmarkDoc::SerializeBodyV2(Archive& ar, const std::string& dictFolder) {
  CZDlgSysInput& h = CurrentHolder();
  const std::string folder = dictFolder.empty() ? h.GetFolder() : dictFolder;
  if (ar.IsStoring()) {
    // The table definition files take the tables' names now; the node list
    // written below must name them so.
    for (int i = 0; i < m_tables->GetSize(); ++i) {
      CZVRKTable* t = m_tables->GetAt(i);
      CZVRKNode* node = t->GetNode();
      if (node && node->GetFileName() != t->GetFileName()) {
        if (!node->GetFileName().empty()) m_staleFiles.push_back(node->GetFileName());
        node->SetFileName(t->GetFileName());
      }
    }
    std::string why;
    if (!h.SerializeSysInfo(ar, {}, &why)) {
      m_bodyFailFile = h.GetFileName();
      m_bodyFailReason = why;
      return 0;
    }
    if (!m_nodes->Serialize(ar) || !m_versions->Serialize(ar)) return 0;
  }
  const char* names[3] = {kAttrBasicFile, kAttrTitleFile, kAttrTypeFile};
  int ok[3] = {m_tables->GetAttrBasicList()->SerializeFile(ar.GetMode(), folder), 0, 0};
  if (ok[0]) ok[1] = m_tables->GetAttrTitleList()->SerializeFile(ar.GetMode(), folder);
  if (ok[1]) ok[2] = m_tables->GetAttrTypeList()->SerializeFile(ar.GetMode(), folder);
  for (int i = 0; i < 3; ++i) {
    if (!ok[i]) {
      m_bodyFailFile = std::string(kWorkFolder) + "/" + names[i];
      // A read is told why by the open, in words.
      if (ar.IsStoring()) m_bodyFailReason = CZUtil::FailureReason();
      return 0;
    }
  }
  return FinishBody();
}

int CQuillmarkDoc::SerializeBodyV1(Archive& ar, const std::string& dictFolder) {
  CZDlgSysInput& h = CurrentHolder();
  const std::string folder = dictFolder.empty() ? h.GetFolder() : dictFolder;
  if (!m_tables->GetAttrBasicList()->SerializeFile(ar.GetMode(), folder)) {
    m_bodyFailFile = Rel(kWorkFolder, kAttrBasicFile);
    return 0;
  }
  if (!m_tables->GetAttrTypeList()->SerializeFile(ar.GetMode(), folder)) {
    m_bodyFailFile = Rel(kWorkFolder, kAttrTypeFile);
    return 0;
  }
  MoveLogicalNamesToTitleList();
  return FinishBody();
}

int CQuillmarkDoc::FinishBody() {
  CZDlgSysInput& h = CurrentHolder();
  m_version = h.GetVersion();
  m_nodes->ClearModified();
  if (CZVRKVersion* v = m_versions->FindVersion(h.GetVersion())) v->SetFixed(h.IsVersionFixed());
  return 1;
}

void CQuillmarkDoc::MoveLogicalNamesToTitleList() {
  CZAttrBasicList* basics = m_tables->GetAttrBasicList();
  if (basics->GetItemVersion() != 1) return;
  CZAttrTitleList* titles = m_tables->GetAttrTitleList();
  int maxId = titles->GetMaxId();
  for (int i = 0; i < basics->GetSize(); ++i) {
    CZAttrBasic* entry = basics->GetAt(i);
    if (entry && entry->GetEmbeddedTitle() && !entry->GetEmbeddedTitle()->GetName().empty()) {
      CZAttrTitle* title = titles->AddTitle(entry->ReleaseEmbeddedTitle());
      maxId = std::max(maxId, title->GetId());
    }
  }
  // Entries that keep their old ids must not be handed out again.
  titles->SetMaxId(maxId);
}

void CQuillmarkDoc::LinkTablesToNodes(CZVRKTableList& list) {
  for (int i = 0; i < list.GetSize(); ++i) {
    CZVRKTable* t = list.GetAt(i);
    t->SetNode(m_nodes->FindById(t->GetNodeId()));
    t->UpdateNodeText();
  }
}

int CQuillmarkDoc::SerializeTableListFile(int mode, CZVRKTableList& list, const std::string& folder) {
  const std::string f = folder.empty() ? CurrentHolder().GetFolder() : folder;
  CZFileUtil::EnsureFolder(f);
  CZFileUtil::EnsureFolder(files::Join(f, kWorkFolder));
  if (!list.SerializeTableList(mode, files::Join(f, kWorkFolder))) return 0;
  LinkTablesToNodes(list);
  return 1;
}

int CQuillmarkDoc::ReadHistoryFiles(const std::string& folder, std::vector<std::pair<std::string, std::string>>* unread) {
  if (folder.empty()) return 0;
  CZVRKHistoryList& automatic = m_versions->GetHistoryList();
  CZVRKHistoryList& edited = m_versions->GetPullHistoryList();
  // Both are read whatever the first gave: a list left unread would be
  // written over its file as an empty one.
  int ok = 1;
  for (auto [list, which] : {std::pair{&automatic, int(CZVRKHistoryList::kAutomatic)},
                             std::pair{&edited, int(CZVRKHistoryList::kEdited)}}) {
    CZUtil::ClearFailures();
    if (list->SerializeFile(1, folder, which)) continue;
    ok = 0;
    const std::string file = files::Join(folder, CZVRKHistoryList::FileName(which));
    if (unread) unread->emplace_back(file, ReadReason(file, "変更履歴"));
  }
  m_versions->RelinkHistory();
  automatic.LinkRecords(edited);
  automatic.MarkAdopted();
  return ok;
}

int CQuillmarkDoc::ReadCodeFile(const std::string& folder) {
  return m_codes->SerializeFile(1, files::Join(files::Join(folder, kWorkFolder), kCodeFile));
}

int CQuillmarkDoc::ReadDataFiles(const std::string& folder) {
  const std::string work = files::Join(folder, kWorkFolder);
  CZFileUtil::EnsureFolder(folder);
  CZFileUtil::EnsureFolder(work);
  m_data->SetRootNode(m_nodes->FindByKind(NODE_DATA_LIST));
  const std::string listPath = CZDataList::GetListFilePath(work);
  // A missing list is an empty one.
  int ok = files::Exists(listPath) ? m_data->SerializeFile(1, listPath) : 1;
  for (int i = 0; i < m_data->GetSize(); ++i) {
    CZDataTableList* set = m_data->GetAt(i);
    set->SetNode(m_nodes->FindById(set->GetNodeId()));
    // The list names its tables by id until it is written again, also
    // those it no longer finds.
    for (int j = 0; j < set->GetSize(); ++j) m_nodes->ReserveId(set->GetAt(j)->GetTableNodeId());
    set->Relink(m_nodes.get(), m_tables.get());
    // Each data file lies under the names read now until a save moves it.
    for (int j = 0; j < set->GetSize(); ++j) {
      CZDataTable* dt = set->GetAt(j);
      const std::string name = set->GetName();
      const std::string physical = dt->GetTable() ? dt->GetTable()->GetPhysicalName() : std::string();
      const bool named = dt->GetTable() && files::IsSafeName(name) && files::IsSafeName(physical);
      dt->SetStoredFile(named ? Rel(Rel(kWorkFolder, name), physical + ".dat") : std::string());
    }
  }
  return ok;
}

// ------------------------------------------------------------ writing

void CQuillmarkDoc::ReportSaveFailure(const std::string& file, const std::string& reason) {
  m_lastSaveError = file + (reason.empty() ? std::string() : "\n" + reason);
  Prompts().Message(kWriteFailed + m_lastSaveError);
}

int CQuillmarkDoc::WriteProject(const std::string& path, const std::string& sourceFolder) {
  m_lastSaveError.clear();
  const std::string folder = files::FolderPart(path);
  const bool elsewhere = !sourceFolder.empty() && sourceFolder != folder;
  // A project going to another folder carries along files of its own
  // folder (diagrams and rows never loaded, checked copies): they are read
  // as one save left them, the saves of other windows there waiting until
  // they are staged. The hold goes before this save takes the new folder.
  files::ReadHold sourceHold;
  if (elsewhere && !(sourceHold = HoldFolderForReading(sourceFolder))) {
    Prompts().Message(kNotSaved);
    return 0;
  }
  Holder().SetFolder(folder);
  const std::string work = files::Join(folder, kWorkFolder);
  // A folder the project's files go into that cannot be made (a file of
  // its name in the way, a folder that takes nothing new) is named with
  // why.
  files::ClearLastFailure();
  for (const std::string& f : {folder, work}) {
    if (files::EnsureFolder(f)) continue;
    ReportSaveFailure(f, files::LastFailure().reason);
    return 0;
  }
  CZFileUtil::EnsureFolder(files::Join(work, kCheckedFolder));
  const std::string sourceWork = elsewhere ? files::Join(sourceFolder, kWorkFolder) : work;

  // The files this project read or wrote, to tell from those others
  // changed. A project written into another folder (a new one, or saved
  // under another name) starts a ledger there, kept once the save is made.
  std::unique_ptr<files::FileLedger> freshLedger;
  files::FileLedger* ledger = m_ledger.get();
  if (!ledger || ledger->Root() != folder) {
    freshLedger = std::make_unique<files::FileLedger>(folder);
    ledger = freshLedger.get();
  }

  // Every file is written into the transaction's stage; its commit puts
  // them all in place at once (see platform/folder_transaction.h).
  files::FolderTransaction tx(folder);
  if (!tx.Ok() || !files::EnsureFolder(tx.StagePath(kWorkFolder))) {
    ReportSaveFailure(path, tx.GetFailure().reason.empty() ? files::ReasonText(EACCES) : tx.GetFailure().reason);
    return 0;
  }
  const std::string stage = tx.StageFolder();
  // One batch syncs the staged files once instead of after every file.
  files::WriteBatch batch;
  files::ClearLastFailure();

  // What a failed save must put back: the nodes' file names and modified
  // marks (the body clears them as it writes) and the tables' marks.
  struct NodeState {
    CZVRKNode* node;
    std::string fileName;
    int modified;
  };
  std::vector<NodeState> fileNames;
  for (int i = 0; i < m_nodes->GetSize(); ++i)
    fileNames.push_back({m_nodes->GetAt(i), m_nodes->GetAt(i)->GetFileName(), m_nodes->GetAt(i)->GetModified()});
  const int arrayModified = m_nodes->GetModified();
  // The nodes edited since the last save (the body clears their marks as
  // it is written).
  std::set<const CZVRKNode*> edited;
  for (const NodeState& n : fileNames)
    if (n.modified) edited.insert(n.node);
  // The tables' marks and the names of their definition files (a table
  // renamed since the last save still reads its definition under the old
  // one).
  struct TableMarks {
    CZVRKTable* table;
    int modified;
    std::string fileName;
  };
  std::vector<TableMarks> tableMarks;
  for (int i = 0; i < m_tables->GetSize(); ++i)
    tableMarks.push_back({m_tables->GetAt(i), m_tables->GetAt(i)->GetModified(), m_tables->GetAt(i)->GetFileName()});
  const std::string versionBefore = m_version;
  std::set<std::string> tableFiles;
  std::string clash;
  for (int i = 0; i < m_tables->GetSize(); ++i) {
    m_tables->GetAt(i)->SetFileName(m_tables->GetAt(i)->MakeFileName());
    m_tables->GetAt(i)->UpdateIdxNames();
    if (!tableFiles.insert(m_tables->GetAt(i)->GetFileName()).second) clash = m_tables->GetAt(i)->GetFileName();
  }
  if (!clash.empty()) {
    // Two tables of one name would share one definition file, and the one
    // written last would silently replace the other.
    for (const TableMarks& t : tableMarks) t.table->SetFileName(t.fileName);
    ReportSaveFailure(files::Join(work, clash), "同じ名前のテーブル定義が複数あります。名前を変更してください。");
    return 0;
  }

  // ER diagram files take their node's name. A name that is no safe file
  // name, or a file of the new name that exists already, keeps the old
  // name; the user is told.
  struct ERFile {
    CZVRKNode* node;
    std::string from;  // the file as it lies in the source "_work"
  };
  std::vector<ERFile> erFiles;
  std::vector<std::string> erRefused;
  for (int i = 0; i < m_nodes->GetSize(); ++i) {
    CZVRKNode* node = m_nodes->GetAt(i);
    if (!node || node->GetKind() != NODE_ER) continue;
    const std::string oldName = node->GetFileName();
    const std::string newName = node->GetName() + kERExt;
    if (newName != oldName) {
      if (!files::IsSafeName(newName) || files::Exists(files::Join(work, newName))) {
        erRefused.push_back(oldName + " -> " + newName);
      } else {
        node->SetFileName(newName);
      }
    }
    if (!node->GetFileName().empty() && files::IsSafeName(node->GetFileName()))
      erFiles.push_back({node, files::IsSafeName(oldName) ? oldName : std::string()});
  }
  if (!erRefused.empty()) {
    std::string text = "ER図ファイルの名前を変更できませんでした。\n";
    for (const std::string& r : erRefused) text += r + "\n";
    Prompts().Message(text);
  }

  std::vector<int> written;  // the nodes whose diagrams were written
  std::vector<int> leftAlone;  // diagrams not written on purpose
  auto undo = [&]() {
    // Nothing was saved: the diagrams stay changed and the nodes keep the
    // file names their files still have.
    for (int id : written) m_diagrams->SetModified(id, 1);
    for (const NodeState& n : fileNames) {
      n.node->SetFileName(n.fileName);
      n.node->SetModified(n.modified);
    }
    m_nodes->SetModified(arrayModified);
    for (const TableMarks& t : tableMarks) {
      t.table->SetModified(t.modified);
      t.table->SetFileName(t.fileName);
    }
    m_version = versionBefore;
    m_staleFiles.clear();
  };
  auto fail = [&](const std::string& file, const std::string& reason) {
    undo();
    ReportSaveFailure(tx.RootPathOf(file), reason);
    return 0;
  };

  // 1. The project file, which also writes the dictionaries.
  const std::string projectRel = files::NamePart(path);
  {
    m_staleFiles.clear();
    m_bodyFailFile.clear();
    m_bodyFailReason.clear();
    CZUtil::ClearFileError();
    Archive ar = Archive::ForStore();
    ar.WriteString(kProjectFileTag);
    if (!SerializeProjectBody(ar, stage)) {
      return fail(files::Join(folder, m_bodyFailFile.empty() ? projectRel : m_bodyFailFile),
                  m_bodyFailReason.empty() ? CZUtil::FailureReason() : m_bodyFailReason);
    }
    std::string why;
    if (!ar.SaveFile(tx.StagePath(projectRel), &why)) return fail(path, why);
    // The project file goes in last.
    tx.PutLast(projectRel);
  }
  m_nodes->AddMissingRoots();

  // 2. The table list and every definition; the files of renamed tables
  // go. A definition that was not read whole keeps its file as it is (a
  // project going to a new folder takes the file along as it is); lists
  // not read whole are named to the user after the save.
  std::vector<std::string> notSaved;
  if (!SerializeTableListFile(Archive::kStore, *m_tables, stage))
    return fail(files::Join(work, kTableListFile), CZUtil::FailureReason());
  for (int i = 0; i < m_tables->GetSize(); ++i) {
    CZVRKTable* t = m_tables->GetAt(i);
    if (t->IsReadIncomplete()) {
      notSaved.push_back(files::Join(work, t->GetFileName()));
      const std::string src = files::Join(sourceWork, t->GetFileName());
      std::string why;
      if (elsewhere && files::FileExists(src) &&
          !files::CopyFile(src, tx.StagePath(Rel(kWorkFolder, t->GetFileName())), &why))
        return fail(files::Join(work, t->GetFileName()), why);
      continue;
    }
    if (!t->SerializeTableDef(Archive::kStore, files::Join(stage, kWorkFolder)))
      return fail(files::Join(work, t->GetFileName()), CZUtil::FailureReason());
  }
  if (!elsewhere) {
    for (const std::string& stale : m_staleFiles)
      if (files::IsSafeName(stale)) tx.Delete(Rel(kWorkFolder, stale));
  }

  // 3. ER diagrams: the loaded and changed ones are written; a renamed
  // one that was not changed moves; when the project goes to a new
  // folder, the others are carried along. A diagram that was not read
  // whole is never written over its file: it is left as an unchanged one.
  for (const ERFile& f : erFiles) {
    const int id = f.node->GetId();
    CZProjectDiagrams::State state = m_diagrams->StateOf(id);
    const std::string rel = Rel(kWorkFolder, f.node->GetFileName());
    const bool renamed = !f.from.empty() && f.from != f.node->GetFileName();
    if (state == CZProjectDiagrams::State::kReadIncomplete) {
      notSaved.push_back(files::Join(folder, rel));
      leftAlone.push_back(id);
      state = CZProjectDiagrams::State::kNotLoaded;
    }
    if (state == CZProjectDiagrams::State::kChanged) {
      if (!m_diagrams->Write(id, tx.StagePath(rel))) return fail(files::Join(folder, rel), CZUtil::FailureReason());
      written.push_back(id);
      if (renamed && !elsewhere) {
        tx.Delete(Rel(kWorkFolder, f.from));
        tx.ExpectNew(rel);
      }
    } else if (elsewhere && !f.from.empty()) {
      const std::string src = files::Join(sourceWork, f.from);
      std::string why;
      if (files::FileExists(src) && !files::CopyFile(src, tx.StagePath(rel), &why))
        return fail(files::Join(folder, rel), why);
    } else if (renamed && files::FileExists(files::Join(work, f.from))) {
      if (!tx.Move(Rel(kWorkFolder, f.from), rel)) return fail(tx.GetFailure().path, tx.GetFailure().reason);
    }
  }

  // 4. Histories, code tables and test data. A list whose file was not
  // read whole is not written: its file stays as it is, and the user is
  // told after the save.
  {
    CZVRKHistoryList& automatic = m_versions->GetHistoryList();
    CZVRKHistoryList& edited = m_versions->GetPullHistoryList();
    for (auto [list, which] : {std::pair{&automatic, int(CZVRKHistoryList::kAutomatic)},
                               std::pair{&edited, int(CZVRKHistoryList::kEdited)}}) {
      const std::string file = files::Join(folder, CZVRKHistoryList::FileName(which));
      if (!list->GetLoaded()) {
        notSaved.push_back(file);
        continue;
      }
      std::string why;
      if (!list->SerializeFile(0, stage, which, &why)) return fail(file, CZUtil::FailureReason());
    }
    automatic.LinkRecords(edited);
    automatic.MarkAdopted();
  }
  if (!m_codes->GetLoaded()) {
    notSaved.push_back(files::Join(work, kCodeFile));
  } else if (!m_codes->SerializeFile(0, files::Join(files::Join(stage, kWorkFolder), kCodeFile))) {
    return fail(files::Join(work, kCodeFile), CZUtil::FailureReason());
  }
  m_data->SetRootNode(m_nodes->FindByKind(NODE_DATA_LIST));
  m_data->PruneDeletedColumns();
  if (!m_data->GetLoaded()) {
    notSaved.push_back(CZDataList::GetListFilePath(work));
  } else if (!m_data->SerializeFile(0, CZDataList::GetListFilePath(files::Join(stage, kWorkFolder)))) {
    return fail(CZDataList::GetListFilePath(work), CZUtil::FailureReason());
  }
  // The data files: each one lies under the names of its data set and
  // table as they were last read or saved, and moves with a new name.
  std::vector<std::pair<CZDataTable*, std::string>> dataFiles;  // new stored file of each
  std::set<std::string> setFolders, oldSetFolders, carried;
  for (int i = 0; i < m_data->GetSize(); ++i) {
    CZDataTableList* set = m_data->GetAt(i);
    const std::string name = set->GetName();
    if (!files::IsSafeName(name)) return fail(files::Join(work, name), "データセット名がフォルダ名に使えません。");
    const std::string setRel = Rel(kWorkFolder, name);
    setFolders.insert(setRel);
    files::EnsureFolder(tx.StagePath(setRel));
    for (int j = 0; j < set->GetSize(); ++j) {
      CZDataTable* dt = set->GetAt(j);
      if (!dt->GetTable()) continue;
      const std::string physical = dt->GetTable()->GetPhysicalName();
      const std::string newRel = Rel(setRel, physical + ".dat");
      if (!files::IsSafeName(physical))
        return fail(files::Join(folder, newRel), "テーブルの物理名がファイル名に使えません。");
      const std::string oldRel = dt->GetStoredFile().empty() ? newRel : dt->GetStoredFile();
      const bool moved = oldRel != newRel;
      if (moved) oldSetFolders.insert(files::FolderPart(oldRel));
      dataFiles.emplace_back(dt, newRel);
      // The rows of a table whose definition was not read whole are shown
      // as their file holds them; the file is written again only for an
      // edit of them (else it stays as it is, also its bytes).
      const bool keepFile = dt->GetTable()->IsReadIncomplete() && !edited.count(dt->GetNode());
      if (dt->GetRowsLoaded() && !keepFile) {
        dt->PruneDeletedColumns();
        if (!dt->SerializeFile(0, tx.StagePath(newRel))) return fail(files::Join(folder, newRel), CZUtil::FailureReason());
        if (moved && !elsewhere) {
          tx.Delete(oldRel);
          tx.ExpectNew(newRel);
        }
      } else if (elsewhere) {
        // Rows never loaded come along as they are.
        const std::string src = files::Join(sourceFolder, oldRel);
        carried.insert(oldRel);
        std::string why;
        if (files::FileExists(src) && !files::CopyFile(src, tx.StagePath(newRel), &why))
          return fail(files::Join(folder, newRel), why);
      } else if (moved && files::FileExists(files::Join(folder, oldRel))) {
        if (!tx.Move(oldRel, newRel)) return fail(tx.GetFailure().path, tx.GetFailure().reason);
      }
      carried.insert(oldRel);
    }
  }
  if (elsewhere) {
    // Other files of the data sets' folders come along too.
    std::set<std::string> sourceSets = oldSetFolders;
    sourceSets.insert(setFolders.begin(), setFolders.end());
    for (const std::string& setRel : sourceSets) {
      for (const std::string& file : files::List(files::Join(sourceFolder, setRel))) {
        const std::string rel = Rel(setRel, file);
        const std::string src = files::Join(sourceFolder, rel);
        std::string why;
        if (carried.count(rel) || !files::FileExists(src) || files::FileExists(tx.StagePath(rel))) continue;
        if (!files::CreateFolderTree(files::FolderPart(tx.StagePath(rel))) || !files::CopyFile(src, tx.StagePath(rel), &why))
          return fail(files::Join(folder, rel), why);
      }
    }
    // The last checked copies of the table definitions.
    const std::string src = files::Join(sourceWork, kCheckedFolder);
    const std::string rel = Rel(kWorkFolder, kCheckedFolder);
    files::EnsureFolder(tx.StagePath(rel));
    for (const std::string& file : files::List(src)) {
      std::string why;
      if (files::FileExists(files::Join(src, file)) &&
          !files::CopyFile(files::Join(src, file), files::Join(tx.StagePath(rel), file), &why))
        return fail(files::Join(files::Join(work, kCheckedFolder), file), why);
    }
  } else {
    // The folder of a renamed data set goes once its files have moved.
    for (const std::string& f : oldSetFolders)
      if (!setFolders.count(f)) tx.RemoveFolderIfEmpty(f);
  }

  // 5. Everything is written. The folder's lock keeps the saves of other
  // windows and programs out from here until this one has committed or
  // given up, the question included, so that what is checked stays true:
  // first what a save whose owner is gone left is finished, then the
  // change is worked out against the folder as it is, and a file that
  // someone else changed since this project last read or wrote it
  // (another window saving the same project) is not written over without
  // asking; No leaves every file as it is.
  sourceHold.reset();
  files::FolderLock ownLock;
  const bool commandHolds = CommandHolds(folder);
  files::FolderLock& lock = commandHolds ? *m_commandLock : ownLock;
  auto leaveUnsaved = [&]() {
    undo();
    tx.Abandon();
    Prompts().Message(kNotSaved);
    return 0;
  };
  if (!TakeFolderLock(lock, folder)) {
    // Stopped waiting (then nothing is said yet), or the failure was shown.
    if (!m_lastSaveError.empty()) {
      undo();
      tx.Abandon();
      return 0;
    }
    return leaveUnsaved();
  }
  if (!tx.Prepare()) return fail(tx.GetFailure().path, tx.GetFailure().reason);
  std::vector<std::pair<std::string, std::string>> changed;
  std::vector<std::string> changedRels;
  for (const files::FolderTransaction::Change& change : tx.Changes()) {
    const std::string file = files::Join(folder, change.rel);
    // Deleting what is gone already loses nothing.
    if (change.remove && !files::Exists(file)) continue;
    if (!ledger->ChangedSince(file)) continue;
    changed.emplace_back(file, std::string());
    changedRels.push_back(change.rel);
  }
  if (!changed.empty()) {
    // What the other side changed, by name where the files tell it, then
    // the files; Enter keeps the other side's work.
    std::string parts;
    for (const std::string& line : DescribeOtherSave(freshLedger ? CZProjectParts() : m_parts, CurrentParts(), folder,
                                                     projectRel, changedRels))
      parts += "　" + line + "\n";
    const std::string text =
        (parts.empty() ? std::string() : std::string(kOthersChanges) + parts + "\n") + kChangedElsewhere +
        FileList(changed) + kOverwriteQuestion;
    if (Prompts().Message(text, PromptButtons::kYesNo, PromptAnswer::kNo, PromptIcon::kWarning) != PromptAnswer::kYes)
      return leaveUnsaved();
  }
  if (!tx.Commit()) {
    if (!tx.Committed()) return fail(tx.GetFailure().path, tx.GetFailure().reason);
    // The change is made but not finished; whoever uses the folder next
    // finishes it.
    Prompts().Message(std::string(kSaveUnfinished) + tx.GetFailure().path + "\n" + tx.GetFailure().reason);
  } else {
    // What the folder holds now is this project's.
    for (const files::FolderTransaction::Change& change : tx.Changes()) {
      uint64_t hash = 0;
      const bool known = tx.HashOf(change.rel, hash);
      ledger->NoteFile(files::Join(folder, change.rel), known ? &hash : nullptr);
    }
    for (const std::string& rel : tx.Unchanged()) ledger->NoteHeld(files::Join(folder, rel));
  }
  if (!commandHolds) lock.Release();
  if (freshLedger) m_ledger = std::move(freshLedger);
  // A diagram left as its file is on purpose (it shows a table whose
  // definition was not read whole) was named above; it does not keep the
  // project unsaved.
  for (int id : leftAlone) m_diagrams->SetModified(id, 0);
  m_staleFiles.clear();
  for (auto& [dt, rel] : dataFiles) dt->SetStoredFile(rel);
  for (const std::string& f : setFolders) files::EnsureFolder(files::Join(folder, f));

  m_tables->LinkDuplicates();
  m_tables->UseCanonicalEntries();
  m_tables->UpdateSharedFlags();
  m_parts = CurrentParts();
  m_modified = 0;
  m_treeChanged = 0;
  m_path = path;
  m_app.Host().AddRecentFile(path);
  if (!notSaved.empty()) {
    std::string text = kNotWrittenBack;
    for (const std::string& f : notSaved) text += "\n" + f;
    Prompts().Message(text);
  }
  return 1;
}

// ------------------------------------------------------------ close, save

int CQuillmarkDoc::CheckCloseProject() {
  if (m_closeConfirmed) return 1;
  // Changes that belong to no node (the connection record) mark the
  // document itself.
  int modified = m_treeChanged || m_modified;
  for (const CZProjectDiagrams::Mark& mark : m_diagrams->ChangeMarks()) {
    CZVRKNode* node = m_nodes->FindById(mark.nodeId);
    if (node && !node->GetModified()) node->SetModified(mark.modified);
  }
  for (int i = 0; i < m_nodes->GetSize(); ++i)
    if (m_nodes->GetAt(i)->GetModified()) modified = 1;
  if (modified) {
    PromptAnswer a = Prompts().Message(kCloseQuestion, PromptButtons::kYesNoCancel);
    if (a == PromptAnswer::kCancel) return 0;
    // A save that failed keeps the project open: its error was shown.
    if (a == PromptAnswer::kYes && !SaveProject()) return 0;
    for (int i = 0; i < m_nodes->GetSize(); ++i) m_nodes->GetAt(i)->SetModified(0);
  }
  m_closeConfirmed = 1;
  return 1;
}

std::vector<std::string> CQuillmarkDoc::FilesChangedOnDisk() const {
  return m_ledger ? m_ledger->ChangedFiles() : std::vector<std::string>();
}

int CQuillmarkDoc::SaveProject() {
  CZDlgSysInput& h = Holder();
  if (h.GetFolder().empty()) {
    h.SetMode(CZDlgSysInput::kModeNewVersion);
    if (!m_app.Host().RunSysInputDialog(h)) {
      Prompts().Message(kFolderUnknown);
      return 0;
    }
  }
  // The project is written where it was read from.
  const std::string path = m_path.empty() ? files::Join(h.GetFolder(), h.GetFileName()) : m_path;
  return OnSaveDocument(path);
}

std::vector<std::unique_ptr<CZVRKNode>> CQuillmarkDoc::TakeVersionHistory() {
  m_version.clear();
  Holder().SetVersion({});
  std::vector<std::unique_ptr<CZVRKNode>> taken;
  CZVRKNodeArray::ChangeBatch batch(m_nodes.get());
  // Both are leaves of the tree: nothing hangs below them.
  for (int kind : {NODE_HISTORY, NODE_HISTORY_PULL}) {
    while (CZVRKNode* node = m_nodes->FindByKind(kind)) {
      CZVRKNode* parent = ParentOf(node);
      taken.push_back(m_nodes->TakeNode(node));
      RenumberChildren(-1, parent);
    }
  }
  return taken;
}

int CQuillmarkDoc::SaveProjectAs() {
  // OK drops the version history (written over the project itself when
  // the same folder and name are given): Enter keeps it.
  if (Prompts().Message(kSaveAsQuestion, PromptButtons::kOkCancel, PromptAnswer::kCancel) != PromptAnswer::kOk) {
    Prompts().Message(kNotSaved);
    return 0;
  }
  // Everything the save under another name changes of this project before
  // it knows that it completes is put back when it does not: the identity
  // and the version the dialog gives (which adds the version to the list,
  // or takes the snapshot folder from a fixed one), the version history
  // taken out of the tree with the numbering of its siblings, the marks
  // of what is unsaved, the title. The project then stays exactly as it
  // was: the window goes on with it, and its next save writes what it
  // would have written before.
  CZDlgSysInput& h = Holder();
  const CZDlgSysInput::Identity identity = h.GetIdentity();
  const CZVRKVersionList::Saved versions = m_versions->Save();
  const std::string title = m_title, version = m_version;
  const int modified = m_modified, treeChanged = m_treeChanged, arrayModified = m_nodes->GetModified();
  const bool inTreeOrder = m_nodes->IsInTreeOrder();
  struct NodeMarks {
    CZVRKNode* node;
    int order, modified;
  };
  std::vector<NodeMarks> marks;
  for (int i = 0; i < m_nodes->GetSize(); ++i)
    marks.push_back({m_nodes->GetAt(i), m_nodes->GetAt(i)->GetOrder(), m_nodes->GetAt(i)->GetModified()});
  std::vector<std::unique_ptr<CZVRKNode>> history;  // taken out, their screens still open
  std::vector<std::string> madeFolders;             // made for the project in its new place
  auto restore = [&]() {
    {
      CZVRKNodeArray::ChangeBatch batch(m_nodes.get());
      for (std::unique_ptr<CZVRKNode>& node : history) m_nodes->NewNode(node.release());
      history.clear();
      std::vector<CZVRKNode*> order;
      std::set<const CZVRKNode*> listed;
      for (const NodeMarks& n : marks) {
        order.push_back(n.node);
        listed.insert(n.node);
      }
      for (int i = 0; i < m_nodes->GetSize(); ++i)
        if (!listed.count(m_nodes->GetAt(i))) order.push_back(m_nodes->GetAt(i));
      m_nodes->Reorder(order);
      for (const NodeMarks& n : marks) {
        n.node->SetOrder(n.order);
        n.node->SetModified(n.modified);
      }
      m_nodes->SetModified(arrayModified);
      if (inTreeOrder) m_nodes->MarkInTreeOrder();
    }
    m_versions->Restore(versions);
    h.SetIdentity(identity);
    SetTitle(title);
    m_version = version;
    m_modified = modified;
    m_treeChanged = treeChanged;
    for (auto f = madeFolders.rbegin(); f != madeFolders.rend(); ++f) files::RemoveEmptyFolder(*f);
  };
  h.SetMode(CZDlgSysInput::kModeSaveAs);
  if (!m_app.Host().RunSysInputDialog(h)) {
    restore();
    Prompts().Message(kNotSaved);
    return 0;
  }
  const std::string newPath = files::Join(h.GetFolder(), h.GetShortName() + kProjectFileExt);
  if (newPath != m_path && files::Exists(newPath)) {
    restore();
    Prompts().Message("指定されたフォルダ内に同じシステムがすでに登録されています。\nシステム名を変更してください。");
    return 0;
  }
  // What the copy carries along from this project's folder is read as one
  // save left it: the folder is held before the version history goes
  // until the copy is made.
  const std::string source = m_path.empty() ? std::string() : files::FolderPart(m_path);
  const std::string target = files::FolderPart(newPath);
  files::ReadHold sourceHold;
  if (!source.empty() && source != target && !(sourceHold = HoldFolderForReading(source))) {
    restore();
    Prompts().Message(kNotSaved);
    return 0;
  }
  const std::string targetWork = files::Join(target, kWorkFolder);
  for (const std::string& f : {target, targetWork, files::Join(targetWork, kCheckedFolder)})
    if (!files::Exists(f)) madeFolders.push_back(f);
  {
    // The window goes on showing the project as it is (the tree with its
    // version history, the title) while the copy is written and while a
    // message of the save stands; it shows the copy once it is saved.
    CZVRKNodeArray::ChangeBatch shown(m_nodes.get());
    history = TakeVersionHistory();
    h.SetFileName(h.GetShortName() + kProjectFileExt);
    if (!SerializeProjectFile(Archive::kStore, newPath)) {
      restore();
      return 0;
    }
  }
  h.UpdateFileName();
  // Saved: the version history's screens close, and its nodes go.
  for (std::unique_ptr<CZVRKNode>& node : history) {
    if (!node->GetDocument()) continue;
    node->GetDocument()->CloseDocument();
    node->SetDocument(nullptr);
  }
  history.clear();
  m_app.Host().UpdateAllOpenScreens(kHintNodeDeleted);
  return 1;
}
