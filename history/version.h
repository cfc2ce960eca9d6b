// One version of a project: its name and the folder, inside the project
// folder, into which it was fixed (empty until it is fixed).
#pragma once

#include <string>

class Archive;

class CZVRKVersion {
 public:
  CZVRKVersion() = default;
  CZVRKVersion(std::string name, std::string folder) : m_name(std::move(name)), m_folderName(std::move(folder)) {}

  const std::string& GetName() const { return m_name; }
  void SetName(const std::string& name) { m_name = name; }
  const std::string& GetFolderName() const { return m_folderName; }
  int SetFolderName(const std::string& name) {
    m_folderName = name;
    return 1;
  }

  // 1 once the version is fixed. Not stored in the version block: the
  // project's holder carries it for the current version.
  int GetFixed() const { return m_fixed; }
  void SetFixed(int fixed) { m_fixed = fixed ? 1 : 0; }

  // One version in the version list block: record version (1), name,
  // snapshot folder name.
  int Serialize(Archive& ar);

 private:
  std::string m_name;
  std::string m_folderName;
  int m_fixed = 0;
};
