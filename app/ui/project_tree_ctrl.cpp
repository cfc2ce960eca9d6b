#include "app/ui/project_tree_ctrl.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/command_enabling.h"
#include "app/command_ids.h"
#include "app/project_ports.h"
#include "app/table_naming.h"
#include "app/tree_commands.h"
#include "app/tree_drop_rules.h"
#include "app/tree_label_edit.h"
#include "app/tree_numbering.h"
#include "app/tree_order.h"
#include "app/ui/table_name_dialog.h"
#include "app/ui/wx_text.h"
#include "model/project_nodes.h"
#include "platform/prompts.h"

namespace {

// The id of the node an item shows, with the text and the kind's icons the
// item was last given, so that an item that shows its node already is
// known without asking the control.
class NodeData : public wxTreeItemData {
 public:
  explicit NodeData(const CZVRKNode& node) : id_(node.GetId()), text_(node.GetName()), kind_(node.GetKind()) {}
  int Id() const { return id_; }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }
  int Kind() const { return kind_; }
  void SetKind(int kind) { kind_ = kind; }

 private:
  int id_;
  std::string text_;
  int kind_;
};

// The 18 node icons, drawn here: folders, roots and documents in the
// colours of their part of the project (ER blue, tables green, history
// grey, test data orange, code tables purple).
wxBitmap DrawIcon(int index) {
  wxBitmap bmp(16, 16, 24);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  static const wxColour colours[18] = {
      wxColour(200, 160, 40),  wxColour(230, 190, 60), wxColour(120, 90, 40),  wxColour(150, 150, 150),
      wxColour(60, 110, 200),  wxColour(60, 110, 200), wxColour(40, 150, 70),  wxColour(40, 150, 70),
      wxColour(40, 150, 70),   wxColour(110, 110, 110), wxColour(130, 70, 170), wxColour(130, 70, 170),
      wxColour(130, 70, 170),  wxColour(220, 120, 30), wxColour(220, 120, 30), wxColour(220, 120, 30),
      wxColour(220, 120, 30),  wxColour(220, 120, 30),
  };
  const wxColour c = colours[index];
  // Folders and roots: a folder shape; lists and documents: a page.
  const bool folder = index == 0 || index == 1 || index == 2 || index == 4 || index == 6 || index == 10 ||
                      index == 13 || index == 15;
  dc.SetPen(wxPen(c.ChangeLightness(60)));
  dc.SetBrush(wxBrush(c));
  if (folder) {
    dc.DrawRectangle(1, 3, 6, 3);
    dc.DrawRectangle(1, 5, 14, 9);
  } else {
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(3, 1, 11, 14);
    dc.SetBrush(wxBrush(c));
    dc.DrawRectangle(3, 1, 11, 4);
    const bool list = index == 7 || index == 11 || index == 14 || index == 16;
    dc.SetPen(wxPen(c));
    for (int y = 7; y <= 12; y += list ? 2 : 3) dc.DrawLine(5, y, 12, y);
  }
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

}  // namespace

int CZVRKTreeCtrl::ImageOfKind(int kind, bool selected) {
  switch (kind) {
    case 0: return selected ? 1 : 2;
    case 1: case 2: return 4;
    case 3: return 5;
    case 4: case 5: return 6;
    case 6: return 7;
    case 7: return 8;
    case 8: case 18: return 9;
    case 9: return 13;
    case 10: return 14;
    case 11: return 15;
    case 12: return 16;
    case 13: return 17;
    case 14: case 15: return 10;
    case 16: return 11;
    case 17: return 12;
    default: return 3;
  }
}

