#include "app/project_document.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <set>

#include "history/database/data_list_db_ctrl.h"
#include "history/version_list.h"
#include "model/code_tables.h"
#include "model/er_model_list.h"
#include "model/file_utilities.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/archive.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts.h"

namespace {

const char kCodeFile[] = "CodeData.lst";
const char kERExt[] = ".ERZ";

std::string Native(const std::string& path) {
  std::string out;
  return cp932::ToUtf8(path, out) ? out : std::string();
}

void SyncFolder(const std::string& folder) {
  std::string n = Native(folder);
  if (n.empty()) return;
  int fd = ::open(n.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Relative paths of every file below root ("a/b"), folders first walked.
void ListFiles(const std::string& root, const std::string& rel, std::vector<std::string>& out) {
  const std::string here = rel.empty() ? root : files::Join(root, rel);
  for (const std::string& name : files::List(here)) {
    const std::string r = rel.empty() ? name : rel + "/" + name;
    if (files::FolderExists(files::Join(root, r)))
      ListFiles(root, r, out);
    else
      out.push_back(r);
  }
}

std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  return std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

}  // namespace

// One save: the files written into a staging folder beside the project,
// then moved into place together.
struct CQuillmarkDoc::SaveStage {
  std::string folder;   // the project folder F
  std::string staging;  // F/.orvane-save-*
  std::string backup;   // F/.orvane-backup-*, made when the first old file is moved aside
  struct ERRename {
    std::string from, to;
  };
  std::vector<ERRename> erRenames;  // done in the project's "_work" at commit
  std::vector<std::string> staleFiles;  // old definition files, deleted after commit
  std::string failFile, failReason;

  std::string Stage(const std::string& rel) const { return files::Join(staging, rel); }
  std::string Target(const std::string& rel) const { return files::Join(folder, rel); }
  bool Fail(const std::string& rel, const std::string& reason = {}) {
    failFile = Target(rel);
    failReason = reason;
    return false;
  }
  bool Commit();
  void Discard() {
    if (!staging.empty()) files::DeleteTree(staging);
    if (!backup.empty()) files::DeleteTree(backup);
  }
};

bool CQuillmarkDoc::SaveStage::Commit() {
  std::vector<std::string> staged;
  ListFiles(staging, {}, staged);
  // The project file goes last: until then the old project stays whole.
  std::stable_partition(staged.begin(), staged.end(),
                        [](const std::string& r) { return files::Extension(r) != kProjectFileExt; });

  struct Done {
    std::string rel;
    bool hadOld;
  };
  std::vector<Done> done;
  std::vector<ERRename> renamed;
  auto rollback = [&]() {
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      const std::string target = Native(Target(it->rel));
      if (it->hadOld)
        ::rename(Native(files::Join(backup, it->rel)).c_str(), target.c_str());
      else
        ::unlink(target.c_str());
    }
    for (auto it = renamed.rbegin(); it != renamed.rend(); ++it)
      files::RenameNoReplace(files::Join(files::Join(folder, kWorkFolder), it->to),
                             files::Join(files::Join(folder, kWorkFolder), it->from));
  };

  const std::string work = files::Join(folder, kWorkFolder);
  for (const ERRename& r : erRenames) {
    std::string why;
    if (!files::FileExists(files::Join(work, r.from))) continue;  // never written: nothing to move
    if (!files::RenameNoReplace(files::Join(work, r.from), files::Join(work, r.to), &why)) {
      failFile = files::Join(work, r.to);
      failReason = why;
      rollback();
      return false;
    }
    renamed.push_back(r);
  }

  backup = files::Join(folder, ".orvane-backup-" + UniqueSuffix());
  for (const std::string& rel : staged) {
    const std::string target = Target(rel);
    files::CreateFolderTree(files::FolderPart(target));
    bool hadOld = files::FileExists(target);
    if (hadOld) {
      // Keep the old file under a second name until every new one is in.
      const std::string keep = files::Join(backup, rel);
      files::CreateFolderTree(files::FolderPart(keep));
      // A hard link costs nothing; a file system without them gets a copy.
      if (::link(Native(target).c_str(), Native(keep).c_str()) != 0 && !files::CopyFile(target, keep)) {
        failFile = target;
        failReason = "cannot keep the old file";
        rollback();
        return false;
      }
    }
    if (::rename(Native(Stage(rel)).c_str(), Native(target).c_str()) != 0) {
      failFile = target;
      failReason = "cannot replace the file";
      if (hadOld) ::unlink(Native(files::Join(backup, rel)).c_str());
      rollback();
      return false;
    }
    done.push_back({rel, hadOld});
  }
  std::set<std::string> folders;
  for (const std::string& rel : staged) folders.insert(files::FolderPart(Target(rel)));
  for (const std::string& f : folders) SyncFolder(f);
  return true;
}

// ------------------------------------------------------------ life cycle

CQuillmarkDoc::CQuillmarkDoc(CZAppContext& app)
    : m_app(app),
      m_nodes(std::make_unique<CZVRKNodeArray>()),
      m_tables(std::make_unique<CZVRKTableList>()),
      m_erList(std::make_unique<CZEntAryList>()),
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
  m_erList.reset();
  m_tables.reset();
  m_nodes.reset();
}

