// The database connection record of a project. The dictionaries and the
// columns read only its kind, which selects how type codes are named.
#pragma once

#include <string>

// Database kinds.
constexpr int kDBKindNone = -1;
constexpr int kDBKindOracle = 1;
constexpr int kDBKindAccess = 2;

class CZDBInfo {
 public:
  CZDBInfo() = default;

  int GetKind() const { return kind_; }
  void SetKind(int kind) { kind_ = kind; }

 private:
  int kind_ = kDBKindNone;  // -1 none, 1 Oracle, 2 Access database file
};
