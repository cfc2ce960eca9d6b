// The table check and the dictionary edits of the table list.
#include <unordered_map>

#include "model/file_utilities.h"
#include "model/search_results.h"
#include "model/table_definitions.h"
#include "platform/files.h"

int CZVRKTable::CheckTable(const std::string& projectFolder) {
  if (physicalName_.empty()) {
    physicalNameError_ = 1;
    return 0;
  }
  physicalNameError_ = 0;
  if (!EnsureDetails(projectFolder)) return 0;
  if (!CheckAttrs()) return 0;
  if (!CheckIdx()) return 0;
  // The checked copy is what a fixed version takes; a table whose copy
  // could not be written has not passed.
  std::string checked = files::Join(files::Join(projectFolder, kWorkFolder), kCheckedFolder);
  CZFileUtil::EnsureFolder(checked);
  if (!SerializeTableDef(Archive::kStore, checked)) return 0;
  return 1;
}

int CZVRKTable::CheckAttrs() {
  physicalNameError_ = physicalName_.empty() ? 1 : 0;
  int ok = physicalNameError_ == 0 ? 1 : 0;
  for (auto& a : attrs_)
    if (!a->Check()) ok = 0;
  if (!CheckIdx()) ok = 0;
  return ok;
}

int CZVRKTableList::CheckAll(const std::string& projectFolder, std::vector<std::string>& failed) {
  failed.clear();
  int ok = 1;
  // The checked copies are synced together at the end.
  files::WriteBatch batch;
  std::vector<char> passed;
  for (auto& t : tables_) {
    passed.push_back(static_cast<char>(t->CheckTable(projectFolder)));
    if (!passed.back()) {
      failed.push_back(t->GetLogicalName());
      ok = 0;
    }
  }
  if (!batch.Commit()) {
    // Which copies reached the disk is unknown: none counts as checked.
    for (size_t i = 0; i < tables_.size(); ++i) {
      if (passed[i]) failed.push_back(tables_[i]->GetLogicalName());
    }
    ok = 0;
  }
  return ok;
}

int CZVRKTableList::FindAttrs(const CZAttrKey& key, CZResultTableList& results) {
  for (auto& t : tables_) {
    for (int i = 0; i < t->GetAttrSize(); ++i) {
      CZTableAttr* a = t->GetAttrAt(i);
      CZAttrKey copy(key);
      if (a->MatchKey(copy)) results.AddResult(t.get(), a);
    }
  }
  return GetSize();
}

int CZVRKTableList::ApplyAttrEdit(int field, const std::string& text, int dbKind, CZTableAttr* attr,
                                  CZResultTableList& results) {
  if (attr == nullptr) return -1;
  CZAttrKey key;
  CZAttrBasic* oldBasic = attr->GetAttrBasic();
  CZAttrTitle* oldTitle = attr->GetAttrTitle();
  CZAttrType* oldType = attr->GetAttrType();
  switch (field) {
    case kColPhysicalName:
      key.kind = CZAttrKey::kPhysical;
      key.physicalName = text;
      break;
    case kColLogicalName:
      key.kind = CZAttrKey::kLogical;
      key.logicalName = text;
      break;
    case kColType:
    case kColSize:
      key.kind = CZAttrKey::kType;
      key.typeName = text;
      key.size = text;
      break;
    case kColRemarks:
      attr->SetRemarks(text);
      return -1;
    default:
      return -1;
  }

  if ((field == kColPhysicalName || field == kColLogicalName) && !text.empty()) FindAttrs(key, results);

  // Fill the column's other empty fields from the columns of that name.
  if (attr->GetPhysicalName().empty() && results.GetBasicList().size() == 1) {
    attr->SetAttrBasic(results.GetBasicAt(0));
    UpdateBasicShared(results.GetBasicAt(0));
  }
  if (attr->GetLogicalName().empty() && results.GetTitleList().size() == 1) {
    attr->SetAttrTitle(results.GetTitleAt(0));
    UpdateTitleShared(results.GetTitleAt(0));
  }
  if (attr->GetTypeCode() < 0 && attr->GetSize().empty()) {
    CZAttrType* type = nullptr;
    if (results.GetTypeList().size() == 1) {
      type = results.GetTypeAt(0);
    } else {
      std::string physical = field == kColPhysicalName ? text : attr->GetPhysicalName();
      std::string logical = field == kColLogicalName ? text : attr->GetLogicalName();
      type = results.FindTypeByNames(physical, logical);
    }
    if (type != nullptr) {
      attr->SetAttrType(type);
      UpdateTypeShared(type);
    }
  }

  // Write the edit; a shared entry is never changed in place.
  switch (field) {
    case kColPhysicalName: {
      CZAttrBasic* entry = attr->GetAttrBasic();
      if (results.GetBasicList().size() == 1) {
        attr->SetAttrBasic(results.GetBasicAt(0));
      } else if (entry == nullptr || entry->GetShared() == 1) {
        CZAttrBasic* fresh = basics_.AddAttr(nullptr);
        fresh->SetName(text);
        attr->SetAttrBasic(fresh);
      } else {
        entry->SetName(text);
      }
      UpdateBasicShared(attr->GetAttrBasic());
      if (oldBasic != attr->GetAttrBasic()) UpdateBasicShared(oldBasic);
      break;
    }
    case kColLogicalName: {
      CZAttrTitle* entry = attr->GetAttrTitle();
      if (results.GetTitleList().size() == 1) {
        attr->SetAttrTitle(results.GetTitleAt(0));
      } else if (entry == nullptr || entry->GetShared() == 1) {
        CZAttrTitle* fresh = titles_.AddTitle(nullptr);
        fresh->SetName(text);
        attr->SetAttrTitle(fresh);
      } else {
        entry->SetName(text);
      }
      UpdateTitleShared(attr->GetAttrTitle());
      if (oldTitle != attr->GetAttrTitle()) UpdateTitleShared(oldTitle);
      break;
    }
    case kColType: {
      CZAttrType* entry = attr->GetAttrType();
      if (entry == nullptr || (entry->GetShared() == 1 && attr->GetTypeName(dbKind) != text)) {
        std::string size = attr->GetSize();
        CZAttrType* fresh = types_.AddType(nullptr);
        fresh->SetSize(size);
        attr->SetAttrType(fresh);
      }
      attr->SetTypeName(dbKind, text);
      UpdateTypeShared(attr->GetAttrType());
      if (oldType != attr->GetAttrType()) UpdateTypeShared(oldType);
      break;
    }
    case kColSize: {
      CZAttrType* entry = attr->GetAttrType();
      if (entry == nullptr || (entry->GetShared() == 1 && attr->GetSize() != text)) {
        int code = attr->GetTypeCode();
        CZAttrType* fresh = types_.AddType(nullptr);
        fresh->SetTypeCode(code);
        attr->SetAttrType(fresh);
      }
      attr->SetSize(text);
      UpdateTypeShared(attr->GetAttrType());
      if (oldType != attr->GetAttrType()) UpdateTypeShared(oldType);
      break;
    }
    default:
      break;
  }
  return 0;
}

