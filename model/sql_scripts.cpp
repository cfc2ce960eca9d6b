// The SQL DDL scripts: one per table and "CreateAllTable.sql" that runs the
// ones written, with the report of what was written.
#include "model/sql_scripts.h"

#include <string_view>
#include <vector>

#include "model/file_utilities.h"
#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/prompts.h"

namespace {

constexpr const char* kRunAllFile = "CreateAllTable.sql";
constexpr const char* kCrLf = "\r\n";
constexpr const char* kOpenFailed = "SQLファイルオープンに失敗しました。";
constexpr const char* kDefinitionUnsaved = "定義ファイルを保存できませんでした。";

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace sqlscript {

bool IsIdentifier(const std::string& name) {
  if (name.empty()) return false;
  for (size_t p = 0; p < name.size();) {
    const unsigned char c = static_cast<unsigned char>(name[p]);
    if (c < 0x80) {
      // A letter first, then letters, digits, "_", "$" and "#".
      if (!IsAsciiLetter(c) && (p == 0 || !(IsDigit(c) || c == '_' || c == '$' || c == '#'))) return false;
      ++p;
      continue;
    }
    // A double-byte character counts as a letter; its second byte must be
    // a real trail byte, so that no ASCII sign hides behind a lead byte.
    // Any other byte (a lead byte without its trail byte, a half-width
    // katakana) is no part of a name.
    if (cp932::CharLength(name, p) != 2) return false;
    const unsigned char trail = static_cast<unsigned char>(name[p + 1]);
    if (!((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC))) return false;
    p += 2;
  }
  return true;
}

bool IsSizeText(const std::string& size) {
  if (size.empty()) return true;
  // Read in place: the table check asks this of every column.
  std::string_view s = size;
  for (std::string_view unit : {std::string_view(" BYTE"), std::string_view(" CHAR")}) {
    if (s.size() > unit.size() && s.substr(s.size() - unit.size()) == unit) {
      s.remove_suffix(unit.size());
      break;
    }
  }
  size_t p = 0;
  auto digits = [&s, &p]() {
    size_t start = p;
    while (p < s.size() && IsDigit(static_cast<unsigned char>(s[p]))) ++p;
    return p > start;
  };
  if (!digits()) return false;
  if (p < s.size() && s[p] == ',') {
    ++p;
    if (!digits()) return false;
  }
  return p == s.size();
}

std::string RefusalReason(const CZVRKTable& table) {
  const std::string& t = table.GetPhysicalName();
  if (!IsIdentifier(t))
    return cp932::Format("テーブル名 %s はSQLの名前として使えません。", t.c_str());
  // "Create Table T ();" is refused by the database.
  if (table.GetAttrSize() == 0) return cp932::Format("テーブル %s に項目が存在しません。", t.c_str());
  for (int i = 0; i < table.GetAttrSize(); ++i) {
    const CZTableAttr* a = table.GetAttrAt(i);
    std::string name = a->GetPhysicalName();
    if (!IsIdentifier(name))
      return cp932::Format("列名 %s はSQLの名前として使えません。", name.c_str());
    std::string size = a->GetSize();
    if (!IsSizeText(size))
      return cp932::Format("列 %s のサイズ %s が正しくありません。", name.c_str(), size.c_str());
  }
  const CZIdxTableList& list = table.GetIdxTableList();
  for (int i = 0; i < list.GetSize(); ++i) {
    const CZIdxTable* idx = list.GetAt(i);
    std::string idxName = cp932::Format("%s_%d", cp932::Trim(t).c_str(), idx->GetNo());
    if (!IsIdentifier(idxName))
      return cp932::Format("インデックス名 %s はSQLの名前として使えません。", idxName.c_str());
    if (idx->GetKeySize() == 0) return cp932::Format("インデックス %s に項目が存在しません。", idxName.c_str());
    for (int k = 0; k < idx->GetKeySize(); ++k) {
      std::string key = idx->GetKeyAt(k)->GetKeyName();
      if (!IsIdentifier(key))
        return cp932::Format("インデックス %s の列名 %s はSQLの名前として使えません。", idxName.c_str(),
                             key.c_str());
    }
  }
  return std::string();
}

std::string BuildTableScript(int dbKind, CZVRKTable& table) {
  const std::string t = table.GetPhysicalName();
  std::string s = "drop table " + t + ";\r\n\r\n";
  s += "Create Table " + t + "\r\n\t(";
  int n = table.GetAttrSize();
  std::string primaryKeys;
  for (int i = 0; i < n; ++i) {
    const CZTableAttr* a = table.GetAttrAt(i);
    s += a->GetPhysicalName();
    s += " ";
    s += a->GetTypeName(dbKind);
    std::string size = a->GetSize();
    if (!size.empty()) s += "(" + size + ") ";
    else s += " ";
    if (a->GetNotNull() == 1) s += " Not Null";
    if (i < n - 1) s += ",\r\n\t ";
    if (a->GetPrimaryKey() == 1) {
      if (!primaryKeys.empty()) primaryKeys += ", ";
      primaryKeys += a->GetPhysicalName();
    }
  }
  s += ");\r\n";
  if (!primaryKeys.empty()) s += "alter table " + t + " add primary key ( " + primaryKeys + ");\r\n";
  CZIdxTableList& list = table.GetIdxTableList();
  for (int i = 0; i < list.GetSize(); ++i) CZFileUtil::WriteIndexSql(s, t, *list.GetAt(i));
  return s;
}

}  // namespace sqlscript

void CZUtil::ShowOutputFiles(const std::string& folder, const std::string& fileList) {
  Prompts().LongText(cp932::Format("下記のファイルをフォルダ（ %s ）に出力しました。\r\n\r\n%s", folder.c_str(),
                                   fileList.c_str()));
}

int CZFileUtil::WriteIndexSql(std::string& script, const std::string& tablePhysicalName, CZIdxTable& index) {
  index.SetIdxName(tablePhysicalName);
  std::string keys;
  for (int k = 0; k < index.GetKeySize(); ++k) {
    if (k) keys += ",";
    keys += index.GetKeyAt(k)->GetKeyName();
  }
  script += "CREATE INDEX " + index.GetName() + " ON " + tablePhysicalName + " (" + keys + ");\r\n";
  return 1;
}

int CZFileUtil::WriteTableSql(int dbKind, const std::string& folder, CZVRKTable& table, std::string* reason) {
  auto refuse = [reason](const std::string& text) {
    if (reason) *reason = text;
    else Prompts().Message(text);
    return 0;
  };
  std::string why = sqlscript::RefusalReason(table);
  if (!why.empty()) return refuse(why);

  std::string name = cp932::Format("%s.sql", table.GetPhysicalName().c_str());
  table.SetSqlFileName(name);
  std::string script = sqlscript::BuildTableScript(dbKind, table);
  ClearFailures();
  if (!files::WriteFileAtomic(files::Join(folder, name), script)) return refuse(FileFailureText(kOpenFailed));
  return 1;
}

int CZFileUtil::WriteAllTableSql(int dbKind, const std::string& folder, CZVRKTableList& tables,
                                  const std::function<int()>& saveProject, const files::WriteHoldSource& holdFolder) {
  bool modified = false;
  for (int i = 0; i < tables.GetSize() && !modified; ++i) modified = tables.GetAt(i)->GetModified() != 0;
  if (modified) Prompts().Message("データの編集がありましたので、テーブルの保存を行います");

  const std::string work = files::Join(folder, kWorkFolder);
  std::string notWritten, fileList;
  bool committed = false;
  {
    // From the save to the last script no other window reads or saves the
    // folder: it never sees the scripts and checked copies half written,
    // and they describe the definitions this save left. Let go before the
    // report, which may stand for long.
    const files::WriteHold hold = files::HoldForWriting(holdFolder);
    if (!hold) return 0;
    // The definitions are saved with the rest of the project, never one
    // by one: a definition alone would name dictionary entries its
    // project's files do not hold yet, and would go around the save's
    // care for files that another window changed.
    if (modified && saveProject) saveProject();

    // A thousand scripts and checked copies are synced once, not one by one.
    files::WriteBatch batch;
    std::vector<char> written(tables.GetSize(), 0);
    auto refuse = [&notWritten](const CZVRKTable* t, const std::string& why) {
      // The file and the reason of a failed write stay on the table's line.
      notWritten += t->GetLabel() + "：" + cp932::OneLine(why) + kCrLf;
    };

    for (int i = 0; i < tables.GetSize(); ++i) {
      CZVRKTable* t = tables.GetAt(i);
      if (!t->EnsureDetails(folder)) {
        refuse(t, CZVRKTable::kUnreadDefinition);
        continue;
      }
      // A definition the save did not take (the save failed, or was left
      // undone) gets no script: the script would describe what the
      // project does not hold. A definition the check refuses is told by
      // the check's reason. The save said why itself.
      std::string unsaved;
      if (saveProject && t->GetModified())
        unsaved = std::string(kDefinitionUnsaved) + "\n" + files::Join(work, t->MakeFileName());
      std::string checkReason;
      if (!t->CheckTable(folder, &checkReason)) {
        refuse(t, checkReason.empty() ? "テーブル定義のチェックでエラーがあります。" : checkReason);
        continue;
      }
      if (!unsaved.empty()) {
        refuse(t, unsaved);
        continue;
      }

      std::string oldName = t->GetSqlFileName();
      bool backedUp = false;
      if (!oldName.empty() && files::IsSafeName(oldName)) {
        std::string old = files::Join(folder, oldName);
        // The backup is another name of the old script's file: the new
        // script replaces the name, never the file's bytes.
        backedUp = files::FileExists(old) && files::LinkReplacing(old, old + "_");
      }
      t->SetSqlFileName(std::string());
      std::string why;
      if (WriteTableSql(dbKind, folder, *t, &why)) {
        written[i] = 1;
        continue;
      }
      if (backedUp) {
        std::string old = files::Join(folder, oldName);
        files::CopyFile(old + "_", old);
        t->SetSqlFileName(oldName);
      }
      refuse(t, why);
    }

    // The run-all script names only the scripts written now.
    std::string runAll;
    fileList = std::string("./") + kRunAllFile + kCrLf;
    for (int i = 0; i < tables.GetSize(); ++i) {
      if (!written[i]) continue;
      const std::string& name = tables.GetAt(i)->GetSqlFileName();
      runAll += "@'" + files::Join(folder, name) + "'" + kCrLf;
      fileList += "./" + name + kCrLf;
    }
    // Inside the batch most failures show when it is committed; either way
    // the file layer knows which file failed and why.
    ClearFailures();
    committed = files::WriteFileAtomic(files::Join(folder, kRunAllFile), runAll) && batch.Commit();
  }
  if (!committed) {
    Prompts().Message(FileFailureText(kOpenFailed));
    return 0;
  }
  if (!notWritten.empty()) fileList += std::string(kCrLf) + "下記のテーブルは出力していません。" + kCrLf + notWritten;
  ShowOutputFiles(folder, fileList);
  return 1;
}
