// Change records and list operations: equality, pairing of the automatic
// and the edited history, removal by version, and the text search.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "history/history_list.h"
#include "history/version.h"
#include "history_bytes.h"
#include "platform/cp932.h"

namespace {

// Both sides get the same item, so two calls with the same item give records that compare as the
// same change. The details differ, NUMBER(8) before and NUMBER(10) after. The pointer returned
// refers to the record inside the list, so later edits through it are seen by the list.
CZVRKHistoryData* AddColumnChange(CZVRKHistoryList& list, CZVRKVersion* v, const std::string& item) {
  CZVRKHistoryData* r = list.Add(list.NewRecord(v));
  r->m_kind = kHistoryColumn;
  // The two-line search below relies on this value to give the record separate before and after
  // lines.
  r->m_subKind = 2;
  r->m_tableName = "EMP";
  r->m_newName = "EMP";
  r->m_oldName = "EMP";
  r->m_newItem = item;
  r->m_oldItem = item;
  r->m_newDetail = "NUMBER(10)";
  r->m_oldDetail = "NUMBER(8)";
  return r;
}

// A null version is accepted and gives an empty version name.
TEST(HistoryRecordTest, NewRecordTakesTheVersionAndItsName) {
  CZVRKVersion v("2.0", "");
  CZVRKHistoryList list;
  auto r = list.NewRecord(&v);
  EXPECT_EQ(r->GetVersion(), &v);
  EXPECT_EQ(r->GetVersionName(), "2.0");
  EXPECT_EQ(r->m_spareFlag, 1);
  EXPECT_EQ(list.NewRecord(nullptr)->GetVersionName(), "");
  EXPECT_EQ(list.GetCount(), 0);  // not in the list until added
}

// The number in each case is the result expected after its edit: 0 when the edit makes it another
// change, 1 when the field is left out of the comparison. An edit must therefore write a value
// that differs from what AddColumnChange set, such as sub-kind 3 against 2.
TEST(HistoryRecordTest, SameChangeComparesTheChangeNotTheAnnotations) {
  using Edit = std::function<void(CZVRKHistoryData&)>;
  const std::vector<std::tuple<const char*, Edit, int>> cases = {
      {"version name", [](CZVRKHistoryData& r) { r.m_versionName = "x"; }, 0},
      {"table name", [](CZVRKHistoryData& r) { r.m_tableName = "x"; }, 0},
      {"new name", [](CZVRKHistoryData& r) { r.m_newName = "x"; }, 0},
      {"old name", [](CZVRKHistoryData& r) { r.m_oldName = "x"; }, 0},
      {"new logical", [](CZVRKHistoryData& r) { r.m_newLogicalName = "x"; }, 0},
      {"old logical", [](CZVRKHistoryData& r) { r.m_oldLogicalName = "x"; }, 0},
      {"sub-kind", [](CZVRKHistoryData& r) { r.m_subKind = 3; }, 0},
      {"kind", [](CZVRKHistoryData& r) { r.m_kind = 1; }, 0},
      {"new item", [](CZVRKHistoryData& r) { r.m_newItem = "x"; }, 0},
      {"old item", [](CZVRKHistoryData& r) { r.m_oldItem = "x"; }, 0},
      {"new item logical", [](CZVRKHistoryData& r) { r.m_newItemLogicalName = "x"; }, 0},
      {"old item logical", [](CZVRKHistoryData& r) { r.m_oldItemLogicalName = "x"; }, 0},
      {"new detail", [](CZVRKHistoryData& r) { r.m_newDetail = "x"; }, 0},
      {"old detail", [](CZVRKHistoryData& r) { r.m_oldDetail = "x"; }, 0},
      {"date", [](CZVRKHistoryData& r) { r.m_date = "1999/01/01"; }, 1},
      {"table logical", [](CZVRKHistoryData& r) { r.m_tableLogicalName = "x"; }, 1},
      {"remarks", [](CZVRKHistoryData& r) { r.m_remarks = "x"; }, 1},
      {"flags", [](CZVRKHistoryData& r) { r.m_adopted = 1; r.m_columnChanges = 2; r.m_remarksChanged = 1; }, 1},
  };
  CZVRKHistoryList list;
  // This pointer is used while the loop keeps adding copies, so the test also relies on a record
  // staying in place as the list grows.
  CZVRKHistoryData* a = AddColumnChange(list, nullptr, "ID");
  for (const auto& [name, edit, same] : cases) {
    // A fresh copy for each case keeps an earlier edit from deciding a later result.
    CZVRKHistoryData* b = list.AddCopy(*a);
    edit(*b);
    EXPECT_EQ(a->IsSameChange(*b), same) << name;
  }
}

// CopyFrom takes the change, the remarks and the snapshots, but neither the display rows nor the
// version. AddCopy goes through the list and does carry the version over.
TEST(HistoryRecordTest, CopyLeavesRowsVersionAndPartnerBehind) {
  CZVRKVersion v("1", "");
  CZVRKHistoryList list;
  CZVRKHistoryData* a = AddColumnChange(list, &v, "ID");
  a->m_remarks = "memo";
  a->m_oldSnapshot.m_state = "旧";
  a->EnsureRow(CZVRKHistoryData::kRowNormal);
  CZVRKHistoryData b;
  b.CopyFrom(*a);
  EXPECT_EQ(b.IsSameChange(*a), 1);
  EXPECT_EQ(b.m_remarks, "memo");
  EXPECT_EQ(b.m_oldSnapshot.m_state, "旧");
  EXPECT_EQ(b.GetRow(CZVRKHistoryData::kRowNormal), nullptr);
  EXPECT_EQ(b.GetVersion(), nullptr);
  // AddCopy keeps the version of the original.
  EXPECT_EQ(list.AddCopy(*a)->GetVersion(), &v);
}

// The day may change while the test runs. If "before" is 2023/12/31 and midnight passes ahead of
// StampDate, the stamp is 2024/01/01, which only the second call of today() matches.
TEST(HistoryRecordTest, StampDateIsTodayInUtc) {
  auto today = [] {
    std::time_t t = std::time(nullptr);
    std::tm u{};
    gmtime_r(&t, &u);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 print as 2024/03.
    return cp932::Format("%04d/%02d/%02d", u.tm_year + 1900, u.tm_mon + 1, u.tm_mday);
  };
  std::string before = today();
  CZVRKHistoryData r;
  r.StampDate();
  EXPECT_TRUE(r.GetDate() == before || r.GetDate() == today()) << r.GetDate();
}

// The copy is taken from record 1, but pairing goes by equality and stops at the first match, so
// record 0 becomes the partner and record 1 stays unadopted.
TEST(HistoryListTest, OnlyTheFirstOfTwoEqualRecordsIsAdopted) {
  CZVRKHistoryList automatic, edited;
  AddColumnChange(automatic, nullptr, "ID");
  AddColumnChange(automatic, nullptr, "ID");
  AddColumnChange(automatic, nullptr, "NAME");
  CZVRKHistoryData* copy = edited.AddCopy(*automatic.GetAt(1));
  // Remarks and date take no part in the comparison, so these edits must not break the pairing.
  copy->m_remarks = "edited after adoption";
  copy->m_date = "2000/01/01";
  automatic.GetAt(2)->m_adopted = 1;  // stale flag from the file
  // Pairing has to come first, because MarkAdopted is given no other list and can only go by the
  // partners set here. Record 2 has no equal in the edited list, so its stale 1 becomes 0.
  automatic.LinkRecords(edited);
  // The result is not the number adopted, which is 1; it equals the number of records in the list.
  EXPECT_EQ(automatic.MarkAdopted(), 3);
  EXPECT_EQ(automatic.GetAt(0)->m_adopted, 1);
  EXPECT_EQ(automatic.GetAt(1)->m_adopted, 0);
  EXPECT_EQ(automatic.GetAt(2)->m_adopted, 0);
  EXPECT_EQ(copy->GetPartner(), automatic.GetAt(0));
}

// Version 1 owns the first, a middle and the last record, so removal is tried at both ends and in
// between.
TEST(HistoryListTest, RemovingAVersionKeepsTheOrderOfTheRest) {
  CZVRKVersion v1("1", ""), v2("2", ""), v3("3", "");
  CZVRKHistoryList list;
  AddColumnChange(list, &v1, "A");
  AddColumnChange(list, &v2, "B");
  AddColumnChange(list, &v1, "C");
  AddColumnChange(list, &v3, "D");
  AddColumnChange(list, &v1, "E");
  // Three records go but the result is 1, so it tells that the removal was done and not how many
  // records it took.
  EXPECT_EQ(list.RemoveVersionRecords(&v1), 1);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetAt(0)->m_newItem, "B");
  EXPECT_EQ(list.GetAt(1)->m_newItem, "D");
  EXPECT_EQ(list.HasVersionRecords(&v1), 0);
  EXPECT_EQ(list.HasVersionRecords(&v3), 1);
  // An index equal to the count and a negative one both give null, so a caller can test the result
  // instead of the range.
  EXPECT_EQ(list.GetAt(2), nullptr);
  EXPECT_EQ(list.GetAt(-1), nullptr);
}

