// liblattix4.so through the class registry, as a host and an installer
// meet it: its exports, its registration entries, creation by class id and
// program id, a program's component layer holding the server, the
// control's window inside a host window, drawing without a window, and the
// right-button event.
#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "platform/com_connection.h"
#include "platform/com_control.h"
#include "platform/com_dispatch.h"
#include "platform/com_persist.h"
#include "platform/com_server.h"
#include "platform/cp932.h"
#include "platform/registry_store.h"
#include "tests/grid/wx/grid_wx_env.h"
#include "tests/test_support.h"

using namespace com;

namespace {

const Guid kControl = MakeGuid("{EDE43E9E-5C76-43C7-9FBC-970CEF3C3171}");
// Used on both sides of the event link: the test looks up the connection point by it, and the sink
// must answer to it in QueryInterface.
const Guid kEvents = MakeGuid("{D7CDCFFD-A191-474E-A698-888DBB4EF509}");

// The path is made absolute and then turned from UTF-8 into CP932, the encoding the registration
// calls are given here. Text compared with the store has to be converted back first.
std::string LibraryPath() {
  char resolved[PATH_MAX];
  std::string text;
  EXPECT_TRUE(realpath(LATTIX4_LIBRARY, resolved));
  EXPECT_TRUE(cp932::FromUtf8(resolved, text));
  return text;
}

// A private class registry with the library registered in it.
class Registered : public ::testing::Test {
 protected:
  void SetUp() override {
    // The override must come before RegisterServer, or the entries would go into the registry in
    // normal use and not into this test's own folder.
    RegistryStore::SetPathOverride(tmp_.Path() + "/classes.reg");
    std::string error;
    ASSERT_EQ(RegisterServer(LibraryPath(), false, &error), S_OK) << error;
  }
  void TearDown() override { RegistryStore::SetPathOverride(""); }
  testsupport::TempFolder tmp_;
};

// Opened as binary so that the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which then fails the caller's comparison.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Library, ExportsItsFourEntryPointsOnly) {
  std::string cmd = std::string("nm -D --defined-only ") + LATTIX4_LIBRARY;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::vector<std::string> names;
  char line[512];
  while (fgets(line, sizeof line, p)) {
    std::string l(line);
    // The symbol name is the last field of each nm line. If a line has no space, find_last_of
    // gives npos, adding 1 wraps to 0, and the whole line is kept.
    l = l.substr(l.find_last_of(' ') + 1);
    if (!l.empty() && l.back() == '\n') l.pop_back();
    names.push_back(l);
  }
  ASSERT_EQ(pclose(p), 0);
  // Sorted so that the order nm prints in does not matter; one export too many or too few still
  // fails the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                              "DllUnregisterServer"}));
}

TEST_F(Registered, WritesExactlyItsEntriesAndUnregisteringLeavesNone) {
  RegistryStore store;
  ASSERT_TRUE(store.Load());
  // The golden text names the library's path as %MODULE%.
  std::string text = cp932::ReplaceAll(store.ToText(), cp932::ToUtf8OrThrow(LibraryPath()), "%MODULE%");
  // The folder is replaced after the module path, because the module path begins with it. The
  // other way round, the full path would already be broken up and %MODULE% would never appear.
  text = cp932::ReplaceAll(text, cp932::ToUtf8OrThrow(files::FolderPart(LibraryPath())), "%FOLDER%");
  EXPECT_EQ(text, ReadAll(std::string(ORV_TEST_DATA_DIR) + "/registered_store.txt"));
  std::string error;
  ASSERT_EQ(RegisterServer(LibraryPath(), true, &error), S_OK) << error;
  // The store still holds what it read before unregistering, so it is loaded again to see the file
  // as it is now.
  ASSERT_TRUE(store.Load());
  EXPECT_TRUE(store.Empty());
}

