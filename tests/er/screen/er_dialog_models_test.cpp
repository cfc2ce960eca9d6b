// What the table selection and the property dialogs decide: list order,
// the result, the pages per selection, the relation page's names, the text
// page's lines and how the edited style lands on the elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "er/er_commands.h"
#include "er/screen/er_dialog_models.h"
#include "tests/er/er_fixture.h"

namespace {

class ErDialogModelsTest : public ertest::ErFixture {
 protected:
  // Builds the figure the way a finished drawing tool would leave it: two corner points and the
  // created state. The tool is local and ends with this call, so the model's clone is what callers
  // get and may change.
  CZEntity* Figure(int command, int x1, int y1, int x2, int y2) {
    CZEntity tool;
    tool.Create(command);
    tool.GetPoints()->AddPos(x1, y1);
    tool.GetPoints()->AddPos(x2, y2);
    tool.GetBasic()->created = 1;
    return model.CloneEntity(&tool, 0);
  }
  std::vector<std::string> Names(const std::vector<CZVRKTable*>& list) {
    std::vector<std::string> out;
    for (CZVRKTable* t : list) out.push_back(t->GetPhysicalName());
    return out;
  }
  // Clears the selection first, so the pages see just the elements given here and not those of an
  // earlier call in the same test.
  ErPropertyPages PagesOf(std::initializer_list<CZEntity*> selected) {
    model.DeselectAll();
    for (CZEntity* e : selected) model.Select(e);
    return ErPropertyPages(nullptr, model.GetSelection());
  }