CZVRKTreeCtrl::CZVRKTreeCtrl(wxWindow* parent, wxWindowID id)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_EDIT_LABELS | wxTR_NO_LINES | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT |
                     wxTR_SINGLE) {
  auto* images = new wxImageList(16, 16, true, 18);
  for (int i = 0; i < 18; ++i) images->Add(DrawIcon(i));
  AssignImageList(images);
  Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &CZVRKTreeCtrl::OnBeginLabelEdit, this);
  Bind(wxEVT_TREE_END_LABEL_EDIT, &CZVRKTreeCtrl::OnEndLabelEdit, this);
  Bind(wxEVT_TREE_BEGIN_DRAG, &CZVRKTreeCtrl::OnBeginDrag, this);
  Bind(wxEVT_TREE_END_DRAG, &CZVRKTreeCtrl::OnEndDrag, this);
  Bind(wxEVT_TREE_ITEM_MENU, &CZVRKTreeCtrl::OnItemMenu, this);
  Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &CZVRKTreeCtrl::OnRightClick, this);
  Bind(wxEVT_TREE_ITEM_ACTIVATED, &CZVRKTreeCtrl::OnActivated, this);
  Bind(wxEVT_TREE_ITEM_EXPANDED, &CZVRKTreeCtrl::OnExpandedOrCollapsed, this);
  Bind(wxEVT_TREE_ITEM_COLLAPSED, &CZVRKTreeCtrl::OnExpandedOrCollapsed, this);
  Bind(wxEVT_KEY_DOWN, &CZVRKTreeCtrl::OnKeyDown, this);
  Bind(wxEVT_TREE_SEL_CHANGED, &CZVRKTreeCtrl::OnSelectionChanged, this);
  Bind(wxEVT_MENU, &CZVRKTreeCtrl::OnMenu, this);
  Bind(wxEVT_UPDATE_UI, &CZVRKTreeCtrl::OnUpdateMenuItem, this);
}

CZVRKTreeCtrl::~CZVRKTreeCtrl() { Follow(nullptr); }

void CZVRKTreeCtrl::Follow(CZVRKNodeArray* nodes) {
  if (followed_ == nodes) return;
  if (followed_ && followed_->GetListener() == this) followed_->SetListener(nullptr);
  followed_ = nodes;
  if (nodes) nodes->SetListener(this);
}

void CZVRKTreeCtrl::NodesChanged(CZVRKNodeArray& nodes) {
  if (&nodes != Nodes() || rebuilding_ || nodes.GetRevision() == shownRevision_) return;
  if (holds_.Held()) {
    nodesChangedMeanwhile_ = true;
    return;
  }
  ShowNodes(false);
}

void CZVRKTreeCtrl::HoldUpdates(bool hold) {
  if (hold) {
    holds_.Hold();
    return;
  }
  std::vector<int> hints;
  if (!holds_.Release(hints)) return;
  const bool changed = std::exchange(nodesChangedMeanwhile_, false);
  // Once in line with the nodes, then what the hints do beyond it.
  if (changed && Nodes()) NodesChanged(*Nodes());
  for (int hint : hints) OnUpdate(hint);
}

void CZVRKTreeCtrl::NodeRenamed(CZVRKNodeArray& nodes, CZVRKNode& node) {
  if (&nodes != Nodes() || rebuilding_) return;
  if (holds_.Held()) {
    nodesChangedMeanwhile_ = true;
    return;
  }
  // A name alone changed since the items were last in line (so the item
  // the node holds is still the tree's): its item's text is all there is
  // to do, and a paste of many names costs no walk over the tree each.
  const wxTreeItemId item = shownRevision_ + 1 == nodes.GetRevision() ? ItemOf(&node) : wxTreeItemId();
  auto* data = item.IsOk() ? dynamic_cast<NodeData*>(GetItemData(item)) : nullptr;
  if (data && data->Id() == node.GetId()) {
    SetItemText(item, ToWxShown(node.GetName()));
    data->SetText(node.GetName());
    shownRevision_ = nodes.GetRevision();
    return;
  }
  NodesChanged(nodes);
}

void CZVRKTreeCtrl::NodeListGone(CZVRKNodeArray& nodes) {
  if (followed_ == &nodes) followed_ = nullptr;
}

CZVRKNodeArray* CZVRKTreeCtrl::Nodes() const { return project_ ? project_->GetNodeArray() : nullptr; }

bool CZVRKTreeCtrl::VersionFixed() const { return project_ && project_->IsVersionFixed(); }

