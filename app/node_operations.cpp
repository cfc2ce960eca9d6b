// Changes of the project tree: adding, copying, moving, renaming and
// deleting nodes together with the model objects that hang on them. The
// order numbers and the tree order are kept on the node model; the tree
// view follows the node list, which tells it of each operation once, when
// the operation is whole (a ChangeBatch around it). The update hints go to
// the screens and the tree for what they do beyond showing the nodes.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "app/project_document.h"
#include "app/tree_order.h"
#include "history/database/data_list_db_ctrl.h"
#include "history/version_list.h"
#include "model/code_tables.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/files.h"
#include "platform/prompts.h"

namespace {

const char kDeleteSetQuestion[] = "フォルダ内の全データテーブルが削除されます、よろしいですか？";
const char kDeleteChildrenQuestion[] = "下位にドキュメントが存在します。\n全て削除してもよろしいですか？";
const char kUnsafeName[] = "この名前はファイル名またはフォルダ名に使えません。\n別の名前を入力してください。";

// MoveNode asks this about the sibling it would swap with; for these kinds it refuses the move
// before any order number changes.
bool IsFixedNeighbour(int kind) {
  switch (kind) {
    case NODE_TBL_LIST:
    case NODE_HISTORY:
    case NODE_DATA_LIST:
    case NODE_DATA_TBL_LIST:
    case NODE_CODE_LIST:
    case NODE_HISTORY_PULL:
      return true;
    default:
      return false;
  }
}

// A new node goes after its siblings until they are numbered again (the
// change history and the history extract still stand after it).
constexpr int kAppendOrder = 99997;

}  // namespace

// The linked parent counts first; a node whose link is not set is found through its parent id.
// Null for a null node and for one whose parent id finds nothing, which callers use as their test
// for a root.
CZVRKNode* CQuillmarkDoc::ParentOf(const CZVRKNode* node) const {
  if (!node) return nullptr;
  return node->GetParent() ? node->GetParent() : m_nodes->FindById(node->GetParentId());
}

// A leaf cannot take children, so adding at a leaf adds beside it, under its parent. The node
// returned has its final place only when no numbering hold is on.
CZVRKNode* CQuillmarkDoc::AddChildNode(CZVRKNode* target, int kind, const std::string& name) {
  if (!target) return nullptr;
  CZVRKNodeArray::ChangeBatch batch(m_nodes.get());
  CZVRKNode* parent = NodeKindIsLeaf(target->GetKind()) ? ParentOf(target) : target;
  if (!parent) return nullptr;
  // Asked before the node goes in, so that it describes the list without it; RenumberBranch needs
  // that earlier state.
  const bool wasInTreeOrder = m_nodes->IsInTreeOrder();
  CZVRKNode* node = m_nodes->AddNode(kind, name, m_nodes->GetNextId(), parent->GetId());
  if (!node) return nullptr;
  node->SetParent(parent);
  node->SetModified(1);
  node->SetFileName(m_nodes->MakeFileName(node));
  node->SetOrder(kAppendOrder);
  // Under a hold the node keeps its provisional order number and only the parent's id is noted;
  // HoldBranchNumbering numbers the branch at release. The tree-order state is stored for the
  // first addition alone, since later ones would already see the unsorted nodes.
  if (m_branchHolds.Held()) {
    if (m_branchHolds.Empty()) m_heldWasInTreeOrder = wasInTreeOrder;
    m_branchHolds.Keep(parent->GetId());
    return node;
  }
  RenumberBranch(parent, wasInTreeOrder);
  return node;
}

// Lets a run of AddChildNode calls share one numbering: hold true starts collecting the parents'
// ids, hold false renumbers the branches collected.
void CQuillmarkDoc::HoldBranchNumbering(bool hold) {
  if (hold) {
    m_branchHolds.Hold();
    return;
  }
  std::vector<int> ids;
  if (!m_branchHolds.Release(ids) || !m_nodes) return;
  const std::unordered_set<int> held(ids.begin(), ids.end());
  CZVRKNodeArray::ChangeBatch batch(m_nodes.get());
  bool first = true;
  for (int id : ids) {
    // Ids are kept instead of pointers because a parent may be deleted during the hold; one that
    // is gone is skipped.
    CZVRKNode* parent = m_nodes->FindById(id);
    if (!parent) continue;
    // A branch inside another one waiting is numbered with it.
    bool inner = false;
    const CZVRKNode* above = ParentOf(parent);
    // Climbs towards the root looking for another waiting branch. With 10 and 25 waiting and 25
    // below 10, only 10 is passed to RenumberBranch. The step limit ends the climb even if damaged
    // parent ids form a ring.
    for (int steps = 0; above && !inner && steps <= m_nodes->GetSize(); ++steps) {
      inner = held.count(above->GetId()) != 0;
      above = ParentOf(above);
    }
    if (inner) continue;
    // The first branch gets the state from before the first held addition. After that the list has
    // been rearranged by the previous pass, so it is asked again.
    RenumberBranch(parent, first ? m_heldWasInTreeOrder : m_nodes->IsInTreeOrder());
    first = false;
  }
}

