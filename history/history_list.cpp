#include "history/history_list.h"

#include <algorithm>

#include "history/version.h"
#include "model/file_utilities.h"
#include "model/working_files.h"
#include "platform/archive.h"
#include "platform/files.h"

namespace {
const char kHistoryTag[] = "HISTORY_LIST";
}  // namespace

const char* CZVRKHistoryList::FileName(int which) {
  return which == kAutomatic ? "HISTORY_DATA.lst" : "HISTORY_PULL.lst";
}

CZVRKHistoryData* CZVRKHistoryList::GetAt(int i) const {
  if (i < 0 || i >= GetCount()) return nullptr;
  return m_records[static_cast<size_t>(i)].get();
}

std::unique_ptr<CZVRKHistoryData> CZVRKHistoryList::NewRecord(CZVRKVersion* version) const {
  auto rec = std::make_unique<CZVRKHistoryData>();
  rec->SetVersion(version);
  if (version) rec->SetVersionName(version->GetName());
  return rec;
}

CZVRKHistoryData* CZVRKHistoryList::Add(std::unique_ptr<CZVRKHistoryData> record) {
  if (!record) return nullptr;
  m_records.push_back(std::move(record));
  return m_records.back().get();
}

CZVRKHistoryData* CZVRKHistoryList::AddCopy(const CZVRKHistoryData& record) {
  auto copy = NewRecord(record.GetVersion());
  copy->CopyFrom(record);
  return Add(std::move(copy));
}

void CZVRKHistoryList::RemoveAll() {
  ResetSearch();
  m_records.clear();
}

