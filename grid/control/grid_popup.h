// The grid's popup-item list, kept for its host (the grid never shows or
// reads it), and the two automation objects through which a host fills and
// reads it: XPopup on the list, XMenu on one item.
//
// The objects hold weak links: an XPopup whose grid is gone, an XMenu whose
// item was cleared, and either made unbound by its class factory fail with
// CO_E_OBJNOTCONNECTED and touch nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/com.h"
#include "platform/com_dispatch.h"

namespace lattix4 {

struct CZPopupItem {
  int32_t nId = 0;
  std::string text;  // code page 932
  int32_t enable = 1;
  int32_t visible = 1;
};

class CZGridPopup {
 public:
  std::shared_ptr<CZPopupItem> AddItem(int32_t nId, const std::string& text);
  void RemoveAllItems() { items_.clear(); }
  size_t Count() const { return items_.size(); }
  std::shared_ptr<CZPopupItem> Item(size_t index) const { return items_.at(index); }

 private:
  std::vector<std::shared_ptr<CZPopupItem>> items_;
};

// New objects with one reference, handed out as IDispatch.
com::IDispatch* NewXPopup(std::weak_ptr<CZGridPopup> list);
com::IDispatch* NewXMenu(std::weak_ptr<CZPopupItem> item);
// For the class factories: objects bound to nothing.
com::HRESULT CreateUnboundXPopup(const com::Guid& iid, void** out);
com::HRESULT CreateUnboundXMenu(const com::Guid& iid, void** out);

}  // namespace lattix4
