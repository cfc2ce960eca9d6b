// Holds that nest, and what waits for the last of them to go: the distinct
// values (update hints, the ids of branches to number) given while held,
// in the order first given. The tree, the main window and the project each
// keep back their own updates with one.
#pragma once

#include <unordered_set>
#include <utility>
#include <vector>

class CZUpdateHolds {
 public:
  void Hold() { ++holds_; }
  // Lets one hold go. True when it was the last: values then has what was
  // kept back, and nothing is kept any more. A release without a hold does
  // nothing.
  bool Release(std::vector<int>& values) {
    if (holds_ == 0 || --holds_ > 0) return false;
    values = std::exchange(kept_, {});
    seen_.clear();
    return true;
  }
  bool Held() const { return holds_ > 0; }
  // Nothing kept back yet.
  bool Empty() const { return kept_.empty(); }
  // While held, keeps the value back (once) and is true; false when
  // nothing is held.
  bool Keep(int value) {
    if (holds_ == 0) return false;
    if (seen_.insert(value).second) kept_.push_back(value);
    return true;
  }

 private:
  int holds_ = 0;
  std::vector<int> kept_;
  std::unordered_set<int> seen_;
};
