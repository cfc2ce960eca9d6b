/*
 * Makes both names unique and words the question to be answered before changed ones are set.
 */
#include "app/table_naming.h"

TableNameDecision DecideTableNames(const TableNamingTarget& target, const std::string& physical,
                                   const std::string& logical) {
  TableNameDecision d;
  d.physical = target.MakeUniquePhysicalName(physical);
  d.logical = target.MakeUniqueLogicalName(logical);
  // One changed name is enough; the question shows both.
  if (d.physical != physical || d.logical != logical) {
    d.question = std::string("同じ物理名、論理名で設定されているテーブルがありました\n") + "物理名： " + d.physical +
                 "\n" + "論理名： " + d.logical + "\n" + "で設定します、よろしいですか？";
  }
  return d;
}