CZVRKNode* CZVRKTreeCtrl::NodeOf(const wxTreeItemId& item) const {
  CZVRKNodeArray* nodes = Nodes();
  if (!nodes || !item.IsOk()) return nullptr;
  auto* data = dynamic_cast<NodeData*>(GetItemData(item));
  return data ? nodes->FindById(data->Id()) : nullptr;
}

wxTreeItemId CZVRKTreeCtrl::ItemOf(const CZVRKNode* node) const {
  if (!node || !node->GetTreeItem()) return wxTreeItemId();
  return wxTreeItemId(node->GetTreeItem());
}

CZVRKNode* CZVRKTreeCtrl::GetSelectedNode() { return NodeOf(GetSelection()); }

void CZVRKTreeCtrl::SelectNode(CZVRKNode* node) {
  wxTreeItemId item = ItemOf(node);
  if (!item.IsOk()) return;
  SelectItem(item);
  EnsureVisible(item);
}

void CZVRKTreeCtrl::EditNodeLabel(CZVRKNode* node) {
  wxTreeItemId item = ItemOf(node);
  if (!item.IsOk()) return;
  renameAsked_ = true;
  EditLabel(item);
  renameAsked_ = false;
}

void CZVRKTreeCtrl::OnUpdate(int hint) {
  if (holds_.Keep(hint)) return;
  if ((hint >= 0 && hint <= 5) || (hint >= 11 && hint <= 16) || hint == 20 || hint == 21 ||
      (hint >= 23 && hint <= 25)) {
    if (project_ && project_->GetDataList()) RefreshDataTableNodeNames(*project_->GetDataList());
    ShowNodes(false);
  }
  CZVRKNodeArray* nodes = Nodes();
  if (!nodes || !project_) return;
  NumberAfterHint(hint, *nodes, project_->GetTableList(), project_->GetCodeList());
}

void CZVRKTreeCtrl::SetNodeItemText(CZVRKNode* node, const std::string& text) {
  wxTreeItemId item = ItemOf(node);
  if (!item.IsOk()) return;
  SetItemText(item, ToWxShown(text));
  if (auto* data = dynamic_cast<NodeData*>(GetItemData(item))) data->SetText(text);
}

void CZVRKTreeCtrl::SortTreeChildren(CZVRKNode* node) {
  wxTreeItemId item = node ? ItemOf(node) : GetRootItem();
  if (item.IsOk()) SortItemChildren(item);
}

void CZVRKTreeCtrl::SortItemChildren(const wxTreeItemId& item) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = GetFirstChild(item, cookie); c.IsOk(); c = GetNextChild(item, cookie)) SortItemChildren(c);
  if (GetChildrenCount(item, false) > 1) SortChildren(item);
}

int CZVRKTreeCtrl::OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b) {
  CZVRKNode* first = NodeOf(a);
  CZVRKNode* second = NodeOf(b);
  CZVRKNodeArray* nodes = Nodes();
  if (!first || !second || !nodes) return wxTreeCtrl::OnCompareItems(a, b);
  const int byKey = CompareSortKeys(*first, *second);
  if (byKey != 0) return byKey;
  const int i = nodes->IndexOf(first), j = nodes->IndexOf(second);
  return i < j ? -1 : (i > j ? 1 : 0);
}

// The tree is frozen from its first change to the end of a pass, and its
// expanding and collapsing then is the pass's, not the user's.
class CZVRKTreeCtrl::Changes {
 public:
  explicit Changes(CZVRKTreeCtrl& tree) : tree_(tree) {}
  ~Changes() { End(); }
  void Begin() {
    if (frozen_) return;
    frozen_ = true;
    tree_.rebuilding_ = true;
    tree_.Freeze();
  }
  void End() {
    if (!frozen_) return;
    frozen_ = false;
    tree_.Thaw();
    tree_.rebuilding_ = false;
  }

 private:
  CZVRKTreeCtrl& tree_;
  bool frozen_ = false;
};

void CZVRKTreeCtrl::Rebuild() { ShowNodes(true); }

