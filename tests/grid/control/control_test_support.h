// Helpers for the control's tests: a fresh control object, calls by
// dispatch id, and an event sink that records what it hears and answers
// cancel flags as told.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grid/control/lattix4_control.h"
#include "grid/control/lattix4_ids.h"
#include "platform/com_connection.h"
#include "platform/com_dispatch.h"
#include "platform/com_variant.h"

namespace controltest {

using namespace com;

// A new control with its defaults (as a host's InitNew gives it).
inline ComPtr<IDispatch> NewControl() {
  ComPtr<IDispatch> d;
  EXPECT_EQ(lattix4::CLattix4Ctrl::Create(IID_IDispatch, reinterpret_cast<void**>(d.Out())), S_OK);
  ComPtr<IPersistStreamInit> p;
  EXPECT_EQ(d.As(IID_IPersistStreamInit, p), S_OK);
  p->InitNew();
  return d;
}

inline lattix4::CLattix4Ctrl& Engine(const ComPtr<IDispatch>& d) {
  return *static_cast<lattix4::CLattix4Ctrl*>(d.Get());
}

inline int32_t GetLong(IDispatch* d, DISPID id, std::vector<Variant> idx = {}) {
  Variant r;
  EXPECT_EQ(InvokeGet(d, id, std::move(idx), r), S_OK) << "get " << id;
  int32_t v = 0;
  EXPECT_EQ(ToLong(r, v), S_OK);
  return v;
}
inline std::string GetText(IDispatch* d, DISPID id, std::vector<Variant> idx = {}) {
  Variant r;
  EXPECT_EQ(InvokeGet(d, id, std::move(idx), r), S_OK) << "get " << id;
  std::string s;
  EXPECT_EQ(ToCp932(r, s), S_OK);
  return s;
}
inline HRESULT PutLong(IDispatch* d, DISPID id, std::vector<Variant> idx, int32_t v) {
  return InvokePut(d, id, std::move(idx), Variant::Long(v));
}

inline bool IsDirty(IDispatch* d) {
  ComPtr<IPersistStreamInit> p;
  ComPtr<IDispatch>(d).As(IID_IPersistStreamInit, p);
  return p->IsDirty() == S_OK;
}

// One heard event: its id and its arguments as text ("1,2,abc").
struct Heard {
  DISPID id;
  std::string args;
};

class RecordingSink final : public IDispatch, public RefCounted {
 public:
  ORV_COM_REFCOUNT
  HRESULT QueryInterface(const Guid& iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == lattix4::DIID_DLattix4Events)
      return Hand(static_cast<IDispatch*>(this), out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT GetTypeInfoCount(uint32_t*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(const char* const*, uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, LCID, uint16_t, DispParams* p, Variant*, ExcepInfo*, uint32_t*) override {
    std::string args;
    int32_t* cancel = nullptr;
    for (uint32_t i = 0; i < p->cArgs; ++i) {
      const Variant& v = p->rgvarg[p->cArgs - 1 - i];
      if (i) args += ",";
      if (v.vt == (VT_BYREF | VT_I4)) {
        cancel = v.plVal;
        args += "*" + std::to_string(*v.plVal);
        continue;
      }
      std::string s;
      if (Succeeded(ToCp932(v, s))) args += s;
    }
    heard.push_back({id, args});
    if (cancel && answer) *cancel = answer(id, args);
    if (onEvent) onEvent(id);
    return S_OK;
  }
  std::vector<DISPID> Ids() const {
    std::vector<DISPID> ids;
    for (const Heard& h : heard) ids.push_back(h.id);
    return ids;
  }
  std::vector<Heard> heard;
  // The value a cancel flag gets, by event and arguments.
  std::function<int32_t(DISPID, const std::string&)> answer;
  std::function<void(DISPID)> onEvent;
};

// Connects a new sink to the control's events.
inline ComPtr<RecordingSink> Connect(IDispatch* d, uint32_t* cookieOut = nullptr) {
  ComPtr<RecordingSink> sink(new RecordingSink);
  ComPtr<IConnectionPointContainer> cpc;
  EXPECT_EQ(ComPtr<IDispatch>(d).As(IID_IConnectionPointContainer, cpc), S_OK);
  ComPtr<IConnectionPoint> cp;
  EXPECT_EQ(cpc->FindConnectionPoint(lattix4::DIID_DLattix4Events, cp.Out()), S_OK);
  uint32_t cookie = 0;
  EXPECT_EQ(cp->Advise(static_cast<IDispatch*>(sink.Get()), &cookie), S_OK);
  if (cookieOut) *cookieOut = cookie;
  return sink;
}

}  // namespace controltest
