// Lists pasted at the new-row line of the four screens whose lines are
// tree nodes (table list, code-table list, data-set list, a set's data
// tables), in a project that holds more than a thousand of them already:
// the pasted lines come after the others, in the pasted order, in the
// list, in the tree and after a save and a reopen. The screens run over
// the fake grid with the project session and the shell's services, and a
// host that holds the hints and the branch numbering during the paste and
// has the tree's numbering run on each hint, as the main window does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/code_documents.h"
#include "app/display_documents.h"
#include "app/project_session.h"
#include "app/shell_services.h"
#include "app/tree_numbering.h"
#include "app/tree_order.h"
#include "editors/code_table_screens.h"
#include "editors/table_list_screen.h"
#include "editors/test_data_screens.h"
#include "model/code_tables.h"
#include "model/er_drawing_settings.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/cp932.h"
#include "tests/app/project_fakes.h"
#include "tests/editors/fake_grid.h"
#include "tests/editors/screen_fixture.h"

namespace {

// Hints given while a hold stands, each kept once in the order first
// given, and handed back when the last hold ends.
class HeldHints {
 public:
  // Whether the hint is held rather than acted on now.
  bool Held(int hint) {
    if (holds_ == 0) return false;
    if (std::find(held_.begin(), held_.end(), hint) == held_.end()) held_.push_back(hint);
    return true;
  }
  // Begins a hold; true for the first.
  bool Begin() { return holds_++ == 0; }
  // Ends a hold; true for the last, after which Take hands back the hints.
  bool End() { return holds_ > 0 && --holds_ == 0; }
  std::vector<int> Take() { return std::exchange(held_, {}); }

 private:
  int holds_ = 0;
  std::vector<int> held_;
};

// The tree as far as the lists see it: on each hint (held while the shell
// holds them) it numbers the tables and the code tables in the order it
// shows them.
class NumberingTree : public FakeTree {
 public:
  ProjectPort* project = nullptr;
  void OnUpdate(int hint) override {
    if (held_.Held(hint)) return;
    FakeTree::OnUpdate(hint);
    if (CZVRKNodeArray* nodes = project ? project->GetNodeArray() : nullptr)
      NumberAfterHint(hint, *nodes, project->GetTableList(), project->GetCodeList());
  }
  void HoldUpdates(bool hold) override {
    if (hold) held_.Begin();
    else if (held_.End())
      for (int hint : held_.Take()) OnUpdate(hint);
  }

 private:
  HeldHints held_;
};

// The main window's part: the tree first, then the open screen; held
// hints are sent once, when the hold ends.
class ShellHost : public FakeHost {
 public:
  NumberingTree* tree = nullptr;
  editors::CZGridScreen* screen = nullptr;
  void UpdateAllOpenScreens(int hint) override {
    if (held_.Held(hint)) return;
    FakeHost::UpdateAllOpenScreens(hint);
    tree->OnUpdate(hint);
    if (screen) screen->OnUpdate(hint);
  }
  void HoldUpdates(bool hold) override {
    if (hold) {
      if (held_.Begin()) tree->HoldUpdates(true);
    } else if (held_.End()) {
      tree->HoldUpdates(false);
      for (int hint : held_.Take()) UpdateAllOpenScreens(hint);
    }
  }

 private:
  HeldHints held_;
};

class PastedListOrder : public ::testing::Test {
 protected:
  PastedListOrder() : fake_(new fakegrid::FakeGrid) {
    grid_.Attach(fake_.Get());
    tree_.project = &session_;
    host_.tree = &tree_;
    session_.SetProjectTree(&tree_);
    host_.dialog = NewProjectAnswer(tmp_.Path(), shortName_);
  }
  ~PastedListOrder() override { CloseScreen(); }

  template <class Screen>
  void OpenScreen(std::unique_ptr<CZDspDocument> document) {
    CloseScreen();
    document_ = std::move(document);
    screen_.reset(new Screen(editors::CZGridScreen::Context{grid_, window_, &services_, document_.get()}));
    host_.screen = screen_.get();
    window_.route = screen_.get();
    screen_->BindGridEvents();
    screen_->OnUpdate(1);
  }
  // The screen and its document go before the project's nodes do.
  void CloseScreen() {
    host_.screen = nullptr;
    window_.route = nullptr;
    screen_.reset();
    if (document_ && document_->GetNode()) document_->GetNode()->SetDocument(nullptr);
    document_.reset();
  }

