/*
 * Holds the prompt service in use and the rules by which a box gets its icon and default button.
 * Prompts hands out the installed service or, when there is none, a built-in one that prints to
 * stderr and answers without a user. The installed pointer is not owned, so it must be replaced or
 * reset through SetPrompts before its object goes away.
 */
#include "platform/prompts.h"

#include <cstdio>

#include "platform/cp932.h"

namespace {

// Used until the application or a test installs a service: answers the
// affirmative and writes the text to stderr so nothing is lost silently.
class DefaultPrompts : public PromptService {
 public:
  // The overload with a default button reaches this one through the base class, so a question that
  // names kNo as its default is still answered kYes.
  PromptAnswer Message(const std::string& text, PromptButtons buttons, PromptIcon, const std::string&) override {
    Print(text);
    switch (buttons) {
      case PromptButtons::kYesNo:
      case PromptButtons::kYesNoCancel:
        return PromptAnswer::kYes;
      default:
        return PromptAnswer::kOk;
    }
  }
  void LongText(const std::string& text, const std::string&) override { Print(text); }
  // The choosers report a cancel and leave the caller's path as it was.
  bool ChooseFolder(const std::string&, std::string&) override { return false; }
  bool ChooseOpenFile(const std::string&, const std::string&, std::string&) override { return false; }
  bool ChooseSaveFile(const std::string&, const std::string&, std::string&) override { return false; }
  InsertErrorAnswer InsertError(const std::string& message, long number, const std::string& text,
                                bool* dontAskAgain) override {
    // The number stands between the two texts, as in "message [12] text".
    Print(message + cp932::Format(" [%ld] ", number) + text);
    if (dontAskAgain) *dontAskAgain = false;
    return InsertErrorAnswer::kContinue;
  }

 private:
  static void Print(const std::string& text) {
    std::string u;
    if (!cp932::ToUtf8(text, u)) u = "(text not convertible from CP932)";
    std::fprintf(stderr, "%s\n", u.c_str());
  }
};

DefaultPrompts g_default;
PromptService* g_current = nullptr;

}  // namespace

// A named icon wins over the buttons: kYesNo with kError stays kError, while kYesNo with kDefault
// becomes kQuestion.
PromptIcon ShownIcon(PromptButtons buttons, PromptIcon named) {
  if (named != PromptIcon::kDefault) return named;
  switch (buttons) {
    case PromptButtons::kYesNo:
    case PromptButtons::kYesNoCancel:
      return PromptIcon::kQuestion;
    case PromptButtons::kOk:
    case PromptButtons::kOkCancel:
      break;
  }
  return PromptIcon::kWarning;
}

// kNo and kCancel are kept only when the box has that button: kNo on kOkCancel becomes kOk,
// kCancel on kYesNoCancel stays. kYes and kOk both mean the first button, so kOk on kYesNo becomes
// kYes.
PromptAnswer ShownDefault(PromptButtons buttons, PromptAnswer asked) {
  const bool yesNo = buttons == PromptButtons::kYesNo || buttons == PromptButtons::kYesNoCancel;
  const bool cancel = buttons == PromptButtons::kOkCancel || buttons == PromptButtons::kYesNoCancel;
  switch (asked) {
    case PromptAnswer::kNo:
      if (yesNo) return asked;
      break;
    case PromptAnswer::kCancel:
      if (cancel) return asked;
      break;
    case PromptAnswer::kYes:
    case PromptAnswer::kOk:
      break;
  }
  return yesNo ? PromptAnswer::kYes : PromptAnswer::kOk;
}

PromptService& Prompts() { return g_current ? *g_current : g_default; }

void SetPrompts(PromptService* service) { g_current = service; }
