/*
 * Owns the ER diagram models in the order they were added and finds one by scanning for its key.
 */
#include "model/er_model_list.h"

CZEntityArray* CZEntAryList::AddEntAry(std::unique_ptr<CZEntityArray> model) {
  if (!model) return nullptr;
  models_.push_back(std::move(model));
  return models_.back().get();
}

CZEntityArray* CZEntAryList::FindEntAry(int nodeId) const {
  for (const auto& m : models_)
    if (m->GetKey() == nodeId) return m.get();
  return nullptr;
}

void CZEntAryList::RemoveEntAry(int nodeId) {
  for (auto it = models_.begin(); it != models_.end(); ++it) {
    if ((*it)->GetKey() == nodeId) {
      // Deletes the model too, so pointers to it from AddEntAry die here.
      models_.erase(it);
      return;
    }
  }
}

CZEntityArray* CZEntAryList::GetAt(int i) const {
  if (i < 0 || i >= GetSize()) return nullptr;
  return models_[static_cast<size_t>(i)].get();
}
