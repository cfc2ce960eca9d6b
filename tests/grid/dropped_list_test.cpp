// The dropped-down list's choice and view: the keys that move the choice,
// the rows kept in view, the item under a point.
#include <gtest/gtest.h>

#include "grid/dropped_list.h"

namespace {

using grid::DroppedList;
using grid::ListKey;

TEST(DroppedList, KeysMoveTheChoiceAndKeepItInView) {
  struct Case {
    const char* what;
    int count, rows, selection;  // before the key (-1: none chosen)
    ListKey key;
    int chosen, top;  // after it
    bool moved;
  } cases[] = {
      {"down", 20, 5, 2, ListKey::kDown, 3, 0, true},
      {"down past the last row in view scrolls one", 20, 5, 4, ListKey::kDown, 5, 1, true},
      {"up", 20, 5, 3, ListKey::kUp, 2, 0, true},
      {"up at the first item stays", 20, 5, 0, ListKey::kUp, 0, 0, false},
      {"down at the last item stays", 20, 5, 19, ListKey::kDown, 19, 15, false},
      {"page down moves the rows in view less one", 20, 5, 0, ListKey::kPageDown, 4, 0, true},
      {"page down again scrolls", 20, 5, 4, ListKey::kPageDown, 8, 4, true},
      {"page down stops at the last item", 20, 5, 18, ListKey::kPageDown, 19, 15, true},
      {"page up", 20, 5, 10, ListKey::kPageUp, 6, 6, true},
      {"page up stops at the first item", 20, 5, 2, ListKey::kPageUp, 0, 0, true},
      {"page keys move one in a one-row list", 20, 1, 7, ListKey::kPageDown, 8, 8, true},
      {"home", 20, 5, 12, ListKey::kHome, 0, 0, true},
      {"end", 20, 5, 3, ListKey::kEnd, 19, 15, true},
      {"end in a list that fits", 3, 5, 0, ListKey::kEnd, 2, 0, true},
      {"none chosen: down chooses the first", 20, 5, -1, ListKey::kDown, 0, 0, true},
      {"none chosen: end chooses the first too", 20, 5, -1, ListKey::kEnd, 0, 0, true},
      {"no items: nothing to choose", 0, 5, -1, ListKey::kDown, -1, 0, false},
  };
  for (const Case& c : cases) {
    DroppedList list;
    list.SetRowsShown(c.rows);
    list.Reset(c.count, c.selection);
    EXPECT_EQ(list.Move(c.key), c.moved) << c.what;
    EXPECT_EQ(list.Selection(), c.chosen) << c.what;
    EXPECT_EQ(list.Top(), c.top) << c.what;
  }
}

// An item chosen from outside (typed, or the cell's own value) is scrolled
// into view from either side; a choice out of range chooses none.
TEST(DroppedList, AChosenItemIsScrolledIntoView) {
  DroppedList list;
  list.SetRowsShown(8);
  list.Reset(30, 25);
  EXPECT_EQ(list.Top(), 18);  // the chosen item on the last row
  list.Select(3);
  EXPECT_EQ(list.Top(), 3);  // on the first row
  list.Select(6);
  EXPECT_EQ(list.Top(), 3);  // already in view: no scroll
  list.Select(30);
  EXPECT_EQ(list.Selection(), -1);
  EXPECT_EQ(list.Top(), 3);
  // New items start at the top.
  list.Reset(4, -1);
  EXPECT_EQ(list.Top(), 0);
  EXPECT_EQ(list.Selection(), -1);
}

TEST(DroppedList, ScrollingStaysWithinTheItems) {
  DroppedList list;
  list.Reset(12, 0);
  list.SetRowsShown(5);
  list.ScrollBy(3);
  EXPECT_EQ(list.Top(), 3);
  list.ScrollBy(100);
  EXPECT_EQ(list.Top(), 7);  // the last five items fill the view
  list.ScrollBy(-100);
  EXPECT_EQ(list.Top(), 0);
  EXPECT_EQ(list.Selection(), 0);  // scrolling leaves the choice alone
  // Growing the view pulls the top back so that no row stands empty.
  list.Select(5);
  list.ScrollTo(7);
  list.SetRowsShown(10);
  EXPECT_EQ(list.Top(), 2);
}

TEST(DroppedList, TheItemUnderAPoint) {
  DroppedList list;
  list.Reset(12, 0);
  list.SetRowsShown(5);
  list.ScrollTo(4);
  struct Case {
    int y, item;
  } cases[] = {{0, 4}, {15, 4}, {16, 5}, {79, 8}, {80, -1}, {-1, -1}};
  for (const Case& c : cases) EXPECT_EQ(list.ItemAt(c.y, 16), c.item) << c.y;
  // Rows below the last item hold none.
  DroppedList shortList;
  shortList.Reset(2, 0);
  shortList.SetRowsShown(5);
  EXPECT_EQ(shortList.ItemAt(20, 16), 1);
  EXPECT_EQ(shortList.ItemAt(40, 16), -1);
}

}  // namespace
