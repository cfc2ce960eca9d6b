// The statement builder: every SQL text the program sends to the database
// is written here, in Oracle's dialect (the sessions adapt it to their
// engine). Table and column names are written as they stand; values, and
// the table name inside the existence query, are quoted literals with their
// quotes doubled. Names and sizes reach the builder only after IsIdentifier
// and IsSizeText accepted them (the table operations check first).
#pragma once

#include <string>
#include <vector>

class CZVRKTable;

// An unquoted identifier: an ASCII letter, a double-byte character or a
// half-width katakana first, then those or ASCII digits, "_", "$" and "#".
bool IsIdentifier(const std::string& name);
// A size text: digits[,digits][ BYTE| CHAR].
bool IsSizeText(const std::string& size);

class CZSqlBuilder {
 public:
  void SetTableName(const std::string& name) { m_table = name; }
  const std::string& GetTableName() const { return m_table; }
  void AddColumnName(const std::string& name) { m_names.push_back(name); }
  void AddValue(const std::string& value) { m_values.push_back(value); }
  void AddExtra(const std::string& extra) { m_extras.push_back(extra); }
  void AddColumn(const std::string& name, const std::string& type, const std::string& suffix);

  void ClearColumnNames() { m_names.clear(); }
  void ClearValues() { m_values.clear(); }
  void ClearExtras() { m_extras.clear(); }
  // The three arrays; the table name stays.
  void ClearAll();

  // "Insert Into T (A,B) values ('a','b')"; empty without a table name,
  // column names or values.
  std::string MakeInsert() const;
  // "Delete from T"; empty without a table name.
  std::string MakeDeleteAll() const;
  // "drop table T"; empty without a table name.
  std::string MakeDropTable() const;
  // "create table T (A \tTYPE(n) Not Null \t, \nB \tTYPE \t) "; empty
  // without a table name, names, types or suffixes.
  std::string MakeCreateTable() const;
  // "alter table T add primary key ( \nA,\nB\n)"; empty without keys.
  std::string MakePrimaryKey() const;
  // "Select Count(*) from USER_TABLES WHERE TABLE_NAME = 'T'".
  std::string MakeTableExistsQuery() const;
  // "Select Count(*) from T": the rows a table holds, asked before a
  // create replaces it.
  std::string MakeCountRows() const;

  // Fill the builder from a table definition, then make the text.
  std::string MakeCreateFromTable(int dbKind, const CZVRKTable* table);
  std::string MakePrimaryKeyFromTable(const CZVRKTable* table);

  const std::vector<std::string>& GetColumnNames() const { return m_names; }
  const std::vector<std::string>& GetValues() const { return m_values; }

 private:
  std::string m_table;
  std::vector<std::string> m_names;
  std::vector<std::string> m_values;  // insert values, or the create's type names
  std::vector<std::string> m_extras;  // create suffixes, or key column names
};
