#include "app/ui/wx_text.h"

#include "platform/cp932.h"

const char* const kUnconvertibleInputMessage = "入力された文字の中に使用できない文字があります。";

wxString ToWx(const std::string& cp932) {
  std::string utf8 = cp932::ToUtf8OrThrow(cp932);
  return wxString::FromUTF8(utf8.data(), utf8.size());
}

bool TryFromWx(const wxString& text, std::string& cp932) {
  wxScopedCharBuffer utf8 = text.utf8_str();
  return cp932::FromUtf8(std::string(utf8.data(), utf8.length()), cp932);
}

std::string FromWx(const wxString& text) {
  wxScopedCharBuffer utf8 = text.utf8_str();
  return cp932::FromUtf8OrThrow(std::string(utf8.data(), utf8.length()));
}
