// The framework archive: the binary form of every working file and of the
// project file.
//
// An archive has no header of its own: values follow one another in the
// order they are written. Integers are 32-bit little-endian. A text is an
// "archive string": a length prefix (one byte below 255; else 0xFF and a
// 16-bit length below 0xFFFE; else 0xFF 0xFFFF and a 32-bit length), then
// the bytes without terminator. A text of 16-bit characters is marked by
// 0xFF 0xFFFE ahead of its prefix and counted in 16-bit units; it is read
// and converted to CP932, never written.
//
// Records use one function for load and store, selected by the archive's
// mode (IsLoading). Anything that goes wrong while reading (the end reached
// early, a count larger than the bytes that remain) throws ArchiveError, so
// a reader catches once at the file level and reports a failed load.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Archive {
 public:
  // Mode flag as the model's Serialize functions take it.
  enum Mode { kStore = 0, kLoad = 1 };

  // An archive that reads the given bytes.
  static Archive ForLoad(std::string bytes);
  // An archive that collects what is written.
  static Archive ForStore();
  // Reads a whole file (CP932 path). Throws ArchiveError when it cannot be
  // opened or read, is no regular file or is larger than maxBytes (judged
  // before reading; files::LastFailure says why).
  static Archive LoadFile(const std::string& path, uint64_t maxBytes = UINT64_MAX);

  bool IsLoading() const { return mode_ == kLoad; }
  bool IsStoring() const { return mode_ == kStore; }
  Mode GetMode() const { return mode_; }

  // Store side: the bytes written so far; SaveFile replaces the file
  // atomically and returns false (with the reason in *error) on failure.
  const std::string& Bytes() const { return buf_; }
  bool SaveFile(const std::string& path, std::string* error = nullptr) const;

  // Load side.
  size_t Position() const { return pos_; }
  size_t Remaining() const { return buf_.size() - pos_; }
  bool AtEnd() const { return pos_ >= buf_.size(); }
  // Throws unless `count` items of at least `minBytesEach` bytes can still
  // follow. Call before allocating from a count read from the file.
  void CheckCount(int64_t count, size_t minBytesEach) const;

  // Plain reads and writes.
  uint8_t ReadU8();
  uint16_t ReadU16();
  int32_t ReadI32();
  uint32_t ReadU32();
  double ReadDouble();
  std::string ReadString();
  std::string ReadBytes(size_t n);

  void WriteU8(uint8_t v);
  void WriteU16(uint16_t v);
  void WriteI32(int32_t v);
  void WriteU32(uint32_t v);
  void WriteDouble(double v);
  void WriteString(const std::string& s);
  void WriteBytes(const std::string& s);

  // Load or store by mode: reads into v when loading, writes v when storing.
  void Exchange(int32_t& v) { if (IsLoading()) v = ReadI32(); else WriteI32(v); }
  void Exchange(uint32_t& v) { if (IsLoading()) v = ReadU32(); else WriteU32(v); }
  void Exchange(uint16_t& v) { if (IsLoading()) v = ReadU16(); else WriteU16(v); }
  void Exchange(uint8_t& v) { if (IsLoading()) v = ReadU8(); else WriteU8(v); }
  void Exchange(double& v) { if (IsLoading()) v = ReadDouble(); else WriteDouble(v); }
  void Exchange(std::string& v) { if (IsLoading()) v = ReadString(); else WriteString(v); }

 private:
  explicit Archive(Mode m) : mode_(m) {}
  void Need(size_t n) const;

  Mode mode_;
  std::string buf_;
  size_t pos_ = 0;
};

// The archive-string prefix alone, for callers that build bytes by hand.
std::string ArchiveStringBytes(const std::string& s);
