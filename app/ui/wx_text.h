// Texts cross into the toolkit only here: CP932 inside, UTF-8 wxString
// outside. A text that cannot be converted is an error, never an empty or
// shortened text.
#pragma once

#include <wx/string.h>

#include <string>

// CP932 to the toolkit; throws cp932::ConversionError when the bytes are
// not CP932.
wxString ToWx(const std::string& cp932);
// For showing data read from files (node names): as ToWx, but bytes that
// are not CP932 are shown as "\xNN" instead of failing, so that a damaged
// name is visible as such.
wxString ToWxShown(const std::string& cp932);
// The toolkit's text to CP932; false when it holds a character CP932 has not.
bool TryFromWx(const wxString& text, std::string& cp932);
// Throwing form of TryFromWx.
std::string FromWx(const wxString& text);
// The message shown when an entered text holds such a character.
extern const char* const kUnconvertibleInputMessage;
