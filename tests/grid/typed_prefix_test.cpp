// Type-ahead in list cells: the prefix rules on their own (with a clock the
// test moves), then through the grid's keyboard into an open list editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/typed_prefix.h"
#include "grid_test_harness.h"

namespace {

using grid::EditorWindows;
using grid::KeyMessage;
using grid::TypedPrefix;
using gridtest::FakePorts;
using gridtest::LoadGrid;
using gridtest::PutText;
using gridtest::RecordingLattix;

// The definition screen's type list, display texts in list order.
const std::vector<std::string> kTypes = {
    "VARCHAR", "VARCHAR2", "NUMBER", "DATE", "LONG", "TIMESTAMP", "CHAR", "NCHAR", "NVARCHAR2",
    "RAW", "LONG RAW", "BLOB", "BINARY_FLOAT", "BINARY_DOUBLE", "BFILE", "CLOB", "NCLOB", "XMLType"};

int IndexOf(const std::string& type) {
  for (size_t i = 0; i < kTypes.size(); ++i)
    if (kTypes[i] == type) return static_cast<int>(i);
  return -1;
}

TEST(TypedPrefix, KeysTypedIntoTheTypeList) {
  struct Key {
    const char* chars;
    int after;  // milliseconds since the previous key
  };
  struct Case {
    const char* what;
    const char* start;  // "" for no item chosen
    std::vector<Key> keys;
    const char* end;
    int misses;  // keys whose prefix matched nothing
  };
  const int fast = 120, pause = 1500;
  const Case cases[] = {
      {"a whole name from no item", "", {{"V", 0}, {"A", fast}, {"R", fast}, {"C", fast}, {"H", fast},
                                          {"A", fast}, {"R", fast}, {"2", fast}}, "VARCHAR2", 0},
      {"the same name over itself stays", "NUMBER", {{"N", 0}, {"U", fast}, {"M", fast}, {"B", fast},
                                                      {"E", fast}, {"R", fast}}, "NUMBER", 0},
      {"a name that is the beginning of another", "", {{"L", 0}, {"O", fast}, {"N", fast}, {"G", fast}},
       "LONG", 0},
      {"the longer one goes past it", "", {{"L", 0}, {"O", fast}, {"N", fast}, {"G", fast}, {" ", fast},
                                            {"R", fast}}, "LONG RAW", 0},
      {"VARCHAR over VARCHAR2", "VARCHAR2", {{"v", 0}, {"a", fast}, {"r", fast}, {"c", fast}, {"h", fast},
                                             {"a", fast}, {"r", fast}}, "VARCHAR", 0},
      {"small letters match capitals and the reverse", "", {{"x", 0}, {"M", fast}, {"l", fast}, {"T", fast}},
       "XMLType", 0},
      {"one letter starts after the current item", "NUMBER", {{"N", 0}}, "NCHAR", 0},
      {"the same letter after pauses steps round", "NUMBER", {{"N", 0}, {"N", pause}, {"N", pause}, {"N", pause}},
       "NUMBER", 0},
      {"one letter wraps round to the first", "XMLType", {{"v", 0}}, "VARCHAR", 0},
      {"a second apart still counts as one prefix", "", {{"C", 0}, {"L", TypedPrefix::kPauseMs}}, "CLOB", 0},
      {"a pause starts a new prefix", "", {{"C", 0}, {"L", pause}}, "LONG RAW", 0},
      {"nothing matches: the item stays", "DATE", {{"Q", 0}}, "DATE", 1},
      {"a wrong letter inside a prefix keeps the item reached", "", {{"C", 0}, {"H", fast}, {"X", fast},
                                                                     {"A", fast}}, "CHAR", 2},
      {"after a pause the next prefix is found again", "", {{"D", 0}, {"Z", fast}, {"B", pause}},
       "BLOB", 1},
  };
  for (const Case& c : cases) {
    int64_t now = 5000;
    TypedPrefix typing([&] { return now; });
    int current = c.start[0] ? IndexOf(c.start) : -1;
    int misses = 0;
    for (const Key& k : c.keys) {
      now += k.after;
      const int picked = typing.Type(k.chars, kTypes, current);
      if (picked < 0) ++misses;
      else current = picked;
    }
    ASSERT_GE(current, 0) << c.what;
    EXPECT_EQ(kTypes[current], c.end) << c.what;
    EXPECT_EQ(misses, c.misses) << c.what;
  }
}

// The key's own time stamp decides, not when it is handled: keys typed
// quickly but handled late are one prefix, keys typed apart are two.
TEST(TypedPrefix, KeyTimesGoBeforeTheClock) {
  int64_t now = 100000;
  TypedPrefix typing([&] { return now; });
  auto name = [](int i) { return i < 0 ? std::string("none") : kTypes[i]; };
  int current = typing.Type("L", kTypes, -1, 2000);
  now += 5000;  // handled long after
  EXPECT_EQ(name(typing.Type("O", kTypes, current, 2100)), "LONG");
  // Two keys typed two seconds apart, handled together: "L" alone, not "CL".
  current = typing.Type("C", kTypes, IndexOf("NUMBER"), 10000);
  EXPECT_EQ(name(current), "CHAR");
  EXPECT_EQ(name(typing.Type("L", kTypes, current, 12000)), "LONG RAW");
  // A time stamp that runs backwards (another time base) is a pause too.
  current = typing.Type("C", kTypes, IndexOf("DATE"), 50000);
  EXPECT_EQ(name(typing.Type("L", kTypes, current, 400)), "LONG RAW");
}

TEST(TypedPrefix, DoubleByteTextsCompareWholeCharacters) {
  // "ア" is 83 41 and "ッ" 83 62 ... "a" folded from "A" would make their
  // trail bytes equal; "表" ends in the byte of "\".
  const std::vector<std::string> items = {"\x83\x61", "\x83\x41\x83\x58", "\x95\x5c\x8e\xa6", "abc"};
  EXPECT_EQ(grid::FindItemByPrefix(items, "\x83\x41", -1), 1);
  EXPECT_EQ(grid::FindItemByPrefix(items, "\x83\x61", 0), 0);  // wraps round to itself
  EXPECT_EQ(grid::FindItemByPrefix(items, "\x95\x5c", -1), 2);
  EXPECT_EQ(grid::FindItemByPrefix(items, "ABC", -1), 3);
  EXPECT_EQ(grid::FindItemByPrefix(items, "abcd", -1), -1);
  EXPECT_EQ(grid::FindItemByPrefix(items, "", -1), -1);
  EXPECT_EQ(grid::FindItemByPrefix({}, "a", -1), -1);
}

// A list cell of the type list, current and editable.
struct ListGrid {
  RecordingLattix g;
  FakePorts ports;
  explicit ListGrid(const std::string& list) {
    ports.AttachTo(g);
    LoadGrid(g, 3, 2);
    g.PutEditable(0x1F);
    g.RecalcLayout(15);
    g.SetColComboBox(1, list);
    g.SelectCell(1, 1);
    g.ClearLog();
  }
  // Characters typed one after another, `gap` milliseconds apart by their
  // own time stamps.
  void Type(const std::string& chars, int64_t& time, int gap) {
    for (char ch : chars) {
      KeyMessage m = KeyMessage::Char(std::string(1, ch));
      m.time = time += gap;
      EXPECT_EQ(g.PreTranslateMessage(m), 1) << ch;
    }
  }
  void Enter() {
    KeyMessage m = KeyMessage::Down(grid::kVkReturn);
    g.PreTranslateMessage(m);
  }
  gridtest::FakeEditors::State& List() { return ports.editors.editors[EditorWindows::kList]; }
};

std::string TypeList() {
  std::string list;
  for (const std::string& t : kTypes) list += (list.empty() ? "" : "|") + t + ";" + t + ";" + t;
  return list;
}

TEST(TypedPrefix, EveryKeyTypedIntoAListCellReachesItsPrefix) {
  struct Case {
    const char* before;
    const char* typed;
    const char* stored;
    int bells;
  } cases[] = {
      {"", "VARCHAR2", "VARCHAR2", 0},
      {"NUMBER", "NUMBER", "NUMBER", 0},
      {"VARCHAR2", "char", "CHAR", 0},
      {"NUMBER", "DATE", "DATE", 0},
      {"DATE", "QQ", "DATE", 2},
  };
  for (const Case& c : cases) {
    ListGrid t(TypeList());
    PutText(t.g, 1, 1, c.before);
    int64_t time = 1000;
    t.Type(c.typed, time, 30);
    ASSERT_EQ(t.g.editing, 1) << c.typed;
    EXPECT_EQ(t.g.LogOf("StartEdit").size(), 1u) << "one edit for all the keys";
    EXPECT_EQ(t.ports.editors.bells, c.bells) << c.typed;
    t.Enter();
    EXPECT_EQ(t.g.editing, 0);
    EXPECT_EQ(t.g.GetCellText(1, 1), c.stored) << c.typed;
  }
}

// The prefix is matched against the display texts (what the cell shows),
// and each edit starts with a prefix of its own.
TEST(TypedPrefix, ListCellsMatchDisplayTextsAndStoreTheValue) {
  ListGrid t("1;One;first item|2;Two;second item|3;Three;third item");
  int64_t time = 1000;
  t.Type("t", time, 50);
  EXPECT_EQ(t.List().curSel, 1);
  t.Type("h", time, 50);
  EXPECT_EQ(t.List().curSel, 2);
  t.Enter();
  EXPECT_EQ(t.g.GetCellText(1, 1), "3");
  EXPECT_EQ(t.g.GetCellDisplayText(1, 1), "Three");
  // Back on the cell at once: "o" is a new prefix, not "tho".
  t.g.SelectCell(1, 1);
  t.Type("o", time, 50);
  EXPECT_EQ(t.List().curSel, 0);
  EXPECT_EQ(t.ports.editors.bells, 0);
}

}  // namespace
