/*
 * Runs the clipboard port against the real system clipboard, so the tests replace whatever it
 * holds. Plain literals are code page 932 bytes and u8 ones UTF-8; the port converts between the
 * two in both directions, and a grid pasting through it shows what a refused text does.
 */
#include <gtest/gtest.h>

#include <string>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "grid/lattix.h"
#include "grid/wx/wx_clipboard.h"
#include "grid_wx_env.h"

namespace {

std::string Utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

std::string SystemClipboardUtf8() {
  std::string out;
  // A marker instead of an empty string makes a failed open visible in the comparison.
  if (!wxTheClipboard->Open()) return "<cannot open>";
  wxTextDataObject data;
  if (wxTheClipboard->GetData(data)) out = data.GetText().utf8_string();
  wxTheClipboard->Close();
  return out;
}

void PutOnSystemClipboard(const std::string& utf8) {
  ASSERT_TRUE(wxTheClipboard->Open());
  // The clipboard takes ownership of the data object, so it is not deleted here.
  wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(utf8)));
  wxTheClipboard->Close();
}

TEST(WxClipboard, CodePage932TextTravelsAsUtf8BothWays) {
  gridwx::WxClipboard port;
  ASSERT_TRUE(port.SetText("顧客\tＡ\r\n"));
  EXPECT_EQ(SystemClipboardUtf8(), Utf8(u8"顧客\tＡ\r\n"));
  std::string back;
  ASSERT_TRUE(port.GetText(back));
  EXPECT_EQ(back, "顧客\tＡ\r\n");  // code page 932 bytes again
}

// A grid that records its paste errors.
class PasteGrid : public grid::CZLattix {
 public:
  std::vector<int> errors;

 protected:
  void FireOnPasteError(int32_t e) override { errors.push_back(e); }
};

TEST(WxClipboard, TextWithoutACodePage932FormIsRefusedWhole) {
  // Only the emoji lacks a code page 932 form, yet the "ok" before it must not come through
  // either.
  PutOnSystemClipboard(Utf8(u8"ok\t😀\r\n"));
  gridwx::WxClipboard port;
  std::string text = "untouched";
  EXPECT_FALSE(port.GetText(text));
  EXPECT_EQ(text, "untouched");

  PasteGrid g;
  grid::GridPorts ports;
  ports.clipboard = &port;
  g.AttachPorts(ports);
  g.rows = 1;
  g.cols = 2;
  g.InitializeGrid();
  g.PutEditable(0x1F);
  g.SetCellText(0, 0, "a");
  g.PasteFromClipboard();
  // One error with code 1, and no cell changed.
  EXPECT_EQ(g.errors, std::vector<int>{1});
  EXPECT_EQ(g.GetCellText(0, 0), "a");
  EXPECT_EQ(g.GetCellText(0, 1), "");
}

}  // namespace
