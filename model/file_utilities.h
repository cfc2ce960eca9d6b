// Small stateless helpers the model builds around a single use: text
// cutting and replacing, the archive readers' error text, and folder and
// path operations.
#pragma once

#include <string>

class CZUtil {
 public:
  // Kinds for ReportFileError.
  enum { kWrongTag = 1, kWrongVersion = 2 };

  // mark when text contains part anywhere, else an empty text.
  static std::string TextIfFound(const std::string& text, const std::string& part, const std::string& mark);
  // TextIfFound on the text as it came in; then every occurrence of part is
  // removed from text. An empty part leaves the text unchanged.
  static std::string CutText(std::string& text, const std::string& part, const std::string& mark);
  // Every occurrence of from replaced by to, left to right, not overlapping.
  static std::string ReplaceText(const std::string& text, const std::string& from, const std::string& to);

  // Builds the reader's error text (kind 1 wrong tag, kind 2 unknown
  // version) and keeps it as the last file error, so the caller that reports
  // the failed load can show it.
  static void ReportFileError(int kind, const std::string& name);
  static const std::string& LastFileError();
  static void ClearFileError();
};

class CZFileUtil : public CZUtil {
 public:
  static int FolderExists(const std::string& path);
  static int EnsureFolder(const std::string& path);
  static int CreateFolderTree(const std::string& path);
  // Text before the last "/"; empty when there is none or only one at the
  // first position.
  static std::string GetFolderPart(const std::string& path);
  // From the last "." of the file name to the end, dot included.
  static std::string GetExtension(const std::string& path);
  // folder := GetFolderPart; name := file name without its extension.
  static int SplitPath(const std::string& path, std::string& folder, std::string& name);
  // The folder chooser; 1 with the chosen folder, 0 on cancel.
  static int BrowseForFolder(std::string& path);
};
