// Changes of the project tree: adding, copying, moving, renaming and
// deleting nodes together with the model objects that hang on them. The
// tree control is reached through CZProjectTree; without one (a project
// with no tree view yet) the model side is changed alone.
#include <climits>

#include "app/project_document.h"
#include "history/version_list.h"
#include "model/code_tables.h"
#include "model/er_model_list.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/files.h"
#include "platform/prompts.h"

namespace {

const char kDeleteSetQuestion[] = "フォルダ内の全データテーブルが削除されます、よろしいですか？";
const char kDeleteChildrenQuestion[] = "下位にドキュメントが存在します。\n全て削除してもよろしいですか？";
const char kUnsafeName[] = "この名前はファイル名またはフォルダ名に使えません。\n別の名前を入力してください。";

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

// Node names that become file or folder names.
bool NameIsPathComponent(int kind) {
  return kind == NODE_ER || kind == NODE_DATA_SET || kind == NODE_DATA_TBL_LIST;
}

}  // namespace

CZVRKNode* CQuillmarkDoc::AddChildNode(CZVRKNode* target, int kind, const std::string& name) {
  if (!target) return nullptr;
  CZVRKNode* parent = target;
  if (NodeKindIsLeaf(target->GetKind())) {
    parent = target->GetParent() ? target->GetParent() : m_nodes->FindById(target->GetParentId());
    if (!parent) return nullptr;
  }
  CZVRKNode* node = m_nodes->AddNode(kind, name, m_nodes->GetNextId(), parent->GetId());
  if (!node) return nullptr;
  node->SetParent(parent);
  node->SetModified(1);
  node->SetFileName(m_nodes->MakeFileName(node));
  if (CZProjectTree* tree = Tree()) {
    tree->InsertNodeItem(node);
    RenumberChildren(-1, parent->GetTreeItem());
    tree->SortTreeChildren(parent->GetTreeItem());
  } else {
    // No tree to number from: the new node goes after its siblings.
    int last = -1;
    for (int i = 0; i < m_nodes->GetSize(); ++i) {
      CZVRKNode* n = m_nodes->GetAt(i);
      if (n != node && n->GetParentId() == parent->GetId() && n->GetOrder() > last) last = n->GetOrder();
    }
    node->SetOrder(last + 1);
  }
  return node;
}

CZVRKNode* CQuillmarkDoc::NewTableNode(CZVRKNode* at) {
  CZVRKNode* target = at ? at : m_nodes->FindByKind(NODE_TBL_ROOT);
  CZVRKNode* node = AddChildNode(target, NODE_TBL, "新TBL_定義");
  if (!node) return nullptr;
  if (CZVRKTable* table = m_tables->CreateTableForNode(node)) table->UpdateNodeText();
  m_tables->SortTables();
  m_app.Host().UpdateAllOpenScreens(kHintTableAdded);
  return node;
}

CZVRKNode* CQuillmarkDoc::NewCodeTableNode(CZVRKNode* at) {
  CZVRKNode* target = at ? at : m_nodes->FindByKind(NODE_CODE_GEN);
  CZVRKNode* node = AddChildNode(target, NODE_CODE, "Code_定義");
  if (!node) return nullptr;
  CZCode_Arry* arry = m_codes->AddArry();
  arry->BindNode(node);
  arry->SetNumber(99999);
  arry->SetName(node->GetName());
  return node;
}

CZVRKNode* CQuillmarkDoc::NewDataSetNode() {
  CZVRKNode* root = m_nodes->FindByKind(NODE_DATA_GEN);
  if (!root) return nullptr;
  CZVRKNode* setNode = AddChildNode(root, NODE_DATA_SET, "新DATA_定義");
  if (!setNode) return nullptr;
  CZVRKNode* listNode = AddChildNode(setNode, NODE_DATA_TBL_LIST, "データリスト");
  if (!listNode) return nullptr;
  listNode->SetName(setNode->GetName());
  if (CZProjectTree* tree = Tree()) tree->SetItemText(listNode->GetTreeItem(), listNode->GetName());
  m_app.Host().UpdateProjectViews(kHintRefresh);
  return listNode;
}

