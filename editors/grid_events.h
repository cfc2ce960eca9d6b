// What a grid screen hears from its grid: one handler per event of the
// grid's event interface, each doing nothing unless the screen overrides
// it. Cancel flags are longs the grid set to 0; a handler sets 1 to refuse.
// Texts are code page 932.
#pragma once

#include <cstdint>
#include <string>

namespace editors {

class GridEventHandler {
 public:
  virtual ~GridEventHandler() = default;
  virtual void OnGridStartEdit(int32_t /*row*/, int32_t /*col*/, int32_t* /*cancel*/) {}
  virtual void OnGridEditError(int32_t /*row*/, int32_t /*col*/, const std::string& /*message*/) {}
  // The handler may replace the list text for this opening.
  virtual void OnGridOpenList(int32_t /*row*/, int32_t /*col*/, std::string& /*list*/, int32_t* /*cancel*/) {}
  virtual void OnGridValidateEdit(int32_t /*row*/, int32_t /*col*/, const std::string& /*text*/, int32_t* /*cancel*/) {}
  virtual void OnGridEndEdit(int32_t /*row*/, int32_t /*col*/, const std::string& /*text*/) {}
  virtual void OnGridClick(int32_t /*row*/, int32_t /*col*/) {}
  virtual void OnGridDoubleClick(int32_t /*row*/, int32_t /*col*/) {}
  virtual void OnGridBeforeCurChange(int32_t /*row*/, int32_t /*col*/) {}
  virtual void OnGridAfterSelChange() {}
  virtual void OnGridChangeLeftCol() {}
  virtual void OnGridChangeTopRow() {}
  virtual void OnGridDeleteKey(int32_t /*row*/, int32_t /*col*/, int32_t* /*cancel*/) {}
  virtual void OnGridPasteError(int32_t /*error*/) {}
  virtual void OnGridCopyCell(int32_t* /*cancel*/) {}
  virtual void OnGridPasteCell(const std::string& /*text*/, int32_t* /*cancel*/) {}
  virtual void OnGridCopyError() {}
  virtual void OnGridAfterCurChange(int32_t /*row*/, int32_t /*col*/) {}
  virtual void OnGridAfterEdit(int32_t /*row*/, int32_t /*col*/) {}
  virtual void OnGridBeforeTextChange(int32_t /*row*/, int32_t /*col*/, const std::string& /*text*/) {}
  virtual void OnGridAfterTextChange(int32_t /*row*/, int32_t /*col*/) {}
  virtual void OnGridRButtonDown(uint32_t /*flags*/, int32_t /*x*/, int32_t /*y*/, int32_t* /*cancel*/) {}
  virtual void OnGridFinishEdit(int32_t /*row*/, int32_t /*col*/) {}
  // A paste's block runs count rows past the last row (row is the first
  // of them): rows the handler adds (Rows) before it returns take the
  // block's rest; without them the paste is refused (OnPasteError 2).
  virtual void OnGridPasteExtend(int32_t /*row*/, int32_t /*count*/) {}
};

// The grid's event dispatch ids.
enum GridEvent : int32_t {
  kGridStartEdit = 1,
  kGridEditError = 2,
  kGridOpenList = 3,
  kGridValidateEdit = 4,
  kGridEndEdit = 5,
  kGridClick = 6,
  kGridDoubleClick = 7,
  kGridBeforeCurChange = 8,
  kGridAfterSelChange = 9,
  kGridChangeLeftCol = 10,
  kGridChangeTopRow = 11,
  kGridDeleteKey = 12,
  kGridPasteError = 13,
  kGridCopyCell = 14,
  kGridPasteCell = 15,
  kGridCopyError = 16,
  kGridAfterCurChange = 17,
  kGridAfterEdit = 18,
  kGridBeforeTextChange = 19,
  kGridAfterTextChange = 20,
  kGridRButtonDown = 21,
  kGridFinishEdit = 22,
  kGridPasteExtend = 23,
};

}  // namespace editors