std::unique_ptr<CQuillmarkDoc> CQuillmarkDoc::NewProject(CZAppContext& app) {
  auto doc = std::make_unique<CQuillmarkDoc>(app);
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
  m_nodes->ClearModified();
  Holder().UpdateFileName();
  m_app.SetCurrentSysInput(nullptr);
  SaveProject();
  return 1;
}

int CQuillmarkDoc::OnOpenDocument(const std::string& path) {
  m_app.SetCurrentSysInput(nullptr);
  if (!SerializeProjectFile(Archive::kLoad, path)) {
    Prompts().Message(kReadFailed, PromptButtons::kOk, PromptIcon::kError);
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

int CQuillmarkDoc::ReadProject(const std::string& path) {
  // Opening a file that is not there must not leave folders behind.
  if (!files::FileExists(path)) return 0;
  const std::string folder = files::FolderPart(path);
  Holder().SetFolder(folder);
  const std::string work = files::Join(folder, kWorkFolder);
  CZFileUtil::EnsureFolder(folder);
  CZFileUtil::EnsureFolder(work);
  CZFileUtil::EnsureFolder(files::Join(work, kCheckedFolder));

  CZUtil::ClearFileError();
  try {
    Archive ar = Archive::LoadFile(path);
    if (ar.ReadString() != kProjectFileTag) {
      CZUtil::ReportFileError(CZUtil::kWrongTag, kProjectFileTag);
      return 0;
    }
    if (!SerializeProjectBody(ar, {}, path)) return 0;
  } catch (const ArchiveError&) {
    return 0;
  }
  m_data->SetDBInfo(*Holder().GetDBInfo());
  m_nodes->AddMissingRoots();
  if (!SerializeTableListFile(Archive::kLoad, *m_tables)) return 0;
  if (!m_tables->SerializeAllDefs(Archive::kLoad, files::Join(CurrentHolder().GetFolder(), kWorkFolder))) return 0;

  // These files count as empty when missing. One that exists but cannot be
  // read is named, since the project would lose its content at the next
  // save otherwise (the lists refuse to be written over such a file).
  std::vector<std::string> unread;
  if (!ReadHistoryFiles(Holder().GetFolder())) unread.push_back("HISTORY_DATA.lst / HISTORY_PULL.lst");
  if (!ReadCodeFile(Holder().GetFolder())) unread.push_back(kCodeFile);
  if (!ReadDataFiles(CurrentHolder().GetFolder())) unread.push_back("DataList.lst");
  if (!unread.empty()) {
    std::string text = "次のファイルを読み込めませんでした。\n";
    for (const std::string& f : unread) text += f + "\n";
    Prompts().Message(text, PromptButtons::kOk, PromptIcon::kWarning);
  }

  m_tables->LinkDuplicates();
  m_tables->UseCanonicalEntries();
  m_tables->UpdateSharedFlags();
  m_modified = 0;
  m_treeChanged = 0;
  m_path = path;
  m_app.Host().AddRecentFile(path);
  return 1;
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
      m_bodyFailReason = CZUtil::LastFileError();
      return 0;
    }
  }
  return FinishBody();
}