CZVRKNode* CQuillmarkDoc::NewDataTableNode(CZVRKNode* at) {
  CZVRKNode* target = at ? at : m_nodes->FindByKind(NODE_DATA_GEN);
  CZVRKNode* node = AddChildNode(target, NODE_DATA_TBL, "DATA_TBL_");
  if (!node) return nullptr;
  m_app.Host().UpdateProjectViews(kHintRefresh);
  return node;
}

CZVRKNode* CQuillmarkDoc::EnsureHistoryNode() {
  if (CZVRKNode* node = m_nodes->FindByKind(NODE_HISTORY)) return node;
  CZVRKNode* root = m_nodes->FindByKind(NODE_TBL_ROOT);
  return root ? AddChildNode(root, NODE_HISTORY, "変更履歴") : nullptr;
}

CZVRKNode* CQuillmarkDoc::FindHistoryPullNode() const { return m_nodes->FindByKind(NODE_HISTORY_PULL); }

int CQuillmarkDoc::CopyNode() {
  CZProjectTree* tree = Tree();
  CZTreeItem item = tree ? tree->GetSelectedItem() : nullptr;
  CZVRKNode* source = item ? m_nodes->FindByTreeItem(item) : nullptr;
  if (!source) return 0;
  CZVRKNode* parent = source->GetParent() ? source->GetParent() : m_nodes->FindById(source->GetParentId());
  if (!parent) return 0;
  CZVRKNode* copy = m_nodes->CopyNodeUnder(source, parent);
  if (!copy) return 0;
  tree->InsertNodeItem(copy);
  RenumberChildren(-1, parent->GetTreeItem());
  if (source->GetKind() == NODE_TBL) {
    m_tables->CopyTable(source, copy);
    tree->SetItemText(copy->GetTreeItem(), copy->GetName());
    m_app.Host().UpdateAllOpenScreens(kHintTableCopied);
  } else if (source->GetKind() == NODE_CODE) {
    m_codes->CopyArry(source, copy);
    tree->SetItemText(copy->GetTreeItem(), copy->GetName());
    m_app.Host().UpdateAllOpenScreens(kHintCodeCopied);
  }
  tree->SortTreeChildren(parent->GetTreeItem());
  return 1;
}

int CQuillmarkDoc::MoveSelectedNode(int direction) {
  CZProjectTree* tree = Tree();
  return tree ? MoveNode(direction, tree->GetSelectedItem()) : 0;
}

int CQuillmarkDoc::MoveNode(int direction, CZTreeItem item) {
  CZProjectTree* tree = Tree();
  CZVRKNode* node = (tree && item) ? m_nodes->FindByTreeItem(item) : nullptr;
  if (!node) return 0;
  CZTreeItem other = direction == 1 ? tree->GetPrevSiblingItem(item) : tree->GetNextSiblingItem(item);
  CZVRKNode* neighbour = other ? m_nodes->FindByTreeItem(other) : nullptr;
  if (!neighbour || IsFixedNeighbour(neighbour->GetKind())) return 0;
  const int mine = node->GetSortKey();
  node->SetOrder(neighbour->GetSortKey());
  neighbour->SetOrder(mine);
  node->SetModified(1);
  neighbour->SetModified(1);
  tree->SortTreeChildren(tree->GetParentItem(item));
  SortNodesInTreeOrder();
  m_app.Host().UpdateAllOpenScreens(kHintRefresh);
  return 1;
}

