// Questions and messages to the user. Model code asks only through this
// interface; the application installs the wx implementation and tests a
// ScriptedPrompts (prompts_scripted.h).
#pragma once

#include <string>

enum class PromptButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class PromptIcon { kNone, kInformation, kWarning, kError, kQuestion };
enum class PromptAnswer { kOk, kCancel, kYes, kNo };

class PromptService {
 public:
  virtual ~PromptService() = default;
  // A message box; texts are CP932.
  virtual PromptAnswer Message(const std::string& text, PromptButtons buttons = PromptButtons::kOk,
                               PromptIcon icon = PromptIcon::kNone, const std::string& caption = {}) = 0;
  // A long text in a scrollable read-only box with an OK button.
  virtual void LongText(const std::string& text, const std::string& caption = {}) = 0;
  // Folder chooser; true with the chosen folder in `path`.
  virtual bool ChooseFolder(const std::string& title, std::string& path) = 0;
  // File choosers; `filter` is "description|*.ext" pairs joined by "|".
  virtual bool ChooseOpenFile(const std::string& title, const std::string& filter, std::string& path) = 0;
  virtual bool ChooseSaveFile(const std::string& title, const std::string& filter, std::string& path) = 0;
};

// The service in use. Never null: until one is installed, a silent default
// answers OK/Yes and Cancel to choosers and writes the texts to stderr.
PromptService& Prompts();
// Installs a service (not owned); nullptr restores the default.
void SetPrompts(PromptService* service);
