#include "app/ui/wx_prompts.h"

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
// After msgdlg.h, which declares its base.
#include <wx/generic/msgdlgg.h>

#include "app/ui/message_dialogs.h"
#include "app/ui/wx_text.h"
#include "platform/cp932.h"
#include "platform/files.h"

namespace {

wxWindow* Parent() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

wxString Caption(const std::string& caption) {
  if (!caption.empty()) return ToWx(caption);
  return wxTheApp ? wxTheApp->GetAppDisplayName() : wxString("Orvane");
}

// Pulls a user-chosen path (toolkit text) into CP932; a path that does not
// convert is reported and counts as a cancel.
bool PathFromWx(const wxString& chosen, std::string& path) {
  if (TryFromWx(chosen, path)) return true;
  wxMessageBox(ToWx("選択されたパスにこのシステムで扱えない文字が含まれています。"), Caption({}),
               wxOK | wxICON_ERROR, Parent());
  return false;
}

// Y (or Alt+Y) answers the question box with wxID_YES, N (or Alt+N) with
// wxID_NO; Enter and Escape keep their usual meaning.
void AnswerYesNoKeys(wxDialog& dialog) {
  wxDialog* d = &dialog;
  dialog.Bind(wxEVT_CHAR_HOOK, [d](wxKeyEvent& event) {
    // Y and N answer with or without Alt, as the labels' access keys say;
    // any other modifier (Ctrl+N, Shift+Y) is not an answer.
    const int mods = event.GetModifiers();
    if (mods != wxMOD_NONE && mods != wxMOD_ALT) {
      event.Skip();
      return;
    }
    switch (event.GetKeyCode()) {
      case 'Y': d->EndModal(wxID_YES); return;
      case 'N': d->EndModal(wxID_NO); return;
      default: event.Skip();
    }
  });
}

}  // namespace

WxPrompts::WxPrompts() { SetPrompts(this); }

WxPrompts::~WxPrompts() {
  if (&Prompts() == this) SetPrompts(nullptr);
}

PromptAnswer WxPrompts::Message(const std::string& text, PromptButtons buttons, PromptIcon icon,
                                const std::string& caption) {
  return Message(text, buttons, ShownDefault(buttons, PromptAnswer::kOk), icon, caption);
}

PromptAnswer WxPrompts::Message(const std::string& text, PromptButtons buttons, PromptAnswer defaultButton,
                                PromptIcon icon, const std::string& caption) {
  long style = 0;
  switch (buttons) {
    case PromptButtons::kOk: style = wxOK; break;
    case PromptButtons::kOkCancel: style = wxOK | wxCANCEL; break;
    case PromptButtons::kYesNo: style = wxYES_NO; break;
    case PromptButtons::kYesNoCancel: style = wxYES_NO | wxCANCEL; break;
  }
  // The box makes its default button the focused one, which Enter presses.
  switch (ShownDefault(buttons, defaultButton)) {
    case PromptAnswer::kNo: style |= wxNO_DEFAULT; break;
    case PromptAnswer::kCancel: style |= wxCANCEL_DEFAULT; break;
    case PromptAnswer::kYes:
    case PromptAnswer::kOk: break;
  }
  switch (ShownIcon(buttons, icon)) {
    case PromptIcon::kDefault:  // ShownIcon always names one
    case PromptIcon::kWarning: style |= wxICON_WARNING; break;
    case PromptIcon::kInformation: style |= wxICON_INFORMATION; break;
    case PromptIcon::kError: style |= wxICON_ERROR; break;
    case PromptIcon::kQuestion: style |= wxICON_QUESTION; break;
  }
  // The toolkit's own box labels its buttons in the language of the
  // desktop's locale; the program's messages are Japanese, and so are
  // their buttons, whatever the locale.
  wxGenericMessageDialog dlg(Parent(), ToWx(text), Caption(caption), style);
  switch (buttons) {
    case PromptButtons::kOk: dlg.SetOKLabel(ToWx(kOkLabel)); break;
    case PromptButtons::kOkCancel: dlg.SetOKCancelLabels(ToWx(kOkLabel), ToWx(kCancelLabel)); break;
    case PromptButtons::kYesNo: dlg.SetYesNoLabels(ToWx(kYesLabel), ToWx(kNoLabel)); break;
    case PromptButtons::kYesNoCancel:
      dlg.SetYesNoCancelLabels(ToWx(kYesLabel), ToWx(kNoLabel), ToWx(kCancelLabel));
      break;
  }
  if (buttons == PromptButtons::kYesNo || buttons == PromptButtons::kYesNoCancel) AnswerYesNoKeys(dlg);
  switch (dlg.ShowModal()) {
    case wxID_YES: return PromptAnswer::kYes;
    case wxID_NO: return PromptAnswer::kNo;
    case wxID_CANCEL: return PromptAnswer::kCancel;
    default: return PromptAnswer::kOk;
  }
}

void WxPrompts::LongText(const std::string& text, const std::string& caption) {
  CZDlgMssageBox dlg(Parent());
  if (!caption.empty()) dlg.SetTitle(ToWx(caption));
  dlg.ShowText(text);
}

bool WxPrompts::ChooseFolder(const std::string& title, std::string& path) {
  wxDirDialog dlg(Parent(), ToWx(title), path.empty() ? wxString() : ToWx(path),
                  wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (dlg.ShowModal() != wxID_OK) return false;
  return PathFromWx(dlg.GetPath(), path);
}

bool WxPrompts::ChooseOpenFile(const std::string& title, const std::string& filter, std::string& path) {
  return ChooseFile(false, title, filter, path);
}

bool WxPrompts::ChooseSaveFile(const std::string& title, const std::string& filter, std::string& path) {
  return ChooseFile(true, title, filter, path);
}

bool WxPrompts::ChooseFile(bool save, const std::string& title, const std::string& filter, std::string& path) {
  long style = save ? (wxFD_SAVE | wxFD_OVERWRITE_PROMPT) : (wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  // A path that names a folder is where the chooser opens, with no name.
  const bool folder = !path.empty() && files::FolderExists(path);
  wxFileDialog dlg(Parent(), ToWx(title), folder ? ToWx(path) : wxString(),
                   path.empty() || folder ? wxString() : ToWx(path), FilterToWildcard(filter), style);
  if (dlg.ShowModal() != wxID_OK) return false;
  return PathFromWx(dlg.GetPath(), path);
}

wxString FilterToWildcard(const std::string& filter) {
  std::string f = filter;
  // The framework's filters end in "||"; the toolkit wants no empty parts.
  // (A trail byte may equal "|", so the last whole character is looked at.)
  while (!f.empty()) {
    size_t last = cp932::PrevChar(f, f.size());
    if (f.size() - last != 1 || f[last] != '|') break;
    f.resize(last);
  }
  if (f.empty()) return wxFileSelectorDefaultWildcardStr;
  return ToWx(f);
}

InsertErrorAnswer WxPrompts::InsertError(const std::string& message, long errorNumber, const std::string& errorText,
                                         bool* dontAskAgain) {
  CZDlgInsMsg dlg(Parent());
  dlg.SetText(1, message);
  dlg.SetErrorNumber(errorNumber);
  dlg.SetErrorContent(errorText);
  const bool stop = dlg.ShowModal() != wxID_OK;
  if (dontAskAgain) *dontAskAgain = !stop && dlg.GetAskAgain() == 0;
  return stop ? InsertErrorAnswer::kStop : InsertErrorAnswer::kContinue;
}
