#include "platform/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

namespace cp932 {

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool IsHalfKana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

size_t CharLength(std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  if (IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size()) return 2;
  return 1;
}

size_t NextChar(std::string_view text, size_t pos) {
  if (pos >= text.size()) return text.size();
  return pos + CharLength(text, pos);
}

size_t PrevChar(std::string_view text, size_t pos) {
  size_t p = 0, prev = 0;
  while (p < pos && p < text.size()) {
    prev = p;
    p = NextChar(text, p);
  }
  return prev;
}

bool IsCharBoundary(std::string_view text, size_t pos) {
  size_t p = 0;
  while (p < pos && p < text.size()) p = NextChar(text, p);
  return p == pos;
}

size_t CharCount(std::string_view text) {
  size_t n = 0;
  for (size_t p = 0; p < text.size(); p = NextChar(text, p)) ++n;
  return n;
}

size_t FindChar(std::string_view text, char c, size_t from) {
  size_t p = 0;
  while (p < from && p < text.size()) p = NextChar(text, p);
  for (; p < text.size(); p = NextChar(text, p)) {
    if (CharLength(text, p) == 1 && text[p] == c) return p;
  }
  return std::string::npos;
}

size_t FindText(std::string_view text, std::string_view part, size_t from) {
  if (part.empty()) return from <= text.size() ? from : std::string::npos;
  size_t p = 0;
  while (p < from && p < text.size()) p = NextChar(text, p);
  for (; p + part.size() <= text.size(); p = NextChar(text, p)) {
    if (text.compare(p, part.size(), part) == 0) return p;
  }
  return std::string::npos;
}

size_t FindLastChar(std::string_view text, char c) {
  size_t found = std::string::npos;
  for (size_t p = 0; p < text.size(); p = NextChar(text, p)) {
    if (CharLength(text, p) == 1 && text[p] == c) found = p;
  }
  return found;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  size_t p = 0;
  while (p < text.size()) {
    if (p + from.size() <= text.size() && text.compare(p, from.size(), from) == 0) {
      out.append(to);
      p += from.size();
    } else {
      size_t n = NextChar(text, p);
      out.append(text.substr(p, n - p));
      p = n;
    }
  }
  return out;
}

std::string Format(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list ap2;
  va_copy(ap2, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  std::string out;
  if (n > 0) {
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, ap2);
    out.resize(static_cast<size_t>(n));
  }
  va_end(ap2);
  return out;
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Leading white space and sign; returns the position of the first digit.
size_t SkipSign(std::string_view t, bool& negative) {
  size_t p = 0;
  while (p < t.size() && IsBlank(t[p])) ++p;
  negative = false;
  if (p < t.size() && (t[p] == '+' || t[p] == '-')) {
    negative = t[p] == '-';
    ++p;
  }
  return p;
}

long long ParseInteger(std::string_view t, long long lo, long long hi) {
  bool neg;
  size_t p = SkipSign(t, neg);
  // Accumulate the magnitude unsigned and stop growing once it is past
  // either limit, so no digit string can overflow.
  const unsigned long long cap = static_cast<unsigned long long>(hi) + 1ULL;
  unsigned long long v = 0;
  for (; p < t.size() && IsDigit(t[p]); ++p) {
    if (v > cap) continue;
    v = v > (ULLONG_MAX - 9) / 10 ? ULLONG_MAX : v * 10 + static_cast<unsigned>(t[p] - '0');
  }
  if (neg) {
    if (v >= cap) return lo;
    return -static_cast<long long>(v);
  }
  if (v > static_cast<unsigned long long>(hi)) return hi;
  return static_cast<long long>(v);
}
}  // namespace

std::string TrimLeft(std::string_view text) {
  size_t b = 0;
  while (b < text.size() && IsBlank(text[b])) ++b;
  return std::string(text.substr(b));
}

std::string TrimRight(std::string_view text) {
  // Trail bytes of double-byte characters are never blanks (they are 0x40
  // or above), so trimming from the right cannot cut a character.
  size_t e = text.size();
  while (e > 0 && IsBlank(text[e - 1])) --e;
  return std::string(text.substr(0, e));
}

std::string Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

std::string OneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

int AtoI(std::string_view text) { return static_cast<int>(ParseInteger(text, INT_MIN, INT_MAX)); }

long AtoL(std::string_view text) { return static_cast<long>(ParseInteger(text, LONG_MIN, LONG_MAX)); }

double AtoF(std::string_view text) {
  bool neg;
  size_t p = SkipSign(text, neg);
  // Collect the longest "digits[.digits][e[+-]digits]" and convert it with
  // the C locale's rules by hand, so a comma-decimal locale cannot change it.
  std::string digits;
  int exp10 = 0;
  bool any = false;
  for (; p < text.size() && IsDigit(text[p]); ++p) {
    digits += text[p];
    any = true;
  }
  if (p < text.size() && text[p] == '.') {
    ++p;
    for (; p < text.size() && IsDigit(text[p]); ++p) {
      digits += text[p];
      --exp10;
      any = true;
    }
  }
  if (!any) return 0.0;
  if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
    size_t q = p + 1;
    bool eneg = false;
    if (q < text.size() && (text[q] == '+' || text[q] == '-')) {
      eneg = text[q] == '-';
      ++q;
    }
    if (q < text.size() && IsDigit(text[q])) {
      long e = 0;
      for (; q < text.size() && IsDigit(text[q]); ++q) {
        if (e < 100000) e = e * 10 + (text[q] - '0');
      }
      exp10 += static_cast<int>(eneg ? -e : e);
    }
  }
  // Let strtod do the correctly rounded conversion of a text we built in
  // the "C" form; it only sees digits, "e" and a sign, which no locale
  // changes.
  std::string c = digits + "e" + std::to_string(exp10);
  double v = std::strtod(c.c_str(), nullptr);
  return neg ? -v : v;
}

