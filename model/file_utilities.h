// Small stateless helpers the model builds around a single use: text
// cutting and replacing, the archive readers' error text, and folder and
// path operations.
#pragma once

#include <functional>
#include <string>

#include "platform/folder_transaction.h"

class CZVRKTable;
class CZVRKTableList;
class CZIdxTable;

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
  // Why the last write (or read) of a model file failed, as the user is
  // told: the file layer's reason (no space, no permission, a file in the
  // way of a folder...) when that layer failed, else the archive's own text
  // (wrong file or version); empty when neither said anything.
  static std::string FailureReason();
  // The message, then the file the last write failed on and why, each on
  // a line of its own (lines the file layer left empty are left out).
  static std::string FileFailureText(const std::string& message);
  static const std::string& LastFileError();
  static void ClearFileError();
  // Forgets what both layers last said, so that FailureReason and
  // FileFailureText speak of the next operation only.
  static void ClearFailures();

  // The output-files report: "下記のファイルをフォルダ（ %s ）に出力しました。"
  // with the folder and the file list, shown in the long-text box.
  static void ShowOutputFiles(const std::string& folder, const std::string& fileList);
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

  // SQL DDL scripts (sql_scripts.cpp). Every table's script and
  // "CreateAllTable.sql" into the folder, with the report; 1 on success.
  // When a table is modified the user is told and saveProject (when given)
  // saves the project first; a table the save did not take gets no script
  // (the report names its definition file). Without saveProject the
  // scripts follow the tables as they are. holdFolder (when given) holds
  // the folder alone from the save to the last script written, so that no
  // other window reads or saves it half way; a null hold writes nothing
  // (its source said why) and gives 0.
  static int WriteAllTableSql(int dbKind, const std::string& folder, CZVRKTableList& tables,
                              const std::function<int()>& saveProject = {},
                              const files::WriteHoldSource& holdFolder = {});
  // One table's script "<physical name>.sql" into the folder. When reason
  // is given, a refusal is described there instead of in a message box.
  static int WriteTableSql(int dbKind, const std::string& folder, CZVRKTable& table,
                           std::string* reason = nullptr);
  // Appends one create-index statement to the script text; 1.
  static int WriteIndexSql(std::string& script, const std::string& tablePhysicalName,
                           CZIdxTable& index);
};
