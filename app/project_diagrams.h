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

  // The diagram file of an ER diagram node as it lies in the project.
  struct File {
    int nodeId;
    std::string path;
  };
  // A table definition is gone: every loaded diagram drops the table's
  // elements with their relations at once. A diagram not loaded whose file
  // (among those given) names the table is loaded for it and changed the
  // same way, so that the next save writes it without the table; a file
  // that does not read whole is left as it is. The node ids of the
  // diagrams that changed.
  virtual std::vector<int> DropTable(int tableId, const std::vector<File>& files) = 0;
  // The table ids (tree node ids) that the diagram file names, as far as
  // it can be read; none for a missing file.
  virtual std::vector<int> TableIdsIn(const std::string& path) const = 0;
};

// Makes the diagrams of a new project, bound to its table definitions
// until they are destroyed.
using ProjectDiagramsMaker = std::function<std::unique_ptr<CZProjectDiagrams>(CZVRKTableList& tables)>;
void SetProjectDiagramsMaker(ProjectDiagramsMaker maker);
// The installed maker's diagrams; without one, a project that loads no
// diagrams.
std::unique_ptr<CZProjectDiagrams> MakeProjectDiagrams(CZVRKTableList& tables);
