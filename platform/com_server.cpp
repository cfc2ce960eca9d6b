/*
 * Turns a class id or program id into a live object. A program id is resolved to a class id
 * through the registry store, the class id to a library path; the library is loaded, its
 * DllGetClassObject hands out a factory, and the factory makes the object. ComponentLayer runs the
 * factory stage ahead of time for a list of classes and holds the server locks until End. On the
 * server's side, ClassFactory wraps a creator function and counts references to itself as locks in
 * the shared ServerLock.
 */
#include "platform/com_server.h"

#include <dlfcn.h>

#include "platform/cp932.h"
#include "platform/registry_store.h"

namespace com {

namespace {

std::string NotRegistered(const Guid& clsid) {
  return cp932::Format("クラス %s は登録されていません。", clsid.ToString().c_str());
}

// Opens a library for good: a server stays loaded once any of its objects
// was made, as nothing can tell when the last pointer into it is gone.
void* OpenLibrary(const std::string& path, std::string* error) {
  // Paths are held in code page 932, but dlopen gets UTF-8, so a path that does not convert fails
  // before any load.
  std::string utf8;
  if (!cp932::ToUtf8(path, utf8)) {
    if (error) *error = "the library's path is not valid text";
    return nullptr;
  }
  void* handle = dlopen(utf8.c_str(), RTLD_NOW | RTLD_NODELETE);
  if (!handle && error) {
    const char* why = dlerror();
    std::string text;
    // The loader's reason may be null or hold characters that do not convert; a fixed text then
    // stands in.
    if (!why || !cp932::FromUtf8(why, text)) text = "unknown reason";
    *error = text;
  }
  return handle;
}

}  // namespace

HRESULT ClsidFromProgId(const std::string& progId, Guid& out) {
  RegistryStore store;
  if (!store.Load()) return CO_E_CLASSSTRING;
  std::string id = progId;
  // Follow CurVer at most a few steps: a loop in the store must not hang.
  for (int step = 0; step < 8; ++step) {
    std::string text;
    // A CLSID value ends the walk even when it does not parse. CurVer is followed only where CLSID
    // is absent: an id whose CurVer says "App.Doc.2" is looked up next as "App.Doc.2\CLSID".
    if (store.GetValue(id + "\\CLSID", "", text)) return Guid::Parse(text, out) ? S_OK : CO_E_CLASSSTRING;
    if (!store.GetValue(id + "\\CurVer", "", text) || text.empty()) break;
    id = text;
  }
  return CO_E_CLASSSTRING;
}

HRESULT GetClassObject(const Guid& clsid, const Guid& iid, void** out, std::string* error) {
  if (!out) return E_POINTER;
  *out = nullptr;
  RegistryStore store;
  std::string loadError;
  if (!store.Load(&loadError)) {
    // An unreadable store counts as an unregistered class, with the store's own reason on the
    // message's second line.
    if (error) *error = NotRegistered(clsid) + "\n" + loadError;
    return REGDB_E_CLASSNOTREG;
  }
  std::string path;
  if (!store.GetValue("CLSID\\" + clsid.ToString() + "\\InprocServer32", "", path) || path.empty()) {
    if (error) *error = NotRegistered(clsid);
    return REGDB_E_CLASSNOTREG;
  }
  void* handle = OpenLibrary(path, &loadError);
  if (!handle) {
    if (error) *error = cp932::Format("クラス %s のサーバー %s を読み込めません。\n", clsid.ToString().c_str(), path.c_str()) + loadError;
    return CO_E_DLLNOTFOUND;
  }
  auto get = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
  if (!get) {
    if (error) *error = cp932::Format("%s は DllGetClassObject を持ちません。", path.c_str());
    return CO_E_ERRORINDLL;
  }
  HRESULT hr = get(&clsid, &iid, out);
  // A server that loads but refuses the class gives the same message as a missing registration;
  // the caller still receives the server's own code.
  if (Failed(hr) && error) *error = NotRegistered(clsid);
  return hr;
}

HRESULT CreateInstance(const Guid& clsid, const Guid& iid, void** out, std::string* error) {
  if (!out) return E_POINTER;
  *out = nullptr;
  ComPtr<IClassFactory> factory;
  HRESULT hr = GetClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(factory.Out()), error);
  if (Failed(hr)) return hr;
  hr = factory->CreateInstance(nullptr, iid, out);
  if (Failed(hr) && error) *error = cp932::Format("クラス %s のオブジェクトを作れません (0x%08X)。", clsid.ToString().c_str(), static_cast<unsigned>(hr));
  return hr;
}

HRESULT CreateInstance(const std::string& progId, const Guid& iid, void** out, std::string* error) {
  if (!out) return E_POINTER;
  *out = nullptr;
  Guid clsid;
  HRESULT hr = ClsidFromProgId(progId, clsid);
  if (Failed(hr)) {
    // No class id is known at this point, so the message names the program id instead.
    if (error) *error = cp932::Format("クラス %s は登録されていません。", progId.c_str());
    return REGDB_E_CLASSNOTREG;
  }
  return CreateInstance(clsid, iid, out, error);
}

HRESULT RegisterServer(const std::string& libraryPath, bool unregister, std::string* error) {
  void* handle = OpenLibrary(libraryPath, error);
  if (!handle) return CO_E_DLLNOTFOUND;
  const char* name = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  auto fn = reinterpret_cast<DllRegisterServerFn>(dlsym(handle, name));
  if (!fn) {
    if (error) *error = cp932::Format("%s は %s を持ちません。", libraryPath.c_str(), name);
    return CO_E_ERRORINDLL;
  }
  HRESULT hr = fn();
  if (Failed(hr) && error) *error = cp932::Format("%s が失敗しました (0x%08X)。", name, static_cast<unsigned>(hr));
  return hr;
}

// ---------------------------------------------------------- class factory
bool ComponentLayer::Start(const std::vector<Guid>& classes, std::string* error) {
  // Ends an earlier start first, so a failed restart leaves the layer ended. New factories gather
  // in a local list and reach factories_ only when every class was obtained: if the third of three
  // fails, the first two are unlocked here and released with the list.
  End();
  std::vector<ComPtr<IClassFactory>> factories;
  for (const Guid& clsid : classes) {
    ComPtr<IClassFactory> factory;
    if (Failed(GetClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(factory.Out()), error))) {
      for (auto& f : factories) f->LockServer(false);
      return false;
    }
    factory->LockServer(true);
    factories.push_back(std::move(factory));
  }
  factories_ = std::move(factories);
  started_ = true;
  return true;
}

void ComponentLayer::End() {
  // Unlocking needs a live pointer, so it comes before clear() drops the references.
  for (auto& f : factories_) f->LockServer(false);
  factories_.clear();
  started_ = false;
}

HRESULT ClassFactory::QueryInterface(const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (iid == IID_IUnknown || iid == IID_IClassFactory) return Hand(static_cast<IClassFactory*>(this), out);
  return E_NOINTERFACE;
}

// A factory lives as long as its server; a reference to it holds the
// server as a lock does.
uint32_t ClassFactory::AddRef() {
  lock_.Lock();
  return ++refs_;
}

uint32_t ClassFactory::Release() {
  lock_.Unlock();
  // Reaching 0 frees nothing; refs_ only supplies the return value, and the shared lock count is
  // what holds the server.
  return --refs_;
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  return creator_(iid, out);
}

HRESULT ClassFactory::LockServer(bool lock) {
  if (lock)
    lock_.Lock();
  else
    lock_.Unlock();
  return S_OK;
}

}  // namespace com
