/*
 * Turns integers, doubles and length-prefixed strings into bytes and back, lowest byte first, in
 * one memory buffer. An archive either loads or stores: readers check the mode and the bytes left
 * through Need and then advance pos_, while writers append to buf_. Values carry no type marks, so
 * they must be read in the order they were written. Misuse and damaged input raise ArchiveError,
 * which workfile::Exchange turns into 0 when loading.
 */
#include "platform/archive.h"

#include <cstring>

#include "platform/cp932.h"
#include "platform/files.h"

Archive Archive::ForLoad(std::string bytes) {
  Archive a(kLoad);
  a.buf_ = std::move(bytes);
  return a;
}

Archive Archive::ForStore() { return Archive(kStore); }

Archive Archive::LoadFile(const std::string& path, uint64_t maxBytes) {
  std::string bytes, error;
  if (!files::ReadFile(path, bytes, &error, maxBytes)) throw ArchiveError("cannot open " + path + ": " + error);
  return ForLoad(std::move(bytes));
}

// Unlike LoadFile, a failure here is returned as false and not thrown.
bool Archive::SaveFile(const std::string& path, std::string* error) const {
  return files::WriteFileAtomic(path, buf_, error);
}

void Archive::Need(size_t n) const {
  if (mode_ != kLoad) throw ArchiveError("archive is not open for reading");
  // Compares with the bytes left and does not add n to pos_, which could wrap for a huge n. With
  // 10 bytes and pos_ at 7, a request for 4 fails because only 3 are left.
  if (n > buf_.size() - pos_) throw ArchiveError("unexpected end of archive");
}

void Archive::CheckCount(int64_t count, size_t minBytesEach) const {
  if (count < 0) throw ArchiveError("negative count in archive");
  if (minBytesEach == 0) minBytesEach = 1;
  // Dividing avoids an overflowing product. With 100 bytes left and at least 8 per entry, 12
  // entries pass and 13 are refused.
  if (static_cast<uint64_t>(count) > Remaining() / minBytesEach) throw ArchiveError("count larger than the archive");
}

uint8_t Archive::ReadU8() {
  Need(1);
  return static_cast<uint8_t>(buf_[pos_++]);
}

uint16_t Archive::ReadU16() {
  Need(2);
  // The casts to uint8_t keep bytes from 80 up from being sign-extended. The bytes 34 12 give
  // 0x1234.
  uint16_t v = static_cast<uint16_t>(static_cast<uint8_t>(buf_[pos_]) | (static_cast<uint8_t>(buf_[pos_ + 1]) << 8));
  pos_ += 2;
  return v;
}

uint32_t Archive::ReadU32() {
  Need(4);
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(buf_[pos_ + i]);
  pos_ += 4;
  return v;
}

int32_t Archive::ReadI32() { return static_cast<int32_t>(ReadU32()); }

double Archive::ReadDouble() {
  Need(8);
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<uint8_t>(buf_[pos_ + i]);
  pos_ += 8;
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

std::string Archive::ReadBytes(size_t n) {
  Need(n);
  std::string s(buf_.data() + pos_, n);
  pos_ += n;
  return s;
}

// The prefix grows with the length: one byte, then FF and two bytes, then FF FF FF and four bytes.
// FF 2C 01 announces 300 bytes. FF FE FF marks 16-bit text, whose own prefix counts units, so a
// following 03 means 6 bytes.
std::string Archive::ReadString() {
  bool wide = false;
  uint32_t len = ReadU8();
  if (len == 0xFF) {
    len = ReadU16();
    if (len == 0xFFFE) {
      // 16-bit text: its own prefix follows.
      wide = true;
      len = ReadU8();
      if (len == 0xFF) {
        len = ReadU16();
        if (len == 0xFFFF) len = ReadU32();
      }
    } else if (len == 0xFFFF) {
      len = ReadU32();
    }
  }
  if (!wide) return ReadBytes(len);
  // Checked before the length is doubled, so the product cannot wrap where size_t has 32 bits.
  if (len > Remaining() / 2) throw ArchiveError("unexpected end of archive");
  std::string units = ReadBytes(static_cast<size_t>(len) * 2);
  std::string out;
  if (!cp932::FromUtf16LE(units, out)) throw ArchiveError("16-bit text not representable in CP932");
  return out;
}

void Archive::WriteU8(uint8_t v) {
  if (mode_ != kStore) throw ArchiveError("archive is not open for writing");
  buf_.push_back(static_cast<char>(v));
}

void Archive::WriteU16(uint16_t v) {
  if (mode_ != kStore) throw ArchiveError("archive is not open for writing");
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  buf_.append(b, 2);
}

void Archive::WriteU32(uint32_t v) {
  if (mode_ != kStore) throw ArchiveError("archive is not open for writing");
  char b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  buf_.append(b, 4);
}

void Archive::WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }

void Archive::WriteDouble(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i) WriteU8(static_cast<uint8_t>((bits >> (8 * i)) & 0xFF));
}

void Archive::WriteBytes(const std::string& s) {
  if (mode_ != kStore) throw ArchiveError("archive is not open for writing");
  // No length is stored, so the reader must know how many bytes to ask ReadBytes for.
  buf_.append(s);
}

void Archive::WriteString(const std::string& s) {
  if (mode_ != kStore) throw ArchiveError("archive is not open for writing");
  // The usual short text: one length byte, no temporary string.
  if (s.size() < 0xFF) {
    // Must agree with the first branch of ArchiveStringBytes, since workfile::Judge builds the
    // expected file head from that function.
    buf_.push_back(static_cast<char>(s.size()));
  } else {
    buf_.append(ArchiveStringBytes(s));
  }
  buf_.append(s);
}

// Returns the length prefix alone; the caller appends the text itself.
std::string ArchiveStringBytes(const std::string& s) {
  std::string p;
  auto u8 = [&](uint32_t v) { p.push_back(static_cast<char>(v & 0xFF)); };
  auto u16 = [&](uint32_t v) { u8(v); u8(v >> 8); };
  size_t n = s.size();
  if (n < 0xFF) {
    u8(static_cast<uint32_t>(n));
  } else if (n < 0xFFFE) {
    // FF is the marker for a longer form, so a text of 255 bytes already needs this one: FF FF 00.
    u8(0xFF);
    u16(static_cast<uint32_t>(n));
  } else {
    u8(0xFF);
    // Lengths from 0xFFFE up come here, because ReadString would take a two-byte 0xFFFE for the
    // 16-bit mark. A text of 65534 bytes gets FF FF FF FE FF 00 00.
    u16(0xFFFF);
    u8(static_cast<uint32_t>(n));
    u8(static_cast<uint32_t>(n >> 8));
    u8(static_cast<uint32_t>(n >> 16));
    u8(static_cast<uint32_t>(n >> 24));
  }
  return p;
}