void CZVRKTreeCtrl::ShowNodes(bool anew) {
  CZVRKNode* selected = GetSelectedNode();
  const int selectedId = selected ? selected->GetId() : 0;
  Changes changes(*this);
  CZVRKNodeArray* nodes = Nodes();
  Follow(nodes);
  if ((anew || !nodes) && GetRootItem().IsOk()) {
    changes.Begin();
    DeleteAllItems();
  }
  if (!nodes) return;
  for (int i = 0; i < nodes->GetSize(); ++i) nodes->GetAt(i)->SetTreeItem(nullptr);
  wxTreeItemId root = GetRootItem();
  if (!root.IsOk()) {
    changes.Begin();
    root = AddRoot(wxEmptyString);
  }
  SyncChildren(root, nullptr, changes);
  for (int i = 0; i < nodes->GetSize(); ++i) {
    CZVRKNode* n = nodes->GetAt(i);
    if (!n->GetTreeItem()) continue;
    const wxTreeItemId item = ItemOf(n);
    const bool expand = n->GetExpanded() == 1 && ItemHasChildren(item);
    if (expand == IsExpanded(item)) continue;
    changes.Begin();
    if (expand) Expand(item);
    else Collapse(item);
  }
  changes.End();
  shownRevision_ = nodes->GetRevision();
  if (selectedId) {
    CZVRKNode* again = nodes->FindById(selectedId);
    if (again && GetSelection() != ItemOf(again)) SelectItem(ItemOf(again));
  }
}

void CZVRKTreeCtrl::SyncChildren(const wxTreeItemId& parentItem, const CZVRKNode* parentNode, Changes& changes) {
  CZVRKNodeArray* nodes = Nodes();
  const std::vector<CZVRKNode*> children = ChildrenInDisplayOrder(*nodes, parentNode);
  std::unordered_set<int> wanted;
  for (const CZVRKNode* child : children) wanted.insert(child->GetId());
  // The items there now; the ones before `next` are placed, the rest wait.
  std::vector<wxTreeItemId> present;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = GetFirstChild(parentItem, cookie); c.IsOk(); c = GetNextChild(parentItem, cookie))
    present.push_back(c);
  auto dataOf = [this](const wxTreeItemId& item) { return dynamic_cast<NodeData*>(GetItemData(item)); };
  auto isWanted = [&](const wxTreeItemId& item) {
    const NodeData* data = dataOf(item);
    return data && wanted.count(data->Id());
  };
  size_t next = 0, position = 0;
  for (CZVRKNode* child : children) {
    if (child->GetTreeItem()) continue;  // a parent cycle in a damaged file
    // Items of nodes that are no longer here go.
    while (next < present.size() && !isWanted(present[next])) {
      changes.Begin();
      Delete(present[next++]);
    }
    NodeData* data = next < present.size() ? dataOf(present[next]) : nullptr;
    wxTreeItemId item;
    if (data && data->Id() == child->GetId()) {
      item = present[next++];
      if (data->Text() != child->GetName()) {
        changes.Begin();
        SetItemText(item, ToWxShown(child->GetName()));
        data->SetText(child->GetName());
      }
      if (data->Kind() != child->GetKind()) {
        changes.Begin();
        SetItemImage(item, ImageOfKind(child->GetKind(), false), wxTreeItemIcon_Normal);
        SetItemImage(item, ImageOfKind(child->GetKind(), true), wxTreeItemIcon_Selected);
        data->SetKind(child->GetKind());
      }
    } else {
      // A node new here, or one that moved among its siblings.
      changes.Begin();
      item = InsertItem(parentItem, position, ToWxShown(child->GetName()), ImageOfKind(child->GetKind(), false),
                        ImageOfKind(child->GetKind(), true), new NodeData(*child));
    }
    child->SetTreeItem(item.GetID());
    SyncChildren(item, child, changes);
    ++position;
  }
  for (; next < present.size(); ++next) {
    changes.Begin();
    Delete(present[next]);
  }
}

