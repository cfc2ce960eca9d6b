// Connection points: how an object calls back the sinks its clients
// connect. Firing is synchronous and goes over a copy of the sink list, so
// a sink may disconnect itself, connect another or call back into the
// object while the event runs.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/com.h"
#include "platform/com_dispatch.h"

namespace com {

struct IConnectionPoint : IUnknown {
  virtual HRESULT GetConnectionInterface(Guid* iid) = 0;
  virtual HRESULT Advise(IUnknown* sink, uint32_t* cookie) = 0;
  virtual HRESULT Unadvise(uint32_t cookie) = 0;
};
struct IConnectionPointContainer : IUnknown {
  virtual HRESULT FindConnectionPoint(const Guid& iid, IConnectionPoint** out) = 0;
};
inline constexpr Guid IID_IConnectionPoint = MakeGuid("{B196B286-BAB4-101A-B69C-00AA00341D07}");
inline constexpr Guid IID_IConnectionPointContainer = MakeGuid("{B196B284-BAB4-101A-B69C-00AA00341D07}");

// Told when a property of an object changed (a font's, for its holder).
struct IPropertyNotifySink : IUnknown {
  virtual HRESULT OnChanged(DISPID id) = 0;
  virtual HRESULT OnRequestEdit(DISPID id) = 0;
};
inline constexpr Guid IID_IPropertyNotifySink = MakeGuid("{9BFBBC02-EFF1-101A-84ED-00AA00341D07}");

// One outgoing interface of an object. The point is owned by its object
// and lives as long as it; its own references only keep the owner alive
// (the owner is the IUnknown given to the constructor).
class ConnectionPoint final : public IConnectionPoint {
 public:
  // sinkIid: the interface every sink must answer to (asked at Advise).
  ConnectionPoint(IUnknown* owner, const Guid& sinkIid) : owner_(owner), iid_(sinkIid) {}
  ~ConnectionPoint();

  HRESULT QueryInterface(const Guid& iid, void** out) override;
  uint32_t AddRef() override { return owner_->AddRef(); }
  uint32_t Release() override { return owner_->Release(); }
  HRESULT GetConnectionInterface(Guid* iid) override;
  HRESULT Advise(IUnknown* sink, uint32_t* cookie) override;
  HRESULT Unadvise(uint32_t cookie) override;

  // The connected sinks, each with a reference added, in connection order.
  std::vector<ComPtr<IUnknown>> Sinks() const;
  bool HasSinks() const { return !sinks_.empty(); }
  // Calls a dispatch sink's method on every connected sink. args in their
  // natural order; by-reference arguments are seen by every sink in turn.
  void FireDispatch(DISPID id, std::vector<Variant>& args);
  // Drops every connection (the owner is going away).
  void Clear();

 private:
  struct Entry {
    uint32_t cookie;
    IUnknown* sink;  // holds a reference
  };
  IUnknown* owner_;
  Guid iid_;
  std::vector<Entry> sinks_;
  uint32_t nextCookie_ = 1;
};

}  // namespace com
