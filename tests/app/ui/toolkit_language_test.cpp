// The toolkit's own texts in Japanese under the plain C locale: the file
// chooser's buttons and GTK's own words, with numbers and the character
// handling left as they were. A test executable of its own: the choice is
// made once for the whole process.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <libintl.h>
#include <wx/app.h>
#include <wx/stockitem.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/ui/toolkit_language.h"
#include "app/ui/wx_prompts.h"
#include "app/ui/wx_text.h"
#include "platform/cp932.h"
#include "tests/app/ui/wx_test_env.h"

// GTK's native dialogs are not the toolkit's windows: they are found and
// read through GTK itself, which the toolkit has loaded (its headers are
// not needed for these few calls).
template <typename F>
F Gtk(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}
struct GList {
  void* data;
  GList* next;
  GList* prev;
};

// The shown top-level GTK window of that title (UTF-8), or null.
static void* GtkWindowTitled(const std::string& title) {
  auto list = Gtk<GList* (*)()>("gtk_window_list_toplevels");
  auto titleOf = Gtk<const char* (*)(void*)>("gtk_window_get_title");
  auto visible = Gtk<int (*)(void*)>("gtk_widget_get_visible");
  auto freeList = Gtk<void (*)(GList*)>("g_list_free");
  if (!list || !titleOf || !visible || !freeList) return nullptr;
  void* found = nullptr;
  GList* all = list();
  for (GList* l = all; l; l = l->next) {
    const char* t = titleOf(l->data);
    if (t && title == t && visible(l->data)) found = l->data;
  }
  freeList(all);
  return found;
}

static std::string GtkButtonLabel(void* dialog, int response) {
  auto forResponse = Gtk<void* (*)(void*, int)>("gtk_dialog_get_widget_for_response");
  auto label = Gtk<const char* (*)(void*)>("gtk_button_get_label");
  if (!forResponse || !label) return "(no GTK)";
  void* button = forResponse(dialog, response);
  const char* text = button ? label(button) : nullptr;
  if (!text) return "";
  // A stock button ("gtk-cancel") shows GTK's own translated label.
  struct StockItem {
    char* id;
    char* label;
    int modifier;
    unsigned keyval;
    char* domain;
  } item{};
  auto lookup = Gtk<int (*)(const char*, StockItem*)>("gtk_stock_lookup");
  if (std::strncmp(text, "gtk-", 4) == 0 && lookup && lookup(text, &item) && item.label) return item.label;
  return text;
}

namespace {

constexpr int kGtkResponseCancel = -6;
constexpr int kGtkResponseAccept = -3;

// A UTF-8 text of the toolkit in the program's text, to compare.
std::string Shown(const std::string& utf8) {
  std::string text;
  return cp932::FromUtf8(utf8, text) ? text : "(not convertible) " + utf8;
}

TEST(ToolkitLanguage, FileChooserSpeaksJapaneseUnderTheCLocale) {
  std::setlocale(LC_ALL, "C");
  const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
  const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
  const std::string collate = std::setlocale(LC_COLLATE, nullptr);
  UseJapaneseToolkitTexts();

  // The stock labels the toolkit gives its dialogs' buttons, and GTK's own
  // words in the file chooser.
  EXPECT_EQ(FromWx(wxGetStockLabel(wxID_CANCEL)), "キャンセル (&C)");
  EXPECT_EQ(Shown(dgettext("gtk30", "Other Locations")), "他の場所");
  // Numbers, character handling and sorting keep the C locale.
  EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), ctype);
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), numeric);
  EXPECT_EQ(std::setlocale(LC_COLLATE, nullptr), collate);
  char number[16];
  std::snprintf(number, sizeof number, "%.2f", 1234.5);
  EXPECT_STREQ(number, "1234.50");

  // The image export's chooser as the program opens it.
  WxPrompts prompts;
  std::string save, cancel;
  std::string title;
  ASSERT_TRUE(cp932::ToUtf8("名前を付けて保存", title));
  wxTheApp->CallAfter([&]() {
    void* chooser = nullptr;
    for (int i = 0; i < 50 && !chooser; ++i) {
      wx_test::Pump();
      chooser = GtkWindowTitled(title);
    }
    ASSERT_NE(chooser, nullptr) << "no file chooser was shown";
    save = GtkButtonLabel(chooser, kGtkResponseAccept);
    cancel = GtkButtonLabel(chooser, kGtkResponseCancel);
    Gtk<void (*)(void*, int)>("gtk_dialog_response")(chooser, kGtkResponseCancel);
  });
  std::string path;
  EXPECT_FALSE(prompts.ChooseSaveFile("名前を付けて保存", "ｲﾒｰｼﾞﾌｧｲﾙ(*.jpg;*.bmp;*.gif)|*.jpg;*.bmp;*.gif||", path));
  // The labels as shown, with their access keys.
  EXPECT_NE(Shown(save).find("保存"), std::string::npos) << save;
  EXPECT_NE(Shown(cancel).find("キャンセル"), std::string::npos) << cancel;
}

}  // namespace
