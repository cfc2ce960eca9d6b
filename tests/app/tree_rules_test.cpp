/*
 * Checks how tree nodes are ordered, dragged, copied and renamed. A fixture builds one small
 * project tree; the drop cases run moves and copies on it and read the result back in display
 * order, as sort keys and as array positions. The label cases check which kinds and which new
 * names are accepted. The ordering cases use a deliberately broken tree with a cycle, an orphan, a
 * node that is its own parent and repeated ids, and compare sorting one branch with sorting the
 * whole array. They also follow the array's record of being in tree order, which sorting sets and
 * changes to nodes clear.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/tree_drop_rules.h"
#include "app/tree_label_edit.h"
#include "app/tree_order.h"
#include "model/project_nodes.h"

namespace {

// A project tree: the default tree, and under the table root the list,
// tables, a folder with tables and the change history.
class TreeFixture : public ::testing::Test {
 protected:
  // Also called again by the move test to start each case afresh. Every pointer member is
  // reassigned here, so a node pointer taken before a call must not be used after it.
  void SetUp() override {
    nodes_.CreateDefaultTree();
    root_ = nodes_.FindByKind(NODE_TBL_ROOT);
    list_ = nodes_.FindByKind(NODE_TBL_LIST);
    t1_ = Add(NODE_TBL, "T1", root_, 1);
    folder_ = Add(NODE_TBL_FOLDER, "F", root_, 2);
    t3_ = Add(NODE_TBL, "T3", folder_, 0);
    sub_ = Add(NODE_TBL_FOLDER, "G", folder_, 1);
    t4_ = Add(NODE_TBL, "T4", sub_, 0);
    t2_ = Add(NODE_TBL, "T2", root_, 3);
    // The history is given key 0 like the first entries, yet the tests expect it last: its kind
    // decides its place, not the order set here.
    history_ = Add(NODE_HISTORY, "変更履歴", root_, 0);
    code_ = Add(NODE_CODE, "C1", nodes_.FindByKind(NODE_CODE_GEN), 1);
    // Add gives a node only its parent's id, so the parent pointers are linked once all nodes are
    // there.
    nodes_.LinkParents();
  }

  CZVRKNode* Add(int kind, const std::string& name, CZVRKNode* parent, int order) {
    CZVRKNode* n = nodes_.AddNode(kind, name, nodes_.GetNextId(), parent->GetId());
    n->SetOrder(order);
    return n;
  }

  // Reads the children as the tree shows them, whatever their positions in the array.
  std::vector<std::string> Names(const CZVRKNode* parent) {
    std::vector<std::string> out;
    for (CZVRKNode* n : ChildrenInDisplayOrder(nodes_, parent)) out.push_back(n->GetName());
    return out;
  }
  std::vector<int> Orders(const CZVRKNode* parent) {
    std::vector<int> out;
    for (CZVRKNode* n : ChildrenInDisplayOrder(nodes_, parent)) out.push_back(n->GetOrder());
    return out;
  }
  // Everything a drop may change, to show that a refused one changes nothing.
  std::vector<std::vector<std::string>> Snapshot() {
    std::vector<std::vector<std::string>> out;
    // Walks the array itself, so a node that only changed its position in the array shows up as a
    // difference too.
    for (int i = 0; i < nodes_.GetSize(); ++i) {
      CZVRKNode* n = nodes_.GetAt(i);
      out.push_back({n->GetName(), std::to_string(n->GetParentId()), std::to_string(n->GetOrder())});
    }
    return out;
  }


 public:
  // Public because the move test forms member pointers such as &TreeFixture::t2_: C++ does not let
  // a derived class name a protected member that way through its base.
  CZVRKNodeArray nodes_;
  CZVRKNode *root_, *list_, *t1_, *t2_, *t3_, *t4_, *folder_, *sub_, *history_, *code_;
};

// Siblings stand in the order of their keys as numbers: 1000 after 101,
// not between 100 and 101 as the texts "1000" and "101" would have it.
TEST_F(TreeFixture, SiblingsShowInSortKeyOrderWithTheHistoryLast) {
  t1_->SetOrder(1000);
  t2_->SetOrder(101);
  folder_->SetOrder(100);
  list_->SetOrder(0);
  CZVRKNode* a = Add(NODE_TBL, "A", root_, 1);
  CZVRKNode* b = Add(NODE_TBL, "B", root_, 2);
  (void)a;
  (void)b;
  // The keys are list 0, A 1, B 2, F 100, T2 101 and T1 1000, with the history after them all.
  EXPECT_EQ(Names(root_), (std::vector<std::string>{"テーブル一覧", "A", "B", "F", "T2", "T1", "変更履歴"}));
  EXPECT_EQ(CompareSortKeys(*t2_, *t1_), -1);
  EXPECT_EQ(CompareSortKeys(*t1_, *history_), -1);
  EXPECT_EQ(CompareSortKeys(*list_, *list_), 0);
  EXPECT_EQ(CompareSortKeys(*history_, *list_), 1);

  // Tree pre-order puts every parent before its children.
  PutNodesInTreeOrder(nodes_);
  std::vector<std::string> all;
  for (int i = 0; i < nodes_.GetSize(); ++i) all.push_back(nodes_.GetAt(i)->GetName());
  std::vector<std::string> want{"テーブル生成", "ER図", "ER", "テーブル定義", "テーブル一覧", "A", "B", "F", "T3", "G",
                                "T4", "T2", "T1", "変更履歴", "コード生成", "コード一覧", "C1", "データ生成",
                                "データ一覧"};
  EXPECT_EQ(all, want);
}

TEST(TreeDropKinds, WhichKindsMayBeDraggedAndWhere) {
  std::map<int, std::vector<int>> allowed = {
      {2, {1, 2, 3}},  {3, {1, 2, 3}},  {5, {4, 5, 6, 7, 8, 18}},   {7, {4, 5, 6, 7, 8, 18}},
      {15, {14, 15, 16, 17}}, {17, {14, 15, 16, 17}},
  };
  // The range reaches past the kinds in the table at both ends, so -1 and 19 must be refused as
  // source and as target.
  for (int source = -1; source <= 19; ++source) {
    bool drag = allowed.count(source) > 0;
    EXPECT_EQ(CanDragKind(source), drag) << source;
    for (int target = -1; target <= 19; ++target) {
      // The && keeps operator[] from being reached for a kind that may not be dragged, since that
      // lookup would insert an empty entry into the map.
      bool ok = drag && std::find(allowed[source].begin(), allowed[source].end(), target) != allowed[source].end();
      EXPECT_EQ(CanDropOn(source, target), ok) << source << " on " << target;
    }
  }
}

TEST(TreeDropKinds, OnlyCtrlAloneCopies) {
  EXPECT_TRUE(DropCopies({true, false, false}));
  EXPECT_FALSE(DropCopies({true, true, false}));  // Ctrl+Shift moves
  EXPECT_FALSE(DropCopies({false, false, false}));
  EXPECT_FALSE(DropCopies({false, true, false}));
  // The third flag also turns a copy into a move, even with Ctrl held.
  EXPECT_FALSE(DropCopies({true, false, true}));
}

TEST_F(TreeFixture, MovedBranchLandsByTargetKindAndSiblingsAreRenumbered) {
  struct Case {
    const char* what;
    // Member pointers rather than node pointers: the tree is rebuilt for each case, and only the
    // member then leads to the new node.
    CZVRKNode* TreeFixture::*source;
    CZVRKNode* TreeFixture::*target;
    CZVRKNode* TreeFixture::*parent;
    std::vector<std::string> names;
  } cases[] = {
      {"table on table: just before it", &TreeFixture::t2_, &TreeFixture::t1_, &TreeFixture::root_,
       {"テーブル一覧", "T2", "T1", "F", "変更履歴"}},
      {"table on the root: before the history", &TreeFixture::t1_, &TreeFixture::root_, &TreeFixture::root_,
       {"テーブル一覧", "F", "T2", "T1", "変更履歴"}},
      {"table on the list: just after it", &TreeFixture::t2_, &TreeFixture::list_, &TreeFixture::root_,
       {"テーブル一覧", "T2", "T1", "F", "変更履歴"}},
      {"table on the history: just before it", &TreeFixture::t1_, &TreeFixture::history_, &TreeFixture::root_,
       {"テーブル一覧", "F", "T2", "T1", "変更履歴"}},
      {"table on a folder: last in it", &TreeFixture::t1_, &TreeFixture::folder_, &TreeFixture::folder_,
       {"T3", "G", "T1"}},
      {"folder on a table outside it", &TreeFixture::sub_, &TreeFixture::t1_, &TreeFixture::root_,
       {"テーブル一覧", "G", "T1", "F", "T2", "変更履歴"}},
  };
  for (const Case& c : cases) {
    TreeFixture::TearDown();
    nodes_.RemoveNode(nullptr);
    SetUp();
    // Read after SetUp, which has just put new nodes into the members.
    CZVRKNode* source = this->*c.source;
    // A move keeps the existing nodes and their objects, so it needs no copier.
    DropOutcome out = DropBranch(nodes_, source, this->*c.target, false, nullptr);
    ASSERT_TRUE(out.done) << c.what;
    EXPECT_EQ(out.parent, this->*c.parent) << c.what;
    EXPECT_EQ(out.branch, source) << c.what;
    EXPECT_EQ(source->GetParentId(), (this->*c.parent)->GetId()) << c.what;
    EXPECT_EQ(source->GetModified(), 1) << c.what;
    EXPECT_EQ(Names(this->*c.parent), c.names) << c.what;
    std::vector<int> orders = Orders(this->*c.parent);
    for (size_t i = 0; i < orders.size(); ++i) {
      // The history keeps a key of its own, so its index is not compared. For T2 dropped on T1 the
      // others get list 0, T2 1, T1 2 and F 3.
      if (ChildrenInDisplayOrder(nodes_, this->*c.parent)[i]->GetKind() == NODE_HISTORY) continue;
      EXPECT_EQ(orders[i], static_cast<int>(i)) << c.what;
    }
    EXPECT_EQ(out.hints, std::vector<int>{0}) << c.what;
    // The array stays in tree order: every node after its parent.
    for (int i = 0; i < nodes_.GetSize(); ++i) {
      CZVRKNode* n = nodes_.GetAt(i);
      CZVRKNode* p = DisplayParent(nodes_, *n);
      // A node at the top has no display parent and so nothing it must come after.
      if (p) {
        EXPECT_LT(nodes_.IndexOf(p), i) << c.what << " " << n->GetName();
      }
    }
  }
}

TEST_F(TreeFixture, RefusedDropsChangeNothing) {
  // One snapshot serves all cases, because every refused drop must leave the tree exactly as the
  // first one found it.
  auto before = Snapshot();
  struct Case {
    const char* what;
    CZVRKNode* source;
    CZVRKNode* target;
  } cases[] = {
      {"onto itself", t1_, t1_},
      {"folder onto its own descendant", folder_, t4_},
      {"folder onto its own child folder", folder_, sub_},
      {"code table onto a table", code_, t1_},
      {"table onto the code root", t1_, nodes_.FindByKind(NODE_CODE_GEN)},
      {"the table list", list_, t1_},
      {"a root", root_, folder_},
      {"the history", history_, t1_},
      {"no target", t1_, nullptr},
  };
  for (const Case& c : cases) {
    // The plan is asked on its own, then the drop as a move and as a copy, so that all three agree
    // on the refusal. No copier is passed, as a refused copy has nothing to hand over.
    EXPECT_FALSE(PlanDrop(nodes_, c.source, c.target, nullptr)) << c.what;
    EXPECT_FALSE(DropBranch(nodes_, c.source, c.target, false, nullptr).done) << c.what;
    EXPECT_FALSE(DropBranch(nodes_, c.source, c.target, true, nullptr).done) << c.what;
    EXPECT_EQ(Snapshot(), before) << c.what;
  }
}

// Stands in for the copying of the objects behind the nodes. Names are taken as text at the moment
// of the call, so a recorded "T3~01" proves that the new node had its unique name before its
// object was copied.
class RecordingCopier : public BranchObjectCopier {
 public:
  void CopyTableObject(CZVRKNode* from, CZVRKNode* to) override { tables.push_back({from->GetName(), to->GetName()}); }
  void CopyCodeTableObject(CZVRKNode* from, CZVRKNode* to) override { codes.push_back({from->GetName(), to->GetName()}); }
  std::vector<std::pair<std::string, std::string>> tables, codes;
};

TEST_F(TreeFixture, CopiedFolderBringsEveryTableAlongUnderUniqueNames) {
  int before = nodes_.GetSize();
  RecordingCopier copier;
  DropOutcome out = DropBranch(nodes_, folder_, t1_, true, &copier);
  ASSERT_TRUE(out.done);
  // Four new nodes: the folder F, its table T3, the inner folder G and G's table T4.
  EXPECT_EQ(nodes_.GetSize(), before + 4);
  // One 20 for each of the two copied tables, then the closing 0 that a move gives as well. The
  // copied folders add no hint of their own.
  EXPECT_EQ(out.hints, (std::vector<int>{20, 20, 0}));
  EXPECT_EQ(copier.tables, (std::vector<std::pair<std::string, std::string>>{{"T3", "T3~01"}, {"T4", "T4~01"}}));
  EXPECT_TRUE(copier.codes.empty());
  // The original stays where it was; the copy stands just before T1.
  EXPECT_EQ(Names(root_), (std::vector<std::string>{"テーブル一覧", "F~01", "T1", "F", "T2", "変更履歴"}));
  EXPECT_EQ(Names(folder_), (std::vector<std::string>{"T3", "G"}));
  EXPECT_EQ(Names(out.branch), (std::vector<std::string>{"T3~01", "G~01"}));
  // Index 1 is G~01, which follows T3~01 in the copied folder, so the nesting is copied along with
  // the names.
  EXPECT_EQ(Names(ChildrenInDisplayOrder(nodes_, out.branch)[1]), (std::vector<std::string>{"T4~01"}));
  EXPECT_EQ(out.branch->GetModified(), 1);

  DropOutcome codeCopy = DropBranch(nodes_, code_, code_, true, &copier);
  EXPECT_FALSE(codeCopy.done);  // onto itself
  codeCopy = DropBranch(nodes_, code_, nodes_.FindByKind(NODE_CODE_LIST), true, &copier);
  ASSERT_TRUE(codeCopy.done);
  EXPECT_EQ(codeCopy.hints, (std::vector<int>{26, 0}));
  // The same copier was passed to the refused drop before, so a single entry also shows that the
  // refusal copied nothing.
  EXPECT_EQ(copier.codes, (std::vector<std::pair<std::string, std::string>>{{"C1", "C1~01"}}));
}

TEST(TreeLabelEdit, WhichKindsMayBeRenamedInPlace) {
  for (int kind = -1; kind <= 19; ++kind) {
    LabelEditStart s = CheckLabelEditStart(kind);
    // Stays empty for the kinds that may be renamed, but also for 7, -1 and 19: those are refused
    // without a message.
    std::string want;
    bool allowed = kind == 2 || kind == 3 || kind == 5 || kind == 15 || kind == 17;
    if (kind == 11 || kind == 12) {
      want = "データ一覧で名称をセットしてください。";
    } else if (kind == 13) {
      want = "一覧表でテーブルを指定してください。";
    } else if (kind == 0 || kind == 1 || kind == 4 || kind == 6 || kind == 8 || kind == 9 || kind == 10 ||
               kind == 14 || kind == 16 || kind == 18) {
      want = "固定名称です、名称の変更は出来ません";
    }
    EXPECT_EQ(s.allowed, allowed) << kind;
    EXPECT_EQ(s.message, want) << kind;
  }
}

TEST_F(TreeFixture, NewLabelIsRefusedWhenAnyOtherNodeHasIt) {
  // "T1" is taken twice: once by a table, once by an ER diagram.
  Add(NODE_ER, "T1", nodes_.FindByKind(NODE_ER_ROOT), 1);
  LabelEditEnd dup = CheckLabelEditEnd(nodes_, sub_, "T1");
  EXPECT_FALSE(dup.accepted);
  // One message for each other node with the name, so the table and the diagram give the same text
  // twice.
  EXPECT_EQ(dup.messages, (std::vector<std::string>(2, "既に同じ名称がセットされています。\n元に戻します。")));

  // The edited node is left out of the comparison; otherwise ending an edit without a change would
  // be refused.
  LabelEditEnd same = CheckLabelEditEnd(nodes_, sub_, "G");  // its own name
  EXPECT_TRUE(same.accepted);
  EXPECT_TRUE(same.messages.empty());

  LabelEditEnd fresh = CheckLabelEditEnd(nodes_, sub_, "新しい名前");
  EXPECT_TRUE(fresh.accepted);

  // An empty label is refused silently, unlike a duplicate.
  LabelEditEnd empty = CheckLabelEditEnd(nodes_, sub_, "");
  EXPECT_FALSE(empty.accepted);
  EXPECT_TRUE(empty.messages.empty());
}

}  // namespace

TEST(TreeOrder, KeysSortAsNumbersAndNodesWithoutAParentStandAtTheTop) {
  CZVRKNodeArray nodes;
  // Ids and parent ids are given by hand, which allows parents that are missing, repeated or
  // circular.
  auto add = [&](const char* name, int id, int parent, int order, int kind = NODE_TBL_FOLDER) {
    CZVRKNode* n = nodes.AddNode(kind, name, id, parent);
    n->SetOrder(order);
    return n;
  };
  // Nodes of a cycle come first in the array: they belong to no tree.
  add("C1", 20, 21, 0);
  add("C2", 21, 20, 0);
  CZVRKNode* r = add("R", 1, 0, 0);
  add("Hist", 2, 1, 0, NODE_HISTORY);  // 99998
  add("Big", 3, 1, 10000);
  add("Neg5", 4, 1, -5);
  add("K1000", 6, 1, 1000);
  add("Five", 7, 1, 5);
  add("K100", 8, 1, 100);
  add("Neg10", 9, 1, -10);
  add("FiveToo", 10, 1, 5);  // equal keys keep array order
  add("K99", 11, 1, 99);
  add("Orphan", 12, 99, 1);  // its parent is not there
  add("Self", 5, 5, 2);      // names itself
  add("Child", 13, 7, 0);
  add("Twin", 7, 1, 3);  // a second node of id 7: the first one has the children

  std::vector<std::string> children;
  for (CZVRKNode* n : ChildrenInDisplayOrder(nodes, r)) children.push_back(n->GetName());
  // By key: -10, -5, 3, 5, 5, 99, 100, 1000, 10000, then the history. Negative keys also compare
  // as numbers, so -10 comes before -5.
  EXPECT_EQ(children, (std::vector<std::string>{"Neg10", "Neg5", "Twin", "Five", "FiveToo", "K99", "K100", "K1000",
                                                "Big", "Hist"}));
  std::vector<std::string> top;
  for (CZVRKNode* n : ChildrenInDisplayOrder(nodes, nullptr)) top.push_back(n->GetName());
  // A null parent asks for the top level: R has key 0, Orphan 1 and Self 2. C1 and C2 are missing
  // because each has the other as an existing parent.
  EXPECT_EQ(top, (std::vector<std::string>{"R", "Orphan", "Self"}));

  PutNodesInTreeOrder(nodes);
  std::vector<std::string> all;
  for (int i = 0; i < nodes.GetSize(); ++i) all.push_back(nodes.GetAt(i)->GetName());
  // All 16 nodes are still there. Nodes of the cycle cannot be reached from the top, so they are
  // put at the end instead of being lost. Child follows Five and not Twin, as Five came first in
  // the array.
  EXPECT_EQ(all, (std::vector<std::string>{"R", "Neg10", "Neg5", "Twin", "Five", "Child", "FiveToo", "K99", "K100",
                                           "K1000", "Big", "Hist", "Orphan", "Self", "C1", "C2"}));
}

namespace {

// The odd tree above (cycle, orphan, a node naming itself, keys beyond
// three digits, and when asked a second node of an id), built afresh into
// `nodes`.
void BuildOddTree(CZVRKNodeArray& nodes, bool twin = false) {
  auto add = [&](const char* name, int id, int parent, int order, int kind = NODE_TBL_FOLDER) {
    nodes.AddNode(kind, name, id, parent)->SetOrder(order);
  };
  add("C1", 20, 21, 0);
  add("C2", 21, 20, 0);
  add("R", 1, 0, 0);
  add("Hist", 2, 1, 0, NODE_HISTORY);
  add("Big", 3, 1, 10000);
  add("K1000", 6, 1, 1000);
  add("Five", 7, 1, 5);
  add("K100", 8, 1, 100);
  add("Orphan", 12, 99, 1);
  add("Self", 5, 5, 2);
  add("Child", 13, 7, 0);
  add("Grandchild", 14, 13, 0);
  // Twin shares id 7 with Five but has the lower key 3. Five is first in the array as built, while
  // sorting puts Twin first, and Child then belongs to Twin.
  if (twin) add("Twin", 7, 1, 3);
  // Has the same key 1 as Orphan, also at the top, so array order decides and Orphan stays ahead.
  add("Second", 15, 0, 1);
}

// Gives the first node of that name, or null when there is none; callers use the result unchecked,
// so they must ask for names that the tree has.
CZVRKNode* Named(const CZVRKNodeArray& nodes, const std::string& name) {
  for (int i = 0; i < nodes.GetSize(); ++i)
    if (nodes.GetAt(i)->GetName() == name) return nodes.GetAt(i);
  return nullptr;
}

std::vector<std::string> ArrayNames(const CZVRKNodeArray& nodes) {
  std::vector<std::string> out;
  for (int i = 0; i < nodes.GetSize(); ++i) out.push_back(nodes.GetAt(i)->GetName());
  return out;
}

}  // namespace

TEST(TreeOrder, ResortingOneBranchGivesWhatResortingTheWholeTreeGives) {
  // Under each parent two nodes are added (one with a child of its own)
  // and the parent's children renumbered; the array, in tree order
  // before, is then re-sorted by branch in one copy and whole in another.
  // With a second node of an id, sorting can hand the children to the
  // other one: the whole tree is sorted then.
  for (const char* parentName : {"R", "Five", "Child", "Grandchild", "Orphan", "Self", "Second", "C1", "Twin"}) {
    for (auto [sortedBefore, twin] : {std::pair{true, false}, {false, false}, {true, true}}) {
      // Without the twin there is no such node, and Named would give null.
      if (!twin && std::string(parentName) == "Twin") continue;
      SCOPED_TRACE(std::string(parentName) + (sortedBefore ? ", array in tree order" : ", array as built") +
                   (twin ? ", with a twin" : ""));
      CZVRKNodeArray branch, whole;
      for (CZVRKNodeArray* nodes : {&branch, &whole}) {
        BuildOddTree(*nodes, twin);
        if (sortedBefore) PutNodesInTreeOrder(*nodes);
      }
      // With a twin the array does not count as being in tree order even right after a full sort,
      // since another sort could move the children again.
      EXPECT_EQ(branch.IsInTreeOrder(), sortedBefore && !twin);
      for (CZVRKNodeArray* nodes : {&branch, &whole}) {
        CZVRKNode* parent = Named(*nodes, parentName);
        // Must be read before the nodes are added: adding one clears the record, and the branch
        // sort needs to know whether the rest of the array was in order.
        const bool was = nodes->IsInTreeOrder();
        CZVRKNode* a = nodes->AddNode(NODE_TBL_FOLDER, "NewA", nodes->GetNextId(), parent->GetId());
        // Under R, key 99 puts NewA between Five (5) and K100 (100), while NewB with key 1 goes
        // before Five. Both arrays get the same steps, so ids and keys match.
        a->SetOrder(99);
        nodes->AddNode(NODE_TBL, "NewChild", nodes->GetNextId(), a->GetId());
        nodes->AddNode(NODE_TBL, "NewB", nodes->GetNextId(), parent->GetId())->SetOrder(1);
        // The children are first listed by their present keys and then renumbered in that order,
        // so the sort that follows works on the new keys.
        RenumberInOrder(*nodes, ChildrenInDisplayOrder(*nodes, parent));
        if (nodes == &branch)
          PutBranchInTreeOrder(*nodes, parent, was);
        else
          PutNodesInTreeOrder(*nodes);
      }
      EXPECT_EQ(ArrayNames(branch), ArrayNames(whole));
      // Holds for the array as built too: when the array was not in order before, the branch call
      // must still leave the whole of it sorted.
      EXPECT_EQ(branch.IsInTreeOrder(), !twin);
    }
  }
}

TEST(TreeOrder, AnyChangeThatCanMoveANodeForgetsThatTheArrayIsInTreeOrder) {
  // Each change is run on a freshly built and sorted tree, so one change cannot hide the effect of
  // another.
  const std::vector<std::pair<const char*, std::function<void(CZVRKNodeArray&)>>> changes = {
      {"order", [](CZVRKNodeArray& n) { Named(n, "K100")->SetOrder(7); }},
      {"kind", [](CZVRKNodeArray& n) { Named(n, "K100")->SetKind(NODE_HISTORY_PULL); }},
      {"parent id", [](CZVRKNodeArray& n) { Named(n, "K100")->SetParentId(7); }},
      {"id", [](CZVRKNodeArray& n) { Named(n, "Five")->SetId(40); }},
      {"node added", [](CZVRKNodeArray& n) { n.AddNode(NODE_TBL, "T", n.GetNextId(), 1); }},
      {"node removed", [](CZVRKNodeArray& n) { n.RemoveNode(Named(n, "K100")); }},
      {"node moved in the array", [](CZVRKNodeArray& n) { n.MoveNode(0, 3); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    CZVRKNodeArray nodes;
    // Built without the twin, because with one the array would never count as being in tree order
    // and the check below would stop the test.
    BuildOddTree(nodes);
    PutNodesInTreeOrder(nodes);
    ASSERT_TRUE(nodes.IsInTreeOrder());
    // Setting what a node has already changes nothing.
    Named(nodes, "K100")->SetOrder(Named(nodes, "K100")->GetOrder());
    // Guards against clearing the record on every setter call, which would cost a full sort after
    // a change that changed nothing.
    EXPECT_TRUE(nodes.IsInTreeOrder());
    change(nodes);
    EXPECT_FALSE(nodes.IsInTreeOrder());
  }
}