// The table object is made after the node because it is created for it. Without a given place the
// node goes under the table root; null when no node could be added.
CZVRKNode* CQuillmarkDoc::NewTableNode(CZVRKNode* at) {
  CZVRKNodeArray::ChangeBatch batch(m_nodes.get());
  CZVRKNode* target = at ? at : m_nodes->FindByKind(NODE_TBL_ROOT);
  CZVRKNode* node = AddChildNode(target, NODE_TBL, "新TBL_定義");
  if (!node) return nullptr;
  if (CZVRKTable* table = m_tables->CreateTableForNode(node)) table->UpdateNodeText();
  m_tables->SortTables();
  m_app.Host().UpdateAllOpenScreens(kHintTableAdded);
  return node;
}

CZVRKNode* CQuillmarkDoc::NewCodeTableNode(CZVRKNode* at) {
  CZVRKNodeArray::ChangeBatch batch(m_nodes.get());
  CZVRKNode* target = at ? at : m_nodes->FindByKind(NODE_CODE_GEN);
  CZVRKNode* node = AddChildNode(target, NODE_CODE, "Code_定義");
  if (!node) return nullptr;
  CZCode_Arry* arry = m_codes->AddArry();
  arry->BindNode(node);
  arry->SetNumber(99999);
  arry->SetName(node->GetName());
  return node;
}

// Makes two nodes, the set and the list inside it, and returns the inner one. DeleteSelectedNode
// climbs back from that list node to the set.
CZVRKNode* CQuillmarkDoc::NewDataSetNode() {
  CZVRKNodeArray::ChangeBatch batch(m_nodes.get());
  CZVRKNode* root = m_nodes->FindByKind(NODE_DATA_GEN);
  if (!root) return nullptr;
  CZVRKNode* setNode = AddChildNode(root, NODE_DATA_SET, "新DATA_定義");
  if (!setNode) return nullptr;
  CZVRKNode* listNode = AddChildNode(setNode, NODE_DATA_TBL_LIST, "データリスト");
  if (!listNode) return nullptr;
  // The list node shows the set's name, so the text it was created with is replaced at once.
  listNode->SetName(setNode->GetName());
  if (CZProjectTree* tree = Tree()) tree->OnUpdate(kHintRefresh);
  return listNode;
}

// Makes the tree node only; no CZDataTable is created or bound to it here.
CZVRKNode* CQuillmarkDoc::NewDataTableNode(CZVRKNode* at) {
  CZVRKNodeArray::ChangeBatch batch(m_nodes.get());
  CZVRKNode* target = at ? at : m_nodes->FindByKind(NODE_DATA_GEN);
  CZVRKNode* node = AddChildNode(target, NODE_DATA_TBL, "DATA_TBL_");
  if (!node) return nullptr;
  if (CZProjectTree* tree = Tree()) tree->OnUpdate(kHintRefresh);
  return node;
}

CZVRKNode* CQuillmarkDoc::EnsureHistoryNode() {
  if (CZVRKNode* node = m_nodes->FindByKind(NODE_HISTORY)) return node;
  CZVRKNode* root = m_nodes->FindByKind(NODE_TBL_ROOT);
  return root ? AddChildNode(root, NODE_HISTORY, "変更履歴") : nullptr;
}

CZVRKNode* CQuillmarkDoc::FindHistoryPullNode() const { return m_nodes->FindByKind(NODE_HISTORY_PULL); }

// The copy becomes a sibling of its source. The node is placed and numbered first, then the table
// or code table behind it is copied; for other kinds the node alone is copied. 0 when nothing is
// selected or the source has no parent.
int CQuillmarkDoc::CopyNode(CZVRKNode* source) {
  CZVRKNodeArray::ChangeBatch batch(m_nodes.get());
  if (!source && Tree()) source = Tree()->GetSelectedNode();
  CZVRKNode* parent = ParentOf(source);
  if (!parent) return 0;
  const bool wasInTreeOrder = m_nodes->IsInTreeOrder();
  CZVRKNode* copy = m_nodes->CopyNodeUnder(source, parent);
  if (!copy) return 0;
  copy->SetOrder(kAppendOrder);
  RenumberBranch(parent, wasInTreeOrder);
  if (source->GetKind() == NODE_TBL) {
    m_tables->CopyTable(source, copy);
    m_app.Host().UpdateAllOpenScreens(kHintTableCopied);
  } else if (source->GetKind() == NODE_CODE) {
    m_codes->CopyArry(source, copy);
    m_app.Host().UpdateAllOpenScreens(kHintCodeCopied);
  }
  return 1;
}

