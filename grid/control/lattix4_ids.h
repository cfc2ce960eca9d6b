// The identities of the grid control's classes and interfaces, its program
// ids, and the dispatch ids of its events. Hosts and the control both use
// these; a host needs nothing else to create and drive the grid.
#pragma once

#include <cstdint>

#include "platform/com.h"

namespace lattix4 {

inline constexpr com::Guid LIBID_Lattix4Lib = com::MakeGuid("{5D241685-262E-4B74-ADEA-CA55E1C55546}");
inline constexpr com::Guid APPID_Lattix4 = com::MakeGuid("{5B5A3558-630D-4EF8-86D1-3AB6554144AB}");
inline constexpr com::Guid CLSID_Lattix4 = com::MakeGuid("{EDE43E9E-5C76-43C7-9FBC-970CEF3C3171}");
inline constexpr com::Guid CLSID_Lattix4PropPage = com::MakeGuid("{6C4943AD-8E7B-42AE-BB99-BA23E3E24577}");
inline constexpr com::Guid CLSID_XPopup = com::MakeGuid("{360F26D8-E591-4CC5-98FE-F260767BDC4A}");
inline constexpr com::Guid CLSID_XMenu = com::MakeGuid("{1F863980-1441-4A0E-BD0A-996244BA220C}");
// The framework's stock font page, which the control names after its own.
inline constexpr com::Guid CLSID_StockFontPage = com::MakeGuid("{7EBDAAE0-8120-11CF-899F-00AA00688B10}");

inline constexpr com::Guid DIID_DLattix4 = com::MakeGuid("{31DDF958-8366-4988-8C9A-2B428259C9A2}");
inline constexpr com::Guid DIID_DLattix4Events = com::MakeGuid("{D7CDCFFD-A191-474E-A698-888DBB4EF509}");
inline constexpr com::Guid IID_IXPopup = com::MakeGuid("{6DAE732A-5F8A-4D34-95DF-4BABC79CFE0E}");
inline constexpr com::Guid IID_IXMenu = com::MakeGuid("{45EFF6DE-F44B-47AF-800B-C068A102407B}");

inline constexpr const char* kControlProgId = "LATTIX4.Lattix4Ctrl.1";
inline constexpr const char* kPropPageProgId = "LATTIX4.Lattix4PropPage.1";
inline constexpr const char* kControlTypeName = "Lattix4 Control";
inline constexpr const char* kPropPageTypeName = "Lattix4 Property Page";
inline constexpr const char* kLibraryFileName = "liblattix4.so";

// OLEMISC_RECOMPOSEONRESIZE | CANTLINKINSIDE | INSIDEOUT |
// ACTIVATEWHENVISIBLE | SETCLIENTSITEFIRST.
constexpr uint32_t kMiscStatus = 0x20191;

// The events of the control's event interface.
enum EventId : int32_t {
  kOnStartEdit = 1,
  kOnEditError = 2,
  kOnOpenList = 3,
  kOnValidateEdit = 4,
  kOnEndEdit = 5,
  kOnClick = 6,
  kOnDoubleClick = 7,
  kOnBeforeCurChange = 8,
  kOnAfterSelChange = 9,
  kOnChangeLeftCol = 10,
  kOnChangeTopRow = 11,
  kOnDeleteKey = 12,
  kOnPasteError = 13,
  kOnCopyCell = 14,
  kOnPasteCell = 15,
  kOnCopyError = 16,
  kOnAfterCurChange = 17,
  kOnAfterEdit = 18,
  kOnBeforeTextChange = 19,
  kOnAfterTextChange = 20,
  kOnRButtonDown = 21,
  kOnFinishEdit = 22,
  // (row, count): a paste's block runs count rows past the last row, the
  // first of them being row (= Rows). The host may add them (Rows,
  // InsertRows) before the paste goes on; a paste still past the last row
  // then is refused with OnPasteError 2, as it is for a host that does not
  // take the event.
  kOnPasteExtend = 23,
};

// Dispatch ids of the popup objects' members.
enum PopupDispId : int32_t {
  kPopupAdd = 1,
  kPopupCount = 2,
  kPopupItem = 3,
  kPopupClear = 4,
  kMenuEnable = 1,
  kMenuVisible = 2,
};

}  // namespace lattix4
