// The few Oracle statement shapes the program writes, read back by the
// database sessions so that each engine can be given what it understands:
//
//   create table T (C1 \tTYPE(size) Not Null \t, \nC2 \tTYPE \t)
//   alter table T add primary key ( \nC1,\nC2\n)
//   Insert Into T (C1,C2) values ('v1','v2')
//
// The texts are UTF-8 here (the sessions convert first). Keywords are
// matched without regard to case; names are taken as written. A text that
// does not have one of these shapes is not parsed, and the session passes
// it to the engine unchanged.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace oracle_sql {

struct ColumnDef {
  std::string name;
  std::string type;      // "NUMBER", "LONG RAW", ... as written
  std::string size;      // inside the parentheses, as written ("10", "10,2", "20 BYTE"); may be empty
  bool notNull = false;
};

struct CreateTable {
  std::string table;
  std::vector<ColumnDef> columns;
};

struct PrimaryKey {
  std::string table;
  std::vector<std::string> columns;
};

struct Insert {
  std::string table;
  std::vector<std::string> columns;
  std::vector<std::string> values;  // quotes undoubled
};

std::optional<CreateTable> ParseCreateTable(const std::string& sql);
std::optional<PrimaryKey> ParsePrimaryKey(const std::string& sql);
std::optional<Insert> ParseInsert(const std::string& sql);

// A size "n BYTE" or "n CHAR" split into the number and its unit ("" for a
// plain size); the number is trimmed.
struct SizeUnit {
  std::string number;
  std::string unit;  // "", "BYTE" or "CHAR" (upper case)
};
SizeUnit SplitSizeUnit(const std::string& size);

// "Insert Into T (A,B) values ('a','b')": the names joined by ",", every
// value a quoted literal with its quotes doubled (an empty one gives '').
// Works on CP932 as on UTF-8 texts: a quote is never part of a double-byte
// character in either.
std::string FormatInsert(const std::string& table, const std::vector<std::string>& columns,
                         std::span<const std::string_view> values);

// 'text' with every quote doubled.
std::string QuoteLiteral(const std::string& text);
// "name" with every double quote doubled.
std::string QuoteIdentifier(const std::string& name);

}  // namespace oracle_sql