// Swaps the node with its displayed neighbour: direction 1 is up, any other value down. Of A, B,
// C, moving B with 1 picks index 0 (A), otherwise index 2 (C); moving A up gives -1 and returns 0.
int CQuillmarkDoc::MoveNode(int direction, CZVRKNode* node) {
  if (!node && Tree()) node = Tree()->GetSelectedNode();
  if (!node || m_nodes->IndexOf(node) < 0) return 0;
  std::vector<CZVRKNode*> siblings = ChildrenInDisplayOrder(*m_nodes, DisplayParent(*m_nodes, *node));
  auto pos = std::find(siblings.begin(), siblings.end(), node) - siblings.begin();
  const long other = direction == 1 ? pos - 1 : pos + 1;
  if (other < 0 || other >= static_cast<long>(siblings.size())) return 0;
  CZVRKNode* neighbour = siblings[other];
  if (IsFixedNeighbour(neighbour->GetKind())) return 0;
  CZVRKNodeArray::ChangeBatch batch(m_nodes.get());
  const bool wasInTreeOrder = m_nodes->IsInTreeOrder();
  // The node's own key is saved before it is overwritten. With keys 3 and 4 the node takes 4 and
  // the neighbour the saved 3; read afterwards, both would end at 4.
  const int mine = node->GetSortKey();
  node->SetOrder(neighbour->GetSortKey());
  neighbour->SetOrder(mine);
  node->SetModified(1);
  neighbour->SetModified(1);
  // Only the two siblings changed places: their parent's branch is sorted.
  PutBranchInTreeOrder(*m_nodes, DisplayParent(*m_nodes, *node), wasInTreeOrder);
  m_app.Host().UpdateAllOpenScreens(kHintRefresh);
  // Keeps the moved node selected, so that a further move called without a node acts on it again.
  if (CZProjectTree* tree = Tree()) tree->SelectNode(node);
  return 1;
}

// A node with a table is renamed through the table name dialog, any other by editing its label in
// the tree. The result 1 does not tell whether the name changed.
int CQuillmarkDoc::RenameNode(CZVRKNode* node) {
  if (!node && Tree()) node = Tree()->GetSelectedNode();
  if (!node) return 0;
  if (CZVRKTable* table = m_tables->FindByNode(node)) {
    int openEditor = 1;
    m_app.Host().InputTableName(table, 1, openEditor);
    if (openEditor) OpenNode(node);
    return 1;
  }
  if (CZProjectTree* tree = Tree()) tree->EditNodeLabel(node);
  return 1;
}

int CQuillmarkDoc::ApplyNodeLabel(CZVRKNode* node, const std::string& text) {
  if (!node) return 0;
  // A save names the diagram file after its node, so the text is tested together with the
  // extension. A refused name leaves the node as it was.
  if (node->GetKind() == NODE_ER && !files::IsSafeName(text + ".ERZ")) {
    Prompts().Message(kUnsafeName);
    return 0;
  }
  node->SetName(text);
  node->SetNameSuffix(0);
  node->SetModified(1);
  // The table or code table behind the node carries the name too and must follow it.
  if (CZVRKTable* table = m_tables->FindByNode(node)) table->SetLogicalName(text);
  if (CZCode_Arry* arry = m_codes->FindByNode(node)) arry->SetName(text);
  return 1;
}

void CQuillmarkDoc::DeleteSelectedNode() {
  CZVRKNode* node = Tree() ? Tree()->GetSelectedNode() : nullptr;
  if (!node) return;
  // The list node stands for its data set: deleting the parent takes both, where deleting the list
  // alone would leave an empty set node.
  if (node->GetKind() == NODE_DATA_TBL_LIST && ParentOf(node))
    DeleteNode(ParentOf(node));
  else
    DeleteNode(node);
}

