#include "model/project_nodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/file_utilities.h"
#include "table_fixtures.h"

using fixture::I32;
using fixture::S;

namespace {

class RecordingDocument : public CZNodeDocument {
 public:
  RecordingDocument(CZVRKNode* node, int* closes) : node_(node), closes_(closes) {}
  void SetDocTitle(const std::string& title) override { title_ = title; }
  void CloseDocument() override {
    ++*closes_;
    node_->SetDocument(nullptr);
    delete this;
  }
  std::string title_;

 private:
  CZVRKNode* node_;
  int* closes_;
};

}  // namespace

TEST(NodeArray, UniqueNamesBySuffix) {
  CZVRKNodeArray nodes;
  EXPECT_EQ("NewER図", nodes.AddNode(NODE_ER, "NewER図", 1, 0)->GetName());
  CZVRKNode* second = nodes.AddNode(NODE_ER, "NewER図", 2, 0);
  EXPECT_EQ("NewER図~01", second->GetName());
  EXPECT_EQ(1, second->GetNameSuffix());
  EXPECT_EQ("NewER図~02", nodes.AddNode(NODE_ER, "NewER図", 3, 0)->GetName());
  // Another kind may carry the same name; data tables keep plain names.
  EXPECT_EQ("NewER図", nodes.AddNode(NODE_CODE, "NewER図", 4, 0)->GetName());
  nodes.AddNode(NODE_DATA_TBL, "DATA_TBL_", 5, 0);
  EXPECT_EQ("DATA_TBL_", nodes.AddNode(NODE_DATA_TBL, "DATA_TBL_", 6, 0)->GetName());
  EXPECT_EQ("未設定", nodes.AddNode(NODE_TBL, "", 7, 0)->GetName());
  EXPECT_EQ(1, nodes.GetModified());
}

TEST(NodeArray, IdsDefaultTreeAndMissingRoots) {
  CZVRKNodeArray nodes;
  ASSERT_EQ(1, nodes.CreateDefaultTree());
  ASSERT_EQ(9, nodes.GetSize());
  EXPECT_EQ(5, nodes.GetNextId());
  CZVRKNode* codes = nodes.FindByKind(NODE_CODE_GEN);
  EXPECT_EQ(9, codes->GetId());
  EXPECT_EQ(1, codes->GetParentId());
  EXPECT_EQ(2, codes->GetOrder());
  nodes.AddMissingRoots();
  EXPECT_EQ(9, nodes.GetSize());

  // A project from before code tables gains the code root and list.
  CZVRKNodeArray old;
  old.AddNode(NODE_TABLE_GEN, "テーブル生成", 1, 0);
  old.AddNode(NODE_DATA_GEN, "データ生成", 2, 0);
  old.AddNode(NODE_ER_ROOT, "ER図", 3, 1);
  old.AddNode(NODE_TBL_ROOT, "テーブル定義", 4, 1);
  old.AddNode(NODE_TBL_LIST, "テーブル一覧", 7, 4);
  old.AddNode(NODE_DATA_LIST, "データ一覧", 8, 2);
  old.AddNode(NODE_TBL, "T", 9, 4);  // holds the id the code root would get
  old.AddMissingRoots();
  CZVRKNode* root = old.FindByKind(NODE_CODE_GEN);
  ASSERT_NE(nullptr, root);
  EXPECT_EQ("コード生成", root->GetName());
  EXPECT_EQ(1, root->GetParentId());
  EXPECT_EQ(2, root->GetOrder());
  EXPECT_NE(9, root->GetId());
  EXPECT_EQ(root->GetId(), old.FindByKind(NODE_CODE_LIST)->GetParentId());
  old.LinkParents();
  EXPECT_EQ(root, old.FindByKind(NODE_CODE_LIST)->GetParent());
}