TEST_F(Registered, CreatesByProgIdAndCurVer) {
  ComPtr<IDispatch> grid;
  std::string error;
  ASSERT_EQ(CreateInstance("LATTIX4.Lattix4Ctrl.1", IID_IDispatch, reinterpret_cast<void**>(grid.Out()), &error), S_OK)
      << error;
  ComPtr<IPersistStreamInit> persist;
  ASSERT_EQ(grid.As(IID_IPersistStreamInit, persist), S_OK);
  Guid clsid;
  persist->GetClassID(&clsid);
  EXPECT_EQ(clsid, kControl);
  ComPtr<IDispatch> popup;
  ASSERT_EQ(CreateInstance("Lattix4.XPopup", IID_IDispatch, reinterpret_cast<void**>(popup.Out()), &error), S_OK)
      << error;
  // Made by its factory, it is bound to no list.
  EXPECT_EQ(InvokeMethod(popup.Get(), 4, {}), CO_E_OBJNOTCONNECTED);
  ComPtr<IDispatch> menu;
  EXPECT_EQ(CreateInstance("Lattix4.XMenu", IID_IDispatch, reinterpret_cast<void**>(menu.Out()), &error), S_OK);

  // RTLD_NOLOAD gives a handle only if the library is already in the process, which shows that
  // CreateInstance loaded it. The handle also keeps the code mapped, so canUnload can still be
  // called once the last object is gone.
  void* lib = dlopen(LATTIX4_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(lib, nullptr);
  auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(dlsym(lib, "DllCanUnloadNow"));
  EXPECT_EQ(canUnload(), S_FALSE);
  // Any one of these references keeps the server in use, so all four must be dropped before the
  // answer turns to S_OK. An object that leaks its reference shows up here.
  grid.Reset();
  persist.Reset();
  popup.Reset();
  menu.Reset();
  EXPECT_EQ(canUnload(), S_OK);
  dlclose(lib);
}

// A program's component layer keeps the control's server locked from its
// start to its end; a class it cannot get fails the start, keeping nothing.
TEST_F(Registered, ComponentLayerLocksTheServerUntilItsEnd) {
  // Loaded by the test itself, with no object made yet, so the S_OK below is the starting point
  // that the later answers are measured against.
  void* lib = dlopen(LATTIX4_LIBRARY, RTLD_NOW);
  ASSERT_NE(lib, nullptr);
  auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(dlsym(lib, "DllCanUnloadNow"));
  ASSERT_EQ(canUnload(), S_OK);
  {
    ComponentLayer layer;
    std::string error;
    ASSERT_TRUE(layer.Start({kControl}, &error)) << error;
    EXPECT_TRUE(layer.Started());
    EXPECT_EQ(canUnload(), S_FALSE);
    layer.End();
    EXPECT_FALSE(layer.Started());
    EXPECT_EQ(canUnload(), S_OK);

    const Guid unknown = MakeGuid("{00000000-1111-2222-3333-444444444444}");
    // The known class comes first in the list on purpose: it is already held when the unknown one
    // fails, so Start has to let it go again.
    EXPECT_FALSE(layer.Start({kControl, unknown}, &error));
    EXPECT_FALSE(layer.Started());
    EXPECT_NE(error.find("{00000000-1111-2222-3333-444444444444}"), std::string::npos);
    EXPECT_EQ(canUnload(), S_OK);  // the control's class was let go again

    // Left running at the end of the block, so that the destructor and not End has to release the
    // server.
    ASSERT_TRUE(layer.Start({kControl}, &error));
  }
  EXPECT_EQ(canUnload(), S_OK);  // ended with the object
  dlclose(lib);
}

TEST_F(Registered, IdentityAnswers) {
  ComPtr<IControlObject> object;
  ASSERT_EQ(CreateInstance(kControl, IID_IControlObject, reinterpret_cast<void**>(object.Out())), S_OK);
  uint32_t misc = 0;
  object->GetMiscStatus(&misc);
  EXPECT_EQ(misc, 0x20191u);
  ComPtr<ISpecifyPropertyPages> pages;
  ASSERT_EQ(object.As(IID_ISpecifyPropertyPages, pages), S_OK);
  std::vector<Guid> ids;
  pages->GetPages(&ids);
  // Stops the test on a wrong count, since the next lines index both entries.
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0].ToString(), "{6C4943AD-8E7B-42AE-BB99-BA23E3E24577}");
  EXPECT_EQ(ids[1].ToString(), "{7EBDAAE0-8120-11CF-899F-00AA00688B10}");
  ComPtr<IDispatch> d;
  object.As(IID_IDispatch, d);
  uint32_t count = 0;
  d->GetTypeInfoCount(&count);
  EXPECT_EQ(count, 1u);
}

// Counts right-button events.
class RSink final : public IDispatch, public RefCounted {
 public:
  ORV_COM_REFCOUNT
  HRESULT QueryInterface(const Guid& iid, void** out) override {
    // The event interface is answered with the plain IDispatch pointer, because events arrive
    // through Invoke.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == kEvents) return Hand(static_cast<IDispatch*>(this), out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT GetTypeInfoCount(uint32_t*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(const char* const*, uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, LCID, uint16_t, DispParams* p, Variant*, ExcepInfo*, uint32_t*) override {
    // Arguments lie in rgvarg in reverse order, so the first one, the flags, is at index 3, x at 2
    // and y at 1. The last argument, at index 0, is not read. Other events are accepted with S_OK
    // and not counted.
    if (id == 21 && p->cArgs == 4) {
      ToColor(p->rgvarg[3], flags);
      ToLong(p->rgvarg[2], x);
      ToLong(p->rgvarg[1], y);
      ++count;
    }
    return S_OK;
  }
  int count = 0;
  uint32_t flags = 0;
  // Starts at -1, a position the click cannot give, so values that never arrived are not taken for
  // a real 0.
  int32_t x = -1, y = -1;
};