int CQuillmarkDoc::SerializeBodyV1(Archive& ar, const std::string& dictFolder) {
  CZDlgSysInput& h = CurrentHolder();
  const std::string folder = dictFolder.empty() ? h.GetFolder() : dictFolder;
  if (!m_tables->GetAttrBasicList()->SerializeFile(ar.GetMode(), folder)) return 0;
  if (!m_tables->GetAttrTypeList()->SerializeFile(ar.GetMode(), folder)) return 0;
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

int CQuillmarkDoc::ReadHistoryFiles(const std::string& folder) {
  if (folder.empty()) return 0;
  CZVRKHistoryList& automatic = m_versions->GetHistoryList();
  CZVRKHistoryList& edited = m_versions->GetPullHistoryList();
  int ok = automatic.SerializeFile(1, folder, CZVRKHistoryList::kAutomatic) &&
           edited.SerializeFile(1, folder, CZVRKHistoryList::kEdited);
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
    set->Relink(m_nodes.get(), m_tables.get());
  }
  return ok;
}

// ------------------------------------------------------------ writing

void CQuillmarkDoc::ReportSaveFailure(const std::string& file, const std::string& reason) {
  m_lastSaveError = file + (reason.empty() ? std::string() : "\n" + reason);
  Prompts().Message(kWriteFailed + m_lastSaveError, PromptButtons::kOk, PromptIcon::kError);
}