TEST(NodeArray, FileNamesSortKeysAndCopies) {
  CZVRKNodeArray nodes;
  CZVRKNode* a = nodes.AddNode(NODE_ER, "ER", 1, 0);
  nodes.AddNode(NODE_TBL_LIST, "ER", 2, 0);
  CZVRKNode* b = nodes.AddNode(NODE_ER, "ER", 3, 0);
  EXPECT_EQ("ER~01", b->GetName());
  // One pass in array order: "ER" clashes with node 2, "ER~01" with b.
  EXPECT_EQ("ER~02", nodes.MakeFileName(a));
  EXPECT_EQ("ER~01", nodes.MakeFileName(b));
  CZVRKNode* h = nodes.AddNode(NODE_HISTORY, "変更履歴", 4, 0);
  EXPECT_EQ("HISTORY_DATA.lst", nodes.MakeFileName(h));
  EXPECT_EQ(99998, h->GetSortKey());
  EXPECT_EQ("", nodes.MakeFileName(nodes.AddNode(NODE_CODE_FOLDER, "F", 5, 0)));

  CZVRKNode* parent = nodes.AddNode(NODE_TBL_FOLDER, "P", 6, 0);
  a->SetFileName("a.ERZ");
  a->SetOrder(3);
  a->SetExpanded(0);
  CZVRKNode* copy = nodes.CopyNodeUnder(a, parent);
  EXPECT_EQ(7, copy->GetId());
  EXPECT_EQ(6, copy->GetParentId());
  EXPECT_EQ(parent, copy->GetParent());
  EXPECT_EQ("", copy->GetFileName());
  EXPECT_EQ(0, copy->GetOrder());
  EXPECT_EQ(0, copy->GetExpanded());
  EXPECT_EQ("ER~02", copy->GetName());
}

TEST(NodeArray, RecordRoundTripAndOldVersion) {
  CZVRKNodeArray nodes;
  nodes.CreateDefaultTree();
  nodes.FindById(6)->SetExpanded(0);
  Archive out = Archive::ForStore();
  ASSERT_EQ(1, nodes.Serialize(out));
  // The first element in its exact layout.
  EXPECT_EQ(I32(1) + I32(9) + I32(2) + I32(0) + S("テーブル生成") + S("") + I32(1) + I32(0) + I32(0) + I32(0) + I32(1),
            out.Bytes().substr(0, 8 + 4 + 4 + 13 + 1 + 20));

  Archive in = Archive::ForLoad(out.Bytes());
  CZVRKNodeArray back;
  ASSERT_EQ(1, back.Serialize(in));
  ASSERT_EQ(9, back.GetSize());
  EXPECT_EQ(0, back.FindById(6)->GetExpanded());
  EXPECT_EQ("コード一覧", back.FindById(10)->GetName());

  Archive v1 = Archive::ForLoad(I32(1) + I32(1) + I32(1) + I32(NODE_TBL) + S("T") + S("T") + I32(12) + I32(4) +
                                I32(0) + I32(0));
  CZVRKNodeArray old;
  ASSERT_EQ(1, old.Serialize(v1));
  EXPECT_EQ(1, old.GetAt(0)->GetExpanded());

  CZUtil::ClearFileError();
  Archive bad = Archive::ForLoad(I32(1) + I32(1) + I32(3) + std::string(40, '\0'));
  CZVRKNodeArray none;
  EXPECT_EQ(0, none.Serialize(bad));
  EXPECT_EQ("ファイルのバージョンが異なります。\n....ECODE(CZVRKNode)", CZUtil::LastFileError());
  Archive badList = Archive::ForLoad(I32(2) + I32(0));
  EXPECT_EQ(0, none.Serialize(badList));
  EXPECT_EQ("ファイルのバージョンが異なります。\n....ECODE(CZVRKNodeArray)", CZUtil::LastFileError());
}

TEST(NodeArray, DeletingANodeClosesItsScreen) {
  int closes = 0;
  CZVRKNodeArray nodes;
  CZVRKNode* n = nodes.AddNode(NODE_TBL, "T", 1, 0);
  n->SetDocument(new RecordingDocument(n, &closes));
  nodes.RemoveNode(n);
  EXPECT_EQ(1, closes);
  EXPECT_EQ(0, nodes.GetSize());
}

// Whatever renames a node, its open screen takes the name as it is stored.
TEST(NodeArray, ARenamedNodesScreenTakesItsNewName) {
  int closes = 0;
  CZVRKNodeArray nodes;
  CZVRKNode* n = nodes.AddNode(NODE_CODE, "CD1", 1, 0);
  auto* screen = new RecordingDocument(n, &closes);
  n->SetDocument(screen);
  n->SetName("CD2");
  EXPECT_EQ("CD2", screen->title_);
  n->SetName("");
  EXPECT_EQ("未設定", screen->title_);
  nodes.RemoveNode(n);
  EXPECT_EQ(1, closes);
}