// Asks first for a data set, even one without children, and for any node with children. Cancel is
// the preset answer and returns 0 before anything is touched.
int CQuillmarkDoc::DeleteNode(CZVRKNode* node) {
  if (!node || m_nodes->IndexOf(node) < 0) return 0;
  const char* question = nullptr;
  CZVRKNodeArray::ChangeBatch batch(m_nodes.get());
  if (node->GetKind() == NODE_DATA_SET)
    question = kDeleteSetQuestion;
  else if (m_nodes->HasChildren(node))
    question = kDeleteChildrenQuestion;
  if (question &&
      Prompts().Message(question, PromptButtons::kOkCancel, PromptAnswer::kCancel) != PromptAnswer::kOk)
    return 0;
  DeleteNodeWithObjects(node);
  return 1;
}

void CQuillmarkDoc::DeleteNodeWithObjects(CZVRKNode* node) {
  // Looked up now, because the node is gone when its former siblings are renumbered.
  CZVRKNode* parent = ParentOf(node);
  // Deleting tables reads the diagrams not loaded yet, to take the tables
  // out of them: one hold of the folder serves the whole deletion, and
  // when the user stops waiting for it they are left as their files are
  // (as a diagram that cannot be read is).
  files::ReadHold hold;
  // RemoveTableObjects comes back here for each data table's node, so a refusal already given must
  // hold for these inner calls. Restoring the old value at the end lets the next deletion ask
  // again.
  const bool refusedBefore = m_diagramReadsRefused;
  // The folder is held only when needed: deleting a diagram or an empty folder has no table below
  // it and waits for nobody. A null hold means refused, and RemoveTableObjects then passes no
  // unloaded files.
  if (!refusedBefore && !m_readHold.lock() && !UnloadedDiagramFiles().empty() && HasTableBelow(node))
    m_diagramReadsRefused = !(hold = HoldFolderForReading());
  RemoveNodeObjects(node);
  m_diagramReadsRefused = refusedBefore;
  RenumberChildren(-1, parent);
  m_app.Host().UpdateAllOpenScreens(kHintNodeDeleted);
  m_treeChanged = 1;
}

// Takes the node down from the outside in: its screen, its model objects, its children, then the
// node. Numbering and screen updates are left to DeleteNodeWithObjects. A pointer no longer in the
// list returns 0 before it is used.
int CQuillmarkDoc::RemoveNodeObjects(CZVRKNode* node) {
  if (!node || m_nodes->IndexOf(node) < 0) return 0;
  const int id = node->GetId();
  // The screen closes first, while the objects it shows still exist.
  if (node->GetDocument()) {
    node->GetDocument()->CloseDocument();
    node->SetDocument(nullptr);
  }
  switch (node->GetKind()) {
    case NODE_TBL:
      // Every table bound to the node goes (a damaged list may bind two):
      // none is left holding the deleted node.
      if (!m_tables->FindByNode(node)) RemoveTableObjects(m_tables->FindByNodeId(id));
      while (CZVRKTable* table = m_tables->FindByNode(node)) RemoveTableObjects(table);
      break;
    case NODE_ER:
      m_diagrams->Remove(id);
      break;
    case NODE_DATA_TBL_LIST:
      while (CZDataTableList* set = m_data->FindSetByNode(node)) {
        // Backwards, because removing a data table's node also takes the table out of this set.
        for (int j = set->GetSize() - 1; j >= 0; --j) {
          CZDataTable* dt = set->GetAt(j);
          if (dt && dt->GetNode()) RemoveNodeObjects(dt->GetNode());
        }
        m_data->RemoveSet(set);
      }
      break;
    case NODE_DATA_TBL:
      while (CZDataTable* dt = m_data->FindTableByNode(node)) m_data->RemoveTable(dt);
      break;
    case NODE_CODE:
      // An arry not linked to the node by pointer is still found by the node's id.
      if (!m_codes->FindByNode(node))
        if (CZCode_Arry* arry = m_codes->FindByNodeId(id)) m_codes->RemoveArry(arry);
      while (CZCode_Arry* arry = m_codes->FindByNode(node)) m_codes->RemoveArry(arry);
      break;
    default:
      break;
  }
  // Collected before any is removed, since removal shifts the indexes being walked. The node
  // itself is left out, or one naming itself as parent would recurse without end.
  std::vector<CZVRKNode*> children;
  for (int i = 0; i < m_nodes->GetSize(); ++i)
    if (m_nodes->GetAt(i) != node && m_nodes->GetAt(i)->GetParentId() == id) children.push_back(m_nodes->GetAt(i));
  for (auto it = children.rbegin(); it != children.rend(); ++it) RemoveNodeObjects(*it);
  // Tested again because the removals above may have taken the node already.
  if (m_nodes->IndexOf(node) >= 0) m_nodes->RemoveNode(node);
  return 1;
}

