// The workbook writer's reading of a data file, and the layout of what it
// read: no input may crash either.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/excel_writer/data_file.h"
#include "tools/excel_writer/workbook_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  xlsw::DataFile file;
  xlsw::DataError error;
  if (xlsw::ReadDataFile(std::string_view(reinterpret_cast<const char*>(data), size), file, error)) {
    xlsw::WorkbookOut book = xlsw::LayOut(file);
    if (book.sheets.size() != file.sheets.size()) __builtin_trap();
  }
  return 0;
}
