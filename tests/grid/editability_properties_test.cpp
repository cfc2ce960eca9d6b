/*
 * Checks the setters that decide how a cell may be edited: its type, list, rule, check value, edit
 * mask and enabled state. The tests set a value on a column, row or cell, then read it back or
 * look at the events raised. A result of 1 means accepted and 0 refused or, for some setters,
 * unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_test_harness.h"

namespace {

using gridtest::FakePorts;
using gridtest::LoadGrid;
using gridtest::RecordingLattix;
using Log = std::vector<std::string>;

struct EditFixture : ::testing::Test {
  RecordingLattix g;
  FakePorts ports;
  void SetUp() override {
    ports.AttachTo(g);
    LoadGrid(g, 6, 4, 1, 0, 1, 0);
    g.RecalcLayout(15);
  }
};

// A leading "|" makes a combo and its absence a list; the bar is not part of the text read back.
// Column 4 is refused because the grid's columns run from 0 to 3.
TEST_F(EditFixture, ComboBoxTextSelectsTheType) {
  EXPECT_EQ(g.SetColComboBox(1, "|x|y"), 1);
  EXPECT_EQ(g.GetColType(1), grid::kCellCombo);
  EXPECT_EQ(g.GetColComboBox(1), "x|y");
  EXPECT_EQ(g.SetColComboBox(1, "x|y"), 1);
  EXPECT_EQ(g.GetColType(1), grid::kCellList);
  EXPECT_EQ(g.SetCellComboBox(2, 2, "|a"), 1);
  EXPECT_EQ(g.GetCellType(2, 2), grid::kCellCombo);
  EXPECT_EQ(g.SetColComboBox(4, "x"), 0);
}

// Seven fields means six commas. Five, seven or none are refused, and the rule set before stays in
// force.
TEST_F(EditFixture, RulesNeedSevenFields) {
  EXPECT_EQ(g.SetColRule(1, ",,,,,,"), 1);
  for (const char* bad : {",,,,,", ",,,,,,,", ""}) {
    EXPECT_EQ(g.SetColRule(1, bad), 0) << bad;
    EXPECT_EQ(g.GetColRule(1), ",,,,,,");
  }
  // The comma inside the quotes does not separate fields, so this still counts as seven.
  EXPECT_EQ(g.SetCellRule(2, 1, "1,5,,,,,\"a,b\""), 1);
}

TEST_F(EditFixture, CheckBoxes) {
  g.SetCellText(2, 1, "keep");
  EXPECT_EQ(g.SetColCheckBox(1, 0), 1);
  // Answers whether the column is a check column, not the value 0 just passed in.
  EXPECT_EQ(g.GetColCheckBox(1), 1);
  EXPECT_EQ(g.GetCellCheckBox(2, 1), 0);
  // A text cell turned into a check cell keeps its text.
  EXPECT_EQ(g.SetCellCheckBox(3, 2, 1), 1);
  EXPECT_EQ(g.GetCellType(3, 2), grid::kCellCheckValue);
  EXPECT_EQ(g.GetCellCheckBox(3, 2), 1);
  EXPECT_EQ(g.GetCellText(2, 1), "keep");
  // Same value on a type-3 cell: only the after event.
  g.textChangeEvent = 1;
  g.ClearLog();
  EXPECT_EQ(g.SetCellCheckBox(3, 2, 1), 1);
  EXPECT_EQ(g.TakeLog(), (Log{"AfterTextChange 3 2"}));
}

TEST_F(EditFixture, RadioCellsAcceptOnlyOne) {
  for (int r = 1; r <= 3; ++r) g.PutCellType(r, 3, grid::kCellRadio);
  g.Grouping(1, 3, 3, 3);
  g.textChangeEvent = 1;
  // A radio cell cannot be switched off directly; it goes off when another cell of its group goes
  // on, as cell (1,3) does below.
  EXPECT_EQ(g.SetCellCheckBox(1, 3, 0), 0);
  EXPECT_EQ(g.SetCellCheckBox(1, 3, 1), 1);
  EXPECT_EQ(g.SetCellCheckBox(2, 3, 1), 1);
  EXPECT_EQ(g.GetCellCheckBox(1, 3), 0);
  EXPECT_EQ(g.GetCellCheckBox(2, 3), 1);
  g.ClearLog();
  EXPECT_EQ(g.SetCellCheckBox(2, 3, 1), 1);  // not compared: both events again
  EXPECT_EQ(g.LogOf("BeforeTextChange"), (Log{"BeforeTextChange 2 3 1"}));
  EXPECT_EQ(g.GetCellType(2, 3), grid::kCellRadio);
}

TEST_F(EditFixture, TypesAndMasks) {
  EXPECT_EQ(g.PutCellType(2, 1, -1), 0);
  EXPECT_EQ(g.PutColType(1, 8), 0);
  EXPECT_EQ(g.PutColType(1, 5), 1);
  EXPECT_EQ(g.PutColType(1, 5), 1);  // stored again, marked again
  EXPECT_EQ(g.PutRowEditable(2, 0), 1);
  EXPECT_EQ(g.PutRowEditable(2, 0), 1);
  EXPECT_EQ(g.PutCellEditable(2, 1, 0x13), 1);
  EXPECT_EQ(g.IsCellEditable(2, 1, grid::kEditKindAny), 0);  // the row wins
  // The grid-wide mask answers 0 when nothing changes, unlike the row mask above, which accepts
  // the same value twice.
  EXPECT_EQ(g.PutEditable(0x11), 1);
  EXPECT_EQ(g.PutEditable(0x11), 0);
  EXPECT_EQ(g.PutCellEnable(2, 1, 2), 0);
  EXPECT_EQ(g.PutCellEnable(2, 1, 0), 1);
  EXPECT_EQ(g.GetCellEnable(2, 1), 0);
}

}  // namespace
