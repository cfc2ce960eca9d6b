// The open project's loaded ER diagrams as the project document sees them:
// it owns them, writes the changed ones when it saves, asks for their
// change marks before it closes and drops the one whose node goes. The
// diagram editor supplies them; the program's start installs its maker.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CZEntAryList;
class CZVRKTableList;

class CZProjectDiagrams {
 public:
  virtual ~CZProjectDiagrams() = default;

  // The editor's own list of loaded diagrams, which its screens bind to;
  // null when the program has no diagram editor.
  virtual CZEntAryList* Models() = 0;

  // The loaded diagram of a node, as a save treats it.
  enum class State { kNotLoaded, kReadIncomplete, kUnchanged, kChanged };
  virtual State StateOf(int nodeId) const = 0;
  // Writes the node's loaded diagram to the file; 1 on success.
  virtual int Write(int nodeId, const std::string& path) = 0;
  virtual void SetModified(int nodeId, int modified) = 0;

  // The change mark of every loaded diagram, in the order they were loaded.
  struct Mark {
    int nodeId;
    int modified;
  };
  virtual std::vector<Mark> ChangeMarks() const = 0;

  // Drops the node's diagram; nothing when none is loaded.
  virtual void Remove(int nodeId) = 0;
};

// Makes the diagrams of a new project, bound to its table definitions
// until they are destroyed.
using ProjectDiagramsMaker = std::function<std::unique_ptr<CZProjectDiagrams>(CZVRKTableList& tables)>;
void SetProjectDiagramsMaker(ProjectDiagramsMaker maker);
// The installed maker's diagrams; without one, a project that loads no
// diagrams.
std::unique_ptr<CZProjectDiagrams> MakeProjectDiagrams(CZVRKTableList& tables);
