// The naming of a table definition in the table-name dialog: the names are
// made unique among the other tables, and a changed name is only taken
// after the user agreed.
#pragma once

#include <string>

// The table being named and the project's table list, as the dialog needs
// them; the project implements it over its table list.
class TableNamingTarget {
 public:
  virtual ~TableNamingTarget() = default;
  virtual std::string GetPhysicalName() const = 0;
  virtual std::string GetLogicalName() const = 0;
  virtual std::string GetRemarks() const = 0;
  // The name made unique among the other tables of the list.
  virtual std::string MakeUniquePhysicalName(const std::string& name) const = 0;
  virtual std::string MakeUniqueLogicalName(const std::string& name) const = 0;
  // Sets the three texts (relabelling the table's node and screen) and
  // sends update hint 5 to every screen.
  virtual void ApplyNames(const std::string& physical, const std::string& logical, const std::string& remarks) = 0;
};

struct TableNameDecision {
  std::string physical;  // the unique names to set
  std::string logical;
  // Not empty when a name had to change: the Yes/No question to ask first.
  std::string question;
};
TableNameDecision DecideTableNames(const TableNamingTarget& target, const std::string& physical,
                                   const std::string& logical);
