/*
 * Checks names and size texts for use in SQL and assembles statement texts from a table name and
 * three arrays. The arrays change meaning with the statement: a create reads names, types and
 * suffixes, an insert names and values, a primary key only the extras. The two methods that take a
 * table definition clear the arrays, refill them and hand over to the plain method, so columns
 * collected before are lost. A missing part gives an empty string, except in the existence query,
 * which is made even without a table name.
 */
#include "history/database/sql_builder.h"

#include "model/table_definitions.h"
#include "platform/cp932.h"
#include "platform/oracle_statements.h"

namespace {

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// The range overlaps ASCII letters and signs such as the backslash (0x5C), so a trail byte must be
// consumed together with its lead byte and not be judged alone.
bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

}  // namespace

bool IsIdentifier(const std::string& name) {
  if (name.empty()) return false;
  for (size_t p = 0; p < name.size();) {
    unsigned char c = static_cast<unsigned char>(name[p]);
    if (cp932::IsLeadByte(c)) {
      if (p + 1 >= name.size() || !IsTrailByte(static_cast<unsigned char>(name[p + 1]))) return false;
      p += 2;
      continue;
    }
    bool ok = IsAsciiLetter(c) || cp932::IsHalfKana(c);
    // Digits and signs count from the second byte on: "A1" passes, "1A" fails at p = 0.
    if (p > 0) ok = ok || IsAsciiDigit(c) || c == '_' || c == '$' || c == '#';
    if (!ok) return false;
    ++p;
  }
  return true;
}

bool IsSizeText(const std::string& size) {
  size_t p = 0;
  // Moves the shared p past a run of digits and fails on an empty run. For "10,2" p goes 0 to 2,
  // over the comma to 3, then to 4, the end.
  auto digits = [&]() {
    size_t start = p;
    while (p < size.size() && IsAsciiDigit(static_cast<unsigned char>(size[p]))) ++p;
    return p > start;
  };
  if (!digits()) return false;
  if (p < size.size() && size[p] == ',') {
    ++p;
    if (!digits()) return false;
  }
  if (p == size.size()) return true;
  // The rest must be one blank and the unit: "20 byte" passes, "20BYTE" does not.
  std::string unit = cp932::ToUpperAscii(size.substr(p));
  return unit == " BYTE" || unit == " CHAR";
}

void CZSqlBuilder::AddColumn(const std::string& name, const std::string& type, const std::string& suffix) {
  m_names.push_back(name);
  m_values.push_back(type);
  m_extras.push_back(suffix);
}

void CZSqlBuilder::ClearAll() {
  m_names.clear();
  m_values.clear();
  m_extras.clear();
}

std::string CZSqlBuilder::MakeInsert() const {
  if (m_table.empty() || m_names.empty() || m_values.empty()) return {};
  const std::vector<std::string_view> values(m_values.begin(), m_values.end());
  return oracle_sql::FormatInsert(m_table, m_names, values);
}

std::string CZSqlBuilder::MakeDeleteAll() const { return m_table.empty() ? std::string() : "Delete from " + m_table; }

std::string CZSqlBuilder::MakeDropTable() const { return m_table.empty() ? std::string() : "drop table " + m_table; }

std::string CZSqlBuilder::MakeCreateTable() const {
  // A suffix may be an empty string, but the array must have entries; AddColumn pushes one for
  // each column, which keeps the three arrays in step.
  if (m_names.empty() || m_values.empty() || m_extras.empty() || m_table.empty()) return {};
  std::string sql = "create table " + m_table + " (";
  for (size_t i = 0; i < m_names.size(); ++i) {
    if (i) sql += ", \n";
    sql += m_names[i] + " \t";
    if (i < m_values.size()) sql += m_values[i];
    if (i < m_extras.size()) sql += m_extras[i];
    sql += " \t";
  }
  return sql + ") ";
}

std::string CZSqlBuilder::MakePrimaryKey() const {
  if (m_extras.empty() || m_table.empty()) return {};
  std::string sql = "alter table " + m_table + " add primary key ( \n";
  for (size_t i = 0; i < m_extras.size(); ++i) sql += (i ? ",\n" : "") + m_extras[i];
  return sql + "\n)";
}

std::string CZSqlBuilder::MakeTableExistsQuery() const {
  return "Select Count(*) from USER_TABLES WHERE TABLE_NAME = " + oracle_sql::QuoteLiteral(m_table);
}

std::string CZSqlBuilder::MakeCountRows() const {
  return m_table.empty() ? std::string() : "Select Count(*) from " + m_table;
}

std::string CZSqlBuilder::MakeCreateFromTable(int dbKind, const CZVRKTable* table) {
  ClearAll();
  if (!table) return {};
  m_table = table->GetPhysicalName();
  for (int i = 0; i < table->GetAttrSize(); ++i) {
    const CZTableAttr* a = table->GetAttrAt(i);
    if (!a) continue;
    // Size "10,2" on a mandatory column gives "(10,2) Not Null", written directly behind the type
    // name.
    std::string suffix;
    const std::string size = a->GetSize();
    if (!size.empty()) suffix = "(" + size + ")";
    if (a->GetNotNull() == 1) suffix += " Not Null";
    AddColumn(a->GetPhysicalName(), a->GetTypeName(dbKind), suffix);
  }
  return MakeCreateTable();
}

std::string CZSqlBuilder::MakePrimaryKeyFromTable(const CZVRKTable* table) {
  ClearAll();
  if (!table) return {};
  m_table = table->GetPhysicalName();
  for (int i = 0; i < table->GetAttrSize(); ++i) {
    const CZTableAttr* a = table->GetAttrAt(i);
    // Without key columns the extras stay empty and the result is an empty text.
    if (a && a->GetPrimaryKey()) AddExtra(a->GetPhysicalName());
  }
  return MakePrimaryKey();
}