std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  for (size_t p = 0; p < out.size(); p = NextChar(out, p)) {
    if (CharLength(out, p) == 1 && out[p] >= 'a' && out[p] <= 'z') out[p] = static_cast<char>(out[p] - 'a' + 'A');
  }
  return out;
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (size_t p = 0; p < out.size(); p = NextChar(out, p)) {
    if (CharLength(out, p) == 1 && out[p] >= 'A' && out[p] <= 'Z') out[p] = static_cast<char>(out[p] - 'A' + 'a');
  }
  return out;
}

namespace {

// The converters one thread opened. The cache lives behind plain
// thread-local values, which are never destroyed: a conversion in a static
// destructor, which runs after the thread's own objects are gone, finds the
// cache gone and works without it instead of reading freed memory.
struct ConverterCache {
  struct Converter {
    std::string to, from;
    iconv_t cd;
  };
  std::vector<Converter> list;
  iconv_t Find(const char* to, const char* from) const {
    for (const Converter& c : list)
      if (c.to == to && c.from == from) return c.cd;
    return reinterpret_cast<iconv_t>(-1);
  }
  ~ConverterCache() {
    for (Converter& c : list) iconv_close(c.cd);
  }
};
thread_local ConverterCache* t_converters = nullptr;
thread_local bool t_convertersGone = false;

// Ends the thread's cache with the thread (or, for the main thread, before
// the static destructors run).
struct ConverterCacheOwner {
  ~ConverterCacheOwner() {
    delete t_converters;
    t_converters = nullptr;
    t_convertersGone = true;
  }
};

ConverterCache* ThreadConverters() {
  if (t_converters || t_convertersGone) return t_converters;
  thread_local ConverterCacheOwner owner;
  (void)owner;
  t_converters = new ConverterCache;
  return t_converters;
}

// On a failure, *failedAt (when given) is the offset of the input byte
// the conversion stopped at: the first character without a form in the
// target, or the start of an invalid or cut-off sequence.
bool ConvertWithLibrary(const char* to, const char* from, std::string_view in, std::string& out,
                        size_t* failedAt = nullptr) {
  out.clear();
  if (in.empty()) return true;
  // ASCII is the same in all three encodings.
  bool ascii = std::string(from) != "UTF-16LE" && std::string(to) != "UTF-16LE";
  for (size_t i = 0; ascii && i < in.size(); ++i) ascii = static_cast<unsigned char>(in[i]) < 0x80;
  if (ascii) {
    out.assign(in.begin(), in.end());
    return true;
  }
  // Opening a converter costs more than converting a line: each thread
  // keeps one per direction, reset before every use.
  ConverterCache* cache = ThreadConverters();
  iconv_t cd = cache ? cache->Find(to, from) : reinterpret_cast<iconv_t>(-1);
  // After the thread's cache is gone (a static destructor at exit) a
  // converter is opened for this one call and closed after it.
  std::unique_ptr<void, void (*)(void*)> own(nullptr, [](void* c) { iconv_close(static_cast<iconv_t>(c)); });
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    if (cache) cache->list.push_back({to, from, cd});
    else own.reset(cd);
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // iconv does not write through its input pointer.
  char* inp = const_cast<char*>(in.data());
  size_t inleft = in.size();
  std::string result;
  result.reserve(in.size() + in.size() / 2);
  char buf[4096];
  bool ok = true;
  while (inleft > 0) {
    char* outp = buf;
    size_t outleft = sizeof buf;
    size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
    result.append(buf, static_cast<size_t>(outp - buf));
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      ok = false;
      if (failedAt) *failedAt = in.size() - inleft;
      break;
    }
  }
  if (ok) {
    char* outp = buf;
    size_t outleft = sizeof buf;
    if (iconv(cd, nullptr, nullptr, &outp, &outleft) == static_cast<size_t>(-1)) ok = false;
    result.append(buf, static_cast<size_t>(outp - buf));
  }
  if (ok) out = std::move(result);
  return ok;
}
}  // namespace

