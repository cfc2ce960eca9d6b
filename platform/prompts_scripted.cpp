/*
 * Answers prompts from queues and records each request, so a test can queue answers, run the code
 * and then read what was asked. The record is made before an answer is taken. Message boxes,
 * choosers and insert errors have separate queues, so the order of queueing matters only within
 * one of these groups. The object is the current service from construction on; its destruction
 * brings back the built-in default, not a service that was installed before it.
 */
#include "platform/prompts_scripted.h"

ScriptedPrompts::ScriptedPrompts() { SetPrompts(this); }

ScriptedPrompts::~ScriptedPrompts() {
  // Another service may have been installed in the meantime, and that one stays.
  if (&Prompts() == this) SetPrompts(nullptr);
}

std::vector<std::string> ScriptedPrompts::Messages() const {
  std::vector<std::string> out;
  for (const auto& r : records_) {
    if (r.kind == Record::kMessage) out.push_back(r.text);
  }
  return out;
}

PromptAnswer ScriptedPrompts::Message(const std::string& text, PromptButtons buttons, PromptIcon icon,
                                      const std::string& caption) {
  // kOk stands for the first button here, so a Yes/No box is recorded with kYes as its default.
  return Message(text, buttons, ShownDefault(buttons, PromptAnswer::kOk), icon, caption);
}

PromptAnswer ScriptedPrompts::Message(const std::string& text, PromptButtons buttons, PromptAnswer defaultButton,
                                      PromptIcon icon, const std::string&) {
  // Icon and default button are recorded as resolved by the shared rules. A queued answer is
  // returned as it is, without comparing it with the buttons of the box.
  records_.push_back({Record::kMessage, text, buttons, ShownIcon(buttons, icon), ShownDefault(buttons, defaultButton)});
  if (!answers_.empty()) {
    PromptAnswer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  switch (buttons) {
    case PromptButtons::kYesNo:
    case PromptButtons::kYesNoCancel:
      return PromptAnswer::kYes;
    default:
      return PromptAnswer::kOk;
  }
}

void ScriptedPrompts::LongText(const std::string& text, const std::string&) {
  records_.push_back({Record::kLongText, text, PromptButtons::kOk, PromptIcon::kDefault});
}

bool ScriptedPrompts::Choose(Record::Kind kind, const std::string& title, std::string& path) {
  records_.push_back({kind, title, PromptButtons::kOkCancel, PromptIcon::kDefault});
  // The start path is recorded before `path` can be overwritten. An empty queue and a queued empty
  // text both cancel and leave `path` alone, but the empty text also uses up its entry.
  records_.back().start = path;
  if (choices_.empty()) return false;
  std::string c = choices_.front();
  choices_.pop_front();
  if (c.empty()) return false;
  path = c;
  return true;
}

bool ScriptedPrompts::ChooseFolder(const std::string& title, std::string& path) {
  return Choose(Record::kFolder, title, path);
}

bool ScriptedPrompts::ChooseOpenFile(const std::string& title, const std::string&, std::string& path) {
  return Choose(Record::kOpenFile, title, path);
}

bool ScriptedPrompts::ChooseSaveFile(const std::string& title, const std::string&, std::string& path) {
  return Choose(Record::kSaveFile, title, path);
}

InsertErrorAnswer ScriptedPrompts::InsertError(const std::string& message, long errorNumber,
                                               const std::string& errorText, bool* dontAskAgain) {
  Record r{Record::kInsertError, message, PromptButtons::kOkCancel, PromptIcon::kDefault};
  r.errorNumber = errorNumber;
  r.errorText = errorText;
  records_.push_back(r);
  std::pair<InsertErrorAnswer, bool> a{InsertErrorAnswer::kContinue, false};
  if (!insertErrors_.empty()) {
    a = insertErrors_.front();
    insertErrors_.pop_front();
  }
  // The tick counts only together with kContinue: a queued kStop with true reports false.
  if (dontAskAgain) *dontAskAgain = a.first == InsertErrorAnswer::kContinue && a.second;
  return a.first;
}
