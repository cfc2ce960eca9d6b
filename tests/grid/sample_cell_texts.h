// The texts of a real table's cells for fills measured in tests and
// benchmarks: names, codes, quantities and dates. Codes, quantities and
// dates repeat down a column; names do not.
#pragma once

#include <string>

namespace gridtest {

inline std::string SampleCellText(int row, int col) {
  switch (col % 4) {
    case 0: return "品名" + std::to_string(row * 7 + col);
    case 1: return "C" + std::to_string((row * 31 + col) % 97);
    case 2: return std::to_string((row * 13 + col * 5) % 1000);
    default: return "2026/12/" + std::to_string(10 + (row + col) % 18);
  }
}

}  // namespace gridtest
