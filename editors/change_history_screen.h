// The change-history screen: the project's automatic history in the
// display mode the ribbon chose, with the user's remarks, the adopted
// records in light grey, and the adoption of ticked records into the
// edited history.
#pragma once

#include <string>
#include <vector>

#include "editors/grid_screen.h"

class CZVRKHistoryList;

namespace editors {

class CZ_HistoryView : public CZGridScreen {
 public:
  explicit CZ_HistoryView(const Context& context);

  void OnUpdate(int hint) override;
  void OnGridValidateEdit(int32_t row, int32_t col, const std::string& text, int32_t* cancel) override;
  bool QueryCommand(int id, CommandState& state) override;
  void RunCommand(int id) override;

  // Copies the ticked records into the edited history (each once).
  void OnHistAdopt();
  // The history as "<project folder>/履歴一覧_".
  void OnHistoryOut();
  // The history column code of a grid column in the current layout.
  int MapColumn(int32_t column) const;
  int GetGridColumn(int code) const;

 protected:
  std::vector<int32_t> BoundEvents() const override;
  void SetupGrid() override;
  void FillGrid() override;
  bool SupportsSearch() const override { return false; }
  std::string RibbonCategory() const override { return "履歴管理"; }
  std::vector<ScreenMenuItem> ContextMenuItems() const override;
  bool ContextItemEnabled(int id) override;

 private:
  CZVRKHistoryList* List() const;
  int Mode() const;
};

}  // namespace editors
