/*
 * Keeps the open project's identity and moves it between the project file, the dialog's form and a
 * value that can be put back. A dialog run needs SetMode first, then BeginEdit, then
 * CheckAndStore: BeginEdit records the previous version, by which the later checks tell a rename
 * from a clash. CheckAndStore takes over the texts only after its last refusal. It leaves the file
 * name alone; UpdateFileName derives that from the stored short name. The version and history
 * lists belong to the registered document.
 */
#include "app/system_info.h"

#include "app/project_document.h"
#include "history/version_list.h"
#include "model/file_utilities.h"
#include "platform/archive.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts.h"

namespace {

const char kFirstVersion[] = "初版";

// A trailing "/" goes; the root folder keeps its only one. "/" is never the
// second byte of a double-byte character, so the last byte tells.
std::string WithoutTrailingSeparator(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // "/work//" becomes "/work" and "/" stays. The size test also keeps back() away from an empty
  // string.
  return folder;
}

}  // namespace

CZDlgSysInput::CZDlgSysInput() { m_dbInfo.SetKind(kDBKindOracle); }

CZVRKVersionList* CZDlgSysInput::GetVersionList() const { return m_doc ? m_doc->GetVersionList() : nullptr; }

// Both history lists live inside the version list, so a registered document must already have one
// when they are asked for.
CZVRKHistoryList* CZDlgSysInput::GetHistoryList() const {
  return m_doc ? &m_doc->GetVersionList()->GetHistoryList() : nullptr;
}

CZVRKHistoryList* CZDlgSysInput::GetHistoryPullList() const {
  return m_doc ? &m_doc->GetVersionList()->GetPullHistoryList() : nullptr;
}

CZDlgSysInput::Identity CZDlgSysInput::GetIdentity() const {
  Identity id;
  id.title = m_title;
  id.shortName = m_shortName;
  id.subName = m_subName;
  id.author = m_author;
  id.version = m_version;
  id.prevVersion = m_prevVersion;
  id.folder = m_folder;
  id.fileName = m_fileName;
  id.versionFixed = m_versionFixed;
  id.dbKind = m_dbInfo.GetKind();
  id.dbHost = m_dbInfo.GetHostString();
  id.dbUser = m_dbInfo.GetUser();
  id.dbPassword = m_dbInfo.GetPassword();
  return id;
}

// Must mirror GetIdentity field by field: one missing here would keep the failed project's value
// after a restore. Mode, document and tree view are not part of the identity and stay as they are.
void CZDlgSysInput::SetIdentity(const Identity& id) {
  m_title = id.title;
  m_shortName = id.shortName;
  m_subName = id.subName;
  m_author = id.author;
  m_version = id.version;
  m_prevVersion = id.prevVersion;
  m_folder = id.folder;
  m_fileName = id.fileName;
  m_versionFixed = id.versionFixed;
  m_dbInfo.SetKind(id.dbKind);
  m_dbInfo.SetHostString(id.dbHost);
  m_dbInfo.SetUser(id.dbUser);
  m_dbInfo.SetPassword(id.dbPassword);
}

int CZDlgSysInput::UpdateFileName() {
  if (!m_doc) return 0;
  m_fileName = m_shortName + kProjectFileExt;
  m_doc->SetTitle(m_shortName);
  return 1;
}

