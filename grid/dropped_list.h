// What a dropped-down list shows and which of its items is chosen: the
// keys that move the choice, the rows in view, the item under a point.
// The list's window draws it and feeds it keys, clicks and the wheel.
#pragma once

namespace grid {

// The keys a dropped-down list answers by moving its choice.
enum class ListKey { kUp, kDown, kPageUp, kPageDown, kHome, kEnd };

class DroppedList {
 public:
  // New items (`count` of them) with `selection` chosen (-1: none); the
  // view starts at the top and then shows the chosen item.
  void Reset(int count, int selection);
  // How many rows the window has room for (at least one).
  void SetRowsShown(int rows);

  int Count() const { return count_; }
  int Selection() const { return selection_; }
  int Top() const { return top_; }
  int RowsShown() const { return rows_; }
  // The first row that can stand at the top with the rows below it filled.
  int LastTop() const { return count_ > rows_ ? count_ - rows_ : 0; }

  // Chooses an item (-1, or one out of range: none) and scrolls it into
  // view.
  void Select(int item);
  // Moves the choice as the key does; false when it stays where it was (no
  // items, or already at that end). With none chosen every key chooses the
  // first item, as the system's lists do.
  bool Move(ListKey key);
  // Scrolls without changing the choice (the scroll bar, the wheel).
  void ScrollTo(int top);
  void ScrollBy(int rows) { ScrollTo(top_ + rows); }
  // The item shown `y` pixels below the window's top edge, rows
  // `rowHeight` pixels high; -1 outside the items.
  int ItemAt(int y, int rowHeight) const;

 private:
  void ShowSelection();

  int count_ = 0;
  int selection_ = -1;
  int top_ = 0;
  int rows_ = 1;
};

}  // namespace grid
