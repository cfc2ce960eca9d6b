// The grid's clipboard port over the system clipboard. The grid exchanges
// code page 932 text; the system clipboard holds UTF-8, converted here in
// both directions. A text with a character that has no code page 932 form
// is refused whole (no text), never shortened or turned into "?".
#pragma once

#include <string>

#include "grid/ports.h"

namespace gridwx {

class WxClipboard : public grid::ClipboardPort {
 public:
  bool GetText(std::string& text) override;
  bool SetText(const std::string& text) override;
};

}  // namespace gridwx
