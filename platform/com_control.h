// What a hosted control and its container say to each other: the
// container's ambient properties, the control's window inside a host
// window, its extent and drawing, its verbs and status, and the property
// pages it names. Windows are wxWindow pointers passed as void*: the host
// and an in-process control share one toolkit library.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/com.h"
#include "platform/com_font.h"

namespace com {

struct ControlRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The container's side of one control.
struct IControlSite : IUnknown {
  // The container's font for its controls; S_FALSE and null when it has
  // none.
  virtual HRESULT GetAmbientFont(IFontDisp** out) = 0;
};
inline constexpr Guid IID_IControlSite = MakeGuid("{6B0E3C71-5F0A-4C47-9B0E-2E8D1C4A7F01}");

// Verbs.
constexpr int32_t OLEIVERB_PROPERTIES = -7;

struct IControlObject : IUnknown {
  virtual HRESULT SetClientSite(IControlSite* site) = 0;
  // Creates the control's window as a child of parent (a wxWindow*) at the
  // rectangle, with the given window id.
  virtual HRESULT CreateControlWindow(void* parent, const ControlRect& rect, int32_t id) = 0;
  virtual HRESULT MoveControlWindow(const ControlRect& rect) = 0;
  virtual HRESULT DestroyControlWindow() = 0;
  // The control's window (a wxWindow*), null before creation.
  virtual HRESULT GetControlWindow(void** out) = 0;
  // Extent in HIMETRIC (1/100 mm).
  virtual HRESULT GetExtent(int32_t* width, int32_t* height) = 0;
  virtual HRESULT SetExtent(int32_t width, int32_t height) = 0;
  virtual HRESULT GetMiscStatus(uint32_t* status) = 0;
  virtual HRESULT DoVerb(int32_t verb, void* parentWindow) = 0;
  // Paints into a wxDC* within bounds, whether or not a window exists.
  virtual HRESULT Draw(void* dc, const ControlRect& bounds) = 0;
  // Every persisted property back at its default.
  virtual HRESULT ResetState() = 0;
};
inline constexpr Guid IID_IControlObject = MakeGuid("{6B0E3C71-5F0A-4C47-9B0E-2E8D1C4A7F02}");

struct ISpecifyPropertyPages : IUnknown {
  virtual HRESULT GetPages(std::vector<Guid>* pages) = 0;
};
inline constexpr Guid IID_ISpecifyPropertyPages = MakeGuid("{B196B28B-BAB4-101A-B69C-00AA00341D07}");

}  // namespace com
