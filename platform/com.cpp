/*
 * Converts class and interface ids to text and to their persisted 16 bytes, and back, and gives
 * them an order. The two forms differ in the first three fields: text shows them most significant
 * digit first, the persisted bytes hold them low byte first.
 */
#include "platform/com.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <tuple>

#include "platform/com_connection.h"
#include "platform/com_control.h"
#include "platform/com_dispatch.h"
#include "platform/com_font.h"
#include "platform/com_persist.h"

namespace com {

// Compares the bytes as they lie in memory, so the order suits sorted containers but is not that
// of the text: on a little-endian host, data1 0x100 sorts before data1 1.
bool Guid::operator<(const Guid& o) const {
  return std::memcmp(this, &o, sizeof(Guid)) < 0;
}

std::string Guid::ToString() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(data1), data2, data3, data4[0], data4[1], data4[2], data4[3],
                data4[4], data4[5], data4[6], data4[7]);
  return buf;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Guid::Parse(const std::string& textIn, Guid& out) {
  std::string text = textIn;
  // Braces come off only as a pair; a single one fails the length or the digit check below.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() != 36) return false;
  uint8_t bytes[16];
  size_t b = 0;
  for (size_t i = 0; i < 36;) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != '-') return false;
      ++i;
      continue;
    }
    // Every group has an even number of digits, so a pair never straddles a dash and i + 1 is at
    // most 35.
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[b++] = static_cast<uint8_t>(hi * 16 + lo);
    i += 2;
  }
  Guid g;
  g.data1 = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
  g.data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
  g.data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
  std::memcpy(g.data4, bytes + 8, 8);
  // out changes only once the whole text has been accepted.
  out = g;
  return true;
}

void Guid::ToBytes(uint8_t out[16]) const {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(data1 >> (8 * i));
  out[4] = static_cast<uint8_t>(data2);
  out[5] = static_cast<uint8_t>(data2 >> 8);
  out[6] = static_cast<uint8_t>(data3);
  out[7] = static_cast<uint8_t>(data3 >> 8);
  std::memcpy(out + 8, data4, 8);
}

Guid Guid::FromBytes(const uint8_t in[16]) {
  Guid g;
  g.data1 = uint32_t{in[0]} | (uint32_t{in[1]} << 8) | (uint32_t{in[2]} << 16) | (uint32_t{in[3]} << 24);
  g.data2 = static_cast<uint16_t>(in[4] | (in[5] << 8));
  g.data3 = static_cast<uint16_t>(in[6] | (in[7] << 8));
  std::memcpy(g.data4, in + 8, 8);
  return g;
}


}  // namespace com