void CZVRKTreeCtrl::SendHint(int hint) {
  if (host_) {
    host_->UpdateAllOpenScreens(hint);
  } else {
    OnUpdate(hint);
  }
}

std::unique_ptr<wxMenu> CZVRKTreeCtrl::BuildContextMenu(CZVRKNode* node) const {
  if (!node) node = const_cast<CZVRKTreeCtrl*>(this)->GetSelectedNode();
  if (!node) return nullptr;
  std::vector<ContextMenuItem> items = ContextMenuForKind(node->GetKind());
  if (items.empty()) return nullptr;
  auto menu = std::make_unique<wxMenu>();
  for (const ContextMenuItem& item : items) {
    menu->Append(item.id, ToWx(item.label));
    menu->Enable(item.id, IsTreeCommandEnabled(item.id, node->GetKind(), VersionFixed()));
  }
  return menu;
}

void CZVRKTreeCtrl::OnItemMenu(wxTreeEvent& event) {
  // A right click on an item, or the menu key on the current one.
  ShowItemMenu(event.GetItem(), event.GetPoint());
}

void CZVRKTreeCtrl::ShowItemMenu(const wxTreeItemId& item, const wxPoint& at) {
  // The menu shows beside the item, for its node.
  CZVRKNode* node = NodeOf(item);
  if (!node) return;
  SelectItem(item);
  std::unique_ptr<wxMenu> menu = BuildContextMenu(node);
  if (!menu) return;
  menuNodeId_ = node->GetId();
  PopupMenu(menu.get(), at);
  menuNodeId_ = 0;
}

void CZVRKTreeCtrl::OnUpdateMenuItem(wxUpdateUIEvent& event) {
  // Before the context menu shows, the toolkit asks for the state of each
  // of its items. Unanswered here the question would travel on to the main
  // window, which answers for the pane that has the focus (a screen and
  // its current row), not for the node the menu was opened on.
  CZVRKNodeArray* nodes = Nodes();
  CZVRKNode* node = menuNodeId_ && nodes ? nodes->FindById(menuNodeId_) : nullptr;
  if (!node || !IsTreeCommand(event.GetId())) {
    event.Skip();
    return;
  }
  event.Enable(IsTreeCommandEnabled(event.GetId(), node->GetKind(), VersionFixed()));
}

void CZVRKTreeCtrl::OnRightClick(wxTreeEvent& event) {
  // A right click on empty space clears the selection and shows no menu.
  if (!event.GetItem().IsOk()) {
    UnselectAll();
    return;
  }
  event.Skip();
}

void CZVRKTreeCtrl::OnKeyDown(wxKeyEvent& event) {
  enterPressed_ = event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER;
  // Shift+F10 opens the current item's menu, as the menu key does.
  if (event.GetKeyCode() == WXK_F10 && event.GetModifiers() == wxMOD_SHIFT) {
    const wxTreeItemId item = GetFocusedItem().IsOk() ? GetFocusedItem() : GetSelection();
    wxRect rect;
    if (item.IsOk() && GetBoundingRect(item, rect, true)) ShowItemMenu(item, rect.GetBottomLeft());
    return;
  }
  event.Skip();
}

void CZVRKTreeCtrl::OnSelectionChanged(wxTreeEvent& event) {
  event.Skip();
  // The control may select an item on its own at idle time (the
  // neighbour of a deleted one): the ribbon follows the node at once, not
  // at the next input.
  if (uiUpdateQueued_) return;
  uiUpdateQueued_ = true;
  CallAfter([this] {
    uiUpdateQueued_ = false;
    if (wxWindow* top = wxGetTopLevelParent(this)) top->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  });
}

void CZVRKTreeCtrl::OnActivated(wxTreeEvent& event) {
  // Enter opens nothing; a double click opens the node's screen.
  if (enterPressed_) {
    enterPressed_ = false;
    return;
  }
  CZVRKNode* node = NodeOf(event.GetItem());
  if (!node || !NodeKindHasScreen(node->GetKind())) {
    event.Skip();  // folders open and close as usual
    return;
  }
  SelectItem(event.GetItem());
  HandleTreeCommand(IDA_SUB_OPEN);
}

