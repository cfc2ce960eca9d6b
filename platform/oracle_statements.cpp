/*
 * Reads three fixed shapes of Oracle statement (create table, add primary key, insert) into
 * structs, and writes inserts and quoted text. Each parser lays a Reader over the statement and
 * consumes it strictly left to right, giving nullopt at the first piece that does not fit, so a
 * caller gets a whole statement or nothing. Writing goes through AppendQuoted, whose single-quoted
 * form Reader::Literal undoes.
 */
#include "platform/oracle_statements.h"

#include <cctype>

namespace oracle_sql {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A small cursor over the text.
class Reader {
 public:
  explicit Reader(const std::string& text) : s_(text) {}

  void SkipBlanks() {
    while (pos_ < s_.size() && IsBlank(s_[pos_])) ++pos_;
  }
  bool AtEnd() {
    SkipBlanks();
    return pos_ >= s_.size();
  }
  // The keyword (letters), case-insensitive, followed by a blank or a
  // non-letter.
  bool Keyword(const char* word) {
    // On a mismatch only the blanks are consumed, so the caller can try something else at the same
    // word.
    SkipBlanks();
    size_t n = 0;
    while (word[n]) {
      if (pos_ + n >= s_.size()) return false;
      if (std::toupper(static_cast<unsigned char>(s_[pos_ + n])) != std::toupper(static_cast<unsigned char>(word[n])))
        return false;
      ++n;
    }
    // The word must end here: "Not" does not match the start of "Notes" or "NOT_1", which Name can
    // then read whole.
    if (pos_ + n < s_.size() && IsNameChar(s_[pos_ + n])) return false;
    pos_ += n;
    return true;
  }
  bool Char(char c) {
    SkipBlanks();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // A name: letters, digits, "_", "$", "#" and any byte of a multibyte
  // character.
  std::string Name() {
    // Gives an empty string when no name starts here, a double quote included; callers take that
    // as a refusal or as the end of a type.
    SkipBlanks();
    size_t start = pos_;
    while (pos_ < s_.size() && IsNameChar(s_[pos_])) ++pos_;
    return s_.substr(start, pos_ - start);
  }
  // A quoted literal with doubled quotes; false when there is none.
  bool Literal(std::string& out) {
    SkipBlanks();
    if (pos_ >= s_.size() || s_[pos_] != '\'') return false;
    ++pos_;
    out.clear();
    while (pos_ < s_.size()) {
      char c = s_[pos_++];
      if (c == '\'') {
        // A quote followed by another stands for one quote, a single one ends the literal: 'it''s'
        // gives it's, and '' gives an empty value and true.
        if (pos_ < s_.size() && s_[pos_] == '\'') {
          out += '\'';
          ++pos_;
          continue;
        }
        return true;
      }
      out += c;
    }
    // The text ended before the closing quote; out then holds a partial value.
    return false;
  }
  // Everything up to (not including) the matching ")" of an opened "(".
  bool UpToClose(std::string& out) {
    // Blanks are kept in out, so the caller trims. A nested parenthesis, a quote or a semicolon is
    // refused rather than skipped.
    size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != ')') {
      if (s_[pos_] == '(' || s_[pos_] == '\'' || s_[pos_] == '"' || s_[pos_] == ';') return false;
      ++pos_;
    }
    if (pos_ >= s_.size()) return false;
    out = s_.substr(start, pos_ - start);
    ++pos_;
    return true;
  }

  static bool IsNameChar(char c) {
    // A plain char may be negative, which isalnum must not be given and which would fail the 0x80
    // comparison.
    unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '$' || c == '#' || u >= 0x80;
  }

