// A PromptService for tests: answers from a script and records every text.
#pragma once

#include <deque>
#include <utility>
#include <string>
#include <vector>

#include "platform/prompts.h"

class ScriptedPrompts : public PromptService {
 public:
  struct Record {
    enum Kind { kMessage, kLongText, kFolder, kOpenFile, kSaveFile, kInsertError } kind;
    std::string text;
    PromptButtons buttons = PromptButtons::kOk;
    // The icon the box shows (ShownIcon), as a user would see it.
    PromptIcon icon = PromptIcon::kDefault;
    // The answer of the button Enter chooses (ShownDefault).
    PromptAnswer defaultButton = PromptAnswer::kOk;
    // An insert error's database error number and text.
    long errorNumber = 0;
    std::string errorText{};
    // The path a chooser was given to start from.
    std::string start{};
  };

  // Installs itself as the service on construction and removes itself on
  // destruction.
  ScriptedPrompts();
  ~ScriptedPrompts() override;

  // Answers for message boxes, in order. When the script runs out, a box
  // gets OK, Yes for Yes/No questions, and Yes for Yes/No/Cancel, whatever
  // its default button (which the record shows).
  void QueueAnswer(PromptAnswer a) { answers_.push_back(a); }
  // Answers for choosers; an empty text means cancel.
  void QueueChoice(const std::string& path) { choices_.push_back(path); }
  // Answers for insert errors, in order; when they run out: "続行" with the
  // box not ticked.
  void QueueInsertError(InsertErrorAnswer a, bool dontAskAgain = false) { insertErrors_.push_back({a, dontAskAgain}); }

  const std::vector<Record>& Records() const { return records_; }
  // Texts of the message boxes only, in order.
  std::vector<std::string> Messages() const;
  // The last text shown, or empty.
  std::string LastText() const { return records_.empty() ? std::string() : records_.back().text; }
  void Clear() { records_.clear(); }

  PromptAnswer Message(const std::string& text, PromptButtons buttons, PromptIcon icon,
                       const std::string& caption) override;
  PromptAnswer Message(const std::string& text, PromptButtons buttons, PromptAnswer defaultButton, PromptIcon icon,
                       const std::string& caption) override;
  void LongText(const std::string& text, const std::string& caption) override;
  bool ChooseFolder(const std::string& title, std::string& path) override;
  bool ChooseOpenFile(const std::string& title, const std::string& filter, std::string& path) override;
  bool ChooseSaveFile(const std::string& title, const std::string& filter, std::string& path) override;
  InsertErrorAnswer InsertError(const std::string& message, long errorNumber, const std::string& errorText,
                                bool* dontAskAgain) override;

 private:
  bool Choose(Record::Kind kind, const std::string& title, std::string& path);
  std::deque<PromptAnswer> answers_;
  std::deque<std::string> choices_;
  std::deque<std::pair<InsertErrorAnswer, bool>> insertErrors_;
  std::vector<Record> records_;
};