// The partner is a plain pointer into the other list. Deleting the automatic record has to clear
// it, or the edited record would keep a dangling pointer.
TEST(HistoryListTest, DeletedRecordLeavesNoPartnerBehind) {
  CZVRKVersion v("1", "");
  CZVRKHistoryList automatic, edited;
  AddColumnChange(automatic, &v, "ID");
  CZVRKHistoryData* copy = edited.AddCopy(*automatic.GetAt(0));
  automatic.LinkRecords(edited);
  // Without a partner at this point, the null check after the removal would prove nothing.
  ASSERT_NE(copy->GetPartner(), nullptr);
  automatic.RemoveVersionRecords(&v);
  EXPECT_EQ(copy->GetPartner(), nullptr);
}

// A condition that matches texts containing the find text and replaces
// every occurrence.
class Contains : public HistoryTextCondition {
 public:
  // The replacement defaults to empty, which is enough for tests that only search; with it,
  // Replace would delete the find text.
  Contains(std::string find, int remarks, std::string to = {})
      : find_(std::move(find)), to_(std::move(to)), remarks_(remarks) {}
  int Match(const std::string& t) const override { return cp932::FindText(t, find_) != std::string::npos; }
  std::string Replace(const std::string& t) const override { return cp932::ReplaceAll(t, find_, to_); }
  // The search asks the condition, not the list, whether the remarks column counts.
  int IncludesRemarks() const override { return remarks_; }