 private:
  // Only a reference: the text must outlive the Reader.
  const std::string& s_;
  size_t pos_ = 0;
};

std::string TrimBlanks(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// "TYPE [WORD]... [(size)] [Not Null]" of one column.
bool ParseColumnRest(Reader& r, ColumnDef& col) {
  std::string type;
  for (;;) {
    // Tested before Name, which would otherwise take "Not" as one more word of the type.
    if (r.Keyword("Not")) {
      if (!r.Keyword("Null")) return false;
      col.notNull = true;
      break;
    }
    std::string word = r.Name();
    if (word.empty()) break;
    if (!type.empty()) type += ' ';
    type += word;
    // The size ends the type; only Not Null may follow. "VARCHAR2(10 BYTE) Not Null" gives type
    // VARCHAR2, size "10 BYTE" and notNull true.
    if (r.Char('(')) {
      if (!r.UpToClose(col.size)) return false;
      col.size = TrimBlanks(col.size);
      if (r.Keyword("Not")) {
        if (!r.Keyword("Null")) return false;
        col.notNull = true;
      }
      break;
    }
  }
  col.type = type;
  return !type.empty();
}

// "A, B, C)" after an opened "(": the names, then the closing parenthesis.
bool NameList(Reader& r, std::vector<std::string>& names) {
  for (;;) {
    std::string name = r.Name();
    // Refuses an empty list and a comma with no name after it.
    if (name.empty()) return false;
    names.push_back(name);
    if (r.Char(',')) continue;
    return r.Char(')');
  }
}

// text between two quote characters, each quote inside it doubled. A
// quote byte is never part of a double-byte character, in CP932 as in
// UTF-8, so the text is walked byte by byte.
void AppendQuoted(std::string& out, std::string_view text, char quote) {
  out += quote;
  for (char c : text) {
    out += c;
    if (c == quote) out += quote;
  }
  out += quote;
}

}  // namespace

std::optional<CreateTable> ParseCreateTable(const std::string& sql) {
  Reader r(sql);
  CreateTable out;
  if (!r.Keyword("create") || !r.Keyword("table")) return std::nullopt;
  out.table = r.Name();
  if (out.table.empty() || !r.Char('(')) return std::nullopt;
  for (;;) {
    ColumnDef col;
    col.name = r.Name();
    if (col.name.empty() || !ParseColumnRest(r, col)) return std::nullopt;
    out.columns.push_back(col);
    if (r.Char(',')) continue;
    if (r.Char(')')) break;
    return std::nullopt;
  }
  // Anything left but blanks refuses the statement, even a closing semicolon.
  if (!r.AtEnd()) return std::nullopt;
  return out;
}

std::optional<PrimaryKey> ParsePrimaryKey(const std::string& sql) {
  Reader r(sql);
  PrimaryKey out;
  if (!r.Keyword("alter") || !r.Keyword("table")) return std::nullopt;
  out.table = r.Name();
  // The order matters, as each call consumes its piece and || stops at the first failure. A
  // constraint name between "add" and "primary" is refused.
  if (out.table.empty() || !r.Keyword("add") || !r.Keyword("primary") || !r.Keyword("key") || !r.Char('(') ||
      !NameList(r, out.columns) || !r.AtEnd())
    return std::nullopt;
  return out;
}

std::optional<Insert> ParseInsert(const std::string& sql) {
  Reader r(sql);
  Insert out;
  if (!r.Keyword("insert") || !r.Keyword("into")) return std::nullopt;
  out.table = r.Name();
  if (out.table.empty() || !r.Char('(') || !NameList(r, out.columns) || !r.Keyword("values") || !r.Char('('))
    return std::nullopt;
  for (;;) {
    std::string value;
    // Only quoted literals are accepted; a bare number or Null refuses the whole insert.
    if (!r.Literal(value)) return std::nullopt;
    out.values.push_back(value);
    if (r.Char(',')) continue;
    if (r.Char(')')) break;
    return std::nullopt;
  }
  if (!r.AtEnd()) return std::nullopt;
  return out;
}

SizeUnit SplitSizeUnit(const std::string& size) {
  SizeUnit out;
  std::string s = TrimBlanks(size);
  // "10 byte" splits into number "10" and unit "BYTE". With no blank, or another last word, the
  // whole trimmed text becomes the number and unit keeps its initial value.
  size_t blank = s.find_last_of(" \t");
  if (blank != std::string::npos) {
    std::string unit = s.substr(blank + 1);
    for (char& c : unit) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (unit == "BYTE" || unit == "CHAR") {
      out.number = TrimBlanks(s.substr(0, blank));
      out.unit = unit;
      return out;
    }
  }
  out.number = s;
  return out;
}

// Table and column names go in as given, so a name that needs quotes must come already quoted;
// values are quoted here. Table T, columns A and B, values 1 and it's give: Insert Into T (A,B)
// values ('1','it''s').
std::string FormatInsert(const std::string& table, const std::vector<std::string>& columns,
                         std::span<const std::string_view> values) {
  std::string sql;
  // Only an estimate to save reallocations; longer text still fits.
  sql.reserve(64 + 16 * (columns.size() + values.size()));
  sql += "Insert Into ";
  sql += table;
  sql += " (";
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i) sql += ',';
    sql += columns[i];
  }
  sql += ") values (";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) sql += ',';
    AppendQuoted(sql, values[i], '\'');
  }
  sql += ')';
  return sql;
}

std::string QuoteLiteral(const std::string& text) {
  std::string out;
  AppendQuoted(out, text, '\'');
  return out;
}

// Oracle takes a quoted name with its case as written, so the case of name matters here.
std::string QuoteIdentifier(const std::string& name) {
  std::string out;
  AppendQuoted(out, name, '"');
  return out;
}

}  // namespace oracle_sql