int CQuillmarkDoc::RenameNode() {
  CZProjectTree* tree = Tree();
  CZTreeItem item = tree ? tree->GetSelectedItem() : nullptr;
  CZVRKNode* node = item ? m_nodes->FindByTreeItem(item) : nullptr;
  if (!node) return 0;
  if (CZVRKTable* table = m_tables->FindByNode(node)) {
    int openEditor = 1;
    m_app.Host().InputTableName(table, 1, openEditor);
    if (openEditor) OpenNode(node);
    return 1;
  }
  tree->EditLabel(item);
  return 1;
}

int CQuillmarkDoc::FinishLabelEdit(CZVRKNode* node, const std::string& text) {
  if (!node) return 0;
  if (NameIsPathComponent(node->GetKind()) && !files::IsSafeName(text)) {
    Prompts().Message(kUnsafeName, PromptButtons::kOk, PromptIcon::kWarning);
    return 0;
  }
  node->SetName(text);
  node->SetModified(1);
  return 1;
}

void CQuillmarkDoc::DeleteSelectedNode() {
  CZProjectTree* tree = Tree();
  CZTreeItem item = tree ? tree->GetSelectedItem() : nullptr;
  CZVRKNode* node = item ? m_nodes->FindByTreeItem(item) : nullptr;
  if (!node) return;
  if (node->GetKind() == NODE_DATA_TBL_LIST && node->GetParent() && node->GetParent()->GetTreeItem())
    DeleteNode(node->GetParent()->GetTreeItem());
  else
    DeleteNode(item);
}

int CQuillmarkDoc::DeleteNode(CZTreeItem item) {
  CZVRKNode* node = item ? m_nodes->FindByTreeItem(item) : nullptr;
  if (!node) return 0;
  const char* question = nullptr;
  if (node->GetKind() == NODE_DATA_SET)
    question = kDeleteSetQuestion;
  else if (m_nodes->HasChildren(node))
    question = kDeleteChildrenQuestion;
  if (question &&
      Prompts().Message(question, PromptButtons::kOkCancel, PromptIcon::kQuestion) != PromptAnswer::kOk)
    return 0;
  DeleteNodeWithObjects(node);
  return 1;
}

void CQuillmarkDoc::DeleteNodeWithObjects(CZVRKNode* node) {
  CZVRKNode* parent = node->GetParent() ? node->GetParent() : m_nodes->FindById(node->GetParentId());
  CZTreeItem parentItem = parent ? parent->GetTreeItem() : nullptr;
  CZProjectTree* tree = Tree();
  if (tree && node->GetTreeItem()) {
    tree->DeleteItem(node->GetTreeItem());
    if (parentItem && !tree->GetFirstChildItem(parentItem)) tree->SetItemImages(parentItem, 1, 0);
  }
  RemoveNodeObjects(node);
  if (tree && parentItem) RenumberChildren(-1, parentItem);
  m_app.Host().UpdateAllOpenScreens(kHintNodeDeleted);
  m_treeChanged = 1;
}

int CQuillmarkDoc::RemoveNodeObjects(CZVRKNode* node) {
  if (!node || m_nodes->IndexOf(node) < 0) return 0;
  const int id = node->GetId();
  if (node->GetDocument()) {
    node->GetDocument()->CloseDocument();
    node->SetDocument(nullptr);
  }
  switch (node->GetKind()) {
    case NODE_TBL:
      RemoveTableObjects(m_tables->FindByNodeId(id));
      break;
    case NODE_ER:
      m_erList->RemoveEntAry(id);
      break;
    case NODE_DATA_TBL_LIST:
      if (CZDataTableList* set = m_data->FindSetByNode(node)) {
        for (int j = set->GetSize() - 1; j >= 0; --j) {
          CZDataTable* dt = set->GetAt(j);
          if (dt && dt->GetNode()) RemoveNodeObjects(dt->GetNode());
        }
        m_data->RemoveSet(set);
      }
      break;
    case NODE_DATA_TBL:
      if (CZDataTable* dt = m_data->FindTableByNode(node)) m_data->RemoveTable(dt);
      break;
    case NODE_CODE:
      if (CZCode_Arry* arry = m_codes->FindByNodeId(id)) m_codes->RemoveArry(arry);
      break;
    default:
      break;
  }
  std::vector<CZVRKNode*> children;
  for (int i = 0; i < m_nodes->GetSize(); ++i)
    if (m_nodes->GetAt(i) != node && m_nodes->GetAt(i)->GetParentId() == id) children.push_back(m_nodes->GetAt(i));
  for (auto it = children.rbegin(); it != children.rend(); ++it) RemoveNodeObjects(*it);
  if (m_nodes->IndexOf(node) >= 0) m_nodes->RemoveNode(node);
  return 1;
}

