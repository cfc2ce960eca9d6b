/*
 * Wraps the text, file and prompt layers in small helpers for the model and puts together the
 * message for a failed load or save. Archive readers leave their error text through
 * ReportFileError, and FailureReason later picks between that text and the file layer's own. Both
 * are remembered between calls, so ClearFailures has to run before an operation whose failure is
 * to be reported alone.
 */
#include "model/file_utilities.h"

#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts.h"

namespace {
std::string g_lastFileError;
}

std::string CZUtil::TextIfFound(const std::string& text, const std::string& part, const std::string& mark) {
  // An empty part counts as not found, whatever FindText would answer for it.
  if (part.empty()) return std::string();
  return cp932::FindText(text, part) != std::string::npos ? mark : std::string();
}

std::string CZUtil::CutText(std::string& text, const std::string& part, const std::string& mark) {
  // The search must come before the removal, which takes away what it looks for.
  std::string result = TextIfFound(text, part, mark);
  text = cp932::ReplaceAll(text, part, "");
  return result;
}

std::string CZUtil::ReplaceText(const std::string& text, const std::string& from, const std::string& to) {
  return cp932::ReplaceAll(text, from, to);
}

void CZUtil::ReportFileError(int kind, const std::string& name) {
  switch (kind) {
    case kWrongTag:
      g_lastFileError = cp932::Format("ファイルが異なります。\n....ECODE(%s)", name.c_str());
      break;
    case kWrongVersion:
      g_lastFileError = cp932::Format("ファイルのバージョンが異なります。\n....ECODE(%s)", name.c_str());
      break;
    default:
      // An unknown kind wipes the text kept from an earlier error.
      g_lastFileError.clear();
      break;
  }
}

const std::string& CZUtil::LastFileError() { return g_lastFileError; }

std::string CZUtil::FailureReason() {
  const std::string& fileLayer = files::LastFailure().reason;
  // The file layer's reason hides the archive's text whenever both are set.
  return fileLayer.empty() ? g_lastFileError : fileLayer;
}

std::string CZUtil::FileFailureText(const std::string& message) {
  std::string text = message;
  const std::string& path = files::LastFailure().path;
  const std::string reason = FailureReason();
  if (!path.empty()) text += "\n" + path;
  if (!reason.empty()) text += "\n" + reason;
  return text;
}

void CZUtil::ClearFileError() { g_lastFileError.clear(); }

void CZUtil::ClearFailures() {
  files::ClearLastFailure();
  g_lastFileError.clear();
}

int CZFileUtil::FolderExists(const std::string& path) { return files::FolderExists(path) ? 1 : 0; }

int CZFileUtil::EnsureFolder(const std::string& path) { return files::EnsureFolder(path) ? 1 : 0; }

int CZFileUtil::CreateFolderTree(const std::string& path) { return files::CreateFolderTree(path) ? 1 : 0; }

std::string CZFileUtil::GetFolderPart(const std::string& path) {
  size_t p = cp932::FindLastChar(path, '/');
  // "a/b/c.sql" gives "a/b", while "/c.sql" gives an empty text, the same as a bare "c.sql".
  if (p == std::string::npos || p == 0) return std::string();
  return path.substr(0, p);
}

std::string CZFileUtil::GetExtension(const std::string& path) { return files::Extension(path); }

int CZFileUtil::SplitPath(const std::string& path, std::string& folder, std::string& name) {
  folder = GetFolderPart(path);
  name = files::StemPart(path);
  return 1;
}

int CZFileUtil::BrowseForFolder(std::string& path) {
  // Cleared first, so a cancelled choice leaves an empty path and not the caller's old one.
  path.clear();
  std::string chosen;
  if (!Prompts().ChooseFolder("保存先メインフォルダの選択", chosen) || chosen.empty()) return 0;
  path = chosen;
  return 1;
}
