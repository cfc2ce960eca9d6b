/*
 * Passes text between the grid and the system clipboard, closing the clipboard after each
 * successful open and leaving the caller's text untouched when a read fails.
 */
#include "grid/wx/wx_clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "platform/cp932.h"

namespace gridwx {

bool WxClipboard::GetText(std::string& text) {
  if (!wxTheClipboard->Open()) return false;
  wxTextDataObject data;
  const bool got = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data);
  wxTheClipboard->Close();
  if (!got) return false;
  const std::string utf8 = data.GetText().utf8_string();
  std::string converted;
  if (!cp932::FromUtf8(utf8, converted)) return false;
  text = std::move(converted);
  return true;
}

bool WxClipboard::SetText(const std::string& text) {
  std::string utf8;
  // Converted before the clipboard is opened, so a refused text leaves its contents alone.
  if (!cp932::ToUtf8(text, utf8)) return false;
  if (!wxTheClipboard->Open()) return false;
  const bool set = wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(utf8)));
  wxTheClipboard->Close();
  return set;
}

}  // namespace gridwx
