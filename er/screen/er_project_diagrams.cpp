#include "er/screen/er_project_diagrams.h"

#include "er/editing_model.h"
#include "er/er_services.h"

namespace {

class ErProjectDiagrams : public CZProjectDiagrams {
 public:
  // The diagram editor binds its tables to this project's definitions.
  explicit ErProjectDiagrams(CZVRKTableList& tables) : tables_(tables) { er::SetProjectTables(&tables_); }
  ~ErProjectDiagrams() override {
    if (er::ProjectTables() == &tables_) er::SetProjectTables(nullptr);
  }

  CZEntAryList* Models() override { return &list_; }

  State StateOf(int nodeId) const override {
    const CZEntityArray* model = list_.FindEntAry(nodeId);
    if (!model) return State::kNotLoaded;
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

 private:
  CZVRKTableList& tables_;
  CZEntAryList list_;
};

}  // namespace

std::unique_ptr<CZProjectDiagrams> MakeErProjectDiagrams(CZVRKTableList& tables) {
  return std::make_unique<ErProjectDiagrams>(tables);
}
