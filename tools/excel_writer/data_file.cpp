/*
 * Turns the bytes of a tab-separated code page 932 file into sheets, rows, row line copies and
 * links, and stops at the first damage with its line and reason. A Reader cuts the bytes into
 * lines and fields and picks a handler by the first field. DT and CT lines belong to the sheet of
 * the latest SH line, so the order of lines matters. SC lines are collected and checked against
 * the sheet names after the last line, so a link may name a sheet that comes later. After a
 * failure the output still holds what was read before it.
 */
#include "tools/excel_writer/data_file.h"

#include <iconv.h>

#include <cerrno>
#include <climits>
#include <map>
#include <memory>

namespace xlsw {
namespace {

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

// Takes digits alone, so a sign, a space or an empty text is refused, while leading zeros pass.
// Ten digits are enough for INT_MAX and cannot overflow a 64-bit long. On failure out keeps its
// value.
bool Number(const std::string& text, long min, long max, int& out) {
  if (text.empty() || text.size() > 10) return false;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < min || value > max) return false;
  out = static_cast<int>(value);
  return true;
}

// Gives at least one field, even for an empty line, so Line may read f[0] unchecked. A trailing
// tab yields a last empty field, which an unresolved link needs. Splitting before the conversion
// works because the second byte of a code page 932 character is 0x40 or higher, never a tab.
std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> fields;
  size_t at = 0;
  while (true) {
    size_t tab = line.find('\t', at);
    if (tab == std::string_view::npos) {
      fields.emplace_back(line.substr(at));
      return fields;
    }
    fields.emplace_back(line.substr(at, tab - at));
    at = tab + 1;
  }
}

class Reader {
 public:
  Reader(DataFile& out, DataError& error) : out_(out), error_(error) {}

