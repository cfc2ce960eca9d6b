/*
 * Keeps the chosen item and the first visible row of a dropped-down list in step. Every change of
 * choice ends in Select, which turns an unusable index into -1 and lets ShowSelection scroll no
 * further than needed. Reset sets the count first, because Select judges the index by it.
 */
#include "grid/dropped_list.h"

#include <algorithm>

namespace grid {

void DroppedList::Reset(int count, int selection) {
  count_ = std::max(0, count);
  top_ = 0;
  Select(selection);
}

void DroppedList::SetRowsShown(int rows) {
  rows_ = std::max(1, rows);
  ScrollTo(top_);
  ShowSelection();
}

void DroppedList::Select(int item) {
  selection_ = item >= 0 && item < count_ ? item : -1;
  ShowSelection();
}

// With 5 rows shown from item 0, choosing item 7 gives a top of 7 - 5 + 1 = 3, so items 3 to 7 are
// in view.
void DroppedList::ShowSelection() {
  if (selection_ < 0) return;
  if (selection_ < top_) top_ = selection_;
  else if (selection_ >= top_ + rows_) top_ = selection_ - rows_ + 1;
}

bool DroppedList::Move(ListKey key) {
  if (count_ == 0) return false;
  const int last = count_ - 1;
  // A page is the rows in view less the one that stays in sight.
  const int page = std::max(1, rows_ - 1);
  int to = 0;
  if (selection_ < 0) {
    to = 0;
  } else {
    switch (key) {
      case ListKey::kUp: to = selection_ - 1; break;
      case ListKey::kDown: to = selection_ + 1; break;
      case ListKey::kPageUp: to = selection_ - page; break;
      case ListKey::kPageDown: to = selection_ + page; break;
      case ListKey::kHome: to = 0; break;
      case ListKey::kEnd: to = last; break;
    }
  }
  to = std::clamp(to, 0, last);
  if (to == selection_) return false;
  Select(to);
  return true;
}

void DroppedList::ScrollTo(int top) { top_ = std::clamp(top, 0, LastTop()); }

int DroppedList::ItemAt(int y, int rowHeight) const {
  if (y < 0 || rowHeight <= 0) return -1;
  const int row = y / rowHeight;
  if (row >= rows_) return -1;
  const int item = top_ + row;
  return item < count_ ? item : -1;
}

}  // namespace grid
