// The DDL script of a table definition, and the rules that decide whether a
// table can be written as one: names must be unquoted Oracle identifiers
// and sizes plain numbers, so that nothing typed into a definition can
// change what the script does.
#pragma once

#include <string>

class CZVRKTable;

namespace sqlscript {

// A letter (ASCII, or any double-byte character), then letters, digits,
// "_", "$" and "#".
bool IsIdentifier(const std::string& name);
// Empty, or digits with an optional ",digits", optionally followed by
// " BYTE" or " CHAR".
bool IsSizeText(const std::string& size);
// Empty when the table's script may be written; otherwise why not, naming
// the table, column or index: a name that is not an SQL name, a size that
// is not a size, a table or an index without columns. The table check
// refuses what this refuses.
std::string RefusalReason(const CZVRKTable& table);
// The script text of the table (lines end CR LF). Forms the index names
// again from the physical name.
std::string BuildTableScript(int dbKind, CZVRKTable& table);

}  // namespace sqlscript
