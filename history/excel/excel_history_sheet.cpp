// The change-history sheet "履歴一覧" (template "TMP変更履歴_NEW"): the
// version rows and the table, column and index changes of the automatic
// history. Its rows are written from the change records' description and
// snapshot texts; until those texts exist the export builds no history
// sheet.
#include "history/excel/excel_export.h"

int CZVRKExcelCtrl::BuildHistorySheet(const CZVRKHistoryList* /*history*/) { return 1; }
