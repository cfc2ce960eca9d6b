// The keys of the message boxes and the two message dialogs, typed on the
// display as a user types them, under the plain C locale.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
// After msgdlg.h, which declares its base.
#include <wx/generic/msgdlgg.h>

#include <algorithm>
#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/message_dialogs.h"
#include "app/ui/wx_prompts.h"
#include "app/ui/wx_text.h"
#include "tests/app/ui/wx_test_env.h"

namespace {

using wx_test::Pump;
using wx_test::TypeInto;


// Walks the toolkit's list of top-level windows and returns the first generic message dialog still
// in its modal loop, or null when there is none. The callbacks below call it twice: to find the
// box, then after the key to see whether the box is still waiting.
wxDialog* OpenMessageBox() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<wxGenericMessageDialog*>(w); d && d->IsModal()) return d;
  return nullptr;
}

// Gathers buttons at any depth, since a dialog may nest them in panels. GetLabelText drops the
// mnemonic markers, and sorting makes the result independent of the order in which the buttons
// were created.
std::vector<std::string> ButtonLabels(wxWindow* parent) {
  std::vector<std::string> labels;
  // A std::function rather than auto, because the lambda calls itself by name.
  std::function<void(wxWindow*)> collect = [&](wxWindow* w) {
    for (wxWindow* child : w->GetChildren()) {
      if (auto* b = dynamic_cast<wxButton*>(child)) labels.push_back(FromWx(b->GetLabelText()));
      collect(child);
    }
  };
  collect(parent);
  std::sort(labels.begin(), labels.end());
  return labels;
}

// The constructor runs before each test body. setlocale changes the whole process and nothing here
// puts the former locale back.
class MessageKeys : public ::testing::Test {
 protected:
  MessageKeys() { std::setlocale(LC_ALL, "C"); }
};

