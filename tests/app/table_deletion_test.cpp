// Deleting a table definition (and the other nodes whose objects other
// things point at) while screens are open and diagrams are loaded: nothing
// reads a freed object afterwards (the sanitizer build says so), every
// diagram drops the table with its relations, and the table's id never
// comes back as another table's, so no diagram shows a table it never had.
//
// The screens are the diagram screen's controller and the documents of the
// other node screens, opened and updated as the main window does it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/display_documents.h"
#include "app/tree_drop_rules.h"
#include "er/editing_model.h"
#include "er/recording_canvas.h"
#include "er/screen/er_diagram_document.h"
#include "er/screen/er_screen_controller.h"
#include "er/table_element.h"
#include "model/code_tables.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/prompts_scripted.h"
#include "tests/app/project_fakes.h"
#include "tests/er/screen/fake_er_screen_host.h"

namespace {

// The window side of a diagram screen: the back buffer is drawn at every
// hint, as the window does, so that drawing reads what the diagram holds.
class DiagramWindow : public FakeErScreenHost {
 public:
  ErScreenController* controller = nullptr;
  RecordingCanvas canvas;
  void RenderBackBuffer() override {
    FakeErScreenHost::RenderBackBuffer();
    if (controller) controller->RenderDiagram(controller->GetContext(), 0xFFFFFF);
  }
};

// One open screen: a document with one view. The diagram screen drives the
// controller; the others read their model object at every hint, as their
// grids refill from it.
class Screen : public CZDspView {
 public:
  explicit Screen(std::unique_ptr<CZDspDocument> doc) : doc_(std::move(doc)) { doc_->AddView(this); }
  ~Screen() override {
    if (doc_) doc_->RemoveView(this);
  }
  CZDspDocument& Doc() { return *doc_; }

  void OnUpdate(int hint) override {
    if (controller) controller->OnUpdate(hint);
    if (auto* t = dynamic_cast<CZDspTblAttrDoc*>(doc_.get()); t && t->GetTable()) read += t->GetTable()->GetLabel();
    if (auto* d = dynamic_cast<CZDspDTAttrDoc*>(doc_.get()); d && d->GetDataTable() && d->GetDataTable()->GetTable())
      read += d->GetDataTable()->GetTable()->GetLabel();
  }

  std::unique_ptr<ErScreenController> controller;
  DiagramWindow window;
  std::string read;

 private:
  std::unique_ptr<CZDspDocument> doc_;
};

// The main window's part: opening a node's screen and sending every hint to
// the tree and each open screen in node order.
class Windows : public FakeHost {
 public:
  CQuillmarkDoc* project = nullptr;
  std::string folder;
  std::map<int, std::unique_ptr<Screen>> screens;  // by node id

  void UpdateAllOpenScreens(int hint) override {
    FakeHost::UpdateAllOpenScreens(hint);
    CZVRKNodeArray* nodes = project->GetNodeArray();
    for (int i = 0; i < nodes->GetSize(); ++i)
      if (auto* doc = dynamic_cast<CZDspDocument*>(nodes->GetAt(i)->GetDocument())) doc->UpdateAllViews(hint);
  }

  int OpenNodeScreen(CZVRKNode* node) override {
    FakeHost::OpenNodeScreen(node);
    if (auto* open = dynamic_cast<CZDspDocument*>(node->GetDocument())) {
      open->UpdateAllViews(2);
      return 1;
    }
    std::unique_ptr<CZDspDocument> doc;
    switch (node->GetKind()) {
      case NODE_ER: {
        auto er = std::make_unique<CZDspERDrowDoc>();
        er->AttachNode(node, project->GetERList(), folder);
        doc = std::move(er);
        break;
      }
      case NODE_TBL: {
        auto t = std::make_unique<CZDspTblAttrDoc>();
        t->AttachNode(node, project->GetTableList());
        doc = std::move(t);
        break;
      }
      case NODE_DATA_TBL: {
        auto d = std::make_unique<CZDspDTAttrDoc>();
        d->AttachNode(node, project->GetDataList(), folder);
        doc = std::move(d);
        break;
      }
      default:
        doc = std::make_unique<CZDspDocument>();
        doc->SetNode(node);
        break;
    }
    const int id = node->GetId();
    auto screen = std::make_unique<Screen>(std::move(doc));
    if (auto* er = dynamic_cast<CZDspERDrowDoc*>(&screen->Doc())) {
      screen->controller = std::make_unique<ErScreenController>(*er, screen->window, nullptr);
      screen->controller->GetContext().SetCanvas(&screen->window.canvas);
      screen->window.controller = screen->controller.get();
    }
    screen->Doc().SetCloser([this, id]() { screens.erase(id); });
    Screen* s = screen.get();
    screens[id] = std::move(screen);
    s->OnUpdate(1);
    return 1;
  }

