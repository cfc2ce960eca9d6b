/*
 * Writes the laid-out workbook to a file through libxlsxwriter. One format per style is made up
 * front, then each sheet gets its page setup and column widths, its merged ranges, its cells and
 * last its links. That order matters, since a later write to a cell replaces an earlier one. The
 * model counts rows and columns from 1 and the library from 0, so 1 is taken off at each call. The
 * first failure stops the work and its reason is returned in error.
 */
#include "tools/excel_writer/xlsx_output.h"

#include <xlsxwriter.h>

#include <map>

namespace xlsw {
namespace {

// The workbook's cell formats, one per style.
class Formats {
 public:
  // A style missing from this list makes at() throw when a cell uses it, so a new Style needs an
  // entry here as well as a case in Make.
  explicit Formats(lxw_workbook* wb) {
    for (Style s : {Style::kPlain, Style::kTitle, Style::kSubtitle, Style::kHeading, Style::kSubheading, Style::kLabel,
                    Style::kCell, Style::kCellCenter, Style::kLink, Style::kVersion, Style::kAdded, Style::kDeleted,
                    Style::kBefore, Style::kAfter})
      formats_[s] = Make(wb, s);
  }
  lxw_format* operator[](Style s) const { return formats_.at(s); }

 private:
  // The common font, size and vertical alignment are set first, and a case then overrides what
  // differs, such as size 20 for a title. Centring across does not undo the vertical alignment, as
  // the library keeps the two apart. The workbook owns the format.
  static lxw_format* Make(lxw_workbook* wb, Style s) {
    lxw_format* f = workbook_add_format(wb);
    format_set_font_name(f, "ＭＳ Ｐゴシック");
    format_set_font_size(f, 10);
    format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    // A fill of 0 means borders only, so black cannot be asked for here.
    auto bordered = [f](uint32_t fill) {
      format_set_border(f, LXW_BORDER_THIN);
      if (fill) format_set_bg_color(f, fill);
    };
    switch (s) {
      case Style::kPlain:
        break;
      case Style::kTitle:
        format_set_font_size(f, 20);
        format_set_bold(f);
        format_set_align(f, LXW_ALIGN_CENTER);
        break;
      case Style::kSubtitle:
        format_set_font_size(f, 14);
        format_set_align(f, LXW_ALIGN_CENTER);
        break;
      case Style::kHeading:
        format_set_font_size(f, 14);
        format_set_bold(f);
        break;
      case Style::kSubheading:
        format_set_font_size(f, 12);
        format_set_bold(f);
        break;
      case Style::kLabel:
        bordered(0xD9D9D9);
        format_set_bold(f);
        format_set_align(f, LXW_ALIGN_CENTER);
        break;
      case Style::kCell:
        bordered(0);
        break;
      case Style::kCellCenter:
        bordered(0);
        format_set_align(f, LXW_ALIGN_CENTER);
        break;
      case Style::kLink:
        format_set_font_color(f, LXW_COLOR_BLUE);
        format_set_underline(f, LXW_UNDERLINE_SINGLE);
        break;
      case Style::kVersion:
        bordered(0xFFF2CC);
        format_set_bold(f);
        break;
      case Style::kAdded:
        bordered(0xE2EFDA);
        break;
      case Style::kDeleted:
        bordered(0xFCE4D6);
        break;
      case Style::kBefore:
        bordered(0xF2F2F2);
        break;
      case Style::kAfter:
        bordered(0xDDEBF7);
        break;
    }
    return f;
  }

  std::map<Style, lxw_format*> formats_;
};

// Leaves error untouched on success, so callers can chain checks and keep the first reason.
bool Check(lxw_error e, std::string& error) {
  if (e == LXW_NO_ERROR) return true;
  error = lxw_strerror(e);
  return false;
}

bool WriteSheet(lxw_workbook* wb, const Formats& formats, const SheetOut& sheet, std::string& error) {
  lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.name.c_str());
  if (!ws) {
    error = "the sheet " + sheet.name + " could not be added";
    return false;
  }
  if (sheet.tmpl->landscape) worksheet_set_landscape(ws);
  worksheet_set_paper(ws, 9);  // A4
  // One page wide; the 0 lets the height run to as many pages as the rows need.
  worksheet_fit_to_pages(ws, 1, 0);
  for (const auto& [column, width] : sheet.tmpl->widths) {
    lxw_col_t c = static_cast<lxw_col_t>(column - 1);
    if (!Check(worksheet_set_column(ws, c, c, width, nullptr), error)) return false;
  }
  // Merges come before the cells because worksheet_merge_range() writes its own text, here "",
  // into the first cell and blanks into the rest; done later, it would wipe the values. The layout
  // creates a cell for each column of a span, so at() finds the first one. Columns 3 to 4 of row 3
  // are passed as row 2, columns 2 to 3.
  for (const MergeOut& m : sheet.merges) {
    const CellOut& first = sheet.cells.at({m.row, m.firstColumn});
    if (!Check(worksheet_merge_range(ws, static_cast<lxw_row_t>(m.row - 1), static_cast<lxw_col_t>(m.firstColumn - 1),
                                     static_cast<lxw_row_t>(m.row - 1), static_cast<lxw_col_t>(m.lastColumn - 1), "",
                                     formats[first.style]),
               error))
      return false;
  }
  for (const auto& [at, cell] : sheet.cells) {
    lxw_row_t r = static_cast<lxw_row_t>(at.first - 1);
    lxw_col_t c = static_cast<lxw_col_t>(at.second - 1);
    lxw_format* f = formats[cell.style];
    // A blank with a format keeps the borders and fill of an empty slot. Without a format the
    // library ignores the call, so an empty plain cell adds nothing to the sheet.
    lxw_error e = cell.text.empty() ? worksheet_write_blank(ws, r, c, cell.style == Style::kPlain ? nullptr : f)
                                    : worksheet_write_string(ws, r, c, cell.text.c_str(), f);
    if (!Check(e, error)) return false;
  }
  // The URL call writes the cell again with its own text and format, so it has to follow the
  // cells. The link format replaces the cell's style, borders included, while link.text keeps what
  // the cell showed. The prefix "internal:" marks a place in the same workbook, as in
  // "internal:Orders!C4".
  for (const LinkOut& link : sheet.links) {
    std::string url = "internal:" + link.location;
    if (!Check(worksheet_write_url_opt(ws, static_cast<lxw_row_t>(link.row - 1), static_cast<lxw_col_t>(link.column - 1),
                                       url.c_str(), formats[Style::kLink], link.text.c_str(), nullptr),
               error))
      return false;
  }
  return true;
}

}  // namespace

// On false a partly written file may remain at the path, and the caller removes it.
bool WriteXlsx(const WorkbookOut& book, const std::string& path, std::string& error) {
  lxw_workbook* wb = workbook_new(path.c_str());
  if (!wb) {
    error = "the workbook could not be created";
    return false;
  }
  Formats formats(wb);
  bool ok = true;
  for (const SheetOut& sheet : book.sheets) {
    if (!WriteSheet(wb, formats, sheet, error)) {
      ok = false;
      break;
    }
  }
  // Called after a failed sheet too, since it releases the workbook and its formats; neither may
  // be used afterwards.
  lxw_error closed = workbook_close(wb);  // frees the workbook in every case
  // The result of closing counts only if all sheets succeeded, so the reason from a failed sheet
  // is not overwritten.
  if (ok && closed != LXW_NO_ERROR) {
    error = lxw_strerror(closed);
    ok = false;
  }
  return ok;
}

}  // namespace xlsw
