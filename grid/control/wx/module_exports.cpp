// The four entry points of liblattix4.so, the only symbols it exports:
// class objects by class id, whether it may be unloaded, and its
// registration in the per-user class registry as an installer runs it.
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <mutex>
#include <string>

#include "grid/control/grid_popup.h"
#include "grid/control/lattix4_control.h"
#include "grid/control/lattix4_ids.h"
#include "grid/control/module_lock.h"
#include "grid/control/wx/control_window.h"
#include "platform/com_server.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/registry_store.h"

using namespace com;
using namespace lattix4;

namespace {

// The property page object: it carries no property, so it answers only
// for its identity.
class PropPage final : public IUnknown, public RefCounted {
 public:
  ORV_COM_REFCOUNT
  HRESULT QueryInterface(const Guid& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown) return Hand(static_cast<IUnknown*>(this), out);
    return E_NOINTERFACE;
  }

 private:
  ModuleObjectCount count_;
};

HRESULT CreatePropPage(const Guid& iid, void** out) {
  ComPtr<IUnknown> p(static_cast<IUnknown*>(new PropPage));
  return p->QueryInterface(iid, out);
}

// The library's own path, as the class registry names it.
std::string ModulePath() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&ModulePath), &info) || !info.dli_fname) return {};
  char resolved[PATH_MAX];
  const char* path = realpath(info.dli_fname, resolved) ? resolved : info.dli_fname;
  std::string text;
  if (!cp932::FromUtf8(path, text)) return {};
  return text;
}

const std::string kClsidKey = "CLSID\\";

// The application id, keyed also by the library's file name.
void WriteAppId(RegistryStore& s) {
  s.SetValue("AppID\\" + APPID_Lattix4.ToString(), "", "Lattix4");
  s.SetValue(std::string("AppID\\") + kLibraryFileName, "AppID", APPID_Lattix4.ToString());
}
void RemoveAppId(RegistryStore& s) {
  s.DeleteTree("AppID\\" + APPID_Lattix4.ToString());
  s.DeleteTree(std::string("AppID\\") + kLibraryFileName);
}

// One automation object class with its two program ids; its AppID value
// is empty, as the object scripts run without the application id.
void WriteObjectClass(RegistryStore& s, const Guid& clsid, const std::string& name, const std::string& typeName,
                      const std::string& module) {
  const std::string id = clsid.ToString();
  const std::string progId = "Lattix4." + name + ".1", indep = "Lattix4." + name;
  s.SetValue(progId, "", typeName);
  s.SetValue(progId + "\\CLSID", "", id);
  s.SetValue(indep, "", typeName);
  s.SetValue(indep + "\\CLSID", "", id);
  s.SetValue(indep + "\\CurVer", "", progId);
  const std::string key = kClsidKey + id;
  s.DeleteTree(key);
  s.SetValue(key, "", typeName);
  s.SetValue(key, "AppID", "");
  s.SetValue(key + "\\ProgID", "", progId);
  s.SetValue(key + "\\VersionIndependentProgID", "", indep);
  s.CreateKey(key + "\\Programmable");
  s.SetValue(key + "\\InprocServer32", "", module);
  s.SetValue(key + "\\InprocServer32", "ThreadingModel", "Apartment");
  s.SetValue(key + "\\TypeLib", "", LIBID_Lattix4Lib.ToString());
}
void RemoveObjectClass(RegistryStore& s, const Guid& clsid, const std::string& name) {
  s.DeleteTree("Lattix4." + name + ".1");
  s.DeleteTree("Lattix4." + name);
  s.DeleteTree(kClsidKey + clsid.ToString());
}

// The type library: the control's own type information, version 1.0,
// locale 0x409, with its interfaces.
struct InterfaceName {
  const Guid* iid;
  const char* name;
};
const InterfaceName kInterfaces[] = {{&DIID_DLattix4, "_DLattix4"},
                                     {&DIID_DLattix4Events, "_DLattix4Events"},
                                     {&IID_IXPopup, "IXPopup"},
                                     {&IID_IXMenu, "IXMenu"}};
void WriteTypeLib(RegistryStore& s, const std::string& module) {
  const std::string key = "TypeLib\\" + LIBID_Lattix4Lib.ToString() + "\\1.0";
  s.SetValue(key, "", "Lattix4Lib");
  s.SetValue(key + "\\409\\linux", "", module);
  s.SetValue(key + "\\FLAGS", "", "2");
  s.SetValue(key + "\\HELPDIR", "", files::FolderPart(module));
  for (const InterfaceName& i : kInterfaces) {
    const std::string ikey = "Interface\\" + i.iid->ToString();
    s.SetValue(ikey, "", i.name);
    s.SetValue(ikey + "\\TypeLib", "", LIBID_Lattix4Lib.ToString());
    s.SetValue(ikey + "\\TypeLib", "Version", "1.0");
  }
}
void RemoveTypeLib(RegistryStore& s) {
  s.DeleteTree("TypeLib\\" + LIBID_Lattix4Lib.ToString());
  for (const InterfaceName& i : kInterfaces) s.DeleteTree("Interface\\" + i.iid->ToString());
}