  Screen* ScreenOf(const CZVRKNode* node) {
    auto it = node ? screens.find(node->GetId()) : screens.end();
    return it == screens.end() ? nullptr : it->second.get();
  }
  void Close(const CZVRKNode* node) {
    if (Screen* s = ScreenOf(node)) s->Doc().CloseDocument();
  }
};

// Public: the cases of the delete-path table act on the fixture.
class TableDeletionTest : public ::testing::Test {
 public:
  TableDeletionTest() { Open(NewProject()); }
  ~TableDeletionTest() override { CloseProject(); }

  // Sales with tables AAA (ID, NAME), BBB (ID, AAA_ID) and CCC (ID), saved
  // in a folder of its own.
  std::string NewProject() {
    folder_ = tmp / ("Sales" + std::to_string(++projects_));
    CZDlgSysInput& h = app.GetSysInput();
    h.SetShortName("Sales");
    h.SetVersion("初版");
    h.SetFolder(folder_);
    app.SetHost(&windows);
    app.GetSysInput().SetProjectView(&tree);
    doc = CQuillmarkDoc::NewProject(app);
    windows.project = doc.get();
    windows.folder = folder_;
    const std::vector<std::pair<const char*, std::vector<const char*>>> tables = {
        {"AAA", {"ID", "NAME"}}, {"BBB", {"ID", "AAA_ID"}}, {"CCC", {"ID"}}};
    for (const auto& [name, columns] : tables) {
      CZVRKTable* t = doc->GetTableList()->FindByNode(doc->NewTableNode());
      t->SetPhysicalName(name);
      t->SetLogicalName(name);
      for (const char* c : columns) {
        CZTableAttr* a = t->AddAttr(1);
        a->SetPhysicalName(c);
        a->SetAlwaysShown(1);
      }
    }
    EXPECT_EQ(doc->SaveProject(), 1);
    const std::string path = doc->GetPathName();
    CloseProject();
    return path;
  }

  void Open(const std::string& path) {
    app.SetHost(&windows);
    app.GetSysInput().SetProjectView(&tree);
    doc = CQuillmarkDoc::OpenProject(app, path);
    ASSERT_NE(doc, nullptr);
    windows.project = doc.get();
    windows.folder = folder_;
  }
  void CloseProject() {
    if (!doc) return;
    path_ = doc->GetPathName();
    doc.reset();
    windows.screens.clear();
  }
  void Reopen() {
    CloseProject();
    Open(path_);
  }

  CZVRKNode* TableNode(const std::string& name) {
    CZVRKTable* t = doc->GetTableList()->FindByName(name, 2);
    return t ? t->GetNode() : nullptr;
  }
  CZVRKNode* DiagramNode() { return doc->GetNodeArray()->FindByKind(NODE_ER); }
  Screen* OpenDiagram() {
    doc->OpenNode(DiagramNode());
    return windows.ScreenOf(DiagramNode());
  }
  CZEREntityArray* Diagram() { return doc->GetERList()->FindEntAry(DiagramNode()->GetId()); }

  // The diagram screen shows AAA and BBB (inserted through its command)
  // and a relation from BBB.AAA_ID to AAA.ID, and is saved.
  Screen* DiagramWithAaaAndBbb() {
    Screen* s = OpenDiagram();
    s->window.chosen = {doc->GetTableList()->FindByName("AAA", 2), doc->GetTableList()->FindByName("BBB", 2)};
    s->controller->RunCommand(IDA_ER_TBLADD_T);
    CZEntity* aaa = Element("AAA");
    CZEntity* bbb = Element("BBB");
    EXPECT_NE(aaa, nullptr);
    EXPECT_NE(bbb, nullptr);
    if (!aaa || !bbb) return s;
    // The tables were placed on one spot: BBB moves aside first.
    Diagram()->DeselectAll();
    Diagram()->Select(bbb);
    Diagram()->MoveSelection(400, 0);
    Diagram()->DeselectAll();
    s->controller->RunCommand(IDA_ER_RELADD);
    ClickRow(*s, bbb, 1);
    ClickRow(*s, aaa, 0);
    EXPECT_EQ(Relations(), 1);
    EXPECT_EQ(doc->SaveProject(), 1);
    return s;
  }
  void ClickRow(Screen& s, CZEntity* table, int row) {
    const CZEntAttr* r = table->GetTable()->GetRow(row);
    const CZER_DC& dc = s.controller->GetContext();
    const int x = dc.ToDeviceX((r->GetAt(0)->x + r->GetAt(1)->x) / 2);
    const int y = dc.ToDeviceY((r->GetAt(0)->y + r->GetAt(1)->y) / 2);
    s.controller->OnMouseMove(x, y, 0);
    s.controller->OnLButtonDown(x, y, kMkLButton);
    s.controller->OnLButtonUp(x, y, 0);
  }

