// The parts of a project that a designer names (tables, code tables, data
// sets, ER diagrams) as one save left them, and what another save of the
// same folder changed of them since, told by name: what a save that writes
// over that other save's files takes back.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CZVRKNodeArray;
class CZVRKTableList;
class CZCode_List;
class CZDataList;

struct CZProjectParts {
  struct Part {
    int kind = 0;      // the node kind: table, code table, data set (its data-tables node), diagram
    std::string name;  // as the tree shows it
    std::string file;  // a table's definition file, a diagram's file, below "_work"
    bool hashed = false;
    uint64_t hash = 0;  // of a code table's or a data set's record in its list file
  };
  std::map<int, Part> byId;  // by node id
  bool known = false;        // taken from a project (not an empty one made without)

  // The parts as this window holds them, right after it read or wrote
  // them all. A list not read whole gives no hashes for its parts.
  static CZProjectParts Of(const CZVRKNodeArray& nodes, const CZVRKTableList& tables, const CZCode_List& codes,
                           const CZDataList& data, bool codesLoaded, bool dataLoaded);
};

// What another save changed of the parts since this window had them as
// base, and what this window's save, which holds them as mine, takes back,
// as far as the given files tell (paths relative to the project folder,
// among them projectFile, which holds the tree): lines
// "追加されたテーブル：…", "削除されたコードテーブル：…", "変更されたER図：…",
// each naming its parts as the tree shows them. Read from the files as
// the folder holds them now; a file that cannot be read tells nothing.
// Empty when nothing can be told by name.
std::vector<std::string> DescribeOtherSave(const CZProjectParts& base, const CZProjectParts& mine,
                                           const std::string& folder, const std::string& projectFile,
                                           const std::vector<std::string>& changed);
