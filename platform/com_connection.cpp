#include "platform/com_connection.h"

#include <algorithm>

namespace com {

ConnectionPoint::~ConnectionPoint() { Clear(); }

HRESULT ConnectionPoint::QueryInterface(const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (iid == IID_IUnknown || iid == IID_IConnectionPoint) return Hand(static_cast<IConnectionPoint*>(this), out);
  return E_NOINTERFACE;
}

HRESULT ConnectionPoint::GetConnectionInterface(Guid* iid) {
  if (!iid) return E_POINTER;
  *iid = iid_;
  return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, uint32_t* cookie) {
  if (!sink || !cookie) return E_POINTER;
  *cookie = 0;
  void* p = nullptr;
  // A dispatch sink is asked for the event interface first, then for
  // IDispatch, as a client's sink may only know the latter.
  if (Failed(sink->QueryInterface(iid_, &p)) && Failed(sink->QueryInterface(IID_IDispatch, &p)))
    return CONNECT_E_CANNOTCONNECT;
  sinks_.push_back({nextCookie_, static_cast<IUnknown*>(p)});
  *cookie = nextCookie_++;
  return S_OK;
}

HRESULT ConnectionPoint::Unadvise(uint32_t cookie) {
  auto it = std::find_if(sinks_.begin(), sinks_.end(), [&](const Entry& e) { return e.cookie == cookie; });
  if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
  IUnknown* sink = it->sink;
  sinks_.erase(it);
  sink->Release();
  return S_OK;
}

std::vector<ComPtr<IUnknown>> ConnectionPoint::Sinks() const {
  std::vector<ComPtr<IUnknown>> list;
  list.reserve(sinks_.size());
  for (const Entry& e : sinks_) list.emplace_back(e.sink);
  return list;
}

void ConnectionPoint::FireDispatch(DISPID id, std::vector<Variant>& args) {
  if (sinks_.empty()) return;
  // Over a copy: a sink may disconnect (itself or another) while it runs.
  std::vector<ComPtr<IUnknown>> sinks = Sinks();
  std::vector<Variant> reversed;
  for (const ComPtr<IUnknown>& s : sinks) {
    // Each sink sees the arguments afresh, by-reference ones pointing at
    // the caller's storage, so one sink's answer reaches the next.
    reversed.assign(args.rbegin(), args.rend());
    DispParams p;
    p.rgvarg = reversed.empty() ? nullptr : reversed.data();
    p.cArgs = static_cast<uint32_t>(reversed.size());
    Variant result;
    ExcepInfo excep;
    uint32_t argErr = 0;
    static_cast<IDispatch*>(s.Get())->Invoke(id, 0, DISPATCH_METHOD, &p, &result, &excep, &argErr);
    excep.Clear();
  }
}

void ConnectionPoint::Clear() {
  std::vector<Entry> old;
  old.swap(sinks_);
  for (Entry& e : old) e.sink->Release();
}

}  // namespace com