// The control class and the property page class.
void WriteControlClasses(RegistryStore& s, const std::string& module) {
  const std::string id = CLSID_Lattix4.ToString(), key = kClsidKey + id;
  s.SetValue(kControlProgId, "", kControlTypeName);
  s.SetValue(std::string(kControlProgId) + "\\CLSID", "", id);
  s.SetValue(key, "", kControlTypeName);
  s.SetValue(key + "\\ProgID", "", kControlProgId);
  s.SetValue(key + "\\InprocServer32", "", module);
  s.SetValue(key + "\\InprocServer32", "ThreadingModel", "Apartment");
  s.CreateKey(key + "\\Control");
  s.SetValue(key + "\\ToolboxBitmap32", "", module + ", 1");
  s.SetValue(key + "\\MiscStatus", "", "0");
  s.SetValue(key + "\\MiscStatus\\1", "", std::to_string(kMiscStatus));
  s.SetValue(key + "\\TypeLib", "", LIBID_Lattix4Lib.ToString());
  s.SetValue(key + "\\Version", "", "1.0");
  const std::string page = kClsidKey + CLSID_Lattix4PropPage.ToString();
  s.SetValue(page, "", kPropPageTypeName);
  s.SetValue(page + "\\InprocServer32", "", module);
  s.SetValue(page + "\\InprocServer32", "ThreadingModel", "Apartment");
}
void RemoveControlClasses(RegistryStore& s) {
  s.DeleteTree(kControlProgId);
  s.DeleteTree(kClsidKey + CLSID_Lattix4.ToString());
  s.DeleteTree(kClsidKey + CLSID_Lattix4PropPage.ToString());
}

// Registration in four steps; each step is saved, so that what a failed
// step leaves behind is what came before it.
HRESULT UpdateRegistry(bool registering) {
  const std::string module = ModulePath();
  if (registering && module.empty()) return SELFREG_E_CLASS;
  RegistryStore store;
  if (!store.Load()) return REGDB_E_WRITEREGDB;
  if (registering)
    WriteAppId(store);
  else
    RemoveAppId(store);
  store.Save();  // the application id's result does not count
  if (registering) {
    WriteObjectClass(store, CLSID_XPopup, "XPopup", "XPopup Class", module);
    WriteObjectClass(store, CLSID_XMenu, "XMenu", "XMenu Class", module);
  } else {
    RemoveObjectClass(store, CLSID_XPopup, "XPopup");
    RemoveObjectClass(store, CLSID_XMenu, "XMenu");
  }
  if (!store.Save()) return REGDB_E_WRITEREGDB;
  if (registering)
    WriteTypeLib(store, module);
  else
    RemoveTypeLib(store);
  if (!store.Save()) return SELFREG_E_TYPELIB;
  if (registering)
    WriteControlClasses(store, module);
  else
    RemoveControlClasses(store);
  if (!store.Save()) return SELFREG_E_CLASS;
  return S_OK;
}

ClassFactory& Factory(const Guid& clsid) {
  static ClassFactory popup(ModuleLock(), CreateUnboundXPopup);
  static ClassFactory menu(ModuleLock(), CreateUnboundXMenu);
  static ClassFactory control(ModuleLock(), CLattix4Ctrl::Create);
  static ClassFactory page(ModuleLock(), CreatePropPage);
  if (clsid == CLSID_XPopup) return popup;
  if (clsid == CLSID_XMenu) return menu;
  if (clsid == CLSID_Lattix4) return control;
  return page;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  return ModuleLock().Count() < 1 ? S_OK : S_FALSE;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(const Guid* clsid, const Guid* iid,
                                                                           void** out) {
  if (!clsid || !iid || !out) return E_POINTER;
  *out = nullptr;
  static std::once_flag ui;
  std::call_once(ui, lattix4wx::InstallControlUi);
  // The automation objects first, then the control and its page.
  if (*clsid == CLSID_XPopup || *clsid == CLSID_XMenu || *clsid == CLSID_Lattix4 || *clsid == CLSID_Lattix4PropPage)
    return Factory(*clsid).QueryInterface(*iid, out);
  return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() { return UpdateRegistry(true); }

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() { return UpdateRegistry(false); }
