// Questions and messages to the user. Model code asks only through this
// interface; the application installs the wx implementation and tests a
// ScriptedPrompts (prompts_scripted.h).
#pragma once

#include <string>

enum class PromptButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };
// kDefault: the box names no icon of its own and shows the usual one for
// its buttons (ShownIcon).
enum class PromptIcon { kDefault, kInformation, kWarning, kError, kQuestion };
enum class PromptAnswer { kOk, kCancel, kYes, kNo };
enum class InsertErrorAnswer { kContinue, kStop };

class PromptService {
 public:
  virtual ~PromptService() = default;
  // A message box; texts are CP932.
  // Its default button (the one Enter chooses) is the first: OK, or はい.
  virtual PromptAnswer Message(const std::string& text, PromptButtons buttons = PromptButtons::kOk,
                               PromptIcon icon = PromptIcon::kDefault, const std::string& caption = {}) = 0;
  // The same box with the answer of its default button given: a question
  // whose はい (or OK) destroys data makes いいえ (or キャンセル) its
  // default, so that Enter keeps the data. An answer the box has no button
  // for leaves the first button the default. A service that shows no
  // default button shows the box as above.
  virtual PromptAnswer Message(const std::string& text, PromptButtons buttons, PromptAnswer defaultButton,
                               PromptIcon icon = PromptIcon::kDefault, const std::string& caption = {}) {
    (void)defaultButton;
    return Message(text, buttons, icon, caption);
  }
  // A long text in a scrollable read-only box with an OK button.
  virtual void LongText(const std::string& text, const std::string& caption = {}) = 0;
  // Folder chooser; true with the chosen folder in `path`.
  virtual bool ChooseFolder(const std::string& title, std::string& path) = 0;
  // File choosers; `filter` is "description|*.ext" pairs joined by "|".
  virtual bool ChooseOpenFile(const std::string& title, const std::string& filter, std::string& path) = 0;
  virtual bool ChooseSaveFile(const std::string& title, const std::string& filter, std::string& path) = 0;
  // The question after a row could not be inserted: the message, the
  // database's error number and text, the buttons "続行" and "中断" and the
  // box "続行後、このメッセージは表示しない。"; *dontAskAgain tells whether the
  // box was ticked when the user chose "続行".
  virtual InsertErrorAnswer InsertError(const std::string& message, long errorNumber, const std::string& errorText,
                                        bool* dontAskAgain) = 0;
};

// The one rule for the icon a message box shows: the icon the message
// names, else the exclamation mark for a box with OK (alone or with
// Cancel) and the question mark for a Yes/No(/Cancel) question. Every
// service shows this icon and no other.
PromptIcon ShownIcon(PromptButtons buttons, PromptIcon named);

// The default button a box shows: the one asked for when the box has it,
// else its first (OK, or はい).
PromptAnswer ShownDefault(PromptButtons buttons, PromptAnswer asked);

// The service in use. Never null: until one is installed, a silent default
// answers OK/Yes, Cancel to choosers and "続行" to an insert error, and
// writes the texts to stderr.
PromptService& Prompts();
// Installs a service (not owned); nullptr restores the default.
void SetPrompts(PromptService* service);
