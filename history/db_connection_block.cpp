/*
 * Reads and writes one database connection as a tagged, versioned block, and erases password text
 * from memory after use. Serialize deals with the tag and version, then SerializeBody moves kind,
 * host string, user and password in the same order both ways. Password changes go through
 * SetPassword, so the old text is overwritten before it is replaced.
 */
#include "history/db_connection_block.h"

#include <openssl/crypto.h>

#include "history/password_protection.h"
#include "model/file_utilities.h"
#include "platform/archive.h"

namespace {
const char kTag[] = "DB_INFO";

void Wipe(std::string& s) {
  // clear() alone only resets the length and leaves the characters in the buffer; OPENSSL_cleanse
  // is a write the compiler does not drop.
  if (!s.empty()) OPENSSL_cleanse(s.data(), s.size());
  s.clear();
}
}  // namespace

CZDBConnectionInfo::~CZDBConnectionInfo() { Wipe(m_password); }

void CZDBConnectionInfo::SetPassword(const std::string& s) {
  Wipe(m_password);
  m_password = s;
}

void CZDBConnectionInfo::CopyFrom(const CZDBConnectionInfo& other) {
  // SetPassword wipes m_password before it reads its argument, so a self-copy would end with an
  // empty password.
  if (&other == this) return;
  SetKind(other.GetKind());
  m_hostString = other.m_hostString;
  m_user = other.m_user;
  SetPassword(other.m_password);
}

int CZDBConnectionInfo::Serialize(Archive& ar, std::string* error) {
  if (ar.IsStoring()) {
    std::string tag = kTag;
    ar.Exchange(tag);
    int32_t version = kBlockVersion;
    ar.Exchange(version);
    return SerializeBody(ar, kBlockVersion, error);
  }
  std::string tag = ar.ReadString();
  if (tag != kTag) {
    CZUtil::ReportFileError(CZUtil::kWrongTag, kTag);
    return 0;
  }
  int32_t version = ar.ReadI32();
  if (version != 1 && version != 2) return 0;
  return SerializeBody(ar, version, error);
}

int CZDBConnectionInfo::SerializeBody(Archive& ar, int blockVersion, std::string* error) {
  if (ar.IsStoring()) {
    // The password is always written sealed, whatever layout is asked for.
    // Seal first, so a failure leaves nothing half written behind it.
    std::string sealed;
    if (!password_protection::Protect(m_password, sealed, error)) return 0;
    ar.WriteI32(GetKind());
    ar.WriteString(m_hostString);
    ar.WriteString(m_user);
    ar.WriteString(sealed);
    Wipe(sealed);
    return 1;
  }
  SetKind(ar.ReadI32());
  m_hostString = ar.ReadString();
  m_user = ar.ReadString();
  std::string field = ar.ReadString();
  if (blockVersion < 2) {
    SetPassword(field);
  } else {
    std::string plain;
    password_protection::Unprotect(field, plain);  // an unopenable password reads as empty
    SetPassword(plain);
    Wipe(plain);
  }
  // For version 1 this is the plain password itself, not a sealed one.
  Wipe(field);
  return 1;
}
