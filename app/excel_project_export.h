// The window's Excel export (CZExcelExport) over the export controller:
// each run reads the open project (its document and its holder of the
// system information) and hands its data file to the application's runner.
#pragma once

#include <memory>
#include <string>

#include "app/excel_output.h"

class CQuillmarkDoc;
class CZDlgSysInput;
class CZExcelRunner;

// The export of one run. The runner starts the workbook writer found in
// `programFolder`. Every command catches what is thrown below it, shows it
// and gives 0.
std::unique_ptr<CZExcelExport> MakeProjectExcelExport(CQuillmarkDoc& doc, CZDlgSysInput& holder,
                                                      CZExcelRunner& runner, const std::string& programFolder);