  // BBB and CCC dragged into a new folder, which is then deleted (the
  // question answered OK).
  void DeleteFolderOfBbbAndCcc() {
    CZVRKNodeArray& nodes = *doc->GetNodeArray();
    const int folderId = doc->AddChildNode(nodes.FindByKind(NODE_TBL_ROOT), NODE_TBL_FOLDER, "F")->GetId();
    for (const char* name : {"BBB", "CCC"})
      ASSERT_TRUE(DropBranch(nodes, TableNode(name), nodes.FindById(folderId), false, nullptr).done) << name;
    doc->DeleteNode(nodes.FindById(folderId));
  }

  // The table element showing the definition of that physical name.
  CZEntity* Element(const std::string& name) {
    CZEREntityArray* d = Diagram();
    for (int i = 0; d && i < d->GetSize(); ++i) {
      const CZEntTable* t = d->GetAt(i)->GetTable();
      if (t && t->GetTableDef() && t->GetTableDef()->GetPhysicalName() == name) return d->GetAt(i);
    }
    return nullptr;
  }
  // The names the diagram's table elements show, in element order; "?"
  // for an element whose definition is gone.
  std::string Shown() {
    std::string out;
    CZEREntityArray* d = Diagram();
    for (int i = 0; d && i < d->GetSize(); ++i)
      if (const CZEntTable* t = d->GetAt(i)->GetTable())
        out += (out.empty() ? "" : " ") + (t->GetTableDef() ? t->GetTableDef()->GetPhysicalName() : std::string("?"));
    return out;
  }
  int Relations() {
    int n = 0;
    CZEREntityArray* d = Diagram();
    for (int i = 0; d && i < d->GetSize(); ++i) n += d->GetAt(i)->GetRelation() ? 1 : 0;
    return n;
  }
  // The table ids the diagram file names, read as a fresh diagram.
  std::set<int> IdsInFile() {
    CZEREntityArray d;
    d.SerializeFile(folder_ + "/_work/" + DiagramNode()->GetFileName(), 1);
    std::set<int> ids;
    for (int i = 0; i < d.GetSize(); ++i)
      if (const CZEntTable* t = d.GetAt(i)->GetTable()) ids.insert(t->GetNamedTableId());
    return ids;
  }

