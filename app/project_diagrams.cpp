/*
 * Gives a new project its diagrams object: the installed maker builds it from the project's table
 * list, and without a maker an object that loads nothing takes its place, so callers need no null
 * check.
 */
#include "app/project_diagrams.h"

namespace {

// A program without the diagram editor: no diagram is ever loaded.
class NoDiagrams : public CZProjectDiagrams {
 public:
  CZEntAryList* Models() override { return nullptr; }
  State StateOf(int) const override { return State::kNotLoaded; }
  int Write(int, const std::string&) override { return 0; }
  void SetModified(int, int) override {}
  std::vector<Mark> ChangeMarks() const override { return {}; }
  void Remove(int) override {}
  std::vector<int> DropTable(int, const std::vector<File>&) override { return {}; }
  std::vector<int> TableIdsIn(const std::string&) const override { return {}; }
};

// Built at first use, so a maker can be installed during static initialization too.
ProjectDiagramsMaker& Maker() {
  static ProjectDiagramsMaker maker;
  return maker;
}

}  // namespace

void SetProjectDiagramsMaker(ProjectDiagramsMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<CZProjectDiagrams> MakeProjectDiagrams(CZVRKTableList& tables) {
  if (Maker()) return Maker()(tables);
  return std::make_unique<NoDiagrams>();
}