int CZVRKHistoryList::RemoveVersionRecords(const CZVRKVersion* version) {
  ResetSearch();
  for (size_t i = m_records.size(); i-- > 0;) {
    if (m_records[i]->GetVersion() == version) m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return 1;
}

int CZVRKHistoryList::HasVersionRecords(const CZVRKVersion* version) const {
  for (const auto& r : m_records)
    if (r->GetVersion() == version) return 1;
  return 0;
}

void CZVRKHistoryList::UnlinkVersion(const CZVRKVersion* version) {
  for (auto& r : m_records)
    if (r->GetVersion() == version) r->SetVersion(nullptr);
}

void CZVRKHistoryList::SetDisplayMode(int mode, int order) {
  m_displayMode = mode;
  m_upperLine = order == 2 ? 2 : 1;
  m_lowerLine = order == 2 ? 1 : 2;
}

int CZVRKHistoryList::LinkRecords(CZVRKHistoryList& other) {
  for (auto& r : m_records) r->SetPartner(nullptr);
  for (auto& r : other.m_records) r->SetPartner(nullptr);
  for (auto& p : m_records) {
    for (auto& q : other.m_records) {
      if (q->GetPartner() == nullptr && q.get() != p.get() && p->IsSameChange(*q)) {
        p->SetPartner(q.get());
        q->SetPartner(p.get());
        break;
      }
    }
  }
  return 1;
}

int CZVRKHistoryList::MarkAdopted() {
  for (auto& r : m_records) r->m_adopted = r->GetPartner() ? 1 : 0;
  return GetCount();
}

int CZVRKHistoryList::SerializeFile(int load, const std::string& folder, int which, std::string* error) {
  const std::string path = files::Join(folder, FileName(which));
  CZFileUtil::EnsureFolder(folder);
  if (load) {
    m_loaded = 1;
    if (!files::Exists(path)) return 1;
    m_loaded = 0;
    std::string reason;
    try {
      // Judged by what it is, its size and its tag before it is read whole.
      RemoveAll();
      CZUtil::ClearFailures();
      if (!workfile::Judge(path, kHistoryTag)) {
        reason = CZUtil::LastFileError().empty() ? files::LastFailure().reason : CZUtil::LastFileError();
        if (error) *error = path + "\n" + reason;
        return 0;
      }
      Archive ar = Archive::LoadFile(path, workfile::kMaxWorkFileBytes);
      RemoveAll();
      CZUtil::ClearFileError();
      if (SerializeContent(ar)) {
        m_loaded = 1;
        return 1;
      }
      reason = CZUtil::LastFileError();
    } catch (const ArchiveError& e) {
      reason = e.what();
    }
    if (error) *error = path + "\n" + reason;
    return 0;
  }
  // A list read only in part would lose the rest of its file.
  if (!m_loaded) {
    if (error) *error = path + "\n" + "読み込めなかったファイルのため、書き込みませんでした。";
    return 0;
  }
  Archive ar = Archive::ForStore();
  SerializeContent(ar);
  std::string reason;
  if (!ar.SaveFile(path, &reason)) {
    if (error) *error = path + "\n" + reason;
    return 0;
  }
  return 1;
}

int CZVRKHistoryList::SerializeContent(Archive& ar) {
  try {
    std::string tag = kHistoryTag;
    ar.Exchange(tag);
    if (ar.IsLoading() && tag != kHistoryTag) {
      CZUtil::ReportFileError(CZUtil::kWrongTag, kHistoryTag);
      return 0;
    }
  } catch (const ArchiveError&) {
    return 0;
  }
  return SerializeBody(ar);
}

int CZVRKHistoryList::SerializeBody(Archive& ar) {
  try {
    int32_t version = kListVersion;
    ar.Exchange(version);
    if (ar.IsLoading() && version != 1 && version != 2) {
      CZUtil::ReportFileError(CZUtil::kWrongVersion, "CZVRKHistoryList");
      return 0;
    }
    int32_t count = GetCount();
    ar.Exchange(count);
    if (version == 2) {
      ar.Exchange(m_displayMode);
      ar.Exchange(m_upperLine);
      ar.Exchange(m_lowerLine);
    } else if (ar.IsLoading()) {
      SetDisplayMode(0, 1);
    }
    if (ar.IsStoring()) {
      for (auto& r : m_records)
        if (!r->Serialize(ar)) return 0;
      return 1;
    }
    RemoveAll();
    if (count < 0) return 0;
    // No room is reserved from the count: every record read uses up bytes,
    // so a count larger than the file ends at its end, keeping the records
    // read so far.
    for (int32_t i = 0; i < count; ++i) {
      // Appended before it is read: a record that fails stays in the list.
      CZVRKHistoryData* rec = Add(std::make_unique<CZVRKHistoryData>());
      if (!rec->Serialize(ar)) return 0;
    }
    return 1;
  } catch (const ArchiveError&) {
    return 0;
  }
}

void CZVRKHistoryList::ResetSearch() {
  m_searchIndex = 0;
  m_searchCode = -1;
  m_searchLine = -1;
  m_prevRow = nullptr;
  m_curRow = nullptr;
}

int CZVRKHistoryList::FindFirst(const HistoryTextCondition& cond) {
  ResetSearch();
  return FindNext(cond);
}

int CZVRKHistoryList::FindNext(const HistoryTextCondition& cond) {
  while (m_searchIndex < GetCount()) {
    AdvanceSearch(cond);
    CZVRKHistoryData* rec = GetAt(m_searchIndex);
    if (!rec) break;
    m_curRow = rec->GetDisplayRow(m_displayMode, m_searchLine);
    if (m_curRow && cond.Match(m_curRow->GetText(m_searchCode))) return 1;
  }
  return 0;
}

// Steps the cursor to the next text: per record, in mode 0 the description
// and the remarks; in mode 1 table, description, remarks; in mode 2 table,
// item, detail and remarks of the upper line, then of the lower line for a
// record shown on two lines. Remarks only when the condition asks for them.
// A display mode read from a file that is none of 0-2 is walked like mode 1
// so the cursor always moves on.
void CZVRKHistoryList::AdvanceSearch(const HistoryTextCondition& cond) {
  auto twoSidedAt = [this](int i) {
    CZVRKHistoryData* r = GetAt(i);
    return r && r->IsTwoSided();
  };
  int code = m_searchCode;
  if (code == kHistColDetail && !cond.IncludesRemarks()) code = kHistColRemarks;
  switch (code) {
    case kHistColTable:
      m_searchCode = m_displayMode == 2 ? kHistColItem : kHistColDetail;
      break;
    case kHistColItem:
      m_searchCode = kHistColDetail;
      break;
    case kHistColDetail:  // remarks included
      m_searchCode = kHistColRemarks;
      break;
    case kHistColRemarks:
      m_prevRow = m_curRow;
      if (m_displayMode == 0) {
        m_searchCode = kHistColDetail;
        ++m_searchIndex;
      } else if (m_displayMode != 2) {
        m_searchCode = kHistColTable;
        ++m_searchIndex;
      } else {
        m_searchCode = kHistColTable;
        // Equal upper and lower lines (possible in a damaged file) would
        // visit the same line forever; such a record gets one pass.
        if (twoSidedAt(m_searchIndex) && m_searchLine == m_upperLine && m_upperLine != m_lowerLine) {
          m_searchLine = m_lowerLine;
        } else {
          ++m_searchIndex;
          m_searchLine = twoSidedAt(m_searchIndex) ? m_upperLine : 4;
        }
      }
      break;
    default:  // the start
      m_prevRow = nullptr;
      m_searchLine = 4;
      if (m_displayMode == 0) {
        m_searchCode = kHistColDetail;
      } else {
        m_searchCode = kHistColTable;
        if (m_displayMode == 2 && twoSidedAt(m_searchIndex)) m_searchLine = m_upperLine;
      }
      break;
  }
  CZVRKHistoryData* rec = GetAt(m_searchIndex);
  m_curRow = rec ? rec->GetDisplayRow(m_displayMode, m_searchLine) : nullptr;
}

int CZVRKHistoryList::ReplaceCurrent(const HistoryTextCondition& cond) {
  if (!m_curRow) return 0;
  const std::string text = m_curRow->GetText(m_searchCode);
  if (!cond.Match(text)) return 0;
  m_curRow->SetText(m_searchCode, cond.Replace(text));
  return 1;
}