int CZDlgSysInput::SerializeSysInfo(Archive& ar, const std::string& readPath, std::string* error) {
  if (ar.IsStoring()) {
    // The writing order is the reading order of the V0004 branch below. Fields carry no names, so
    // a changed order or an added field needs a new tag and its own branch.
    ar.WriteString("V0004");
    ar.WriteString(m_shortName);
    ar.WriteString(m_title);
    ar.WriteString(m_subName);
    ar.WriteString(m_author);
    ar.WriteString(m_version);
    ar.WriteI32(m_versionFixed);
    ar.WriteString(m_fileName);
    ar.WriteString(m_folder);
    // A connection block cut short would spoil the whole file.
    return m_dbInfo.Serialize(ar, error) ? 1 : 0;
  }

  const std::string tag = ar.ReadString();
  const bool v1 = tag == "V0001", v2 = tag == "V0002", v3 = tag == "V0003";
  // V0005 is read with the V0004 layout, though the writer here does not produce it.
  const bool v4 = tag == "V0004" || tag == "V0005";
  // An unknown tag returns before a member is touched, so the holder keeps its values.
  if (!v1 && !v2 && !v3 && !v4) {
    CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZDlgSysInput");
    return 0;
  }
  if (v4) {
    m_shortName = ar.ReadString();
    m_title = ar.ReadString();
    m_subName = ar.ReadString();
    m_author = ar.ReadString();
    m_version = ar.ReadString();
    m_versionFixed = ar.ReadI32() ? 1 : 0;
    m_fileName = ar.ReadString();
    m_folder = ar.ReadString();
  } else {
    m_shortName = ar.ReadString();
    m_subName = ar.ReadString();
    m_author = ar.ReadString();
    m_version = ar.ReadString();
    m_fileName = ar.ReadString();
    m_folder = ar.ReadString();
    // Older blocks know no title and no fixed flag; nothing of the project
    // opened before may stay behind.
    m_title.clear();
    m_versionFixed = 0;
  }
  // V0003 has the older texts but already a full connection block, so it takes the other branch
  // with V0004. V0002 has just the kind, V0001 not even that.
  if (v1 || v2) {
    // No connection block: the host, user and password of the project
    // opened before must not carry over. A block without a kind reads as
    // Oracle, the only kind the system accepts.
    m_dbInfo.SetHostString({});
    m_dbInfo.SetUser({});
    m_dbInfo.SetPassword({});
    m_dbInfo.SetKind(v2 ? ar.ReadI32() : kDBKindOracle);
  } else {
    m_dbInfo.Serialize(ar);  // its own result does not fail the block
  }
  // The list files lie beside the project file, wherever it now is.
  if (!readPath.empty()) m_folder = files::FolderPart(readPath);
  return 1;
}

// With "1.0" as previous version, mode 4 allows "1.0" again, but gives 0 for another existing
// "0.9". In mode 1 both give 0. The modes without a rule give 1.
int CZDlgSysInput::IsVersionAllowed(int mode, const std::string& version) const {
  CZVRKVersionList* versions = GetVersionList();
  if (!versions) return 1;
  if (mode == kModeNewVersion) return versions->HasVersion(version) ? 0 : 1;
  if (mode == kModeSysInfo) return (version != m_prevVersion && versions->HasVersion(version)) ? 0 : 1;
  return 1;
}

CZDlgSysInput::Form CZDlgSysInput::BeginEdit() {
  Form f;
  // The form shows the parent of the project folder, because CheckAndStore appends the short name
  // again: "/work/ABC" is shown as "/work". Showing it whole would nest the project as
  // "/work/ABC/ABC".
  f.folder = m_folder.empty() ? std::string() : files::FolderPart(m_folder);
  int kind = m_dbInfo.GetKind();
  // The index must fit the three entries of kKindTexts; another kind shows no selection.
  f.kindIndex = (kind >= 0 && kind <= 2) ? kind : -1;
  f.versionEnabled = !m_versionFixed;
  f.title = m_title;
  f.shortName = m_shortName;
  f.subName = m_subName;
  f.author = m_author;
  switch (m_mode) {
    case kModeNewProject:
      f.shortName.clear();
      f.subName.clear();
      [[fallthrough]];
    case kModeNone:
    case kModeSaveAs:
      f.shortNameEnabled = true;
      f.versionEnabled = false;
      f.folderEnabled = true;
      break;
    case kModeNewVersion:
      f.shortNameEnabled = false;
      f.folderEnabled = false;
      // Overrides the fixed flag used above, so a fixed version can still be followed by a new
      // one.
      f.versionEnabled = true;
      break;
    case kModeSysInfo:
      f.shortNameEnabled = false;
      f.folderEnabled = false;
      if (m_versionFixed) f.identityEnabled = false;
      break;
    default:
      break;
  }
  f.kindEnabled = m_mode == kModeNewProject && f.identityEnabled;
  f.version = m_doc ? m_doc->GetVersion() : std::string(kFirstVersion);
  // Remembered for CheckAndStore, which looks for this entry when the version is renamed in mode
  // 4.
  m_prevVersion = f.version;
  return f;
}

