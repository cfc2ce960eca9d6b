/*
 * Converts text between CP932 and wxString, with UTF-8 as the step between in both directions.
 * Lengths are passed along with the bytes, so a NUL inside a text does not cut it short.
 */
#include "app/ui/wx_text.h"

#include "platform/cp932.h"

const char* const kUnconvertibleInputMessage = "入力された文字の中に使用できない文字があります。";

wxString ToWx(const std::string& cp932) {
  std::string utf8 = cp932::ToUtf8OrThrow(cp932);
  return wxString::FromUTF8(utf8.data(), utf8.size());
}

wxString ToWxShown(const std::string& cp932) {
  std::string utf8;
  // Text that converts as a whole is done here; the loop below goes character by character to keep
  // the readable parts.
  if (cp932::ToUtf8(cp932, utf8)) return wxString::FromUTF8(utf8.data(), utf8.size());
  wxString out;
  for (size_t pos = 0; pos < cp932.size();) {
    size_t next = cp932::NextChar(cp932, pos);
    std::string one;
    if (cp932::ToUtf8(std::string_view(cp932).substr(pos, next - pos), one)) {
      out += wxString::FromUTF8(one.data(), one.size());
    } else {
      // Without the cast a negative char would be sign-extended, and byte 0x81 would print as
      // \xFFFFFF81.
      for (size_t i = pos; i < next; ++i) out += wxString::Format("\\x%02X", static_cast<unsigned char>(cp932[i]));
    }
    pos = next;
  }
  return out;
}

bool TryFromWx(const wxString& text, std::string& cp932) {
  wxScopedCharBuffer utf8 = text.utf8_str();
  return cp932::FromUtf8(std::string(utf8.data(), utf8.length()), cp932);
}

std::string FromWx(const wxString& text) {
  wxScopedCharBuffer utf8 = text.utf8_str();
  return cp932::FromUtf8OrThrow(std::string(utf8.data(), utf8.length()));
}
