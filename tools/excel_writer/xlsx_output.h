// Writes a laid-out workbook as an .xlsx file through libxlsxwriter.
#pragma once

#include <string>

#include "tools/excel_writer/workbook_layout.h"

namespace xlsw {

// Writes the workbook at `path` (UTF-8). False with the library's reason.
bool WriteXlsx(const WorkbookOut& book, const std::string& path, std::string& error);

}  // namespace xlsw