int CZVRKTableList::CountBasicUsers(const CZAttrBasic* entry) const {
  int n = 0;
  for (const auto& t : tables_)
    for (int i = 0; i < t->GetAttrSize(); ++i)
      if (t->GetAttrAt(i)->GetAttrBasic() == entry) ++n;
  return n;
}

int CZVRKTableList::CountTitleUsers(const CZAttrTitle* entry) const {
  int n = 0;
  for (const auto& t : tables_)
    for (int i = 0; i < t->GetAttrSize(); ++i)
      if (t->GetAttrAt(i)->GetAttrTitle() == entry) ++n;
  return n;
}

int CZVRKTableList::CountTypeUsers(const CZAttrType* entry) const {
  int n = 0;
  for (const auto& t : tables_)
    for (int i = 0; i < t->GetAttrSize(); ++i)
      if (t->GetAttrAt(i)->GetAttrType() == entry) ++n;
  return n;
}

void CZVRKTableList::UpdateBasicShared(CZAttrBasic* entry) {
  if (entry) entry->SetShared(CountBasicUsers(entry) > 1 ? 1 : 0);
}

void CZVRKTableList::UpdateTitleShared(CZAttrTitle* entry) {
  if (entry) entry->SetShared(CountTitleUsers(entry) > 1 ? 1 : 0);
}

void CZVRKTableList::UpdateTypeShared(CZAttrType* entry) {
  if (entry) entry->SetShared(CountTypeUsers(entry) > 1 ? 1 : 0);
}

void CZVRKTableList::UpdateSharedFlags() {
  // The flags of the lists' entries count their users first, in one pass
  // over the columns: kNone, then up to kTwo, which is all the flag needs.
  // The counts lie below every real flag value, so an entry that is in no
  // list keeps its flag as it is.
  constexpr int kNone = -10, kTwo = kNone + 2;
  for (int i = 0; i < basics_.GetSize(); ++i) basics_.GetAt(i)->SetShared(kNone);
  for (int i = 0; i < titles_.GetSize(); ++i) titles_.GetAt(i)->SetShared(kNone);
  for (int i = 0; i < types_.GetSize(); ++i) types_.GetAt(i)->SetShared(kNone);
  auto count = [](auto* entry) {
    if (entry && entry->GetShared() >= kNone && entry->GetShared() < kTwo) entry->SetShared(entry->GetShared() + 1);
  };
  for (const auto& t : tables_) {
    for (int i = 0; i < t->GetAttrSize(); ++i) {
      const CZTableAttr* a = t->GetAttrAt(i);
      count(a->GetAttrBasic());
      count(a->GetAttrTitle());
      count(a->GetAttrType());
    }
  }
  auto flag = [](auto* entry) { entry->SetShared(entry->GetShared() == kTwo ? 1 : 0); };
  for (int i = 0; i < basics_.GetSize(); ++i) flag(basics_.GetAt(i));
  for (int i = 0; i < titles_.GetSize(); ++i) flag(titles_.GetAt(i));
  for (int i = 0; i < types_.GetSize(); ++i) flag(types_.GetAt(i));
}

void CZVRKTableList::LinkDuplicates() {
  basics_.LinkDuplicates();
  titles_.LinkDuplicates();
  types_.LinkDuplicates();
}

int CZVRKTableList::UseCanonicalEntries() {
  for (auto& t : tables_) {
    for (int i = 0; i < t->GetAttrSize(); ++i) {
      CZTableAttr* a = t->GetAttrAt(i);
      if (a->GetAttrBasic() && a->GetAttrBasic()->GetDuplicateOf())
        a->SetAttrBasic(a->GetAttrBasic()->GetDuplicateOf());
      if (a->GetAttrTitle() && a->GetAttrTitle()->GetDuplicateOf())
        a->SetAttrTitle(a->GetAttrTitle()->GetDuplicateOf());
      if (a->GetAttrType() && a->GetAttrType()->GetDuplicateOf())
        a->SetAttrType(a->GetAttrType()->GetDuplicateOf());
    }
  }
  return GetSize();
}