 private:
  std::string find_, to_;
  int remarks_;
};

using Hit = std::tuple<int, int, int>;  // record, column code, line

// The position is kept in the list, so the getters have to be read before FindNext moves on. The
// limit of 100 turns a search that never ends into a failed comparison instead of a hanging test.
std::vector<Hit> AllHits(CZVRKHistoryList& list, const HistoryTextCondition& c) {
  std::vector<Hit> hits;
  for (int found = list.FindFirst(c); found && hits.size() < 100; found = list.FindNext(c))
    hits.emplace_back(list.GetSearchIndex(), list.GetSearchCode(), list.GetSearchLine());
  return hits;
}

// With the same text in all four columns, the hits depend only on which columns and lines a
// display mode visits.
void FillAllTexts(CZInputHistData* row, const std::string& text) {
  for (int code : {4, 7, 8, 9}) row->SetText(code, text);
}

// Columns 4 and 7 also hold "ID" but are not visited in this mode. Record 1 is passed over without
// ending the search, and the remarks of record 2 do not match, so the second search adds just one
// hit, column 9 of record 0.
TEST(HistorySearchTest, NormalModeVisitsDescriptionThenRemarks) {
  CZVRKHistoryList list;
  CZVRKHistoryData* a = AddColumnChange(list, nullptr, "ID");
  FillAllTexts(a->EnsureRow(CZVRKHistoryData::kRowNormal), "ID");
  AddColumnChange(list, nullptr, "ID");  // no display rows: never found
  CZVRKHistoryData* c = AddColumnChange(list, nullptr, "ID");
  FillAllTexts(c->EnsureRow(CZVRKHistoryData::kRowNormal), "ID");
  c->GetRow(CZVRKHistoryData::kRowNormal)->m_remarks = "none";
  EXPECT_EQ(AllHits(list, Contains("ID", 0)), (std::vector<Hit>{{0, 8, 4}, {2, 8, 4}}));
  EXPECT_EQ(AllHits(list, Contains("ID", 1)), (std::vector<Hit>{{0, 8, 4}, {0, 9, 4}, {2, 8, 4}}));
}

// Column 7 holds "x" as well, yet it is missing from the hits: this mode skips it.
TEST(HistorySearchTest, OneLineModeVisitsTableDetailRemarks) {
  CZVRKHistoryList list;
  list.SetDisplayMode(1, 1);
  for (int i = 0; i < 2; ++i)
    FillAllTexts(AddColumnChange(list, nullptr, "ID")->EnsureRow(CZVRKHistoryData::kRowOneLine), "x");
  EXPECT_EQ(AllHits(list, Contains("x", 1)),
            (std::vector<Hit>{{0, 4, 4}, {0, 8, 4}, {0, 9, 4}, {1, 4, 4}, {1, 8, 4}, {1, 9, 4}}));
}