TEST_F(Registered, WindowInAHostWindowMovesAndFiresTheRightButton) {
  ComPtr<IControlObject> object;
  ASSERT_EQ(CreateInstance(kControl, IID_IControlObject, reinterpret_cast<void**>(object.Out())), S_OK);
  ComPtr<IPersistStreamInit> persist;
  object.As(IID_IPersistStreamInit, persist);
  persist->InitNew();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(500, 400));
  frame->Show();
  // The rectangle holds edges and not a size: 10, 20, 410, 320 is a window of 400 by 300 at (10,
  // 20). GetExtent then reports that size in himetric units, 10583 by 7938.
  ASSERT_EQ(object->CreateControlWindow(static_cast<wxWindow*>(frame), ControlRect{10, 20, 410, 320}, 1049), S_OK);
  void* handle = nullptr;
  object->GetControlWindow(&handle);
  auto* window = static_cast<wxWindow*>(handle);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetId(), 1049);
  EXPECT_EQ(window->GetPosition(), wxPoint(10, 20));
  int32_t cx = 0, cy = 0;
  object->GetExtent(&cx, &cy);
  EXPECT_EQ(cx, 10583);
  EXPECT_EQ(cy, 7938);
  object->MoveControlWindow(ControlRect{0, 0, 200, 100});
  EXPECT_EQ(window->GetSize(), wxSize(200, 100));

  ComPtr<RSink> sink(new RSink);
  ComPtr<IConnectionPointContainer> cpc;
  object.As(IID_IConnectionPointContainer, cpc);
  ComPtr<IConnectionPoint> cp;
  ASSERT_EQ(cpc->FindConnectionPoint(kEvents, cp.Out()), S_OK);
  uint32_t cookie = 0;
  cp->Advise(static_cast<IDispatch*>(sink.Get()), &cookie);
  // The simulator moves the real pointer and clicks whatever is on top there, so the frame is
  // raised and pending events are run first.
  frame->Raise();
  wxYield();
  wxUIActionSimulator sim;
  // The simulator works in screen coordinates, while the event reports the control's own. The
  // point (30, 12) lies inside the window, which is 200 by 100 by now.
  sim.MouseMove(window->ClientToScreen(wxPoint(30, 12)));
  wxYield();
  sim.MouseClick(wxMOUSE_BTN_RIGHT);
  // The click comes back through the window system some time later. The loop waits up to 300 * 10
  // ms, three seconds, and ends at the first event.
  for (int i = 0; i < 300 && sink->count == 0; ++i) {
    wxMilliSleep(10);
    wxYield();
  }
  EXPECT_EQ(sink->count, 1);
  EXPECT_EQ(sink->flags & 0x02, 0x02u);
  EXPECT_EQ(sink->x, 30);
  EXPECT_EQ(sink->y, 12);
  // The sink is disconnected before the window goes, so that nothing fired during teardown reaches
  // it. Destroy only queues the frame for deletion, hence the final yield.
  cp->Unadvise(cookie);
  EXPECT_EQ(object->DestroyControlWindow(), S_OK);
  frame->Destroy();
  wxYield();
}

TEST_F(Registered, DrawsIntoADeviceContextWithoutAWindow) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "top");
  wxTheApp->SetTopWindow(frame);
  ComPtr<IDispatch> grid;
  ASSERT_EQ(CreateInstance(kControl, IID_IDispatch, reinterpret_cast<void**>(grid.Out())), S_OK);
  ComPtr<IPersistStreamInit> persist;
  grid.As(IID_IPersistStreamInit, persist);
  persist->InitNew();
  ASSERT_EQ(InvokePut(grid.Get(), 1, {}, Variant::Long(3)), S_OK);
  ASSERT_EQ(InvokePut(grid.Get(), 3, {}, Variant::Long(1)), S_OK);
  // Red is the low byte of the colour value, so 0x0000FF is pure red, as the pixel check below
  // confirms.
  ASSERT_EQ(InvokePut(grid.Get(), 10, {}, Variant::ULong(0x0000FF)), S_OK);  // red header
  ComPtr<IControlObject> object;
  grid.As(IID_IControlObject, object);
  wxBitmap bmp(120, 80, 24);
  {
    // The bitmap stays selected in the context for as long as the context lives, so the block ends
    // before ConvertToImage reads it.
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    ASSERT_EQ(object->Draw(&dc, ControlRect{0, 0, 120, 80}), S_OK);
  }
  wxImage img = bmp.ConvertToImage();
  // Pixel (5, 5) lies in the header row. The background was cleared to white, where green would be
  // 255, so green 0 proves that the grid painted there.
  EXPECT_EQ(img.GetRed(5, 5), 255);
  EXPECT_EQ(img.GetGreen(5, 5), 0);
  wxTheApp->SetTopWindow(nullptr);
  frame->Destroy();
  wxYield();
}

}  // namespace
