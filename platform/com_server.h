// Creating objects by class id or program id through the class registry,
// loading in-process servers, and the parts every server shares: a class
// factory over a creator function and the count of live objects and locks
// that decides whether the server may be unloaded.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/com.h"

namespace com {

// The class id a program id names: "<ProgID>\CLSID", else through
// "<ProgID>\CurVer" to the current version's id.
HRESULT ClsidFromProgId(const std::string& progId, Guid& out);

// Loads the class's server from "CLSID\{id}\InprocServer32" with
// dlopen(RTLD_NOW | RTLD_NODELETE) and asks its DllGetClassObject.
// error (may be null) gets a message for the user that names the class
// id when the class is not registered or its server cannot be loaded.
HRESULT GetClassObject(const Guid& clsid, const Guid& iid, void** out, std::string* error = nullptr);
HRESULT CreateInstance(const Guid& clsid, const Guid& iid, void** out, std::string* error = nullptr);
HRESULT CreateInstance(const std::string& progId, const Guid& iid, void** out,
                       std::string* error = nullptr);

// Registering a server as an installer would: loads the library and calls
// its DllRegisterServer or DllUnregisterServer; error gets the reason.
HRESULT RegisterServer(const std::string& libraryPath, bool unregister, std::string* error);

// The component layer of a program that hosts objects of in-process
// servers: started before the program makes any object, ended after the
// last one is gone. Starting it reads the class registry and gets the class
// object of each class the program cannot do without, loading its server;
// the class objects are kept, their servers locked, until the end.
class ComponentLayer {
 public:
  ComponentLayer() = default;
  ComponentLayer(const ComponentLayer&) = delete;
  ComponentLayer& operator=(const ComponentLayer&) = delete;
  ~ComponentLayer() { End(); }

  // False, keeping nothing, when a class is not registered or its server
  // cannot be loaded; error (may be null) gets the reason, naming the
  // class id.
  bool Start(const std::vector<Guid>& classes, std::string* error = nullptr);
  // Unlocks and releases the class objects; nothing when not started.
  void End();
  bool Started() const { return started_; }

 private:
  std::vector<ComPtr<IClassFactory>> factories_;
  bool started_ = false;
};

// The live objects and locks of one server.
class ServerLock {
 public:
  void Lock() { ++count_; }
  void Unlock() { --count_; }
  int32_t Count() const { return count_; }

 private:
  std::atomic<int32_t> count_{0};
};

// A class factory that calls a creator. Creation refuses aggregation.
class ClassFactory final : public IClassFactory {
 public:
  using Creator = std::function<HRESULT(const Guid& iid, void** out)>;
  ClassFactory(ServerLock& lock, Creator creator) : lock_(lock), creator_(std::move(creator)) {}
  virtual ~ClassFactory() = default;
  HRESULT QueryInterface(const Guid& iid, void** out) override;
  uint32_t AddRef() override;
  uint32_t Release() override;
  HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** out) override;
  HRESULT LockServer(bool lock) override;

 private:
  ServerLock& lock_;
  Creator creator_;
  std::atomic<uint32_t> refs_{0};
};

}  // namespace com