TEST_F(MessageKeys, YesAndNoCarryAccessKeysThatAnswer) {
  WxPrompts prompts;
  struct Case {
    PromptButtons buttons;
    int key;
    // The letter is typed bare in the two-button box and with Alt in the three-button one.
    int modifiers;
    PromptAnswer answer;
  } cases[] = {
      {PromptButtons::kYesNo, 'n', wxMOD_NONE, PromptAnswer::kNo},
      {PromptButtons::kYesNo, 'y', wxMOD_NONE, PromptAnswer::kYes},
      {PromptButtons::kYesNoCancel, 'n', wxMOD_ALT, PromptAnswer::kNo},
      {PromptButtons::kYesNoCancel, 'y', wxMOD_ALT, PromptAnswer::kYes},
      // Escape is still the Cancel button.
      {PromptButtons::kYesNoCancel, WXK_ESCAPE, wxMOD_NONE, PromptAnswer::kCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::vector<std::string> labels;
    // Queued before the box opens because Message returns only once the box has ended; the
    // callback runs inside that modal loop, while the locals it captures by reference are still
    // alive.
    wxTheApp->CallAfter([&]() {
      wxDialog* box = OpenMessageBox();
      ASSERT_NE(box, nullptr);
      // Read before the key is typed, as the box may be gone afterwards.
      labels = ButtonLabels(box);
      TypeInto(box, c.key, c.modifiers);
      // A key that answered nothing must not leave the test waiting.
      if (OpenMessageBox()) box->EndModal(wxID_ABORT);
    });
    EXPECT_EQ(Prompts().Message("テーブルを削除しますか？", c.buttons), c.answer);
    std::vector<std::string> expected = {"いいえ(N)", "はい(Y)"};
    if (c.buttons == PromptButtons::kYesNoCancel) expected.push_back("キャンセル");
    // Sorted the same way as ButtonLabels, so the two lists compare element by element.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(labels, expected);
  }
}

TEST_F(MessageKeys, EnterChoosesTheDefaultButtonWhichHasTheFocus) {
  WxPrompts prompts;
  struct Case {
    PromptButtons buttons;
    PromptAnswer asked;   // the default the question gives
    PromptAnswer answer;  // what Enter answers
    int focus;            // the button that has the focus
  } cases[] = {
      {PromptButtons::kYesNo, PromptAnswer::kNo, PromptAnswer::kNo, wxID_NO},
      {PromptButtons::kYesNo, PromptAnswer::kYes, PromptAnswer::kYes, wxID_YES},
      {PromptButtons::kYesNoCancel, PromptAnswer::kNo, PromptAnswer::kNo, wxID_NO},
      {PromptButtons::kYesNoCancel, PromptAnswer::kCancel, PromptAnswer::kCancel, wxID_CANCEL},
      {PromptButtons::kOkCancel, PromptAnswer::kCancel, PromptAnswer::kCancel, wxID_CANCEL},
      {PromptButtons::kOkCancel, PromptAnswer::kOk, PromptAnswer::kOk, wxID_OK},
      // A default the box has no button for leaves its first one.
      {PromptButtons::kYesNo, PromptAnswer::kCancel, PromptAnswer::kYes, wxID_YES},
  };
  for (const Case& c : cases) {
    // Packs the row into one number: buttons 1 with default 2 would show as 12.
    SCOPED_TRACE(static_cast<int>(c.buttons) * 10 + static_cast<int>(c.asked));
    // Stays wxID_NONE when no window has the focus, which matches no row.
    int focus = wxID_NONE;
    wxTheApp->CallAfter([&]() {
      Pump();
      wxDialog* box = OpenMessageBox();
      ASSERT_NE(box, nullptr);
      // Taken before Return is typed, since closing the box moves the focus.
      if (wxWindow* f = wxWindow::FindFocus()) focus = f->GetId();
      TypeInto(box, WXK_RETURN);
      if (OpenMessageBox()) box->EndModal(wxID_ABORT);
    });
    EXPECT_EQ(Prompts().Message("上書きして保存しますか？", c.buttons, c.asked), c.answer);
    EXPECT_EQ(focus, c.focus);
  }
}

TEST_F(MessageKeys, EnterClosesTheLongTextBoxFromTheButtonOrTheText) {
  for (bool inText : {false, true}) {
    SCOPED_TRACE(inText);
    CZDlgMssageBox dlg(nullptr);
    dlg.SetText("下記のファイルをフォルダ（ /tmp ）に出力しました。\r\n\r\nEMP.sql");
    bool focusOnOk = false;
    wxTheApp->CallAfter([&]() {
      Pump();
      // Compared before the focus is moved to the text, so the check after ShowModal covers the
      // starting focus in both rounds.
      focusOnOk = wxWindow::FindFocus() == dlg.FindWindow(wxID_OK);
      if (inText) dlg.GetTextBox()->SetFocus();
      TypeInto(&dlg, WXK_RETURN);
      // The dialog lives on the test's stack, so it can be asked directly even after the key
      // closed it. Ending with wxID_ABORT turns an ignored key into a failed comparison instead of
      // a hang.
      if (dlg.IsModal()) dlg.EndModal(wxID_ABORT);
    });
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
    EXPECT_TRUE(focusOnOk);
  }
}

TEST_F(MessageKeys, EnterContinuesTheInsertErrorPrompt) {
  // From the button, where the focus starts; from the ticked check box,
  // where the toolkit would only toggle it.
  for (bool fromCheckBox : {false, true}) {
    SCOPED_TRACE(fromCheckBox);
    CZDlgInsMsg dlg(nullptr);
    dlg.SetErrorNumber(1);
    dlg.SetErrorContent("ORA-00001: 一意制約に反しています");
    bool focusOnContinue = false;
    wxTheApp->CallAfter([&]() {
      Pump();
      focusOnContinue = wxWindow::FindFocus() == dlg.FindWindow(wxID_OK);
      if (fromCheckBox) {
        dlg.GetCheckBox()->SetFocus();
        // SetValue sends no check box event, so the tick has to be picked up from the control's
        // state.
        dlg.GetCheckBox()->SetValue(true);
      }
      TypeInto(&dlg, WXK_RETURN);
      if (dlg.IsModal()) dlg.EndModal(wxID_ABORT);
    });
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
    EXPECT_TRUE(focusOnContinue);
    // Ticked gives 0 and untouched gives 1, so the tick must also survive the Return typed on it.
    EXPECT_EQ(dlg.GetAskAgain(), fromCheckBox ? 0 : 1);
  }
}

}  // namespace
