// The prompt service on screen: message boxes, the long-text dialog, the
// file and folder choosers and the insert-error dialog, parented to the main
// window.
#pragma once

#include <wx/window.h>

#include "platform/prompts.h"

// The labels of the message boxes' buttons; "&" marks the access key,
// shown as "はい(Y)" and "いいえ(N)" with the letter underlined.
inline constexpr const char* kYesLabel = "はい(&Y)";
inline constexpr const char* kNoLabel = "いいえ(&N)";
inline constexpr const char* kCancelLabel = "キャンセル";
inline constexpr const char* kOkLabel = "OK";

class WxPrompts : public PromptService {
 public:
  // Installs itself as the service; the destructor removes it.
  WxPrompts();
  ~WxPrompts() override;
  WxPrompts(const WxPrompts&) = delete;
  WxPrompts& operator=(const WxPrompts&) = delete;

  PromptAnswer Message(const std::string& text, PromptButtons buttons, PromptIcon icon,
                       const std::string& caption) override;
  // The default button has the focus and answers Enter.
  PromptAnswer Message(const std::string& text, PromptButtons buttons, PromptAnswer defaultButton, PromptIcon icon,
                       const std::string& caption) override;
  void LongText(const std::string& text, const std::string& caption) override;
  bool ChooseFolder(const std::string& title, std::string& path) override;
  bool ChooseOpenFile(const std::string& title, const std::string& filter, std::string& path) override;
  bool ChooseSaveFile(const std::string& title, const std::string& filter, std::string& path) override;
  // CZDlgInsMsg.
  InsertErrorAnswer InsertError(const std::string& message, long errorNumber, const std::string& errorText,
                                bool* dontAskAgain) override;

 private:
  bool ChooseFile(bool save, const std::string& title, const std::string& filter, std::string& path);
};

// "desc|*.a|desc2|*.b||" as the toolkit's wildcard (trailing empty parts
// dropped); CP932 in, toolkit text out.
wxString FilterToWildcard(const std::string& filter);