namespace {

// CP932 to UTF-8 character by character from a table that the converter of
// the C library fills once: the same result as converting whole texts with
// it (CP932 has no shift states), without its two-step work per character.
// An entry holds the UTF-8 bytes (at most 3) and their count, 0 for a code
// the converter refuses.
struct Utf8Code {
  unsigned char length = 0;
  char bytes[3] = {};
};

class Cp932ToUtf8Table {
 public:
  Cp932ToUtf8Table() {
    for (int b = 0; b < 256; ++b) {
      if (IsLeadByte(static_cast<unsigned char>(b))) continue;
      Fill(single_[b], std::string(1, static_cast<char>(b)));
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
        Fill(double_[Index(lead, trail)], pair);
      }
    }
  }
  bool Convert(std::string_view in, std::string& out) const {
    std::string result;
    result.reserve(in.size() + in.size() / 2);
    for (size_t i = 0; i < in.size();) {
      unsigned char c = static_cast<unsigned char>(in[i]);
      const Utf8Code* code;
      if (IsLeadByte(c)) {
        if (i + 1 >= in.size()) return false;
        unsigned char t = static_cast<unsigned char>(in[i + 1]);
        if (t < 0x40 || t > 0xFC) return false;
        code = &double_[Index(c, t)];
        i += 2;
      } else {
        code = &single_[c];
        ++i;
      }
      if (code->length == 0) return false;
      result.append(code->bytes, code->length);
    }
    out = std::move(result);
    return true;
  }

 private:
  static size_t Index(int lead, int trail) {
    int row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
    return static_cast<size_t>(row * 189 + (trail - 0x40));
  }
  static void Fill(Utf8Code& code, const std::string& cp932) {
    std::string utf8;
    if (!ConvertWithLibrary("UTF-8", "CP932", cp932, utf8) || utf8.empty() || utf8.size() > 3) return;
    code.length = static_cast<unsigned char>(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) code.bytes[i] = utf8[i];
  }
  Utf8Code single_[256];
  Utf8Code double_[60 * 189];
};

}  // namespace

bool ToUtf8(std::string_view text, std::string& out) {
  out.clear();
  static const Cp932ToUtf8Table table;
  return table.Convert(text, out);
}

bool FromUtf8(std::string_view utf8, std::string& out) {
  // Plain ASCII is the same bytes in both (file names mostly are).
  bool ascii = true;
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) {
    out.assign(utf8);
    return true;
  }
  return ConvertWithLibrary("CP932", "UTF-8", utf8, out);
}

size_t FindUnconvertibleUtf8(std::string_view utf8) {
  size_t at = 0;
  for (; at < utf8.size() && static_cast<unsigned char>(utf8[at]) < 0x80; ++at) {
  }
  if (at == utf8.size()) return std::string_view::npos;
  std::string unused;
  size_t failed = 0;
  if (ConvertWithLibrary("CP932", "UTF-8", utf8.substr(at), unused, &failed)) return std::string_view::npos;
  return at + std::min(failed, utf8.size() - at);
}

bool FromUtf16LE(std::string_view utf16le, std::string& out) {
  if (utf16le.size() % 2 != 0) {
    out.clear();
    return false;
  }
  return ConvertWithLibrary("CP932", "UTF-16LE", utf16le, out);
}

bool ToUtf16LE(std::string_view text, std::string& utf16le) {
  return ConvertWithLibrary("UTF-16LE", "CP932", text, utf16le);
}

std::string ToUtf8OrThrow(std::string_view text) {
  std::string out;
  if (!ToUtf8(text, out)) throw ConversionError("text is not valid CP932");
  return out;
}

std::string FromUtf8OrThrow(std::string_view utf8) {
  std::string out;
  if (!FromUtf8(utf8, out)) throw ConversionError("text cannot be represented in CP932");
  return out;
}

}  // namespace cp932
