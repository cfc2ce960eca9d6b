// The icon a message box shows, decided in one place for every service.
#include <gtest/gtest.h>

#include "platform/prompts.h"
#include "platform/prompts_scripted.h"

namespace {

TEST(ShownIcon, NamedIconWinsElseTheUsualOneForTheButtons) {
  struct Case {
    PromptButtons buttons;
    PromptIcon named;
    PromptIcon shown;
  } cases[] = {
      // Nothing named: an exclamation mark for a box that informs, a
      // question mark for a question, never a stop sign.
      {PromptButtons::kOk, PromptIcon::kDefault, PromptIcon::kWarning},
      {PromptButtons::kOkCancel, PromptIcon::kDefault, PromptIcon::kWarning},
      {PromptButtons::kYesNo, PromptIcon::kDefault, PromptIcon::kQuestion},
      {PromptButtons::kYesNoCancel, PromptIcon::kDefault, PromptIcon::kQuestion},
      // A named icon is kept whatever the buttons.
      {PromptButtons::kOk, PromptIcon::kError, PromptIcon::kError},
      {PromptButtons::kOk, PromptIcon::kInformation, PromptIcon::kInformation},
      {PromptButtons::kYesNo, PromptIcon::kWarning, PromptIcon::kWarning},
      {PromptButtons::kOkCancel, PromptIcon::kQuestion, PromptIcon::kQuestion},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownIcon(c.buttons, c.named), c.shown)
        << static_cast<int>(c.buttons) << " " << static_cast<int>(c.named);
  }
}

TEST(ShownIcon, ScriptedPromptsRecordWhatTheUserWouldSee) {
  ScriptedPrompts prompts;
  Prompts().Message("エラーはありませんでした。");
  Prompts().Message("続行しますか？", PromptButtons::kYesNo);
  ASSERT_EQ(prompts.Records().size(), 2u);
  EXPECT_EQ(prompts.Records()[0].icon, PromptIcon::kWarning);
  EXPECT_EQ(prompts.Records()[1].icon, PromptIcon::kQuestion);
}

}  // namespace