TEST(NodeArray, SortByTreePosition) {
  CZVRKNodeArray nodes;
  for (int pos : {3, 1, 2}) nodes.AddNode(NODE_TBL, "T", pos, 0)->SetTreePosition(pos);
  nodes.SortByTreePosition();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(i + 1, nodes.GetAt(i)->GetId());
}

TEST(NodeArray, LookupsFollowEveryChangeOfIdsParentsAndPlaces) {
  CZVRKNodeArray nodes;
  CZVRKNode* root = nodes.AddNode(NODE_TBL_ROOT, "root", 1, 0);
  CZVRKNode* a = nodes.AddNode(NODE_TBL, "a", 2, 1);
  CZVRKNode* b = nodes.AddNode(NODE_TBL, "b", 3, 1);
  EXPECT_EQ(a, nodes.FindById(2));
  EXPECT_EQ((std::vector<CZVRKNode*>{a, b}), nodes.NodesWithParentId(1));

  // A new id: found under it, no longer under the old one, and the old id
  // is the lowest free one again.
  a->SetId(7);
  EXPECT_EQ(nullptr, nodes.FindById(2));
  EXPECT_EQ(a, nodes.FindById(7));
  EXPECT_EQ(2, nodes.GetNextId());

  // A new parent.
  b->SetParentId(7);
  EXPECT_TRUE(nodes.HasChildren(a));
  EXPECT_EQ(std::vector<CZVRKNode*>{a}, nodes.NodesWithParentId(1));

  // Two nodes of one id (a damaged file): the first in array order counts,
  // also after the array is reordered.
  CZVRKNode* twin = nodes.AddNode(NODE_TBL, "twin", 7, 1);
  EXPECT_EQ(a, nodes.FindById(7));
  nodes.MoveNode(nodes.IndexOf(twin), 0);
  EXPECT_EQ(0, nodes.IndexOf(twin));
  EXPECT_EQ(twin, nodes.FindById(7));
  nodes.RemoveNode(twin);
  EXPECT_EQ(a, nodes.FindById(7));

  // Removal frees the id and the parent's entry; places close up.
  nodes.RemoveNode(b);
  EXPECT_FALSE(nodes.HasChildren(a));
  EXPECT_EQ(nullptr, nodes.FindById(3));
  EXPECT_EQ(1, nodes.IndexOf(a));
  EXPECT_EQ(0, nodes.IndexOf(root));
  EXPECT_EQ(2, nodes.GetNextId());
  nodes.AddNode(NODE_TBL, "c", nodes.GetNextId(), 1);
  EXPECT_EQ(3, nodes.GetNextId());
}

// An id something may still name is never handed out, also when the node
// that had it is removed; ids below and above it still are.
TEST(NodeArray, ReservedIdsAreSkipped) {
  CZVRKNodeArray nodes;
  nodes.CreateDefaultTree();  // ids 1 to 4 and 6 to 10
  nodes.ReserveId(5);
  nodes.ReserveId(12);
  EXPECT_EQ(11, nodes.GetNextId());
  nodes.AddNode(NODE_TBL, "a", nodes.GetNextId(), 4);
  EXPECT_EQ(13, nodes.GetNextId());
  nodes.RemoveNode(nodes.FindById(7));
  EXPECT_EQ(7, nodes.GetNextId());
  nodes.ReserveId(7);
  EXPECT_EQ(13, nodes.GetNextId());
}

TEST(NodeArray, ReorderTakesOnlyAPermutation) {
  CZVRKNodeArray nodes;
  CZVRKNode* a = nodes.AddNode(NODE_TBL, "a", 1, 0);
  CZVRKNode* b = nodes.AddNode(NODE_TBL, "b", 2, 0);
  nodes.Reorder({a, a});  // not every node once: nothing moves
  EXPECT_EQ(a, nodes.GetAt(0));
  nodes.Reorder({b, a});
  EXPECT_EQ(b, nodes.GetAt(0));
  EXPECT_EQ(1, nodes.IndexOf(a));
}

