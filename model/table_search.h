// Find and replace over the table list and the table definitions. The
// project-wide find walks the project tree node by node and asks the model
// object of each node for its next hit; the cursors live in the objects
// (CZVRKTableList and CZVRKTable keep an index and a field code) so a
// search goes on where it stopped after the screens were refreshed.
//
// Table list: each table is visited as physical name (field 1), logical
// name (2) and, when the condition includes remarks, remarks (3).
// Table definition: each column as physical name (field 2), logical name
// (3) and, with remarks, remarks (8).
#pragma once

#include <string>

class CZSearchCond;
class CZTableAttr;
class CZVRKTable;
class CZVRKTableList;

namespace tablesearch {

// Table-list cursor := (0, -1) and every table's column cursor reset;
// returns the number of tables.
int ResetSearch(CZVRKTableList& list);
int SearchFirst(CZVRKTableList& list, const CZSearchCond& cond);
// Advances to the next table text that matches; 1 on a hit (the cursor
// stands on it), 0 at the end (where the cursor stays until a reset).
int SearchNext(CZVRKTableList& list, const CZSearchCond& cond);
void AdvanceCursor(CZVRKTableList& list, const CZSearchCond& cond);
// Replaces the matched text at the cursor; a physical or logical name
// another table already has (or an empty logical name) is refused with a
// message. 1 when replaced.
int ReplaceCurrent(CZVRKTableList& list, const CZSearchCond& cond);
// Codes 1 and 2: 1 when a table has exactly the text in that field; for
// code 2 an empty text counts as used. Other codes 0.
int IsNameUsed(const CZVRKTableList& list, int field, const std::string& text);

void ResetAttrSearch(CZVRKTable& table);
int SearchFirst(CZVRKTable& table, const CZSearchCond& cond, int dbKind);
int SearchNext(CZVRKTable& table, const CZSearchCond& cond, int dbKind);
void AdvanceAttrCursor(CZVRKTable& table, const CZSearchCond& cond);
// 1 when the column at the cursor exists and its text matches.
int IsCurrentMatch(const CZVRKTable& table, const CZSearchCond& cond, int dbKind);
// The text at the cursor with the replacement applied; empty when it no
// longer matches or there is no column there. The caller writes it through
// CZVRKTableList::ApplyAttrEdit so the dictionary rules apply.
std::string GetReplacedText(const CZVRKTable& table, const CZSearchCond& cond, int dbKind);
// 1 when a column of the table other than attr already has the trimmed
// text as its physical name (field 2) or name (field 3); two columns of
// one table never share either. An empty text and other fields give 0.
int IsDuplicateColumnName(const CZVRKTable& table, const CZTableAttr* attr, int field, const std::string& text);

}  // namespace tablesearch