  bool Read(std::string_view bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
      ++line_;
      size_t lf = bytes.find('\n', at);
      if (lf == std::string_view::npos) return Fail("the last line does not end in CR LF");
      // The first test also keeps lf - 1 from pointing before the line, or before the buffer when
      // the file starts with LF.
      if (lf == at || bytes[lf - 1] != '\r') return Fail("a line ends in LF without CR");
      std::string_view raw = bytes.substr(at, lf - 1 - at);
      at = lf + 1;
      if (raw.find('\r') != std::string_view::npos) return Fail("a CR inside a line");
      if (raw.find('\0') != std::string_view::npos) return Fail("a NUL byte inside a line");
      if (!Line(Split(raw))) return false;
    }
    if (out_.sheets.empty()) {
      line_ = 0;
      return Fail("the file names no sheet");
    }
    // Must wait until all SH lines are read, as names_ is complete only then.
    return CheckLinks();
  }

 private:
  bool Fail(const std::string& reason) {
    error_.line = line_;
    error_.reason = reason;
    return false;
  }

  // The length is measured after the conversion, in characters, since raw bytes would count a
  // double-byte character twice.
  bool Text(const std::string& raw, std::string& utf8, const char* what) {
    if (!Cp932ToUtf8(raw, utf8)) return Fail(std::string("the ") + what + " is not valid code page 932");
    if (Utf8Length(utf8) > kMaxCellText) return Fail(std::string("the ") + what + " is longer than a cell holds");
    return true;
  }

  bool Line(const std::vector<std::string>& f) {
    const std::string& kind = f[0];
    if (kind == "SH") return Sheet(f);
    if (kind == "DT") return Data(f);
    if (kind == "CT") return Copy(f);
    if (kind == "SC") return Link(f);
    return Fail("unknown line kind");
  }

  bool Sheet(const std::vector<std::string>& f) {
    if (f.size() != 4) return Fail("an SH line has 4 fields");
    DataSheet sheet;
    std::string tmpl;
    if (!Text(f[1], tmpl, "template name")) return false;
    sheet.tmpl = FindTemplate(tmpl);
    if (!sheet.tmpl) return Fail("unknown template sheet");
    // The raw bytes are kept beside the converted name because links name their sheets in raw
    // bytes.
    sheet.rawName = f[2];
    if (!Text(f[2], sheet.name, "sheet name")) return false;
    if (!Number(f[3], 0, INT_MAX, sheet.count)) return Fail("the row line count is not a number");
    sheet.line = line_;
    out_.sheets.push_back(std::move(sheet));
    // A repeated sheet name is no error: emplace leaves the first entry, and both sheets stay in
    // the output.
    names_.emplace(f[2], 0);
    return true;
  }

  // The pairs after a row line's count: 3 + 2n (DT) or 6 + 2n (CT) fields.
  bool Pairs(const std::vector<std::string>& f, size_t first, const char* kind, int& n) {
    // The size is compared first, because the unsigned subtraction would wrap on a short line.
    if (f.size() < first || (f.size() - first) % 2 != 0) return Fail(std::string("a ") + kind + " line has an odd number of fields");
    if (!Number(f[first - 1], 0, INT_MAX, n)) return Fail("the cell count is not a number");
    // With first = 3 and n = 2 the line must have 7 fields. Once this holds, the callers may index
    // the pairs without checks of their own.
    if (f.size() != first + 2 * static_cast<size_t>(n)) return Fail("the cell count does not match the fields");
    return true;
  }

  bool Data(const std::vector<std::string>& f) {
    if (out_.sheets.empty()) return Fail("a DT line before the first SH line");
    DataSheet& sheet = out_.sheets.back();
    int n = 0;
    DataRow row;
    if (f.size() < 3) return Fail("a DT line has too few fields");
    if (!Number(f[1], 1, kMaxRow, row.row)) return Fail("the row is not a row number");
    if (!Pairs(f, 3, "DT", n)) return false;
    for (int i = 0; i < n; ++i) {
      DataCell cell;
      if (!Number(f[3 + 2 * i], 1, kMaxColumn, cell.column)) return Fail("a column is not a column number");
      if (!Text(f[4 + 2 * i], cell.value, "value")) return false;
      row.cells.push_back(std::move(cell));
    }
    // The SH count is an upper limit; fewer DT lines pass.
    if (static_cast<int>(sheet.rows.size()) >= sheet.count) return Fail("more DT lines than the sheet's SH line counts");
    sheet.rows.push_back(std::move(row));
    return true;
  }

  bool Copy(const std::vector<std::string>& f) {
    if (out_.sheets.empty()) return Fail("a CT line before the first SH line");
    DataSheet& sheet = out_.sheets.back();
    if (f.size() < 6) return Fail("a CT line has too few fields");
    DataCopy copy;
    if (!Number(f[1], 1, kMaxRow, copy.row)) return Fail("the row is not a row number");
    if (f[2] != "ROW_LINE_COPY" || f[3] != "0" || f[4] != "0") return Fail("a CT line is not a row line copy");
    int n = 0;
    if (!Pairs(f, 6, "CT", n)) return false;
    for (int i = 0; i < n; ++i) {
      const std::string& tag = f[6 + 2 * i];
      // tmpl is not null here, since Sheet refuses a template it cannot find.
      if (!sheet.tmpl->FindRowLine(tag)) return Fail("unknown copy tag for the sheet's template");
      copy.tags.push_back(tag);
    }
    sheet.copies.push_back(std::move(copy));
    return true;
  }

  bool Link(const std::vector<std::string>& f) {
    if (f.size() != 9) return Fail("an SC line has 9 fields");
    DataLink link;
    link.line = line_;
    link.rawSheet = f[1];
    if (!Number(f[2], 1, kMaxRow, link.row) || !Number(f[3], 1, kMaxColumn, link.column))
      return Fail("the link's cell is not a cell");
    if (!Text(f[4], link.text, "link text")) return false;
    link.rawTarget = f[5];
    // An empty target marks an unresolved link, whose target row and column may be 0.
    const bool resolved = !f[5].empty();
    if (!Number(f[6], resolved ? 1 : 0, kMaxRow, link.targetRow) ||
        !Number(f[7], resolved ? 1 : 0, kMaxColumn, link.targetColumn))
      return Fail("the link's target is not a cell");
    if (!Text(f[8], link.targetText, "link target text")) return false;
    out_.links.push_back(std::move(link));
    return true;
  }

  // Every sheet an SC names, as source or target, was made by an SH line.
  bool CheckLinks() {
    for (const DataLink& link : out_.links) {
      // Sets the line back to the link's own, so that Fail reports the SC line and not the end of
      // the file.
      line_ = link.line;
      if (!names_.count(link.rawSheet)) return Fail("the link's sheet is not in the file");
      if (!link.rawTarget.empty() && !names_.count(link.rawTarget)) return Fail("the link's target sheet is not in the file");
    }
    return true;
  }

  DataFile& out_;
  DataError& error_;
  int line_ = 0;
  std::map<std::string, int> names_;
};

}  // namespace

bool Cp932ToUtf8(std::string_view text, std::string& out) {
  out.clear();
  if (text.empty()) return true;
  // One converter per thread, kept between calls: it carries conversion state, so threads must not
  // share it.
  static thread_local std::unique_ptr<void, IconvCloser> cd;
  if (!cd) {
    iconv_t h = iconv_open("UTF-8", "CP932");
    if (h == reinterpret_cast<iconv_t>(-1)) return false;
    cd.reset(h);
  }
  iconv_t h = static_cast<iconv_t>(cd.get());
  // Returns the converter to its initial state, which a failed earlier call may have left changed.
  iconv(h, nullptr, nullptr, nullptr, nullptr);
  std::string buffer(text.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* dst = buffer.data();
  size_t outLeft = buffer.size();
  // Every CP932 character becomes at most 3 UTF-8 bytes, so one call does.
  if (iconv(h, &in, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return false;
  // iconv lowered outLeft by what it wrote: two half-width kana get a buffer of 10 bytes, use 6
  // and leave 4 to cut off.
  buffer.resize(buffer.size() - outLeft);
  out = std::move(buffer);
  return true;
}

// Counts the bytes that start a character by skipping continuation bytes (10xxxxxx), so the 6
// bytes of "ｱｲ" give 2.
size_t Utf8Length(std::string_view text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

bool ReadDataFile(std::string_view bytes, DataFile& out, DataError& error) {
  out = DataFile();
  Reader reader(out, error);
  return reader.Read(bytes);
}

}  // namespace xlsw