int CQuillmarkDoc::WriteProject(const std::string& path, const std::string& sourceFolder) {
  m_lastSaveError.clear();
  const std::string folder = files::FolderPart(path);
  Holder().SetFolder(folder);
  const std::string work = files::Join(folder, kWorkFolder);
  CZFileUtil::EnsureFolder(folder);
  CZFileUtil::EnsureFolder(work);
  CZFileUtil::EnsureFolder(files::Join(work, kCheckedFolder));
  const bool elsewhere = !sourceFolder.empty() && sourceFolder != folder;
  const std::string sourceWork = elsewhere ? files::Join(sourceFolder, kWorkFolder) : work;

  SaveStage st;
  st.folder = folder;
  st.staging = files::Join(folder, ".orvane-save-" + UniqueSuffix());
  if (!files::EnsureFolder(st.staging) || !files::EnsureFolder(st.Stage(kWorkFolder))) {
    ReportSaveFailure(st.staging, "cannot create the folder");
    st.Discard();
    return 0;
  }
  // Everything is first written into the staging folder; one batch syncs it
  // once instead of after every file.
  files::WriteBatch batch;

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
  std::vector<std::pair<CZVRKTable*, int>> tableMarks;
  for (int i = 0; i < m_tables->GetSize(); ++i)
    tableMarks.emplace_back(m_tables->GetAt(i), m_tables->GetAt(i)->GetModified());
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
    st.Discard();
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
        if (!elsewhere && !oldName.empty() && files::IsSafeName(oldName)) st.erRenames.push_back({oldName, newName});
        node->SetFileName(newName);
      }
    }
    if (!node->GetFileName().empty() && files::IsSafeName(node->GetFileName()))
      erFiles.push_back({node, files::IsSafeName(oldName) ? oldName : std::string()});
  }
  if (!erRefused.empty()) {
    std::string text = "ER図ファイルの名前を変更できませんでした。\n";
    for (const std::string& r : erRefused) text += r + "\n";
    Prompts().Message(text, PromptButtons::kOk, PromptIcon::kWarning);
  }

  std::vector<CZEntityArray*> written;
  auto fail = [&](const std::string& file, const std::string& reason) {
    // Nothing was saved: the diagrams stay changed and the nodes keep the
    // file names their files still have.
    for (CZEntityArray* m : written) m->SetModified(1);
    for (const NodeState& n : fileNames) {
      n.node->SetFileName(n.fileName);
      n.node->SetModified(n.modified);
    }
    m_nodes->SetModified(arrayModified);
    for (auto& [table, mark] : tableMarks) table->SetModified(mark);
    m_version = versionBefore;
    m_staleFiles.clear();
    st.Discard();
    ReportSaveFailure(file, reason);
    return 0;
  };

  // 1. The project file, which also writes the dictionaries.
  {
    m_staleFiles.clear();
    m_bodyFailFile.clear();
    m_bodyFailReason.clear();
    CZUtil::ClearFileError();
    Archive ar = Archive::ForStore();
    ar.WriteString(kProjectFileTag);
    if (!SerializeProjectBody(ar, st.staging)) {
      return fail(st.Target(m_bodyFailFile.empty() ? files::NamePart(path) : m_bodyFailFile), m_bodyFailReason);
    }
    std::string why;
    if (!ar.SaveFile(st.Stage(files::NamePart(path)), &why)) return fail(path, why);
  }
  m_nodes->AddMissingRoots();

  // 2. The table list and every definition.
  if (!SerializeTableListFile(Archive::kStore, *m_tables, st.staging))
    return fail(files::Join(work, kTableListFile), CZUtil::LastFileError());
  for (int i = 0; i < m_tables->GetSize(); ++i) {
    CZVRKTable* t = m_tables->GetAt(i);
    if (!t->SerializeTableDef(Archive::kStore, st.Stage(kWorkFolder)))
      return fail(files::Join(work, t->GetFileName()), CZUtil::LastFileError());
  }

  // 3. ER diagrams: the loaded and changed ones are written; when the
  // project goes to a new folder, the others are carried along.
  for (const ERFile& f : erFiles) {
    CZEntityArray* model = m_erList->FindEntAry(f.node->GetId());
    const std::string target = st.Stage(std::string(kWorkFolder) + "/" + f.node->GetFileName());
    if (model && model->GetModified()) {
      if (!model->SerializeFile(target, 0)) return fail(files::Join(work, f.node->GetFileName()), {});
      written.push_back(model);
    } else if (elsewhere && !f.from.empty()) {
      const std::string src = files::Join(sourceWork, f.from);
      std::string why;
      if (files::FileExists(src) && !files::CopyFile(src, target, &why))
        return fail(files::Join(work, f.node->GetFileName()), why);
    }
  }

  // 4. Histories, code tables and test data.
  {
    CZVRKHistoryList& automatic = m_versions->GetHistoryList();
    CZVRKHistoryList& edited = m_versions->GetPullHistoryList();
    std::string why;
    if (!automatic.SerializeFile(0, st.staging, CZVRKHistoryList::kAutomatic, &why))
      return fail(files::Join(folder, CZVRKHistoryList::FileName(CZVRKHistoryList::kAutomatic)), why);
    if (!edited.SerializeFile(0, st.staging, CZVRKHistoryList::kEdited, &why))
      return fail(files::Join(folder, CZVRKHistoryList::FileName(CZVRKHistoryList::kEdited)), why);
    automatic.LinkRecords(edited);
    automatic.MarkAdopted();
  }
  if (!m_codes->SerializeFile(0, files::Join(st.Stage(kWorkFolder), kCodeFile)))
    return fail(files::Join(work, kCodeFile), CZUtil::LastFileError());
  m_data->SetRootNode(m_nodes->FindByKind(NODE_DATA_LIST));
  m_data->PruneDeletedColumns();
  if (!m_data->SerializeFile(0, CZDataList::GetListFilePath(st.Stage(kWorkFolder))))
    return fail(CZDataList::GetListFilePath(work), CZUtil::LastFileError());
  for (int i = 0; i < m_data->GetSize(); ++i) {
    CZDataTableList* set = m_data->GetAt(i);
    const std::string name = set->GetName();
    if (!files::IsSafeName(name)) return fail(files::Join(work, name), "データセット名がフォルダ名に使えません。");
    const std::string setRel = std::string(kWorkFolder) + "/" + name;
    CZFileUtil::EnsureFolder(files::Join(work, name));
    files::EnsureFolder(st.Stage(setRel));
    for (int j = 0; j < set->GetSize(); ++j) {
      CZDataTable* dt = set->GetAt(j);
      if (!dt->GetRowsLoaded() || !dt->GetTable()) continue;
      dt->PruneDeletedColumns();
      const std::string p = dt->GetDataFilePath(st.staging, name);
      if (!dt->SerializeFile(0, p)) return fail(dt->GetDataFilePath(folder, name), CZUtil::LastFileError());
    }
    if (elsewhere) {
      // Data files whose rows were never loaded come along as they are.
      const std::string src = files::Join(sourceWork, name);
      for (const std::string& file : files::List(src)) {
        const std::string target = files::Join(st.Stage(setRel), file);
        std::string why;
        if (files::FileExists(files::Join(src, file)) && !files::FileExists(target) &&
            !files::CopyFile(files::Join(src, file), target, &why))
          return fail(files::Join(files::Join(work, name), file), why);
      }
    }
  }
  if (elsewhere) {
    // The last checked copies of the table definitions.
    const std::string src = files::Join(sourceWork, kCheckedFolder);
    const std::string rel = std::string(kWorkFolder) + "/" + kCheckedFolder;
    files::EnsureFolder(st.Stage(rel));
    for (const std::string& file : files::List(src)) {
      std::string why;
      if (files::FileExists(files::Join(src, file)) &&
          !files::CopyFile(files::Join(src, file), files::Join(st.Stage(rel), file), &why))
        return fail(files::Join(files::Join(work, kCheckedFolder), file), why);
    }
  }

  // 5. Everything is written: make it durable, then move it into place.
  {
    std::string why;
    if (!batch.Commit(&why)) return fail(st.staging, why);
  }
  std::vector<std::string> staged;
  ListFiles(st.staging, {}, staged);
  if (!st.Commit()) {
    std::string file = st.failFile, reason = st.failReason;
    return fail(file, reason);
  }
  // Old definition files go only now, and never one just written.
  std::set<std::string> writtenNow(staged.begin(), staged.end());
  for (const std::string& stale : m_staleFiles) {
    if (!files::IsSafeName(stale)) continue;
    if (writtenNow.count(std::string(kWorkFolder) + "/" + stale)) continue;
    files::DeleteFile(files::Join(work, stale));
  }
  m_staleFiles.clear();
  st.Discard();

  m_tables->LinkDuplicates();
  m_tables->UseCanonicalEntries();
  m_tables->UpdateSharedFlags();
  m_modified = 0;
  m_treeChanged = 0;
  m_path = path;
  m_app.Host().AddRecentFile(path);
  return 1;
}

