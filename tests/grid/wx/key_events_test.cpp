/*
 * Checks the path a key press takes into the grid at three depths: the static conversion of a
 * toolkit event into the engine's key message, events handed straight to the window's handler, and
 * keystrokes simulated on the desktop. The last two share a fixture that joins a window to an
 * engine, and judge the result by the engine's current cell. The simulated run needs a focused
 * window and time for its events to arrive.
 */
#include <gtest/gtest.h>

#include <string>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "grid/lattix.h"
#include "grid/wx/wx_grid_window.h"
#include "grid_wx_env.h"

namespace {

wxKeyEvent KeyEvent(wxEventType type, int keyCode, wxChar uni = WXK_NONE) {
  wxKeyEvent e(type);
  e.m_keyCode = keyCode;
  e.m_uniChar = uni;
  return e;
}

TEST(WxKeys, ToolkitKeysBecomeVirtualKeysAndCodePage932Characters) {
  using grid::KeyMessage;
  struct Case {
    int keyCode;
    int expectedKey;  // 0: not a key the grid looks at
  };
  const Case keys[] = {{WXK_LEFT, grid::kVkLeft},     {WXK_DOWN, grid::kVkDown},
                       {WXK_RETURN, grid::kVkReturn}, {WXK_NUMPAD_ENTER, grid::kVkReturn},
                       {WXK_CONTROL, grid::kVkControl}, {WXK_DELETE, grid::kVkDelete},
                       {'C', grid::kVkC},             {'V', grid::kVkV},
                       {WXK_F2, 0},                   {WXK_HOME, 0}};
  for (const Case& k : keys) {
    const KeyMessage m = gridwx::GridWindow::ToKeyMessage(KeyEvent(wxEVT_KEY_DOWN, k.keyCode),
                                                          KeyMessage::kKeyDown);
    // A key the grid ignores, such as WXK_F2 with expectedKey 0, must come out as kOther; its key
    // field is then left unchecked.
    EXPECT_EQ(m.kind, k.expectedKey ? KeyMessage::kKeyDown : KeyMessage::kOther) << k.keyCode;
    if (k.expectedKey) EXPECT_EQ(m.key, k.expectedKey);
  }
  const KeyMessage kana =
      gridwx::GridWindow::ToKeyMessage(KeyEvent(wxEVT_CHAR, 0, 0x30A2), KeyMessage::kChar);
  EXPECT_EQ(kana.kind, KeyMessage::kChar);
  EXPECT_EQ(kana.chars, "ア");
  // Code page 932 has no character for U+1F600, so the message is kOther rather than a kChar with
  // a substitute character.
  const KeyMessage emoji =
      gridwx::GridWindow::ToKeyMessage(KeyEvent(wxEVT_CHAR, 0, 0x1F600), KeyMessage::kChar);
  EXPECT_EQ(emoji.kind, KeyMessage::kOther);
}

// A 5 x 5 grid in a window of its own; the window goes before the engine.
struct KeyWindow : ::testing::Test {
  grid::CZLattix g;
  wxFrame* frame = nullptr;
  gridwx::GridWindow* window = nullptr;
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "grid");
    window = new gridwx::GridWindow(frame, g, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
    g.rows = 5;
    g.cols = 5;
    g.InitializeGrid();
    g.RecalcLayout(15);
  }
  void TearDown() override {
    // A frame's Destroy defers the deletion, which would let its child window outlive g; the
    // child's own Destroy deletes it at once.
    window->Destroy();
    frame->Destroy();
  }
};

TEST_F(KeyWindow, KeyEventsReachTheEngine) {
  wxKeyEvent down = KeyEvent(wxEVT_KEY_DOWN, WXK_DOWN);
  down.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(down);
  wxKeyEvent right = KeyEvent(wxEVT_KEY_DOWN, WXK_RIGHT);
  window->GetEventHandler()->ProcessEvent(right);
  EXPECT_EQ(g.currentRow, 1);
  EXPECT_EQ(g.currentCol, 1);
}

// Keys typed on the keyboard, through the toolkit and the window: Down and
// Right move the current cell, Ctrl+C copies it to the system clipboard.
TEST_F(KeyWindow, TypedKeysMoveAndCopy) {
  g.SetCellText(1, 1, "表示");
  frame->Show();
  frame->Raise();
  window->SetFocus();
  // Simulated keys come back as events later, so this handles events for at least 200 ms: 20
  // rounds of a yield and a 10 ms sleep.
  auto settle = [] {
    for (int i = 0; i < 20; ++i) {
      wxYield();
      wxMilliSleep(10);
    }
  };
  settle();
  // Without the focus the simulated keys would go elsewhere and the checks below would mean
  // nothing.
  ASSERT_TRUE(window->HasFocus());
  wxUIActionSimulator keys;
  keys.Char(WXK_DOWN);
  keys.Char(WXK_RIGHT);
  settle();
  EXPECT_EQ(g.currentRow, 1);
  EXPECT_EQ(g.currentCol, 1);
  keys.Char('c', wxMOD_CONTROL);
  settle();
  std::string copied;
  if (wxTheClipboard->Open()) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) copied = data.GetText().utf8_string();
    wxTheClipboard->Close();
  }
  EXPECT_EQ(copied, reinterpret_cast<const char*>(u8"表示\r\n"));
  EXPECT_EQ(g.ctrlDown, 0);  // Ctrl was released again
}

}  // namespace
