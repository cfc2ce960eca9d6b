#include "app/ui/toolkit_language.h"

#include <libintl.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kLanguage = "ja";

// wxWidgets reads its catalog itself: its stock labels ("キャンセル(&C)",
// "開く(&O)") follow these translations and nothing else.
void ChooseWxTexts() {
  auto* translations = new wxTranslations;
  translations->SetLanguage(kLanguage);
  if (!translations->AddStdCatalog()) {
    delete translations;
    return;
  }
  wxTranslations::Set(translations);
}

// GTK and GLib translate through the C library, whose catalogs follow
// LANGUAGE, except under the plain "C" locale of messages, which ignores
// it; there the message category alone moves to C.UTF-8, which is the same
// locale in UTF-8.
void ChooseGtkTexts() {
  const char* folder = bindtextdomain("gtk30", nullptr);
  if (!folder ||
      !wxFileName::FileExists(wxString::FromUTF8(folder) + "/" + kLanguage + "/LC_MESSAGES/gtk30.mo"))
    return;
  ::setenv("LANGUAGE", kLanguage, 1);
  const char* now = std::setlocale(LC_MESSAGES, nullptr);
  const std::string current = now ? now : "C";
  const bool plain = current == "C" || current == "POSIX";
  // Setting the category again also makes the C library drop the catalogs
  // it has already loaded.
  if (!plain || !std::setlocale(LC_MESSAGES, "C.UTF-8")) std::setlocale(LC_MESSAGES, current.c_str());
}

}  // namespace

void UseJapaneseToolkitTexts() {
  ChooseWxTexts();
  ChooseGtkTexts();
}