  CZEREntityArray model;
};

TEST_F(ErDialogModelsTest, TablesAreListedAndReturnedByName) {
  AddDef(1, "ORDERS", {});
  AddDef(2, "CUSTOMER", {});
  AddDef(3, "ITEM", {});
  ErTableSelection s(&tables);
  EXPECT_EQ(Names(s.GetAll()), (std::vector<std::string>{"CUSTOMER", "ITEM", "ORDERS"}));
  // Indexes count in the list as it stands at that moment. Taking ORDERS first leaves CUSTOMER at
  // 0, and the result comes out by name, not in the order of choosing.
  s.Choose(2);  // ORDERS
  s.Choose(0);  // CUSTOMER
  EXPECT_EQ(Names(s.Result()), (std::vector<std::string>{"CUSTOMER", "ORDERS"}));
  EXPECT_EQ(Names(s.GetAll()), (std::vector<std::string>{"ITEM"}));
  // Here the index counts in the chosen list, CUSTOMER and ORDERS, so 1 sends ORDERS back to its
  // sorted place among the available tables.
  s.Unchoose(1);
  EXPECT_EQ(Names(s.GetAll()), (std::vector<std::string>{"ITEM", "ORDERS"}));
  // Indexes outside the lists are ignored: the result below still holds just CUSTOMER.
  s.Choose(7);
  s.Unchoose(-1);
  EXPECT_EQ(Names(s.Result()), (std::vector<std::string>{"CUSTOMER"}));
  ErTableSelection none(nullptr);
  EXPECT_TRUE(none.GetAll().empty());
}

TEST_F(ErDialogModelsTest, PagesFollowTheSelectedKinds) {
  CZVRKTable* d1 = AddDef(11, "A", {{"X", 1}});
  CZVRKTable* d2 = AddDef(12, "B", {{"Y", 1}});
  CZEntity* t1 = AddTableAt(model, d1, 0, 0);
  CZEntity* t2 = AddTableAt(model, d2, 300, 0);
  CZEntity* rel = Relate(model, t1, 0, t2, 0);
  CZEntity* text = Figure(IDA_ER_FIGTXT_T, 0, 300, 100, 330);
  CZEntity* rect = Figure(IDA_ER_FIGRCT, 0, 400, 100, 430);
  using V = std::vector<std::string>;
  struct Case {
    std::initializer_list<CZEntity*> selected;
    V captions;
  } cases[] = {
      {{t1}, V{"配色"}},
      {{rel}, V{"リレーション情報", "配色", "フォント"}},
      {{text}, V{"文字列", "配色", "フォント"}},
      {{rect}, V{"配色"}},
      {{t1, rel}, V{"リレーション情報", "配色", "フォント"}},
      {{t1, text}, V{"配色", "フォント"}},
      {{}, V{}},
  };
  // The relation page stays when a table is selected along with the relation, but the text page
  // goes when a table joins the text. The font page appears as soon as a relation or a text is
  // among the selected elements. An empty selection has no pages.
  for (const Case& c : cases) EXPECT_EQ(PagesOf(c.selected).GetCaptions(), c.captions);

  ErPropertyPages one = PagesOf({rel});
  EXPECT_EQ(one.EndTableName(1), "A");
  EXPECT_EQ(one.EndTableName(2), "B");
  EXPECT_EQ(one.EndItemName(1), "X");
  EXPECT_EQ(one.EndItemName(2), "Y");
  EXPECT_EQ(one.EndModeText(1), ErPropertyPages::kOne);
  // With two elements selected the relation page is still shown, but there is no single relation
  // to describe, so names become "-" and the mode text is empty.
  ErPropertyPages two = PagesOf({t1, rel});
  EXPECT_EQ((V{two.EndTableName(1), two.EndTableName(2), two.EndItemName(1), two.EndItemName(2)}),
            (V{"-", "-", "-", "-"}));
  EXPECT_EQ(two.EndModeText(1), "");
}

TEST_F(ErDialogModelsTest, RelationModesAreSetFromTheCombosAndAnEmptyComboKeepsTheEnd) {
  CZVRKTable* d1 = AddDef(11, "A", {{"X", 1}});
  CZVRKTable* d2 = AddDef(12, "B", {{"Y", 1}});
  CZEntity* rel = Relate(model, AddTableAt(model, d1, 0, 0), 0, AddTableAt(model, d2, 300, 0), 0);
  // Gives end 2 a mode other than the one set at the end of the test, so that both keeping and
  // changing it can be seen.
  rel->GetRelation()->SetMode(2, 2);
  ErPropertyPages pages = PagesOf({rel});
  ErPropertyPages::Answers a;
  // modeText[0] belongs to end 1 and modeText[1] to end 2. The second is still empty here, which
  // means "leave as it is", so end 2 keeps its 2.
  a.modeText[0] = ErPropertyPages::kMany;
  pages.Apply(a);
  EXPECT_EQ(rel->GetRelation()->GetMode(1), 2);
  EXPECT_EQ(rel->GetRelation()->GetMode(2), 2);
  a.modeText[0] = ErPropertyPages::kOne;
  a.modeText[1] = ErPropertyPages::kOne;
  pages.Apply(a);
  EXPECT_EQ(rel->GetRelation()->GetMode(2), 1);
}

TEST_F(ErDialogModelsTest, TextLinesJoinWithLineBreaksDroppingLeadingEmptyLines) {
  // Only empty lines before the first text are dropped. The one between "abc" and "def" stays,
  // which is why two line breaks follow each other.
  EXPECT_EQ(ErPropertyPages::JoinLines({"", "abc", "", "def"}), "abc\r\n\r\ndef");
  CZEntity* text = Figure(IDA_ER_FIGTXT_T, 0, 0, 100, 30);
  text->GetFigText()->text = "一行目\r\n二行目";
  ErPropertyPages pages = PagesOf({text});
  EXPECT_EQ(pages.TextLines(), (std::vector<std::string>{"一行目", "二行目"}));
  ErPropertyPages::Answers a;
  // Marks the lines as edited, so that Apply takes them over as the element's text.
  a.textEdited = true;
  a.lines = {"", "表示", "", "ソ"};
  pages.Apply(a);
  EXPECT_EQ(text->GetFigText()->text, "表示\r\n\r\nソ");
}

TEST_F(ErDialogModelsTest, EditedStyleBecomesTheOwnRecordOrFallsBackToTheDefault) {
  CZEntity* rect = Figure(IDA_ER_FIGRCT, 0, 0, 100, 30);
  ErPropertyPages pages = PagesOf({rect});
  // The settings give a line weight of 1 in each section, so 7 differs from the default and the
  // figure needs a record of its own.
  pages.GetStyle().m_lineWeight = 7;
  pages.Apply({});
  ASSERT_NE(rect->GetEntProp(), nullptr);
  EXPECT_EQ(rect->GetEntProp()->m_lineWeight, 7);
  // Back to the default's values: the own record goes.
  ErPropertyPages again = PagesOf({rect});
  // An own record is kept only while it differs from the default. Once the values are equal Apply
  // removes it, and GetEntProp returns null, which callers must expect.
  again.GetStyle().CopyFrom(rect->GetDefaultEntProp());
  again.Apply({0, {}, {}, false});
  EXPECT_EQ(rect->GetEntProp(), nullptr);
}

TEST_F(ErDialogModelsTest, FontStyleBitsAndLineTypes) {
  CZEntity* rect = Figure(IDA_ER_FIGRCT, 0, 0, 100, 30);
  ErPropertyPages pages = PagesOf({rect});
  ErPropertyPages::Answers a;
  // 1 + 4 + 32 is 37, of which 5 is stored: the bit 32 is not a style the element keeps.
  a.fontStyle = 1 | 4 | 32;
  pages.Apply(a);
  EXPECT_EQ(rect->GetEntProp()->m_fontStyle, 5);
  // An unknown style number falls back to index 0. In the other direction an empty name keeps the
  // style passed in, 3 here, while an unknown name gives 1 whatever was passed, as the 0 in the
  // last case shows.
  EXPECT_EQ(ErPropertyPages::LineTypeIndex(9), 0);
  EXPECT_EQ(ErPropertyPages::LineTypeIndex(3), 3);
  EXPECT_EQ(ErPropertyPages::LineStyleOf("二点鎖線", 0), 4);
  EXPECT_EQ(ErPropertyPages::LineStyleOf("", 3), 3);
  EXPECT_EQ(ErPropertyPages::LineStyleOf("?", 0), 1);
}

}  // namespace