void CZVRKTreeCtrl::OnExpandedOrCollapsed(wxTreeEvent& event) {
  if (rebuilding_) return;
  CZVRKNode* node = NodeOf(event.GetItem());
  if (node) node->SetExpanded(IsExpanded(event.GetItem()) ? 1 : 0);
}

void CZVRKTreeCtrl::OnBeginLabelEdit(wxTreeEvent& event) {
  CZVRKNode* node = NodeOf(event.GetItem());
  LabelEditStart start = CheckLabelEditStart(node ? node->GetKind() : -1);
  if (start.allowed) return;
  event.Veto();
  if (renameAsked_ && !start.message.empty()) {
    std::string message = start.message;
    CallAfter([message]() { Prompts().Message(message); });
  }
}

void CZVRKTreeCtrl::OnEndLabelEdit(wxTreeEvent& event) {
  // The tree's own change is always refused: the rebuild after the edit
  // shows the stored name. Messages and the rebuild run after this handler
  // has returned, as the item being edited must not go away inside it.
  event.Veto();
  if (event.IsEditCancelled()) return;
  CZVRKNode* node = NodeOf(event.GetItem());
  if (!node) return;
  std::string text;
  if (!TryFromWx(event.GetLabel(), text)) {
    CallAfter([]() { Prompts().Message(kUnconvertibleInputMessage); });
    return;
  }
  const int id = node->GetId();
  CallAfter([this, id, text]() {
    CZVRKNodeArray* nodes = Nodes();
    CZVRKNode* n = nodes ? nodes->FindById(id) : nullptr;
    if (!n) return;
    LabelEditEnd end = CheckLabelEditEnd(*nodes, n, text);
    for (const std::string& m : end.messages) Prompts().Message(m);
    if (end.accepted && project_) project_->ApplyNodeLabel(n, text);
    SendHint(0);
  });
}

void CZVRKTreeCtrl::OnBeginDrag(wxTreeEvent& event) {
  if (!NodeOf(event.GetItem())) return;
  dragged_ = event.GetItem();
  event.Allow();
}

void CZVRKTreeCtrl::OnEndDrag(wxTreeEvent& event) {
  wxTreeItemId dragged = dragged_;
  dragged_ = wxTreeItemId();
  CZVRKNode* source = NodeOf(dragged);
  CZVRKNode* target = NodeOf(event.GetItem());
  if (!source || !target) return;
  wxMouseState keys = wxGetMouseState();
  DropKeys k;
  k.ctrl = keys.ControlDown();
  k.shift = keys.ShiftDown();
  k.otherButton = keys.MiddleIsDown() || keys.RightIsDown();
  const bool copy = DropCopies(k);
  // The drop runs after the toolkit has finished its drag.
  const int sourceId = source->GetId();
  const int targetId = target->GetId();
  CallAfter([this, sourceId, targetId, copy]() {
    CZVRKNodeArray* nodes = Nodes();
    if (!nodes) return;
    DropBranchOn(nodes->FindById(sourceId), nodes->FindById(targetId), copy);
  });
}

bool CZVRKTreeCtrl::DropBranchOn(CZVRKNode* source, CZVRKNode* target, bool copy) {
  CZVRKNodeArray* nodes = Nodes();
  if (!nodes || !source || !target) return false;
  DropOutcome out;
  {
    // The tree shows the branch in its new place once it is there whole.
    CZVRKNodeArray::ChangeBatch batch(nodes);
    out = DropBranch(*nodes, source, target, copy, project_ ? project_->GetBranchCopier() : nullptr);
  }
  if (!out.done) return false;
  const int parentId = out.parent->GetId();
  for (int hint : out.hints) SendHint(hint);
  CZVRKNode* parent = nodes->FindById(parentId);
  if (parent) {
    parent->SetExpanded(1);
    wxTreeItemId item = ItemOf(parent);
    if (item.IsOk()) {
      Expand(item);
      SelectItem(item);
    }
  }
  return true;
}

