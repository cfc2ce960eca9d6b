#include "app/project_parts.h"

#include <algorithm>
#include <exception>
#include <set>

#include "app/project_document.h"
#include "app/system_info.h"
#include "model/attribute_dictionaries.h"
#include "model/code_tables.h"
#include "model/project_nodes.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/archive.h"
#include "platform/cp932.h"
#include "platform/files.h"

namespace {

// The kinds of node a designer names, in the order the lines tell them.
constexpr int kKinds[] = {NODE_TBL, NODE_CODE, NODE_DATA_TBL_LIST, NODE_ER};

const char* KindName(int kind) {
  switch (kind) {
    case NODE_TBL: return "テーブル";
    case NODE_CODE: return "コードテーブル";
    case NODE_DATA_TBL_LIST: return "データセット";
    default: return "ER図";
  }
}

bool Named(int kind) { return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds); }

// A line names ten parts at most.
constexpr size_t kNamesShown = 10;

template <typename Record>
uint64_t RecordHash(Record&& write) {
  Archive ar = Archive::ForStore();
  if (!write(ar)) return 0;
  return files::ContentHash(ar.Bytes());
}

uint64_t HashOf(CZCode_Arry& arry) {
  return RecordHash([&](Archive& ar) { return arry.SerializeRecord(ar, 1, 1); });
}

uint64_t HashOf(CZDataTableList& set) {
  return RecordHash([&](Archive& ar) { return set.SerializeRecord(ar); });
}

// The hashes of the records of the list's entries whose node parts has.
template <typename List>
void AddHashes(const List& list, std::map<int, CZProjectParts::Part>& parts) {
  for (int i = 0; i < list.GetSize(); ++i) {
    auto it = parts.find(list.GetAt(i)->GetNodeId());
    if (it == parts.end()) continue;
    it->second.hashed = true;
    it->second.hash = HashOf(*list.GetAt(i));
  }
}

void AddNodes(const CZVRKNodeArray& nodes, std::map<int, CZProjectParts::Part>& parts) {
  for (int i = 0; i < nodes.GetSize(); ++i) {
    const CZVRKNode* node = nodes.GetAt(i);
    if (!node || !Named(node->GetKind())) continue;
    CZProjectParts::Part& part = parts[node->GetId()];
    part.kind = node->GetKind();
    part.name = node->GetName();
    if (part.kind == NODE_ER) part.file = node->GetFileName();
  }
}

// The tree of the project file as the folder holds it now.
bool ReadTree(const std::string& path, std::map<int, CZProjectParts::Part>& parts) {
  try {
    Archive ar = Archive::LoadFile(path);
    if (ar.ReadString() != kProjectFileTag) return false;
    const int32_t version = ar.ReadI32();
    if (version != 1 && version != 2) return false;
    // The block before the tree is read into a holder of its own: the
    // window's own stays as it is.
    CZDlgSysInput holder;
    CZVRKNodeArray nodes;
    if (!holder.SerializeSysInfo(ar, path) || !nodes.Serialize(ar)) return false;
    AddNodes(nodes, parts);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  const size_t shown = std::min(names.size(), kNamesShown);
  for (size_t i = 0; i < shown; ++i) text += (i ? "、" : "") + names[i];
  if (names.size() > shown) text += cp932::Format("、ほか %d 件", static_cast<int>(names.size() - shown));
  return text;
}

}  // namespace

CZProjectParts CZProjectParts::Of(const CZVRKNodeArray& nodes, const CZVRKTableList& tables, const CZCode_List& codes,
                                  const CZDataList& data, bool codesLoaded, bool dataLoaded) {
  CZProjectParts parts;
  parts.known = true;
  AddNodes(nodes, parts.byId);
  for (int i = 0; i < tables.GetSize(); ++i) {
    const CZVRKTable* t = tables.GetAt(i);
    auto it = parts.byId.find(t->GetNodeId());
    if (it != parts.byId.end()) it->second.file = t->GetFileName();
  }
  // Writing a record changes nothing of it.
  if (codesLoaded) AddHashes(codes, parts.byId);
  if (dataLoaded) AddHashes(data, parts.byId);
  return parts;
}