// Removes the table's test data first, then the table, then its elements in the diagrams, so that
// nothing keeps pointing at it.
void CQuillmarkDoc::RemoveTableObjects(CZVRKTable* table) {
  if (!table) return;
  // Copied now; the table no longer exists when the diagrams are searched for this id.
  const int tableNodeId = table->GetNodeId();
  for (int i = 0; i < m_data->GetSize(); ++i) {
    CZDataTableList* set = m_data->GetAt(i);
    for (int j = set->GetSize() - 1; j >= 0; --j) {
      CZDataTable* dt = set->GetAt(j);
      if (!dt) continue;
      // A data table belongs here by pointer or, if not linked, by node id. Ids below 1 are not
      // compared: with id 0 every unbound data table would match.
      if (dt->GetTable() != table && (tableNodeId < 1 || dt->GetTableNodeId() != tableNodeId)) continue;
      // A data table that no node shows goes as well: it would point at
      // the freed table.
      CZVRKNode* dtNode = dt->GetNode();
      // Taken out before its node is deleted, so that the nested deletion does not find it and
      // remove it a second time.
      set->RemoveTable(dt);
      if (dtNode) DeleteNodeWithObjects(dtNode);
    }
  }
  m_tables->RemoveTable(table);
  m_tables->SortTables();
  if (tableNodeId < 1) return;
  // Diagrams name their tables by this id, and so may copied diagram
  // elements and files not written since: a new table under it would
  // stand where this one stood.
  m_nodes->ReserveId(tableNodeId);
  // The diagrams not loaded are read as one save left them; unread, they
  // keep naming the table, whose id stays reserved.
  std::vector<CZProjectDiagrams::File> unloaded = m_diagramReadsRefused ? std::vector<CZProjectDiagrams::File>()
                                                                         : UnloadedDiagramFiles();
  files::ReadHold hold;
  // Inside DeleteNodeWithObjects this returns the hold already taken, without another wait. If it
  // is refused, the loaded diagrams still drop the table.
  if (!unloaded.empty() && !(hold = HoldFolderForReading())) unloaded.clear();
  for (int nodeId : m_diagrams->DropTable(tableNodeId, unloaded))
    if (CZVRKNode* erNode = m_nodes->FindById(nodeId)) erNode->SetModified(1);
}

// Keeps just the diagrams whose file exists but was not read; one read incompletely counts as
// loaded and is left out.
std::vector<CZProjectDiagrams::File> CQuillmarkDoc::UnloadedDiagramFiles() {
  std::vector<CZProjectDiagrams::File> files = DiagramFiles();
  std::erase_if(files, [this](const CZProjectDiagrams::File& f) {
    return m_diagrams->StateOf(f.nodeId) != CZProjectDiagrams::State::kNotLoaded;
  });
  return files;
}

// The node itself counts, so a table node gives true at once; otherwise its children are searched
// by parent id until the first table.
bool CQuillmarkDoc::HasTableBelow(const CZVRKNode* node) const {
  if (!node) return false;
  if (node->GetKind() == NODE_TBL) return true;
  for (int i = 0; i < m_nodes->GetSize(); ++i) {
    const CZVRKNode* child = m_nodes->GetAt(i);
    if (child != node && child->GetParentId() == node->GetId() && HasTableBelow(child)) return true;
  }
  return false;
}

CZVRKTable* CQuillmarkDoc::GetTableOfNode(int nodeId) const { return m_tables->FindByNodeId(nodeId); }

int CQuillmarkDoc::OpenNode(CZVRKNode* node) { return node ? m_app.Host().OpenNodeScreen(node) : 0; }

int CQuillmarkDoc::OpenSelectedNode() { return OpenNode(Tree() ? Tree()->GetSelectedNode() : nullptr); }

// An order of -1 leaves the parent's own number alone. Unlike RenumberBranch, this sorts the whole
// list, so it needs no earlier tree-order state.
void CQuillmarkDoc::RenumberChildren(int order, CZVRKNode* parent) {
  if (parent && order != -1) parent->SetOrder(order);
  RenumberInOrder(*m_nodes, ChildrenInDisplayOrder(*m_nodes, parent));
  SortNodesInTreeOrder();
}

// Numbers first, then sorts, since the sort goes by the new numbers. The flag must be read before
// the change that made this call necessary.
void CQuillmarkDoc::RenumberBranch(CZVRKNode* parent, bool wasInTreeOrder) {
  RenumberInOrder(*m_nodes, ChildrenInDisplayOrder(*m_nodes, parent));
  PutBranchInTreeOrder(*m_nodes, parent, wasInTreeOrder);
}

void CQuillmarkDoc::SortNodesInTreeOrder() { PutNodesInTreeOrder(*m_nodes); }