void CZVRKTreeCtrl::NameNewOrRenamedTable(CZVRKNode* node, int cancelAllowed) {
  std::unique_ptr<TableNamingTarget> naming = project_->GetTableNaming(node);
  if (!naming) return;
  const int id = node->GetId();
  int openEditor = 1;
  RunTableNameDialog(wxGetTopLevelParent(this), naming.get(), cancelAllowed, openEditor);
  CZVRKNodeArray* nodes = Nodes();
  CZVRKNode* again = nodes ? nodes->FindById(id) : nullptr;
  if (!again) return;
  SelectNode(again);
  if (openEditor == 1 && host_) host_->OpenNodeScreen(again);
}

bool CZVRKTreeCtrl::HandleTreeCommand(int id) {
  CZVRKNodeArray* nodes = Nodes();
  if (!project_ || !nodes) return false;
  CZVRKNode* node = GetSelectedNode();
  const int kind = node ? node->GetKind() : -1;
  switch (id) {
    case IDA_SUB_OPEN:
      if (node && host_) host_->OpenNodeScreen(node);
      return true;
    case IDA_TBL_NEW: {
      CZVRKNode* target = NewObjectTarget(*nodes, id, node);
      CZVRKNode* table = target ? project_->NewTableNode(target) : nullptr;
      if (table) NameNewOrRenamedTable(table, 0);
      return true;
    }
    case IDA_ER_NEW: {
      CZVRKNode* target = NewObjectTarget(*nodes, id, node);
      CZVRKNode* er = target ? project_->AddChildNode(target, NODE_ER, "NewER図") : nullptr;
      if (er) {
        SelectNode(er);
        EditNodeLabel(er);
      }
      return true;
    }
    case IDA_CODE_NEW: {
      CZVRKNode* target = NewObjectTarget(*nodes, id, node);
      CZVRKNode* code = target ? project_->NewCodeTableNode(target) : nullptr;
      // The tree numbers and sorts the code tables on the hint.
      if (code) {
        SendHint(23);  // code table added
        SelectNode(code);
        EditNodeLabel(code);
      }
      return true;
    }
    case IDA_FOLDER_ADD: {
      int folderKind = 0;
      std::string name;
      if (node && FolderForKind(kind, &folderKind, &name)) {
        CZVRKNode* folder = project_->AddChildNode(node, folderKind, name);
        if (folder) SelectNode(folder);
      }
      return true;
    }
    case IDA_NODE_COPY:
      if (node && CopyActsOn(kind)) project_->CopyNode(node);
      return true;
    case IDA_LINE_UPP:
    case IDA_LINE_DWN:
      if (node && MoveActsOn(kind)) project_->MoveNode(node, id == IDA_LINE_UPP ? 1 : -1);
      return true;
    case IDA_LINE_DEL:
      if (node && DeleteActsOn(kind)) {
        // A data set's table list stands for its data set.
        CZVRKNode* victim = node;
        if (kind == NODE_DATA_TBL_LIST && node->GetParentId() && nodes->FindById(node->GetParentId()))
          victim = nodes->FindById(node->GetParentId());
        project_->DeleteNode(victim);
      }
      return true;
    case ID_POP_NODE_RENAME:
      if (node) {
        if (project_->GetTableNaming(node)) {
          NameNewOrRenamedTable(node, 1);
        } else {
          EditNodeLabel(node);
        }
      }
      return true;
    default:
      return false;
  }
}

bool CZVRKTreeCtrl::RunNodeCommand(int id) {
  if (!IsTreeCommand(id)) return false;
  CZVRKNode* node = GetSelectedNode();
  // A greyed command does nothing, whoever sends it.
  if (!node || !project_ || !IsTreeCommandEnabled(id, node->GetKind(), VersionFixed())) return true;
  if (!HandleTreeCommand(id)) project_->HandleCommand(id, node);
  return true;
}

void CZVRKTreeCtrl::OnMenu(wxCommandEvent& event) {
  if (RunNodeCommand(event.GetId())) return;
  event.Skip();  // on to the frame: the project's and the application's commands
}