std::vector<std::string> DescribeOtherSave(const CZProjectParts& base, const CZProjectParts& mine,
                                           const std::string& folder, const std::string& projectFile,
                                           const std::vector<std::string>& changed) {
  if (!base.known) return {};
  const std::set<std::string> asked(changed.begin(), changed.end());
  const std::string work = std::string(kWorkFolder) + "/";

  // The other side's parts: its tree when its project file is asked for,
  // else the tree as this window knows it; the records of the lists asked
  // for.
  std::map<int, CZProjectParts::Part> theirs = base.byId;
  bool treeRead = false;
  if (asked.count(projectFile)) {
    std::map<int, CZProjectParts::Part> read;
    if (ReadTree(files::Join(folder, projectFile), read)) {
      theirs = std::move(read);
      treeRead = true;
    }
  }
  for (auto& [id, part] : theirs) part.hashed = false;
  if (asked.count(work + kCodeListFile)) {
    CZCode_List list;
    if (list.SerializeFile(Archive::kLoad, files::Join(folder, work + kCodeListFile))) AddHashes(list, theirs);
  }
  if (asked.count(work + "DataList.lst")) {
    CZDataList list;
    if (list.SerializeFile(Archive::kLoad, files::Join(folder, work + "DataList.lst"))) AddHashes(list, theirs);
  }

  // By kind: what the other side added, removed and changed that this
  // window's save takes back (what this window holds the same way is left
  // out: writing it changes nothing).
  std::map<int, std::vector<std::string>> added, removed, changedNames;
  std::set<int> told;
  auto differs = [](const CZProjectParts::Part& a, const CZProjectParts::Part& b) {
    return a.name != b.name || (a.hashed && b.hashed && a.hash != b.hash);
  };
  if (treeRead) {
    for (const auto& [id, part] : theirs) {
      auto b = base.byId.find(id);
      auto m = mine.byId.find(id);
      if (b == base.byId.end() || b->second.kind != part.kind) {
        if (m != mine.byId.end() && m->second.kind == part.kind && !differs(m->second, part)) continue;
        added[part.kind].push_back(part.name);
        told.insert(id);
      }
    }
    for (const auto& [id, part] : base.byId) {
      auto t = theirs.find(id);
      if (t != theirs.end() && t->second.kind == part.kind) continue;
      told.insert(id);
      if (mine.byId.count(id)) removed[part.kind].push_back(part.name);
    }
  }
  for (const auto& [id, part] : theirs) {
    if (told.count(id)) continue;
    auto b = base.byId.find(id);
    if (b == base.byId.end()) continue;
    // A part whose record was not read is compared by its name alone.
    CZProjectParts::Part was = b->second;
    was.hashed = was.hashed && part.hashed;
    if (!differs(was, part)) continue;
    auto m = mine.byId.find(id);
    if (m != mine.byId.end()) {
      CZProjectParts::Part now = m->second;
      now.hashed = now.hashed && part.hashed;
      if (!differs(now, part)) continue;
    }
    changedNames[part.kind].push_back(part.name);
    told.insert(id);
  }
  // Files of one part each: a table's definition, a diagram, the rows of
  // a data table (below its data set's folder).
  const std::set<std::string> lists = {kTableListFile, kCodeListFile, "DataList.lst", kAttrBasicFile, kAttrTitleFile,
                                       kAttrTypeFile};
  auto tell = [&](int id, const CZProjectParts::Part& part) {
    if (!told.insert(id).second) return;
    auto t = theirs.find(id);
    changedNames[part.kind].push_back(t != theirs.end() ? t->second.name : part.name);
  };
  std::set<std::string> setsTold;
  for (const std::string& rel : changed) {
    if (rel.rfind(work, 0) != 0) continue;
    const std::string name = rel.substr(work.size());
    const size_t slash = name.find('/');
    if (slash == std::string::npos) {
      if (lists.count(name)) continue;
      const bool diagram = name.size() > 4 && name.compare(name.size() - 4, 4, ".ERZ") == 0;
      const int kind = diagram ? NODE_ER : NODE_TBL;
      auto it = std::find_if(base.byId.begin(), base.byId.end(),
                             [&](const auto& entry) { return entry.second.kind == kind && entry.second.file == name; });
      if (it != base.byId.end()) {
        tell(it->first, it->second);
      } else {
        // A file this window never knew a part of: its name tells the part.
        changedNames[kind].push_back(diagram ? name.substr(0, name.size() - 4) : name);
      }
      continue;
    }
    if (name.find('/', slash + 1) != std::string::npos || name.size() <= 4 ||
        name.compare(name.size() - 4, 4, ".dat") != 0)
      continue;
    const std::string set = name.substr(0, slash);
    if (!setsTold.insert(set).second) continue;
    auto it = std::find_if(theirs.begin(), theirs.end(), [&](const auto& entry) {
      return entry.second.kind == NODE_DATA_TBL_LIST && entry.second.name == set;
    });
    if (it != theirs.end()) {
      tell(it->first, it->second);
    } else {
      changedNames[NODE_DATA_TBL_LIST].push_back(set);
    }
  }

  std::vector<std::string> lines;
  for (int kind : kKinds) {
    if (!added[kind].empty()) lines.push_back(std::string("追加された") + KindName(kind) + "：" + Joined(added[kind]));
    if (!removed[kind].empty())
      lines.push_back(std::string("削除された") + KindName(kind) + "：" + Joined(removed[kind]));
    if (!changedNames[kind].empty())
      lines.push_back(std::string("変更された") + KindName(kind) + "：" + Joined(changedNames[kind]));
  }
  return lines;
}
