// The project's database connection with its "DB_INFO" block inside the
// system information block of the project file: tag, block version, kind,
// host string, user, password.
//
// Version 2 (written) holds the password sealed (password_protection.h);
// version 1, from older files, holds it as plain text and is still read;
// it is written back sealed at the next save. A sealed password that cannot
// be opened for this user reads as an empty password.
#pragma once

#include <string>

#include "model/db_info.h"

class Archive;

class CZDBConnectionInfo : public CZDBInfo {
 public:
  static constexpr int kBlockVersion = 2;

  CZDBConnectionInfo() = default;
  ~CZDBConnectionInfo();

  const std::string& GetHostString() const { return m_hostString; }
  void SetHostString(const std::string& s) { m_hostString = s; }
  const std::string& GetUser() const { return m_user; }
  void SetUser(const std::string& s) { m_user = s; }
  const std::string& GetPassword() const { return m_password; }
  void SetPassword(const std::string& s);

  void CopyFrom(const CZDBConnectionInfo& other);

  // Writes the block when the archive stores, else reads it. Reading: a
  // wrong tag is reported as a file error and gives 0; a block version
  // other than 1 and 2 gives 0 quietly. Writing gives 0 when the password
  // cannot be sealed (no key can be made); *error then says why.
  int Serialize(Archive& ar, std::string* error = nullptr);
  // Fields 3 to 6 of the block in the given block version.
  int SerializeBody(Archive& ar, int blockVersion, std::string* error = nullptr);

 private:
  std::string m_hostString;
  std::string m_user;
  std::string m_password;
};