namespace {

// Writes down what it is told, with the nodes as they stand then.
class RecordingListener : public CZNodeListListener {
 public:
  void NodesChanged(CZVRKNodeArray& nodes) override { told.push_back("changed " + Shown(nodes)); }
  void NodeRenamed(CZVRKNodeArray& nodes, CZVRKNode& node) override {
    told.push_back("renamed " + node.GetName() + " " + Shown(nodes));
  }
  void NodeListGone(CZVRKNodeArray&) override { told.push_back("gone"); }
  // Each node as "id:name<parent id#order", in array order.
  static std::string Shown(const CZVRKNodeArray& nodes) {
    std::string out;
    for (int i = 0; i < nodes.GetSize(); ++i) {
      const CZVRKNode* n = nodes.GetAt(i);
      out += (i ? " " : "") + std::to_string(n->GetId()) + ":" + n->GetName() + "<" + std::to_string(n->GetParentId()) +
             "#" + std::to_string(n->GetOrder());
    }
    return out;
  }
  std::vector<std::string> told;
};

}  // namespace

// The project tree follows the nodes by what the array tells it: every
// change it shows is told once and whole, whichever call made it, and what
// it does not show is not told.
TEST(NodeArray, ListenerIsToldOfEveryShownChangeOnceAndWhole) {
  RecordingListener listener;
  CZVRKNodeArray nodes;
  CZVRKNode* root = nodes.AddNode(NODE_TBL_ROOT, "root", 1, 0);
  CZVRKNode* a = nodes.AddNode(NODE_TBL, "a", 2, 1);
  nodes.SetListener(&listener);
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> told;
  } cases[] = {
      {"a node added with its name, id and parent at once",
       [&] { nodes.AddNode(NODE_TBL, "b", 3, 1); },
       {"changed 1:root<0#0 2:a<1#0 3:b<1#0"}},
      {"a second of that name comes with its suffix",
       [&] { nodes.AddNode(NODE_TBL, "b", 4, 1); },
       {"changed 1:root<0#0 2:a<1#0 3:b<1#0 4:b~01<1#0"}},
      {"a new name", [&] { a->SetName("A"); }, {"renamed A 1:root<0#0 2:A<1#0 3:b<1#0 4:b~01<1#0"}},
      {"the same name again", [&] { a->SetName("A"); }, {}},
      {"a new order", [&] { a->SetOrder(5); }, {"changed 1:root<0#0 2:A<1#5 3:b<1#0 4:b~01<1#0"}},
      {"a new parent", [&] { a->SetParentId(3); }, {"changed 1:root<0#0 2:A<3#5 3:b<1#0 4:b~01<1#0"}},
      {"a new kind", [&] { a->SetKind(NODE_TBL_FOLDER); }, {"changed 1:root<0#0 2:A<3#5 3:b<1#0 4:b~01<1#0"}},
      {"what the tree does not show",
       [&] {
         a->SetModified(1);
         a->SetExpanded(0);
         a->SetSearchMark(1);
         a->SetTreePosition(9);
         a->SetTreeItem(a);
       },
       {}},
      {"a node removed", [&] { nodes.RemoveNode(nodes.FindById(4)); }, {"changed 1:root<0#0 2:A<3#5 3:b<1#0"}},
      {"the array reordered", [&] { nodes.MoveNode(0, 2); }, {"changed 2:A<3#5 3:b<1#0 1:root<0#0"}},
      {"many changes in nested batches, told once at the end",
       [&] {
         CZVRKNodeArray::ChangeBatch outer(&nodes);
         nodes.AddNode(NODE_TBL, "c", 5, 1)->SetOrder(2);
         {
           CZVRKNodeArray::ChangeBatch inner(&nodes);
           root->SetName("ROOT");
         }
         EXPECT_TRUE(listener.told.empty());
       },
       {"changed 2:A<3#5 3:b<1#0 1:ROOT<0#0 5:c<1#2"}},
  };
  for (const Case& c : cases) {
    listener.told.clear();
    const unsigned long before = nodes.GetRevision();
    c.change();
    EXPECT_EQ(listener.told, c.told) << c.what;
    EXPECT_EQ(nodes.GetRevision() != before, !c.told.empty()) << c.what;
  }

  // Going, the array says so first and tells nothing after.
  listener.told.clear();
  {
    CZVRKNodeArray gone;
    gone.AddNode(NODE_TBL, "x", 1, 0);
    gone.SetListener(&listener);
  }
  EXPECT_EQ(listener.told, std::vector<std::string>{"gone"});
  nodes.SetListener(nullptr);
}