void CQuillmarkDoc::RemoveTableObjects(CZVRKTable* table) {
  if (!table) return;
  const int tableNodeId = table->GetNodeId();
  for (int i = 0; i < m_data->GetSize(); ++i) {
    CZDataTableList* set = m_data->GetAt(i);
    for (int j = set->GetSize() - 1; j >= 0; --j) {
      CZDataTable* dt = set->GetAt(j);
      if (!dt || !dt->GetNode()) continue;
      if (dt->GetTable() != table && dt->GetTableNodeId() != tableNodeId) continue;
      CZVRKNode* dtNode = dt->GetNode();
      set->RemoveTable(dt);
      DeleteNodeWithObjects(dtNode);
    }
  }
  m_tables->RemoveTable(table);
  m_tables->SortTables();
}

CZVRKTable* CQuillmarkDoc::GetTableOfNode(int nodeId) const { return m_tables->FindByNodeId(nodeId); }

int CQuillmarkDoc::OpenNode(CZVRKNode* node) { return node ? m_app.Host().OpenNodeScreen(node) : 0; }

int CQuillmarkDoc::OpenSelectedNode() {
  CZProjectTree* tree = Tree();
  CZTreeItem item = tree ? tree->GetSelectedItem() : nullptr;
  return OpenNode(item ? m_nodes->FindByTreeItem(item) : nullptr);
}

void CQuillmarkDoc::NumberChildren(CZTreeItem item) {
  CZProjectTree* tree = Tree();
  int order = 0;
  for (CZTreeItem child = tree->GetFirstChildItem(item); child; child = tree->GetNextSiblingItem(child)) {
    if (CZVRKNode* n = m_nodes->FindByTreeItem(child)) n->SetOrder(order);
    ++order;
    NumberChildren(child);
  }
}

void CQuillmarkDoc::RenumberChildren(int order, CZTreeItem item) {
  CZProjectTree* tree = Tree();
  if (!tree || !item) return;
  if (order != -1)
    if (CZVRKNode* n = m_nodes->FindByTreeItem(item)) n->SetOrder(order);
  NumberChildren(item);
  SortNodesInTreeOrder();
}

int CQuillmarkDoc::NumberInTreeOrder(CZTreeItem item, int next) {
  CZProjectTree* tree = Tree();
  if (CZVRKNode* n = m_nodes->FindByTreeItem(item)) n->SetTreePosition(next++);
  for (CZTreeItem child = tree->GetFirstChildItem(item); child; child = tree->GetNextSiblingItem(child))
    next = NumberInTreeOrder(child, next);
  return next;
}

void CQuillmarkDoc::SortNodesInTreeOrder() {
  CZProjectTree* tree = Tree();
  if (!tree) return;
  // Nodes without an item keep their relative order behind the shown ones.
  for (int i = 0; i < m_nodes->GetSize(); ++i) m_nodes->GetAt(i)->SetTreePosition(-1);
  int next = 1;
  for (CZTreeItem item = tree->GetRootItem(); item; item = tree->GetNextSiblingItem(item))
    next = NumberInTreeOrder(item, next);
  for (int i = 0; i < m_nodes->GetSize(); ++i)
    if (m_nodes->GetAt(i)->GetTreePosition() < 0) m_nodes->GetAt(i)->SetTreePosition(next++);
  m_nodes->SortByTreePosition();
}
