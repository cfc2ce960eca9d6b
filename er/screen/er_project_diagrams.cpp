/*
 * Keeps the loaded diagram models of one project in a list keyed by node id, and reports their
 * state, saves them and takes deleted tables out of them. Creating the object binds the diagram
 * editor to the project's table list, and destroying it releases that binding. StateOf, Write and
 * SetModified look the model up first and do without it when it is not loaded. DropTable and
 * TableIdsIn also read diagram files.
 */
#include "er/screen/er_project_diagrams.h"

#include "er/editing_model.h"
#include "er/er_services.h"
#include "er/table_element.h"

namespace {

// Whether a table element of the diagram names the table.
bool Names(const CZEntityArray& model, int tableId) {
  for (int i = 0; i < model.GetSize(); ++i)
    if (const CZEntTable* t = model.GetAt(i)->GetTable(); t && t->GetNamedTableId() == tableId) return true;
  return false;
}

class ErProjectDiagrams : public CZProjectDiagrams {
 public:
  // The diagram editor binds its tables to this project's definitions.
  explicit ErProjectDiagrams(CZVRKTableList& tables) : tables_(tables) { er::SetProjectTables(&tables_); }
  // Releases only its own binding: if another table list has been bound since, that one stays.
  ~ErProjectDiagrams() override {
    if (er::ProjectTables() == &tables_) er::SetProjectTables(nullptr);
  }

  CZEntAryList* Models() override { return &list_; }

  State StateOf(int nodeId) const override {
    const CZEntityArray* model = list_.FindEntAry(nodeId);
    if (!model) return State::kNotLoaded;
    // Tested before the modified flag, so a partly read model is reported as incomplete even when
    // it has also been changed.
    if (model->IsReadIncomplete()) return State::kReadIncomplete;
    return model->GetModified() ? State::kChanged : State::kUnchanged;
  }

  int Write(int nodeId, const std::string& path) override {
    CZEntityArray* model = list_.FindEntAry(nodeId);
    return model ? model->SerializeFile(path, 0) : 0;
  }

  void SetModified(int nodeId, int modified) override {
    if (CZEntityArray* model = list_.FindEntAry(nodeId)) model->SetModified(modified);
  }

  std::vector<Mark> ChangeMarks() const override {
    std::vector<Mark> marks;
    for (int i = 0; i < list_.GetSize(); ++i)
      if (const CZEntityArray* model = list_.GetAt(i)) marks.push_back({model->GetKey(), model->GetModified()});
    return marks;
  }

  void Remove(int nodeId) override { list_.RemoveEntAry(nodeId); }

  std::vector<int> DropTable(int tableId, const std::vector<File>& files) override {
    std::vector<int> changed;
    for (int i = 0; i < list_.GetSize(); ++i) {
      CZEREntityArray* model = list_.GetAt(i);
      if (model && model->RemoveTableElements(tableId) > 0) changed.push_back(model->GetKey());
    }
    // Nodes loaded already were handled in memory above. Their files are skipped, because the
    // loaded model may hold changes the file lacks.
    for (const File& f : files) {
      if (f.path.empty() || list_.FindEntAry(f.nodeId)) continue;
      // Only a whole diagram that shows the table stays loaded (a damaged
      // file is said when its screen opens).
      CZEREntityArray* loaded = list_.AddEntAry(f.nodeId);
      if (!loaded->SerializeFile(f.path, 1) || !Names(*loaded, tableId)) {
        list_.RemoveEntAry(f.nodeId);
        continue;
      }
      loaded->RemoveTableElements(tableId);
      changed.push_back(f.nodeId);
    }
    return changed;
  }

  // Reads into a temporary model, so the loaded list stays as it is. A table shown by two elements
  // gives its id twice.
  std::vector<int> TableIdsIn(const std::string& path) const override {
    CZEREntityArray model;
    model.SerializeFile(path, 1);
    std::vector<int> ids;
    for (int i = 0; i < model.GetSize(); ++i)
      if (const CZEntTable* t = model.GetAt(i)->GetTable()) ids.push_back(t->GetNamedTableId());
    return ids;
  }

 private:
  CZVRKTableList& tables_;
  CZEntAryList list_;
};

}  // namespace

std::unique_ptr<CZProjectDiagrams> MakeErProjectDiagrams(CZVRKTableList& tables) {
  return std::make_unique<ErProjectDiagrams>(tables);
}