// ------------------------------------------------------------ close, save

int CQuillmarkDoc::CheckCloseProject() {
  if (m_closeConfirmed) return 1;
  int modified = m_treeChanged;
  for (int i = 0; i < m_erList->GetSize(); ++i) {
    CZEntityArray* model = m_erList->GetAt(i);
    CZVRKNode* node = model ? m_nodes->FindById(model->GetKey()) : nullptr;
    if (node && !node->GetModified()) node->SetModified(model->GetModified());
  }
  for (int i = 0; i < m_nodes->GetSize(); ++i)
    if (m_nodes->GetAt(i)->GetModified()) modified = 1;
  if (modified) {
    PromptAnswer a = Prompts().Message(kCloseQuestion, PromptButtons::kYesNoCancel, PromptIcon::kQuestion);
    if (a == PromptAnswer::kCancel) return 0;
    // A save that failed keeps the project open: its error was shown.
    if (a == PromptAnswer::kYes && !SaveProject()) return 0;
    for (int i = 0; i < m_nodes->GetSize(); ++i) m_nodes->GetAt(i)->SetModified(0);
  }
  m_closeConfirmed = 1;
  return 1;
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

void CQuillmarkDoc::DropVersionHistory() {
  m_version.clear();
  Holder().SetVersion({});
  for (int kind : {NODE_HISTORY, NODE_HISTORY_PULL}) {
    while (CZVRKNode* node = m_nodes->FindByKind(kind)) {
      if (node->GetDocument()) {
        node->GetDocument()->CloseDocument();
        node->SetDocument(nullptr);
      }
      DeleteNodeWithObjects(node);
    }
  }
}

int CQuillmarkDoc::SaveProjectAs() {
  if (Prompts().Message(kSaveAsQuestion, PromptButtons::kOkCancel, PromptIcon::kQuestion) != PromptAnswer::kOk) {
    Prompts().Message(kNotSaved);
    return 0;
  }
  CZDlgSysInput& h = Holder();
  const CZDlgSysInput::Identity saved = h.GetIdentity();
  auto restore = [&]() {
    h.SetIdentity(saved);
    h.UpdateFileName();
  };
  h.SetMode(CZDlgSysInput::kModeSaveAs);
  if (!m_app.Host().RunSysInputDialog(h)) {
    Prompts().Message(kNotSaved);
    return 0;
  }
  const std::string newPath = files::Join(h.GetFolder(), h.GetShortName() + kProjectFileExt);
  if (newPath != m_path && files::Exists(newPath)) {
    Prompts().Message("指定されたフォルダ内に同じシステムがすでに登録されています。\nシステム名を変更してください。");
    restore();
    return 0;
  }
  const std::string oldVersion = m_version;
  DropVersionHistory();
  h.UpdateFileName();
  if (!SerializeProjectFile(Archive::kStore, newPath)) {
    restore();
    m_version = oldVersion;
    return 0;
  }
  return 1;
}