  // Saves, closes and opens the project again.
  void Reopen() {
    CloseScreen();
    ASSERT_TRUE(session_.SaveProject());
    const std::string path = tmp_.Path() + "/" + shortName_ + "/" + shortName_ + ".wqp";
    session_.CloseProject();
    ASSERT_TRUE(session_.OpenProject(path));
  }

  CZVRKNodeArray& Nodes() { return *session_.GetNodeArray(); }
  // The names of the children of `parent` of the kind, in the order the
  // tree shows them.
  std::vector<std::string> TreeNames(const CZVRKNode* parent, int kind,
                                     const std::function<std::string(CZVRKNode*)>& name) {
    std::vector<std::string> out;
    for (CZVRKNode* child : ChildrenInDisplayOrder(Nodes(), parent))
      if (child->GetKind() == kind) out.push_back(name(child));
    return out;
  }

  TempFolder tmp_;
  std::string shortName_ = "Order";
  ScriptedPrompts prompts_;
  NumberingTree tree_;
  ShellHost host_;
  CZAppContext app_;
  CZProjectSession session_{app_, &host_};
  CZVRKProp prop_;
  CZAppShellServices services_{app_, session_, host_, prop_, "/opt/orvane"};
  editors_test::RecordingWindow window_;
  com::ComPtr<fakegrid::FakeGrid> fake_;
  editors::CLattix4ctrl1 grid_;
  std::unique_ptr<CZDspDocument> document_;
  std::unique_ptr<editors::CZGridScreen> screen_;
};

// More than a thousand lines before the paste: the order numbers of the
// tree pass 999, where a sort of their texts would put 1000 between 100
// and 101.
constexpr int kBefore = 1010;
constexpr int kPasted = 30;

std::string OldName(int i) { return cp932::Format("OLD%04d", i); }
std::string NewName(int i) { return cp932::Format("NEW%04d", i); }

TEST_F(PastedListOrder, PastedLinesComeAfterTheOthersInTheListTheTreeAndTheSavedProject) {
  enum Kind { kTables, kCodeTables, kDataSets, kDataTables };
  for (Kind kind : {kTables, kCodeTables, kDataSets, kDataTables}) {
    const char* const names[] = {"table list", "code-table list", "data sets", "data tables"};
    SCOPED_TRACE(names[kind]);
    shortName_ = cp932::Format("Order%d", static_cast<int>(kind));
    ASSERT_TRUE(session_.NewProject());
    CQuillmarkDoc& doc = *session_.GetDocument();
    // What the project holds before: kBefore lines made one by one (the
    // data tables name tables of their own, and the pasted ones more).
    session_.HoldBranchNumbering(true);
    const int tablesMade = kind == kTables ? kBefore : (kind == kDataTables ? kBefore + kPasted : 0);
    for (int i = 0; i < tablesMade; ++i) {
      CZVRKTable* t = doc.GetTableList()->FindByNode(session_.NewTableNode(nullptr));
      t->SetPhysicalName(kind == kTables ? OldName(i) : (i < kBefore ? OldName(i) : NewName(i - kBefore)));
      t->SetLogicalName("表" + t->GetPhysicalName());
    }
    CZDataTableList* set = nullptr;
    if (kind == kDataSets || kind == kDataTables) {
      for (int i = 0; i < (kind == kDataSets ? kBefore : 1); ++i) {
        CZVRKNode* listNode = session_.NewDataSetNode();
        set = doc.GetDataList()->AddSet();
        set->SetNumber(doc.GetDataList()->GetSize());
        set->SetNode(listNode);
        CZVRKNode* folder = Nodes().FindById(listNode->GetParentId());
        folder->SetName(kind == kDataSets ? OldName(i) : "SET");
        listNode->SetName(folder->GetName());
        folder->SetOrder(set->GetNumber());
      }
    }
    CZVRKNode* setFolder = set ? Nodes().FindById(set->GetNode()->GetParentId()) : nullptr;
    if (kind == kDataTables) {
      for (int i = 0; i < kBefore; ++i) {
        CZDataTable* dt = set->AddTable();
        dt->SetNumber(set->GetSize());
        dt->SetNode(session_.NewDataTableNode(setFolder));
        dt->SetRowsLoaded(1);
        dt->BindTableByName(OldName(i), *doc.GetTableList());
      }
      set->SortTables();
    }
    for (int i = 0; kind == kCodeTables && i < kBefore; ++i) {
      CZCode_Arry* arry = doc.GetCodeList()->FindByNode(session_.NewCodeTableNode(nullptr));
      arry->SetCellText(1, OldName(i));
      arry->SetNumber(i + 1);
    }
    session_.HoldBranchNumbering(false);
    host_.UpdateAllOpenScreens(0);
    if (kind == kDataSets) doc.GetDataList()->SortSets();

    // The screen, and the paste at its new-row line.
    CZVRKNode* listNode = kind == kTables       ? Nodes().FindByKind(NODE_TBL_LIST)
                          : kind == kCodeTables ? Nodes().FindByKind(NODE_CODE_LIST)
                          : kind == kDataSets   ? Nodes().FindByKind(NODE_DATA_LIST)
                                                : set->GetNode();
    if (kind == kTables) {
      auto d = std::make_unique<CZDspTblListDoc>();
      d->SetNode(listNode);
      d->SetTableList(doc.GetTableList());
      OpenScreen<editors::CZ_TblListView>(std::move(d));
    } else if (kind == kCodeTables) {
      auto d = std::make_unique<CZCodeListDoc>();
      d->AttachNode(listNode, doc.GetCodeList());
      OpenScreen<editors::CZCodeListView>(std::move(d));
    } else if (kind == kDataSets) {
      auto d = std::make_unique<CZDspDListDoc>();
      d->AttachNode(listNode);
      d->SetDataList(doc.GetDataList());
      OpenScreen<editors::CZ_DListView>(std::move(d));
    } else {
      auto d = std::make_unique<CZDspDTListDoc>();
      d->AttachNode(listNode, doc.GetDataList());
      OpenScreen<editors::CZ_DTListView>(std::move(d));
    }
    ASSERT_EQ(fake_->rows, kBefore + 2);
    std::vector<std::vector<std::string>> block;
    for (int i = 0; i < kPasted; ++i)
      block.push_back(kind == kTables ? std::vector<std::string>{NewName(i), "表" + NewName(i)}
                                      : std::vector<std::string>{NewName(i)});
    fake_->Paste(fake_->rows - 1, 1, block);
    window_.RunPending();
    EXPECT_TRUE(prompts_.Messages().empty());

    std::vector<std::string> want;
    for (int i = 0; i < kBefore; ++i) want.push_back(OldName(i));
    for (int i = 0; i < kPasted; ++i) want.push_back(NewName(i));
    // The screen's rows, the list's order and the tree's, then the same
    // after a save and a reopen.
    auto grid = [&] {
      std::vector<std::string> out;
      for (int r = 1; r < fake_->rows - 1; ++r) out.push_back(fake_->Text(r, 1));
      return out;
    };
    EXPECT_EQ(grid(), want);
    for (bool reopened : {false, true}) {
      SCOPED_TRACE(reopened ? "reopened" : "after the paste");
      CQuillmarkDoc& d = *session_.GetDocument();
      std::vector<std::string> list, tree;
      if (kind == kTables) {
        for (int i = 0; i < d.GetTableList()->GetSize(); ++i) list.push_back(d.GetTableList()->GetAt(i)->GetPhysicalName());
        tree = TreeNames(Nodes().FindByKind(NODE_TBL_ROOT), NODE_TBL,
                         [&](CZVRKNode* n) { return d.GetTableList()->FindByNode(n)->GetPhysicalName(); });
        for (int i = 0; i < d.GetTableList()->GetSize(); ++i) EXPECT_EQ(d.GetTableList()->GetAt(i)->GetSortNo(), i + 1);
      } else if (kind == kCodeTables) {
        for (int i = 0; i < d.GetCodeList()->GetSize(); ++i) list.push_back(d.GetCodeList()->GetAt(i)->GetName());
        tree = TreeNames(Nodes().FindByKind(NODE_CODE_GEN), NODE_CODE, [](CZVRKNode* n) { return n->GetName(); });
      } else if (kind == kDataSets) {
        for (int i = 0; i < d.GetDataList()->GetSize(); ++i) list.push_back(d.GetDataList()->GetAt(i)->GetName());
        tree = TreeNames(Nodes().FindByKind(NODE_DATA_GEN), NODE_DATA_SET, [](CZVRKNode* n) { return n->GetName(); });
      } else {
        CZDataTableList* s = d.GetDataList()->GetAt(0);
        for (int i = 0; i < s->GetSize(); ++i) list.push_back(s->GetAt(i)->GetTablePhysicalName());
        tree = TreeNames(Nodes().FindById(s->GetNode()->GetParentId()), NODE_DATA_TBL, [&](CZVRKNode* n) {
          return d.GetDataList()->FindTableByNode(n)->GetTablePhysicalName();
        });
      }
      EXPECT_EQ(list, want);
      EXPECT_EQ(tree, want);
      if (!reopened) Reopen();
    }
    CloseScreen();
    session_.CloseProject();
    prompts_.Clear();
  }
}

}  // namespace