  TempFolder tmp;
  ScriptedPrompts prompts;
  Windows windows;
  FakeTree tree;
  CZAppContext app;
  std::unique_ptr<CQuillmarkDoc> doc;
  std::string folder_;
  std::string path_;
  int projects_ = 0;
};

// Each way a table (or an object that points at one) goes, with the
// diagram open, loaded but closed, or not loaded, and other screens open.
// Afterwards the screens are updated and drawn and the project is saved
// before the diagram opens again, then reopened: nothing of a deleted
// object is read (the sanitizer build fails on that), the diagram file
// names the tables the diagram shows, and no relation is left to a table
// or column that went.
TEST_F(TableDeletionTest, EveryDeletePathLeavesNothingPointingAtTheDeletedObjects) {
  enum class Loaded { kOpen, kClosed, kNotLoaded };
  struct Case {
    const char* what;
    Loaded diagram;
    std::function<void(TableDeletionTest&)> act;
    std::vector<const char*> shown;  // the diagram's tables afterwards; none: the diagram went
  } cases[] = {
      {"table from the tree, diagram open", Loaded::kOpen,
       [](TableDeletionTest& t) { t.doc->DeleteNode(t.TableNode("BBB")); }, {"AAA"}},
      {"table from the tree, diagram closed", Loaded::kClosed,
       [](TableDeletionTest& t) { t.doc->DeleteNode(t.TableNode("BBB")); }, {"AAA"}},
      {"table from the tree, diagram never opened", Loaded::kNotLoaded,
       [](TableDeletionTest& t) { t.doc->DeleteNode(t.TableNode("BBB")); }, {"AAA"}},
      {"table whose definition screen is open", Loaded::kOpen,
       [](TableDeletionTest& t) {
         t.doc->OpenNode(t.TableNode("BBB"));
         t.doc->DeleteNode(t.TableNode("BBB"));
       },
       {"AAA"}},
      {"folder the table was dragged into, diagram open", Loaded::kOpen, &TableDeletionTest::DeleteFolderOfBbbAndCcc,
       {"AAA"}},
      {"folder the table was dragged into, diagram never opened", Loaded::kNotLoaded,
       &TableDeletionTest::DeleteFolderOfBbbAndCcc, {"AAA"}},
      {"table with a data table whose screen is open", Loaded::kOpen,
       [](TableDeletionTest& t) {
         CZDataTable* data = AddDataSetWithTable(*t.doc, t.doc->GetTableList()->FindByName("BBB", 2));
         t.doc->OpenNode(data->GetNode());
         t.doc->DeleteNode(t.TableNode("BBB"));
       },
       {"AAA"}},
      {"table with a data table that no node shows", Loaded::kClosed,
       [](TableDeletionTest& t) {
         AddDataSetWithTable(*t.doc, t.doc->GetTableList()->FindByName("AAA", 2));
         CZDataTableList* set = t.doc->GetDataList()->GetAt(0);
         set->AddTable()->SetTable(t.doc->GetTableList()->FindByName("BBB", 2));
         t.doc->DeleteNode(t.TableNode("BBB"));
         EXPECT_EQ(set->GetSize(), 1);
       },
       {"AAA"}},
      {"data set using the table, then the table", Loaded::kOpen,
       [](TableDeletionTest& t) {
         CZDataTable* data = AddDataSetWithTable(*t.doc, t.doc->GetTableList()->FindByName("BBB", 2));
         t.doc->OpenNode(data->GetNode());
         CZVRKNode* list = t.doc->GetNodeArray()->FindById(data->GetNode()->GetParentId());
         t.doc->DeleteNode(t.doc->GetNodeArray()->FindById(list->GetParentId()));
         t.doc->DeleteNode(t.TableNode("BBB"));
       },
       {"AAA"}},
      {"table deleted while a relation is drawn from it", Loaded::kOpen,
       [](TableDeletionTest& t) {
         Screen* s = t.windows.ScreenOf(t.DiagramNode());
         s->controller->RunCommand(IDA_ER_RELADD);
         t.ClickRow(*s, t.Element("BBB"), 0);
         t.doc->DeleteNode(t.TableNode("BBB"));
         // This click would have ended the relation on the gone table.
         t.ClickRow(*s, t.Element("AAA"), 1);
       },
       {"AAA"}},
      {"table element deleted inside the diagram", Loaded::kOpen,
       [](TableDeletionTest& t) {
         t.Diagram()->DeselectAll();
         t.Diagram()->Select(t.Element("BBB"));
         t.windows.ScreenOf(t.DiagramNode())->controller->RunCommand(IDA_ER_ENTDEL);
       },
       {"AAA"}},
      {"copied table elements pasted after one table went", Loaded::kOpen,
       [](TableDeletionTest& t) {
         Screen* s = t.windows.ScreenOf(t.DiagramNode());
         t.Diagram()->DeselectAll();
         t.Diagram()->Select(t.Element("AAA"));
         t.Diagram()->Select(t.Element("BBB"));
         s->controller->RunCommand(IDA_ER_ENTCOPY);
         t.doc->DeleteNode(t.TableNode("BBB"));
         s->controller->RunCommand(IDA_ER_ENTPASTE);
       },
       {"AAA", "AAA"}},
      {"column a relation ends on, diagram closed with changes", Loaded::kClosed,
       [](TableDeletionTest& t) {
         t.Diagram()->SetModified(1);
         t.doc->OpenNode(t.TableNode("BBB"));
         CZVRKTable* bbb = t.doc->GetTableList()->FindByName("BBB", 2);
         bbb->RemoveAttr(bbb->GetAttrAt(1));
         t.windows.UpdateAllOpenScreens(7);  // a definition row deleted
       },
       {"AAA", "BBB"}},
      {"diagram node with its screen open", Loaded::kOpen,
       [](TableDeletionTest& t) {
         t.doc->DeleteNode(t.DiagramNode());
         t.doc->DeleteNode(t.TableNode("BBB"));
       },
       {}},
      {"code table with its screen open", Loaded::kOpen,
       [](TableDeletionTest& t) {
         CZVRKNode* code = t.doc->NewCodeTableNode();
         t.doc->OpenNode(code);
         t.doc->DeleteNode(code);
         t.doc->DeleteNode(t.TableNode("BBB"));
       },
       {"AAA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CloseProject();
    Open(NewProject());
    DiagramWithAaaAndBbb();
    ASSERT_EQ(Shown(), "AAA BBB");
    if (c.diagram != Loaded::kOpen) windows.Close(DiagramNode());
    if (c.diagram == Loaded::kNotLoaded) {
      Reopen();
      ASSERT_EQ(Diagram(), nullptr);
    }
    c.act(*this);
    windows.UpdateAllOpenScreens(kHintRefresh);
    EXPECT_EQ(doc->SaveProject(), 1);
    if (!DiagramNode()) continue;
    std::set<int> ids;
    std::string shown;
    for (const char* name : c.shown) {
      ids.insert(TableNode(name)->GetId());
      shown += (shown.empty() ? "" : " ") + std::string(name);
    }
    EXPECT_EQ(IdsInFile(), ids);
    OpenDiagram();
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(Relations(), 0);
    Reopen();
    OpenDiagram();
    EXPECT_EQ(Shown(), shown);
  }
}

// The faulty sequence: a diagram saved with AAA and BBB, BBB deleted, a
// new table DDD added and saved. DDD gets an id of its own, so the diagram
// shows AAA alone, before and after reopening, whether the diagram was
// open or closed, and also when a copy of BBB's element made before the
// deletion is pasted after DDD came.
TEST_F(TableDeletionTest, ANewTableNeverStandsWhereADeletedOneStood) {
  struct Case {
    const char* what;
    bool open;
    bool pasteCopy;
  } cases[] = {{"diagram closed", false, false}, {"diagram open", true, false}, {"copy pasted", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CloseProject();
    Open(NewProject());
    Screen* s = DiagramWithAaaAndBbb();
    if (c.pasteCopy) {
      Diagram()->DeselectAll();
      Diagram()->Select(Element("BBB"));
      s->controller->RunCommand(IDA_ER_ENTCOPY);
    }
    if (!c.open) windows.Close(DiagramNode());
    const int bbbId = TableNode("BBB")->GetId();
    doc->DeleteNode(TableNode("BBB"));
    EXPECT_EQ(doc->SaveProject(), 1);
    CZVRKNode* ddd = doc->NewTableNode();
    doc->GetTableList()->FindByNode(ddd)->SetPhysicalName("DDD");
    EXPECT_NE(ddd->GetId(), bbbId);
    if (c.pasteCopy) s->controller->RunCommand(IDA_ER_ENTPASTE);
    EXPECT_EQ(doc->SaveProject(), 1);
    if (!c.open) OpenDiagram();
    EXPECT_EQ(Shown(), "AAA");
    Reopen();
    OpenDiagram();
    EXPECT_EQ(Shown(), "AAA");
  }
}

// A diagram file that still names a deleted table (written by an earlier
// program, whose deletion left the diagram alone): the id stays taken when
// the project is opened, and the diagram drops the table when it opens.
TEST_F(TableDeletionTest, AnIdThatADiagramFileStillNamesIsNotHandedOut) {
  DiagramWithAaaAndBbb();
  windows.Close(DiagramNode());
  Reopen();
  const int bbbId = TableNode("BBB")->GetId();
  // What the earlier program did: the table and its node went, the
  // diagram file stayed as it was.
  CZVRKNode* bbb = TableNode("BBB");
  doc->GetTableList()->RemoveTable(doc->GetTableList()->FindByNode(bbb));
  doc->GetNodeArray()->RemoveNode(bbb);
  doc->GetNodeArray()->SetModified(1);
  EXPECT_EQ(doc->SaveProject(), 1);
  ASSERT_EQ(IdsInFile().count(bbbId), 1u);

  Reopen();
  CZVRKNode* ddd = doc->NewTableNode();
  EXPECT_NE(ddd->GetId(), bbbId);
  OpenDiagram();
  EXPECT_EQ(Shown(), "AAA");
  EXPECT_EQ(Relations(), 0);
}

}  // namespace