// The texts are tested before the folder is made, so an empty or unusable name leaves nothing on
// disk.
CZDlgSysInput::CheckResult CZDlgSysInput::CheckAndStore(const Form& form, int* focusControl) {
  auto refuse = [&](const char* text, int focus = 0) {
    Prompts().Message(text);
    if (focusControl) *focusControl = focus;
    return CheckResult::kRefused;
  };
  if (focusControl) *focusControl = 0;
  if (form.shortName.empty()) return refuse("略称[ファイル名] (必須)が入力されていません。", 1006);
  if (form.folder.empty()) return refuse("保存先フォルダ (必須)が入力されていません。");
  if (form.version.empty()) return refuse("バージョンが入力されていません。", 1010);
  // The short name names the project's folder and file, the version the
  // folder of its snapshot: each must stay one component of a path.
  if (!files::IsSafeName(form.shortName))
    return refuse("略称[ファイル名] に使用できない文字が含まれています。", 1006);
  if (!files::IsSafeName(form.version)) return refuse("バージョン に使用できない文字が含まれています。", 1010);

  if (!CZFileUtil::FolderExists(form.folder)) {
    Prompts().Message("保存先フォルダが存在しません、作成します。\n (" + form.folder + " ) ", PromptButtons::kOk,
                      PromptIcon::kInformation);
  }
  const std::string folder = WithoutTrailingSeparator(form.folder);
  // Runs for an existing folder too, so it has to report success there.
  if (!CZFileUtil::CreateFolderTree(folder))
    return refuse("保存先フォルダ (必須)が不正です。存在するドライブから入力してください。");

  // Index 0 is the empty entry of the list and gets its own message; the other kinds are left to
  // the Oracle test.
  if (form.kindIndex == 0) return refuse("対象ＤＢが設定されていません。");
  m_dbInfo.SetKind(form.kindIndex);
  if (form.kindIndex != kDBKindOracle) return refuse("現在はORACLEのみです。");

  if (m_mode == kModeNewProject) {
    // Folder "/work" and short name "ABC" give "/work/ABC/ABC.wqp". The file decides, so a folder
    // "ABC" without it is accepted.
    std::string existing = files::Join(files::Join(folder, form.shortName), form.shortName + kProjectFileExt);
    if (files::Exists(existing))
      return refuse("指定されたフォルダ内に同じシステムがすでに登録されています。\nシステム名を変更してください。", 1006);
  } else if (CZVRKVersionList* versions = GetVersionList()) {
    if (!IsVersionAllowed(m_mode, form.version)) {
      PromptAnswer a = Prompts().Message(
          "入力されたバージョンは一度作成されています。\n過去の履歴にある同じバージョンが削除されます。\nよろしいですか？",
          PromptButtons::kYesNo, PromptAnswer::kNo);
      if (a != PromptAnswer::kYes) {
        if (focusControl) *focusControl = 1010;
        return CheckResult::kRefused;
      }
      // The old entry goes before the rename or the addition below, or the list would hold the
      // same version twice.
      versions->RemoveVersion(versions->FindVersion(form.version));
    }
    // Only mode 4 renames: previous "1.0" and entered "1.1" turn the one entry into "1.1". If
    // "1.0" is not in the list, "1.1" is added.
    CZVRKVersion* previous = m_mode == kModeSysInfo ? versions->FindVersion(m_prevVersion) : nullptr;
    if (previous)
      versions->RenameVersion(previous, form.version);
    else
      versions->AddVersion(form.version, {});
  }

  m_version = form.version;
  m_shortName = form.shortName;
  // These are the modes in which BeginEdit enables the folder box; in the others the project stays
  // where it is.
  if (m_mode == kModeNone || m_mode == kModeSaveAs || m_mode == kModeNewProject)
    m_folder = files::Join(folder, form.shortName);
  m_subName = form.subName;
  m_author = form.author;
  m_title = form.title;
  return CheckResult::kStored;
}
