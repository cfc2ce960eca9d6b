#include "er/screen/er_diagram_document.h"

#include "er/editing_model.h"
#include "er/er_services.h"
#include "model/table_definitions.h"
#include "platform/file_ledger.h"
#include "platform/files.h"

CZDspERDrowDoc::~CZDspERDrowDoc() {
  CZVRKNode* node = GetNode();
  if (node && model_) node->SetModified(model_->GetModified());
}

int CZDspERDrowDoc::AttachNode(CZVRKNode* node, CZEntAryList* models, const std::string& projectFolder,
                               const files::ReadHoldSource& holdForReading) {
  SetNode(node);
  projectFolder_ = projectFolder;
  if (!node || !models) return 1;
  model_ = models->FindEntAry(node->GetId());
  if (model_) {
    model_->DeselectAll();
    return 1;
  }
  // The file is read as one save left it, never while another window
  // commits its save; unread, nothing is loaded (an empty diagram would
  // be saved over the file).
  const files::ReadHold hold = files::HoldForReading(holdForReading);
  if (!hold) return 0;
  model_ = models->AddEntAry(node->GetId());
  SerializeERFile(1);
  return 1;
}

int CZDspERDrowDoc::SerializeERFile(int mode) {
  if (mode != 1 || !model_) return 0;
  loadError_.clear();
  const std::string path = CZEntityArray::MakeFilePath(GetNode(), 1, projectFolder_);
  if (path.empty()) return 0;
  // The diagram becomes the project's: a save then knows the file as read.
  files::FileLedger::Loading loading;
  if (!model_->SerializeFile(path, 1)) {
    // A file that exists but cannot be read is said when the screen opens;
    // the model keeps it from being saved over.
    loadError_ = model_->GetLoadError();
    if (loadError_.empty()) loadError_ = path;
    return 0;
  }
  if (CZVRKNode* node = GetNode()) node->SetModified(0);
  // The rows and relations of a table whose definition was read only in
  // part cannot be bound to its columns, and would be dropped from the
  // file at its next save: the diagram is left as its file is.
  std::string unread;
  for (int i = 0; i < model_->GetSize(); ++i) {
    const CZEntTable* t = model_->GetAt(i) ? model_->GetAt(i)->GetTable() : nullptr;
    const CZVRKTable* def = t ? er::FindTableOfNode(t->GetTableId()) : nullptr;
    if (!def || !def->IsReadIncomplete()) continue;
    const std::string file = files::Join(files::Join(projectFolder_, kWorkFolder), def->GetFileName());
    if (unread.find(file) == std::string::npos) unread += "\n" + file;
  }
  if (!unread.empty()) {
    model_->MarkReadIncomplete(kUnreadTables + unread);
    loadError_ = model_->GetLoadError();
    return 0;
  }
  return 1;
}

int CZDspERDrowDoc::GetRelInfoDisp() const { return model_ ? model_->GetShowRelationInfo() : 0; }

void CZDspERDrowDoc::SetRelInfoDisp(int flag) {
  if (model_) model_->SetShowRelationInfo(flag);
}
