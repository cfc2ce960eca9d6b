// The edited history searches with the same condition as every other list:
// this adapter lets it ask the application's CZSearchCond.
#pragma once

#include <string>

#include "history/history_list.h"
#include "model/search_condition.h"

class CZHistorySearchCondition : public HistoryTextCondition {
 public:
  explicit CZHistorySearchCondition(const CZSearchCond& cond) : cond_(cond) {}
  int Match(const std::string& text) const override { return cond_.Match(text); }
  std::string Replace(const std::string& text) const override { return cond_.Replace(text); }
  int IncludesRemarks() const override { return cond_.GetIncludeRemarks(); }

 private:
  const CZSearchCond& cond_;
};