// The line code tells the side: 2 for after, 1 for before, 4 for a record shown on one line. The
// changed record gives three columns on each of two lines and the added one three columns once,
// nine hits in all. Column 9 is absent because the condition excludes remarks.
TEST(HistorySearchTest, TwoLineModeVisitsUpperThenLowerLineOfTwoSidedRecords) {
  CZVRKHistoryList list;
  list.SetDisplayMode(2, 2);  // after side on the upper line
  CZVRKHistoryData* changed = AddColumnChange(list, nullptr, "ID");  // sub-kind 2: two-sided
  FillAllTexts(changed->EnsureRow(CZVRKHistoryData::kRowBefore), "x");
  FillAllTexts(changed->EnsureRow(CZVRKHistoryData::kRowAfter), "x");
  CZVRKHistoryData* added = AddColumnChange(list, nullptr, "NEW");
  added->m_subKind = 1;
  // A one-sided record keeps its text in the before row, even though the after side is on the
  // upper line.
  FillAllTexts(added->EnsureRow(CZVRKHistoryData::kRowBefore), "x");
  EXPECT_EQ(AllHits(list, Contains("x", 0)),
            (std::vector<Hit>{{0, 4, 2}, {0, 7, 2}, {0, 8, 2}, {0, 4, 1}, {0, 7, 1}, {0, 8, 1}, {1, 4, 4},
                              {1, 7, 4}, {1, 8, 4}}));
}

// The search walks from the description to the remarks of one row. Replacing leaves the position
// where it is, so a second replace looks at the same text again: "EMP KEY" no longer holds "ID"
// and the result is 0.
TEST(HistorySearchTest, ReplaceChangesOnlyTheDisplayRow) {
  CZVRKHistoryList list;
  CZVRKHistoryData* a = AddColumnChange(list, nullptr, "ID");
  a->m_remarks = "ID memo";
  CZInputHistData* row = a->EnsureRow(CZVRKHistoryData::kRowNormal);
  row->m_detail = "EMP ID";
  row->m_remarks = "ID memo";
  Contains cond("ID", 1, "KEY");
  ASSERT_EQ(list.FindFirst(cond), 1);
  EXPECT_EQ(list.ReplaceCurrent(cond), 1);
  EXPECT_EQ(row->m_detail, "EMP KEY");
  EXPECT_EQ(list.ReplaceCurrent(cond), 0);  // no longer matches
  ASSERT_EQ(list.FindNext(cond), 1);
  EXPECT_EQ(list.ReplaceCurrent(cond), 1);
  EXPECT_EQ(row->m_remarks, "KEY memo");
  EXPECT_EQ(a->m_remarks, "ID memo");
  EXPECT_EQ(a->m_newItem, "ID");
  EXPECT_EQ(list.FindNext(cond), 0);
  // Once FindNext has run out there is no current hit, and replacing reports 0 instead of touching
  // the last one.
  EXPECT_EQ(list.ReplaceCurrent(cond), 0);
}

TEST(HistorySearchTest, DamagedDisplayLayoutsStillEnd) {
  // A file may carry any display mode and lines; the search must still
  // move on: an unknown mode finds nothing, equal lines visit once.
  struct Layout {
    int mode, upper, lower;
    size_t hits;
  };
  // With equal lines the two-sided record is visited once, giving columns 4, 7 and 8, so 3 hits
  // instead of 6. This holds for line value 9 as well as for 1.
  for (const Layout& l : {Layout{5, 1, 2, 0}, Layout{-3, 1, 2, 0}, Layout{2, 1, 1, 3}, Layout{2, 9, 9, 3}}) {
    HandBytes h;
    // The values have to follow the exact order in which SerializeContent reads them; one field
    // too many or too few would shift everything after it.
    h.Str("HISTORY_LIST").I32(2).I32(1).I32(l.mode).I32(l.upper).I32(l.lower);
    // one two-sided layout-4 record with a before row
    h.I32(4).I32(1).I32(0).I32(0).Str("d").Str("v").Str("T").Str("").Str("T").Str("T").Str("").Str("");
    h.I32(2).I32(1);
    for (int i = 0; i < 8; ++i) h.Str("");
    h.I32(0);
    // These two blocks have the same shape as the row below but hold empty texts, so a hit can
    // come only from the row.
    for (int s = 0; s < 2; ++s) {
      h.I32(0).I32(0).Str("").Str("").Str("").Str("").I32(0).I32(0);
      for (int i = 0; i < 9; ++i) h.Str("");
    }
    h.I32(4);  // before row only
    h.I32(0).I32(0).Str("x").Str("x").Str("x").Str("x").I32(0).I32(0);
    for (int i = 0; i < 9; ++i) h.Str("x");
    Archive ar = Archive::ForLoad(h.b);
    CZVRKHistoryList list;
    // Loading accepts the odd mode and lines as they are, which leaves it to the search to cope
    // with them.
    ASSERT_EQ(list.SerializeContent(ar), 1);
    EXPECT_EQ(AllHits(list, Contains("x", 0)).size(), l.hits) << l.mode << " " << l.upper;
  }
}

}  // namespace
