/*
 * Takes whole projects through creating, saving, reopening, saving under another name and closing,
 * and compares the files on disk byte for byte. ProjectTest starts from a new, nearly empty
 * project; FullProjectTest fills one with a table, a code table, a data set with rows, a diagram
 * and a history record. Many tests take a snapshot of the folder, provoke a failure through write
 * hooks, locked entries or damaged files, and expect the snapshot and the in-memory state to be
 * unchanged. Hooks and write settings are process-wide, so a test has to put them back before the
 * next one runs.
 */
#include "app/project_document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <map>
#include <set>

#include "history/history_list.h"
#include "history/version_list.h"
#include "model/code_tables.h"
#include "er/editing_model.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/archive.h"
#include "platform/cp932.h"
#include "platform/prompts_scripted.h"
#include "project_fakes.h"
#include "tests/locked_entry.h"
#include "tests/test_support.h"

namespace {

using testsupport::I32;
using testsupport::Str;

// A diagram with one line, as the ER editor keeps it for node 6.
CZEREntityArray* AddLineDiagram(CQuillmarkDoc& doc) {
  // Node 6 is the ER diagram of the default tree. The line runs from (10,20) to (110,20), and the
  // model is marked modified so that the next save writes it to the diagram's file.
  CZEREntityArray* model = doc.GetERList()->AddEntAry(6);
  CZEntity* line = model->NewEntity();
  line->Create(kEntLine);
  line->GetFigLine()->AddPos(10, 20);
  line->GetFigLine()->AddPos(110, 20);
  line->GetFigLine()->created = 1;
  model->SetModified(1);
  return model;
}

// The number of lines in a diagram file, -1 when it cannot be read.
int LinesInDiagram(const std::string& path) {
  // Reads into a model of its own, so the count comes from the bytes on disk and not from the open
  // project. The -1 keeps an unreadable file apart from a readable diagram without lines, which
  // gives 0.
  CZEREntityArray read;
  if (!read.SerializeFile(path, 1)) return -1;
  int lines = 0;
  for (int i = 0; i < read.GetSize(); ++i) lines += read.GetAt(i)->GetType() == kEntLine ? 1 : 0;
  return lines;
}

class ProjectTest : public ::testing::Test {
 protected:
  ProjectTest() { app.SetHost(&host); }
  ~ProjectTest() override {
    // The document is released before its folder and context go. The hook is cleared here as well
    // because a failed assertion can leave a test before its own clean-up line.
    doc.reset();
    files::SetWriteFaultHook(nullptr);
  }

  std::string Folder() const { return tmp / "Sales"; }
  std::string ProjectPath() const { return Folder() + "/Sales.wqp"; }

  // A new project "Sales" in its own folder, written at once.
  void NewSales() {
    // The holder's fields are the input of NewProject, which writes the first files at once. A
    // failed assertion in here leaves this helper, not the calling test, so the caller would go on
    // with a null doc.
    CZDlgSysInput& h = app.GetSysInput();
    h.SetShortName("Sales");
    h.SetTitle("販売管理");
    h.SetSubName("受注");
    h.SetAuthor("山田");
    h.SetVersion("初版");
    h.SetFolder(Folder());
    doc = CQuillmarkDoc::NewProject(app);
    ASSERT_TRUE(doc);
  }

  // A table under the table root with a physical name.
  CZVRKTable* AddTable(const std::string& physical) {
    // The node call creates the definition too, and it is then found through its node. One column
    // is added because later tests read and change column 0.
    CZVRKNode* node = doc->NewTableNode();
    CZVRKTable* t = doc->GetTableList()->FindByNode(node);
    t->SetPhysicalName(physical);
    t->AddAttr(1);
    return t;
  }

  void Reopen() {
    // The old document has to be gone before the next one is opened. With the assignment alone,
    // the new project would be opened first and the old one destroyed after it, while both share
    // the same application context.
    doc.reset();
    doc = CQuillmarkDoc::OpenProject(app, ProjectPath());
    ASSERT_TRUE(doc);
  }

  // Declared first and therefore destroyed last, after everything that may still refer to files in
  // it.
  TempFolder tmp;
  ScriptedPrompts prompts;
  FakeHost host;
  CZAppContext app;
  std::unique_ptr<CQuillmarkDoc> doc;
};

TEST_F(ProjectTest, NewProjectWritesExactlyItsFiles) {
  NewSales();
  // Snapshot maps relative paths to bytes and leaves out empty folders, so the _checked folder
  // needs its own check below.
  std::set<std::string> names;
  for (auto& [rel, bytes] : Snapshot(Folder())) names.insert(rel);
  EXPECT_EQ(names, (std::set<std::string>{"Sales.wqp", "HISTORY_DATA.lst", "HISTORY_PULL.lst", "_work/ATTRBasic.lst",
                                          "_work/ATTRTitle.lst", "_work/ATTRGroup.lst", "_work/TBL_LIST.lst",
                                          "_work/CodeData.lst", "_work/DataList.lst"}));
  EXPECT_TRUE(files::FolderExists(Folder() + "/_work/_checked"));
  EXPECT_EQ(app.GetSysInput().GetFileName(), "Sales.wqp");
  EXPECT_EQ(doc->GetTitle(), "Sales");
  EXPECT_TRUE(doc->GetVersionList()->HasVersion("初版"));
}

// A second window that opens a new project and saves it must find the
// files as it would write them; otherwise its save changes a file nobody
// edited and the first window's next save asks about it.
TEST_F(ProjectTest, NewProjectsFilesAreWhatItsReopeningSaves) {
  NewSales();
  const auto written = Snapshot(Folder());
  // The reopened document is saved without an edit; any difference to the first snapshot means
  // that reading and writing do not agree on some value.
  Reopen();
  ASSERT_EQ(doc->SaveProject(), 1);
  EXPECT_EQ(Snapshot(Folder()), written);
}

TEST_F(ProjectTest, CurrentVersionTakesTheFixedFlagOnReading) {
  NewSales();
  // The flag is set in the holder, not on the version record. After the project is read back it
  // has to appear on the record of the current version.
  app.GetSysInput().SetVersionFixed(1);
  ASSERT_EQ(doc->SaveProject(), 1);
  Reopen();
  CZVRKVersion* v = doc->GetVersionList()->FindVersion("初版");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetFixed(), 1);
}

TEST_F(ProjectTest, ProjectFileBeginsWithTagBodyVersionAndBlockTag) {
  NewSales();
  std::string bytes;
  ASSERT_TRUE(files::ReadFile(ProjectPath(), bytes));
  // A string is stored as a length byte and its characters: 0x0C stands before the 12 characters
  // of the tag and 0x05 before V0004. The body version 2 is a four-byte integer, low byte first;
  // its zero bytes are why the literal is given an explicit length.
  const std::string head = std::string("\x0C") + "VRK_MainFile" + std::string("\x02\x00\x00\x00", 4) + "\x05" + "V0004";
  // Sales takes 1 + 5 = 6 bytes and the title 1 + 8 = 9, four characters of two bytes each.
  EXPECT_EQ(bytes.substr(0, head.size()), head);
  // The system information follows in its fixed order.
  EXPECT_EQ(bytes.substr(head.size(), 6 + 9), Str("Sales") + Str("販売管理"));
}

// Pins the stored layout of a node by writing one without a project around it. After the leading 2
// come the kind (3 for an ER diagram), the name, the file name, the id 6, the parent id 3 and the
// order 0. Moving a field would make existing project files unreadable, even though a write and
// read with the same code would still match.
TEST(NodeRecord, BytesOfOneElement) {
  CZVRKNode n;
  n.SetKind(NODE_ER);
  n.SetName("ER");
  n.SetFileName("ER.ERZ");
  n.SetId(6);
  n.SetParentId(3);
  n.SetOrder(0);
  Archive ar = Archive::ForStore();
  ASSERT_EQ(n.Serialize(ar), 1);
  EXPECT_EQ(ar.Bytes(), I32(2) + I32(3) + Str("ER") + Str("ER.ERZ") + I32(6) + I32(3) + I32(0) + I32(0) + I32(1));
}

TEST_F(ProjectTest, DefaultTreeOfANewProjectSurvivesReading) {
  NewSales();
  Reopen();
  struct Row {
    int id, kind, parent, order;
    const char* name;
  };
  // The columns are id, kind, parent id, order and name. Ids 1 and 2 are the two top nodes with
  // parent 0; ids 3, 4 and 9 are the branches below node 1.
  const Row rows[] = {{1, 0, 0, 0, "テーブル生成"}, {2, 9, 0, 1, "データ生成"},  {3, 1, 1, 0, "ER図"},
                      {4, 4, 1, 1, "テーブル定義"}, {6, 3, 3, 0, "ER"},          {7, 6, 4, 0, "テーブル一覧"},
                      {8, 10, 2, 0, "データ一覧"},  {9, 14, 1, 2, "コード生成"}, {10, 16, 9, 0, "コード一覧"}};
  CZVRKNodeArray* nodes = doc->GetNodeArray();
  ASSERT_EQ(nodes->GetSize(), 9);
  for (const Row& r : rows) {
    CZVRKNode* n = nodes->FindById(r.id);
    ASSERT_NE(n, nullptr) << r.id;
    EXPECT_EQ(n->GetKind(), r.kind) << r.id;
    EXPECT_EQ(n->GetParentId(), r.parent) << r.id;
    EXPECT_EQ(n->GetOrder(), r.order) << r.id;
    EXPECT_EQ(n->GetName(), r.name) << r.id;
    // Parent ids are what the file stores, so the pointers have to be rebuilt on reading. A parent
    // id of 0 becomes a null pointer.
    EXPECT_EQ(n->GetParent(), r.parent ? nodes->FindById(r.parent) : nullptr) << r.id;
  }
  // The default tree leaves id 5 free; a node added later may take it.
  EXPECT_EQ(nodes->FindById(5), nullptr);
  EXPECT_EQ(app.GetSysInput().GetTitle(), "販売管理");
  EXPECT_EQ(doc->GetVersion(), "初版");
}

TEST_F(ProjectTest, MissingRootsAreAddedToAnOlderFile) {
  NewSales();
  // A project from before code tables existed.
  doc->GetNodeArray()->RemoveNode(doc->GetNodeArray()->FindByKind(NODE_CODE_LIST));
  // The list node below has already been removed, so the saved tree lacks the whole code branch,
  // ids 9 and 10.
  doc->GetNodeArray()->RemoveNode(doc->GetNodeArray()->FindByKind(NODE_CODE_GEN));
  ASSERT_TRUE(doc->SaveProject());
  Reopen();
  CZVRKNode* gen = doc->GetNodeArray()->FindByKind(NODE_CODE_GEN);
  CZVRKNode* list = doc->GetNodeArray()->FindByKind(NODE_CODE_LIST);
  ASSERT_TRUE(gen && list);
  // The missing branch comes back with the id, parent and order it has in a default tree, which
  // brings the count to 9 again.
  EXPECT_EQ(gen->GetId(), 9);
  EXPECT_EQ(gen->GetParentId(), 1);
  EXPECT_EQ(gen->GetOrder(), 2);
  EXPECT_EQ(list->GetParentId(), 9);
  EXPECT_EQ(doc->GetNodeArray()->GetSize(), 9);
}

TEST_F(ProjectTest, UnreadableProjectFileFailsAndLeavesNoProject) {
  NewSales();
  doc.reset();
  std::string good;
  ASSERT_TRUE(files::ReadFile(ProjectPath(), good));
  // The offset of the block tag: one length byte, 12 characters of file tag and the four-byte body
  // version make 17. The body version alone lies at 13 to 16, and the five-character block tag
  // with its length byte takes 17 to 22, which is why the cases below cut at 13, 17 and blockAt +
  // 6.
  const size_t blockAt = 1 + 12 + 4;
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"wrong tag", Str("VRK_MainFilX") + good.substr(13)},
      {"body version 3", good.substr(0, 13) + I32(3) + good.substr(17)},
      {"block tag V0006", good.substr(0, blockAt) + Str("V0006") + good.substr(blockAt + 6)},
      {"cut short", good.substr(0, good.size() / 2)},
      {"cut after the block", good.substr(0, good.size() - 20)},
      {"empty", ""},
  };
  // The holder gets values that are not in the file. If a failed open stored any part of what it
  // had read, Sales or its title would show up here.
  app.GetSysInput().SetShortName("Other");
  app.GetSysInput().SetTitle("前の題");
  for (const Case& c : cases) {
    ASSERT_TRUE(files::WriteFileAtomic(ProjectPath(), c.bytes));
    prompts.Clear();
    // The result is kept in a local variable, so a project opened by mistake ends with this round
    // of the loop.
    auto opened = CQuillmarkDoc::OpenProject(app, ProjectPath());
    EXPECT_EQ(opened, nullptr) << c.what;
    // The message keeps its first lines and names the file.
    EXPECT_EQ(prompts.LastText().rfind(std::string(CQuillmarkDoc::kReadFailed) + "\n" + ProjectPath() + "\n", 0), 0u)
        << c.what;
    // A failed open must not leave the context pointing at a document that has been destroyed.
    EXPECT_EQ(app.GetSysInput().GetProjectDoc(), nullptr) << c.what;
    EXPECT_EQ(app.GetProjectNodeArray(), nullptr) << c.what;
    // Nothing of the broken file stays in the holder.
    EXPECT_EQ(app.GetSysInput().GetShortName(), "Other") << c.what;
    EXPECT_EQ(app.GetSysInput().GetTitle(), "前の題") << c.what;
  }
}

TEST_F(ProjectTest, HandBuiltOlderLayoutsOpen) {
  NewSales();
  doc.reset();
  // The corpus lies in the source tree, found through a path compiled into the test, and is shared
  // with the fuzzing data. Its files are copied over the project file of a real new project, so
  // the other files that opening needs are present.
  const std::string corpus = std::string(ORV_SOURCE_DIR) + "/tests/app/fuzz/corpus/project_file";
  struct Case {
    const char* file;
    const char* version;
    int nodes;
  } cases[] = {{"body1_v0001", "1.0", 9}, {"body2_v0002", "1.0", 9},
               {"body2_v0003_plain_password", "2.0", 11}, {"body2_v0004", "1.0", 9}};
  for (const Case& c : cases) {
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(corpus + "/" + c.file, bytes)) << c.file;
    ASSERT_TRUE(files::WriteFileAtomic(ProjectPath(), bytes));
    doc = CQuillmarkDoc::OpenProject(app, ProjectPath());
    ASSERT_TRUE(doc) << c.file;
    EXPECT_EQ(doc->GetVersion(), c.version) << c.file;
    EXPECT_EQ(doc->GetNodeArray()->GetSize(), c.nodes) << c.file;
    // The folder comes from where the project file lies, not from what the file recorded.
    EXPECT_EQ(app.GetSysInput().GetFolder(), Folder()) << c.file;
    doc.reset();
  }
}

TEST_F(ProjectTest, BodyVersionOneMovesLogicalNamesIntoTheirDictionary) {
  NewSales();
  doc.reset();
  // An old project: block "V0001", no logical-name dictionary, physical
  // names in their first record layout carrying the logical names.
  CZVRKNodeArray nodes;
  // The nodes are made and stored without a document, because saving through one would write the
  // current layout and not the old one.
  nodes.CreateDefaultTree();
  Archive ar = Archive::ForStore();
  ar.WriteString("VRK_MainFile");
  ar.WriteI32(1);
  // The strings follow the order of the old system block. There is no connection record after the
  // folder, so the reader has to supply the database kind itself, which is checked below.
  for (const char* s : {"V0001", "Sales", "受注", "山田", "1.0", "Sales.wqp", "C:\\Work\\Sales"}) ar.WriteString(s);
  ASSERT_EQ(nodes.Serialize(ar), 1);
  ar.WriteI32(1);
  ar.WriteI32(0);
  ASSERT_TRUE(ar.SaveFile(ProjectPath()));
  Archive basics = Archive::ForStore();
  basics.WriteString("ATTR_BASIC_LIST");
  basics.WriteI32(1);
  basics.WriteI32(2);
  // Two physical names, one with a logical name and one without. The empty one must not produce a
  // dictionary entry, so the dictionary ends with one title, id 1.
  for (auto [id, phys, logical] : {std::tuple{1, "EMP_NO", "社員番号"}, std::tuple{2, "NOTE", ""}}) {
    basics.WriteI32(1);
    basics.WriteI32(id);
    basics.WriteString(phys);
    basics.WriteString(logical);
    basics.WriteString("");
  }
  ASSERT_TRUE(basics.SaveFile(Folder() + "/_work/ATTRBasic.lst"));
  // NewSales has already written a current dictionary file. It has to go, or the project would not
  // look like one from before that file existed.
  ASSERT_TRUE(files::DeleteFile(Folder() + "/_work/ATTRTitle.lst"));

  Reopen();
  CZAttrTitleList* titles = doc->GetTableList()->GetAttrTitleList();
  ASSERT_EQ(titles->GetSize(), 1);
  EXPECT_EQ(titles->GetAt(0)->GetName(), "社員番号");
  EXPECT_EQ(titles->GetAt(0)->GetId(), 1);
  // The highest id has to cover the entry that was just created.
  EXPECT_GE(titles->GetMaxId(), 1);
  // The old block's folder is a Windows path: the files lie where the
  // project file is.
  EXPECT_EQ(app.GetSysInput().GetFolder(), Folder());
  EXPECT_EQ(app.GetSysInput().GetDBInfo()->GetKind(), kDBKindOracle);
  EXPECT_EQ(doc->GetVersion(), "1.0");
  // Written back, the project has all three dictionaries.
  ASSERT_TRUE(doc->SaveProject());
  EXPECT_TRUE(files::FileExists(Folder() + "/_work/ATTRTitle.lst"));
}

TEST_F(ProjectTest, RenamedTableTakesItsFileAlong) {
  NewSales();
  CZVRKTable* t = AddTable("EMP");
  ASSERT_TRUE(doc->SaveProject());
  EXPECT_TRUE(files::FileExists(Folder() + "/_work/EMP"));
  // The definition's file is named after the physical name. The next save therefore writes
  // EMPLOYEE and removes EMP, and the reopened project must find one table, not two.
  t->SetPhysicalName("EMPLOYEE");
  ASSERT_TRUE(doc->SaveProject());
  EXPECT_TRUE(files::FileExists(Folder() + "/_work/EMPLOYEE"));
  EXPECT_FALSE(files::FileExists(Folder() + "/_work/EMP"));
  Reopen();
  ASSERT_EQ(doc->GetTableList()->GetSize(), 1);
  EXPECT_EQ(doc->GetTableList()->GetAt(0)->GetPhysicalName(), "EMPLOYEE");
}

// Each new file name is the other table's old one, so renaming or clearing up one after the other
// could destroy a file that is still needed. The remark on A's column marks the content: it has to
// turn up under the name B.
TEST_F(ProjectTest, TablesThatSwapNamesKeepBothFiles) {
  NewSales();
  CZVRKTable* a = AddTable("A");
  CZVRKTable* b = AddTable("B");
  a->GetAttrAt(0)->SetRemarks("of A");
  ASSERT_TRUE(doc->SaveProject());
  a->SetPhysicalName("B");
  b->SetPhysicalName("A");
  ASSERT_TRUE(doc->SaveProject());
  Reopen();
  CZVRKTable* nowB = doc->GetTableList()->FindByName("B", 0);
  ASSERT_NE(nowB, nullptr);
  ASSERT_EQ(nowB->GetAttrSize(), 1);
  EXPECT_EQ(nowB->GetAttrAt(0)->GetRemarks(), "of A");
  EXPECT_NE(doc->GetTableList()->FindByName("A", 0), nullptr);
}

// Two definitions named EMP would both be stored as _work/EMP. The save is refused with the name
// in the error text, and the folder stays as it was after the first save.
TEST_F(ProjectTest, TablesSharingAFileNameAreNotSaved) {
  NewSales();
  AddTable("EMP");
  ASSERT_TRUE(doc->SaveProject());
  const auto before = Snapshot(Folder());
  AddTable("EMP");
  EXPECT_EQ(doc->SaveProject(), 0);
  EXPECT_NE(doc->GetLastSaveError().find("EMP"), std::string::npos);
  EXPECT_EQ(Snapshot(Folder()), before);
}

TEST_F(ProjectTest, ProjectOpenedFromAnotherFolderIsSavedThere) {
  NewSales();
  doc.reset();
  const std::string moved = tmp / "Moved";
  ASSERT_TRUE(files::CreateFolderTree(moved + "/_work"));
  // The copy is made file by file from the snapshot, creating the folder of each entry first. Its
  // project file still records the original folder.
  for (auto& [rel, bytes] : Snapshot(Folder())) {
    files::CreateFolderTree(files::FolderPart(moved + "/" + rel));
    ASSERT_TRUE(files::WriteFileAtomic(moved + "/" + rel, bytes));
  }
  // The snapshot of the original folder shows at the end that no write followed the recorded path
  // back there.
  const auto original = Snapshot(Folder());
  doc = CQuillmarkDoc::OpenProject(app, moved + "/Sales.wqp");
  ASSERT_TRUE(doc);
  EXPECT_EQ(app.GetSysInput().GetFolder(), moved);
  AddTable("EMP");
  ASSERT_TRUE(doc->SaveProject());
  EXPECT_TRUE(files::FileExists(moved + "/_work/EMP"));
  EXPECT_EQ(Snapshot(Folder()), original);
}

TEST_F(ProjectTest, CloseQuestionIsAskedOnce) {
  struct Case {
    PromptAnswer answer;
    int firstResult;
    bool failSave;
  } cases[] = {{PromptAnswer::kNo, 1, false},
               {PromptAnswer::kYes, 1, false},
               {PromptAnswer::kCancel, 0, false},
               {PromptAnswer::kYes, 0, true}};
  for (const Case& c : cases) {
    // The document is released before its folder is deleted, and each case starts from a new
    // project so that no flag is carried over.
    doc.reset();
    files::DeleteTree(Folder());
    NewSales();
    doc->GetNodeArray()->FindById(6)->SetModified(1);
    // A hook that returns false makes the write fail; here it refuses every one.
    if (c.failSave) files::SetWriteFaultHook([](const std::string&) { return false; });
    prompts.Clear();
    prompts.QueueAnswer(c.answer);
    EXPECT_EQ(doc->CheckCloseProject(), c.firstResult);
    files::SetWriteFaultHook(nullptr);
    auto msgs = prompts.Messages();
    ASSERT_GE(msgs.size(), 1u);
    EXPECT_EQ(msgs[0], CQuillmarkDoc::kCloseQuestion);
    if (c.failSave) {
      // rfind with position 0 asks whether the text begins with the given words; the file and the
      // reason follow them.
      EXPECT_EQ(msgs.back().rfind(CQuillmarkDoc::kWriteFailed, 0), 0u);
    }
    prompts.Clear();
    // After a refused first close the project is still unsaved and is asked about once more, this
    // time answered with No. After an accepted one there is no question, so no answer is queued.
    // The third call must add none in either case.
    if (!c.firstResult) prompts.QueueAnswer(PromptAnswer::kNo);
    EXPECT_EQ(doc->CheckCloseProject(), 1);
    // A project that was let go once is not asked about again.
    const size_t asked = prompts.Messages().size();
    EXPECT_EQ(asked, c.firstResult ? 0u : 1u);
    EXPECT_EQ(doc->CheckCloseProject(), 1);
    EXPECT_EQ(prompts.Messages().size(), asked);
  }
}

TEST_F(ProjectTest, UnchangedProjectClosesWithoutQuestion) {
  NewSales();
  EXPECT_EQ(doc->CheckCloseProject(), 1);
  EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(ProjectTest, ChangedDiagramCountsAsChange) {
  NewSales();
  // The diagram's own modified flag is enough to raise the question; no node is marked here. The
  // Yes then has to write the line to ER.ERZ, named after node 6.
  AddLineDiagram(*doc);
  prompts.QueueAnswer(PromptAnswer::kYes);
  EXPECT_EQ(doc->CheckCloseProject(), 1);
  EXPECT_EQ(prompts.Messages().front(), CQuillmarkDoc::kCloseQuestion);
  EXPECT_EQ(LinesInDiagram(Folder() + "/_work/ER.ERZ"), 1);
}

TEST_F(ProjectTest, SavingWithoutFolderAsksAndRefuses) {
  NewSales();
  // The folder is emptied in the holder, and the next document is constructed directly instead of
  // through NewProject, so it has neither a folder nor a path.
  app.GetSysInput().SetFolder({});
  doc.reset();
  doc = std::make_unique<CQuillmarkDoc>(app);
  prompts.Clear();
  EXPECT_EQ(doc->SaveProject(), 0);
  // The save first runs the project dialog in its new-version mode and gives up when there is
  // still no folder.
  EXPECT_EQ(host.dialogModes.back(), CZDlgSysInput::kModeNewVersion);
  EXPECT_EQ(prompts.LastText(), CQuillmarkDoc::kFolderUnknown);
  EXPECT_EQ(doc->OnSaveDocument(""), 0);
  EXPECT_EQ(prompts.LastText(), CQuillmarkDoc::kNoSavePath);
}

TEST_F(ProjectTest, ConnectionBlockOfOldFileIsReadAndRewrittenSealed) {
  NewSales();
  doc.reset();
  CZVRKNodeArray nodes;
  nodes.CreateDefaultTree();
  Archive ar = Archive::ForStore();
  ar.WriteString("VRK_MainFile");
  ar.WriteI32(2);
  // The same order of strings as in the older block, followed here by a connection record in its
  // first version with its values in plain form.
  for (const char* s : {"V0003", "Sales", "受注", "山田", "初版", "Sales.wqp", "C:\\Work\\Sales"}) ar.WriteString(s);
  ar.WriteString("DB_INFO");
  ar.WriteI32(1);
  ar.WriteI32(1);
  ar.WriteString("orcl");
  ar.WriteString("scott");
  ar.WriteString("tiger");
  ASSERT_EQ(nodes.Serialize(ar), 1);
  ar.WriteI32(1);
  ar.WriteI32(0);
  ASSERT_TRUE(ar.SaveFile(ProjectPath()));

  Reopen();
  EXPECT_EQ(app.GetSysInput().GetDBInfo()->GetPassword(), "tiger");
  EXPECT_EQ(app.GetSysInput().GetDBInfo()->GetHostString(), "orcl");
  ASSERT_TRUE(doc->SaveProject());
  std::string bytes;
  ASSERT_TRUE(files::ReadFile(ProjectPath(), bytes));
  // After the save the password may not be found anywhere in the file's bytes.
  EXPECT_EQ(bytes.find("tiger"), std::string::npos);
  const size_t at = bytes.find(Str("DB_INFO"));
  ASSERT_NE(at, std::string::npos);
  // The stored name takes 1 + 7 = 8 bytes, so the record's version stands at offset 8. It was
  // written as 1 above and has to be 2 now.
  EXPECT_EQ(bytes.substr(at + 8, 4), I32(2));
  // Clears the value in memory, so that what is seen after reopening has to come out of the
  // rewritten file.
  app.GetSysInput().GetDBInfo()->SetPassword({});
  Reopen();
  EXPECT_EQ(app.GetSysInput().GetDBInfo()->GetPassword(), "tiger");
  EXPECT_EQ(app.GetSysInput().GetDBInfo()->GetUser(), "scott");
}

// A project with something in every kind of file.
class FullProjectTest : public ProjectTest {
 protected:
  // The parts depend on each other: the data table needs the definition t and a node below the
  // data set's node, and the history record needs the current version. The closing save makes the
  // files on disk the baseline that the tests change or damage.
  void Build() {
    NewSales();
    CZVRKTable* t = AddTable("EMP");
    t->GetAttrAt(0)->SetRemarks("社員");
    CZVRKNode* code = doc->NewCodeTableNode();
    doc->GetCodeList()->FindByNode(code)->AddItem();
    CZVRKNode* setNode = doc->NewDataSetNode();
    CZDataTableList* set = doc->GetDataList()->AddSet();
    set->SetNode(setNode);
    set->SetNodeId(setNode->GetId());
    CZVRKNode* dtNode = doc->NewDataTableNode(setNode);
    CZDataTable* dt = set->AddTable();
    dt->SetNode(dtNode);
    dt->SetTable(t);
    // A data table read from a project starts with 0 here until its rows are fetched. This one is
    // filled in memory, so it is marked by hand before the row is added.
    dt->SetRowsLoaded(1);
    dt->AddRow();
    AddLineDiagram(*doc);
    doc->GetVersionList()->GetHistoryList().Add(
        doc->GetVersionList()->GetHistoryList().NewRecord(doc->GetVersionList()->FindVersion("初版")));
    ASSERT_TRUE(doc->SaveProject());
    // The name is also the folder below _work that holds the data files, and it is kept because
    // tests need it after the document is gone.
    setName = set->GetName();
  }
  std::string setName;
};

TEST_F(FullProjectTest, EveryFileIsWrittenAndReadBack) {
  Build();
  EXPECT_TRUE(files::FileExists(Folder() + "/_work/ER.ERZ"));
  // A data file's path is made of the data set's name and the table's physical name.
  EXPECT_TRUE(files::FileExists(Folder() + "/_work/" + setName + "/EMP.dat"));
  Reopen();
  EXPECT_EQ(doc->GetTableList()->GetSize(), 1);
  EXPECT_EQ(doc->GetCodeList()->GetSize(), 1);
  ASSERT_EQ(doc->GetDataList()->GetSize(), 1);
  EXPECT_EQ(doc->GetDataList()->GetAt(0)->GetSize(), 1);
  EXPECT_EQ(doc->GetVersionList()->GetHistoryList().GetCount(), 1);
  EXPECT_EQ(doc->GetNodeArray()->FindById(6)->GetFileName(), "ER.ERZ");
}

TEST_F(FullProjectTest, SaveInterruptedAtAnyFileLeavesEveryFileAsItWas) {
  Build();
  // Change everything, so that every file is written again.
  doc->GetTableList()->GetAt(0)->SetPhysicalName("EMPLOYEE");
  doc->GetCodeList()->GetAt(0)->SetName("区分");
  doc->GetDataList()->GetAt(0)->GetAt(0)->AddRow();
  doc->GetERList()->GetAt(0)->SetModified(1);
  doc->GetNodeArray()->FindById(6)->SetName("全体図");
  app.GetSysInput().SetTitle("新しい題");

  std::vector<std::string> writes;
  files::SetWriteFaultHook([&](const std::string& p) {
    writes.push_back(files::NamePart(p));
    return false;
  });
  // Taken after the changes in memory but before a save, so it holds the files as Build left them.
  // Each failed attempt is compared with this one state.
  const auto before = Snapshot(Folder());
  int attempt = 0;
  // Attempt n lets n writes pass and fails the next: attempt 0 stops at the first file, attempt 1
  // at the second. Once n reaches the number of writes nothing fails, the save succeeds and the
  // loop ends, so attempt then equals the number of writes. The changes in memory must survive
  // each failure, or later attempts would have less to write.
  for (;; ++attempt) {
    int seen = 0;
    files::SetWriteFaultHook([&](const std::string&) { return seen++ != attempt; });
    prompts.Clear();
    const int saved = doc->SaveProject();
    files::SetWriteFaultHook(nullptr);
    if (saved) break;
    EXPECT_EQ(Snapshot(Folder()), before) << "failed at write " << attempt;
    ASSERT_FALSE(prompts.Messages().empty());
    EXPECT_EQ(prompts.Messages().back().rfind(CQuillmarkDoc::kWriteFailed, 0), 0u) << attempt;
    EXPECT_FALSE(doc->GetLastSaveError().empty());
    // Ends the loop if the save should go on failing for a reason other than the hook.
    ASSERT_LT(attempt, 100);
  }
  // Every file of the project was among the writes that could fail.
  EXPECT_GE(attempt, 11);
  // The old names disappear with the save that succeeds; the comparison in the loop shows that
  // they were still there after each failed one.
  EXPECT_TRUE(files::FileExists(Folder() + "/_work/EMPLOYEE"));
  EXPECT_FALSE(files::FileExists(Folder() + "/_work/EMP"));
  EXPECT_TRUE(files::FileExists(Folder() + "/_work/全体図.ERZ"));
  EXPECT_FALSE(files::FileExists(Folder() + "/_work/ER.ERZ"));
  Reopen();
  EXPECT_EQ(app.GetSysInput().GetTitle(), "新しい題");
  EXPECT_EQ(doc->GetCodeList()->GetAt(0)->GetName(), "区分");
}

TEST_F(FullProjectTest, FileThatCannotBeReplacedPutsTheOthersBack) {
  Build();
  doc->GetTableList()->GetAt(0)->SetPhysicalName("EMPLOYEE");
  doc->GetNodeArray()->FindById(6)->SetName("全体図");
  doc->GetERList()->GetAt(0)->SetModified(1);
  // A folder where the table list should be: every file before it in the
  // move was already replaced when its move fails.
  ASSERT_TRUE(files::DeleteFile(Folder() + "/_work/TBL_LIST.lst"));
  // A file cannot be moved over a folder, so the step for this name fails although writing the new
  // content went well. This reaches the undo of files already replaced, which a write hook does
  // not.
  ASSERT_TRUE(files::EnsureFolder(Folder() + "/_work/TBL_LIST.lst"));
  doc->GetNodeArray()->FindById(7)->SetModified(1);
  const auto before = Snapshot(Folder());
  prompts.Clear();
  EXPECT_EQ(doc->SaveProject(), 0);
  EXPECT_EQ(Snapshot(Folder()), before);
  // Still unsaved: closing asks.
  EXPECT_EQ(doc->GetNodeArray()->FindById(7)->GetModified(), 1);
  // The error names the entry that could not be replaced, not one of the files that were put back.
  EXPECT_NE(doc->GetLastSaveError().find("TBL_LIST.lst"), std::string::npos);
  // The diagram's new file name was part of the failed save, so the node must still refer to
  // ER.ERZ and the model must still count as modified.
  EXPECT_EQ(doc->GetNodeArray()->FindById(6)->GetFileName(), "ER.ERZ");
  EXPECT_EQ(doc->GetERList()->GetAt(0)->GetModified(), 1);
  // No working entry with this mark in its name may remain in the project folder after the save
  // was undone.
  for (const std::string& name : files::List(Folder())) EXPECT_EQ(name.find(".orvane"), std::string::npos) << name;
}

TEST_F(FullProjectTest, FileThatCannotBeReplacedFailsTheSaveBeforeAnythingChanges) {
  Build();
  doc->GetTableList()->GetAt(0)->SetPhysicalName("EMPLOYEE");
  doc->GetNodeArray()->FindById(7)->SetModified(1);
  app.GetSysInput().SetTitle("新しい題");
  const auto before = Snapshot(Folder());
  const std::string list = Folder() + "/_work/TBL_LIST.lst";
  // Unlike the folder in the test above, this obstacle can be noticed before any file is moved.
  // The lock object keeps the entry unchangeable until Unlock.
  testsupport::LockedEntry lock(list, testsupport::LockedEntry::kImmutable);
  // Some file systems do not support such a lock; the case then cannot be set up, and the test is
  // skipped instead of failed.
  if (!lock.Locked()) GTEST_SKIP() << "note: no file can be locked on this file system as root";
  prompts.Clear();
  EXPECT_EQ(doc->SaveProject(), 0);
  const std::string reason = "\n" + files::ReasonText(lock.Error());
  ASSERT_EQ(prompts.Messages().size(), 1u) << prompts.LastText();
  // With the flag on the file itself, the message is known exactly. Otherwise the folder is locked
  // and the first file touched there is reported, so just the beginning and the reason are
  // compared.
  if (lock.Flagged()) {
    EXPECT_EQ(prompts.LastText(), CQuillmarkDoc::kWriteFailed + list + reason);
  } else {
    // The folder is locked: the first file the commit would change in it.
    EXPECT_EQ(prompts.LastText().rfind(CQuillmarkDoc::kWriteFailed + Folder() + "/_work/", 0), 0u) << prompts.LastText();
    EXPECT_TRUE(prompts.LastText().ends_with(reason)) << prompts.LastText();
  }
  // The lock has to go before the retry below, which is expected to succeed with the same changes
  // still in memory.
  lock.Unlock();
  EXPECT_EQ(Snapshot(Folder()), before);
  for (const std::string& name : files::List(Folder())) EXPECT_EQ(name.find(".orvane"), std::string::npos) << name;
  // Still unsaved, and saved once the file can be replaced.
  EXPECT_EQ(doc->GetNodeArray()->FindById(7)->GetModified(), 1);
  EXPECT_EQ(doc->SaveProject(), 1);
  Reopen();
  EXPECT_EQ(app.GetSysInput().GetTitle(), "新しい題");
  EXPECT_EQ(doc->GetTableList()->GetAt(0)->GetPhysicalName(), "EMPLOYEE");
}

// A history file of three records whose second one is of a record version
// this program does not read.
std::string HistoryWithAnUnreadableSecondRecord(const std::string& scratch) {
  // The list is saved after each added record, and the file size is noted each time. The size with
  // one record is the offset at which the second begins in the file of three. Replacing the four
  // bytes there with 5 changes the second record's version and leaves the first and third as they
  // were.
  CZVRKHistoryList list;
  std::vector<size_t> ends;
  std::string bytes;
  for (const char* version : {"1.0", "2.0", "3.0"}) {
    list.Add(list.NewRecord(nullptr))->SetVersionName(version);
    EXPECT_EQ(list.SerializeFile(0, scratch, CZVRKHistoryList::kAutomatic), 1);
    EXPECT_TRUE(files::ReadFile(scratch + "/HISTORY_DATA.lst", bytes));
    ends.push_back(bytes.size());
  }
  // Each record begins with its version.
  return bytes.substr(0, ends[0]) + I32(5) + bytes.substr(ends[0] + 4);
}

// These files are not needed to open the project: a damaged one is reported once and the rest is
// usable. What could not be read is missing in memory, so writing that state back would lose the
// remainder on disk. The save therefore succeeds, skips the file and says so.
TEST_F(FullProjectTest, FileNotReadWholeStaysUntouchedWhileTheRestIsSaved) {
  struct Case {
    const char* file;
    std::function<std::string(const std::string&)> damage;
  } cases[] = {
      {"_work/CodeData.lst", [](const std::string& b) { return b.substr(0, b.size() - 3); }},
      {"_work/DataList.lst", [](const std::string& b) { return b.substr(0, b.size() - 3); }},
      {"HISTORY_DATA.lst", [](const std::string& b) { return b.substr(0, b.size() - 5); }},
      {"HISTORY_DATA.lst", [this](const std::string&) { return HistoryWithAnUnreadableSecondRecord(tmp / "scratch"); }},
      {"HISTORY_PULL.lst", [](const std::string& b) { return b.substr(0, b.size() - 2); }},
  };
  // Lies beside the project folder, so deleting the project between cases leaves it in place.
  ASSERT_TRUE(files::EnsureFolder(tmp / "scratch"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    doc.reset();
    files::DeleteTree(Folder());
    Build();
    // Build leaves the second history empty; with a record in it, cutting two bytes reaches into
    // that record.
    doc->GetVersionList()->GetPullHistoryList().Add(doc->GetVersionList()->GetPullHistoryList().NewRecord(nullptr));
    ASSERT_TRUE(doc->SaveProject());
    doc.reset();
    const std::string path = Folder() + "/" + c.file;
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(path, bytes));
    const std::string damaged = c.damage(bytes);
    ASSERT_TRUE(files::WriteFileAtomic(path, damaged));

    prompts.Clear();
    Reopen();
    // One message per open, naming the damaged file by its whole path.
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].find(path), std::string::npos);
    // A table edit is saved; the damaged file is not written over.
    AddTable("DEPT");
    prompts.Clear();
    // The result is 1 although one file was left out; the message tells which.
    EXPECT_EQ(doc->SaveProject(), 1);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0], std::string(CQuillmarkDoc::kNotWrittenBack) + "\n" + path);
    std::string after;
    ASSERT_TRUE(files::ReadFile(path, after));
    EXPECT_EQ(after, damaged);
    prompts.Clear();
    // The second open shows both sides: the new table is there, and the damaged file still has its
    // damaged bytes.
    Reopen();
    EXPECT_NE(doc->GetTableList()->FindByName("DEPT", 0), nullptr);
    ASSERT_TRUE(files::ReadFile(path, after));
    EXPECT_EQ(after, damaged);
  }
}

TEST_F(FullProjectTest, RenamedTableAndDataSetKeepTheirRows) {
  struct Case {
    const char* what;
    const char* table;  // the table's new physical name
    const char* set;    // the data set's new name, null: unchanged
    bool loadFirst;     // rows read before the rename
  } cases[] = {
      {"table renamed", "EMPX", nullptr, false},
      {"data set renamed", "EMP", "SET2", false},
      {"both renamed", "EMPX", "SET2", false},
      {"both renamed, rows loaded", "EMPX", "SET2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doc.reset();
    files::DeleteTree(Folder());
    Build();
    // Gives the data set a known name, so the old and new paths can be written out below.
    doc->GetDataList()->GetAt(0)->SetName("SET1");
    CZDataTable* dt = doc->GetDataList()->GetAt(0)->GetAt(0);
    // Build left one row; it gets a value and a second row follows, so order and number can be
    // checked after the rename.
    dt->GetRowAt(0)->SetValue(0, "7369");
    dt->AddRow()->SetValue(0, "7499");
    ASSERT_TRUE(doc->SaveProject());
    const std::string oldFile = Folder() + "/_work/SET1/EMP.dat";
    ASSERT_TRUE(files::FileExists(oldFile));
    Reopen();
    dt = doc->GetDataList()->GetAt(0)->GetAt(0);
    // Opening does not read the rows. In the first three cases the save has to carry the file to
    // its new name without having its content in memory.
    ASSERT_EQ(dt->GetRowsLoaded(), 0);
    if (c.loadFirst) ASSERT_TRUE(dt->SerializeFile(1, dt->GetDataFilePath(Folder(), "SET1")));
    doc->GetTableList()->FindByName("EMP", 0)->SetPhysicalName(c.table);
    if (c.set) doc->GetDataList()->GetAt(0)->SetName(c.set);
    ASSERT_TRUE(doc->SaveProject());

    const std::string set = c.set ? c.set : "SET1";
    const std::string newFile = Folder() + "/_work/" + set + "/" + c.table + ".dat";
    EXPECT_TRUE(files::FileExists(newFile));
    if (newFile != oldFile) EXPECT_FALSE(files::Exists(oldFile));
    // When the data set is renamed, its old folder goes as well, not just the file in it.
    if (c.set) EXPECT_FALSE(files::Exists(Folder() + "/_work/SET1"));
    Reopen();
    dt = doc->GetDataList()->GetAt(0)->GetAt(0);
    // Rows are fetched on request from the path built with the new names; the argument 1 means
    // reading.
    ASSERT_EQ(dt->SerializeFile(1, dt->GetDataFilePath(Folder(), set)), 1);
    ASSERT_EQ(dt->GetRowSize(), 2);
    EXPECT_EQ(dt->GetRowAt(0)->GetValue(0), "7369");
    EXPECT_EQ(dt->GetRowAt(1)->GetValue(0), "7499");
  }
}

TEST_F(FullProjectTest, RenameOntoAFileThatIsThereIsRefused) {
  Build();
  doc->GetDataList()->GetAt(0)->SetName("SET1");
  ASSERT_TRUE(doc->SaveProject());
  // After reopening, the rows are not in memory, so the rename would have to move the existing
  // file onto the one placed there next.
  Reopen();
  ASSERT_TRUE(files::EnsureFolder(Folder() + "/_work/SET2"));
  // Some content the project did not write stands at the target path. The save must refuse with
  // EEXIST and leave both files, where a plain move would replace the target.
  ASSERT_TRUE(files::WriteFileAtomic(Folder() + "/_work/SET2/EMP.dat", "someone else's"));
  doc->GetDataList()->GetAt(0)->SetName("SET2");
  const auto before = Snapshot(Folder());
  prompts.Clear();
  EXPECT_EQ(doc->SaveProject(), 0);
  EXPECT_EQ(prompts.LastText(), std::string(CQuillmarkDoc::kWriteFailed) + Folder() + "/_work/SET2/EMP.dat\n" +
                                    files::ReasonText(EEXIST));
  EXPECT_EQ(Snapshot(Folder()), before);
}

TEST_F(ProjectTest, SaveErrorsNameTheProjectsOwnFileWithTheReason) {
  NewSales();
  AddTable("EMP");
  for (int error : {ENOSPC, EACCES, EROFS}) {
    // The hook lets a write pass unless its path contains TBL_LIST. The message must show the
    // project's own path for that file, whatever path the write itself used.
    files::SetWriteFaultHook([](const std::string& p) { return p.find("TBL_LIST") == std::string::npos; });
    files::SetWriteFaultErrno(error);
    prompts.Clear();
    EXPECT_EQ(doc->SaveProject(), 0);
    EXPECT_EQ(prompts.LastText(), std::string(CQuillmarkDoc::kWriteFailed) + Folder() + "/_work/TBL_LIST.lst\n" +
                                      files::ReasonText(error));
  }
  // The hook's error number outlives the test and the fixture clears just the hook, so it is set
  // back to EIO here.
  files::SetWriteFaultErrno(EIO);
  files::SetWriteFaultHook(nullptr);
  for (const std::string& name : files::List(Folder())) EXPECT_EQ(name.find(".orvane"), std::string::npos) << name;
}

TEST_F(ProjectTest, NewProjectWhoseFirstWriteFailsIsNone) {
  files::SetWriteFaultHook([](const std::string&) { return false; });
  files::SetWriteFaultErrno(EROFS);
  CZDlgSysInput& h = app.GetSysInput();
  h.SetShortName("Sales");
  h.SetVersion("初版");
  h.SetFolder(Folder());
  // The folder exists beforehand, so the failure comes from the first file written and not from
  // creating the folder.
  ASSERT_TRUE(files::EnsureFolder(Folder()));
  doc = CQuillmarkDoc::NewProject(app);
  files::SetWriteFaultErrno(EIO);
  files::SetWriteFaultHook(nullptr);
  EXPECT_EQ(doc, nullptr);
  // Neither the holder nor the context may refer to the document that NewProject gave up.
  EXPECT_EQ(app.GetSysInput().GetProjectDoc(), nullptr);
  EXPECT_EQ(app.GetProjectNodeArray(), nullptr);
  EXPECT_EQ(prompts.LastText().rfind(CQuillmarkDoc::kWriteFailed, 0), 0u);
  EXPECT_NE(prompts.LastText().find(Folder() + "/"), std::string::npos);
  EXPECT_NE(prompts.LastText().find(files::ReasonText(EROFS)), std::string::npos);
}

TEST_F(ProjectTest, OpenThatFailsNamesTheDamagedFile) {
  struct Case {
    const char* file;
  } cases[] = {{"_work/TBL_LIST.lst"}, {"_work/ATTRTitle.lst"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    doc.reset();
    files::DeleteTree(Folder());
    NewSales();
    // Three tables put records into the table list before it is cut in half.
    for (const char* name : {"EMP", "DEPT", "SALGRADE"}) AddTable(name);
    ASSERT_TRUE(doc->SaveProject());
    doc.reset();
    const std::string path = Folder() + "/" + c.file;
    std::string bytes;
    ASSERT_TRUE(files::ReadFile(path, bytes));
    // Without the table list or a name dictionary the project cannot be opened, unlike with the
    // code, data and history files, which are reported and left alone. The message has to name the
    // damaged file and not the project file the user chose.
    ASSERT_TRUE(files::WriteFileAtomic(path, bytes.substr(0, bytes.size() / 2)));
    prompts.Clear();
    EXPECT_EQ(CQuillmarkDoc::OpenProject(app, ProjectPath()), nullptr);
    EXPECT_EQ(prompts.LastText().rfind(std::string(CQuillmarkDoc::kReadFailed) + "\n" + path, 0), 0u)
        << prompts.LastText();
  }
}

TEST_F(ProjectTest, ChangedConnectionMakesTheCloseAsk) {
  NewSales();
  app.GetSysInput().GetDBInfo()->SetHostString("orcl2");
  // The connection lives in the holder, so the document is marked as modified here by hand.
  doc->SetModifiedFlag(1);
  prompts.QueueAnswer(PromptAnswer::kYes);
  EXPECT_EQ(doc->CheckCloseProject(), 1);
  EXPECT_EQ(prompts.Messages().front(), CQuillmarkDoc::kCloseQuestion);
  // The save chosen with Yes has to clear the mark again.
  EXPECT_EQ(doc->IsModified(), 0);
  doc.reset();
  Reopen();
  EXPECT_EQ(app.GetSysInput().GetDBInfo()->GetHostString(), "orcl2");
}

TEST_F(FullProjectTest, ErDiagramRenameNeverReplacesAnotherFile) {
  Build();
  // A file with the name the diagram would get is there already and does not belong to the
  // project.
  ASSERT_TRUE(files::WriteFileAtomic(Folder() + "/_work/他.ERZ", "other"));
  doc->GetNodeArray()->FindById(6)->SetName("他");
  prompts.Clear();
  // Here the save succeeds, in contrast to the data file case: the diagram stays under ER.ERZ, the
  // node keeps that file name, and the user is told.
  ASSERT_TRUE(doc->SaveProject());
  std::string other;
  files::ReadFile(Folder() + "/_work/他.ERZ", other);
  EXPECT_EQ(other, "other");
  EXPECT_EQ(LinesInDiagram(Folder() + "/_work/ER.ERZ"), 1);
  EXPECT_EQ(doc->GetNodeArray()->FindById(6)->GetFileName(), "ER.ERZ");
  ASSERT_FALSE(prompts.Messages().empty());
}

TEST_F(FullProjectTest, SaveAsWritesACompleteCopyAndLeavesTheOriginal) {
  Build();
  // Files the project has not loaded: a diagram and a data file.
  doc.reset();
  // These bytes are no readable diagram, and the project still opens, because diagrams are not
  // read at that point. A copy that went through the model could not reproduce them, so the file
  // has to be copied as it is.
  ASSERT_TRUE(files::WriteFileAtomic(Folder() + "/_work/ER.ERZ", "unopened diagram"));
  Reopen();
  // Adds a history node so that its absence after the save means it was dropped.
  doc->EnsureHistoryNode();
  const std::string datFile = Folder() + "/_work/" + setName + "/EMP.dat";
  std::string datBytes;
  ASSERT_TRUE(files::ReadFile(datFile, datBytes));
  // Makes sure the rows are not loaded, so the copied data file has to come from disk.
  ASSERT_EQ(doc->GetDataList()->GetAt(0)->GetAt(0)->GetRowsLoaded(), 0);
  const auto original = Snapshot(Folder());

  // Plays the user in the project dialog: a new short name, a folder and a title. The folder is
  // the parent, and the project goes into a subfolder named after the short name, here Out/Sales2.
  host.dialog = [&](CZDlgSysInput& h) {
    CZDlgSysInput::Form f = h.BeginEdit();
    f.shortName = "Sales2";
    f.folder = tmp / "Out";
    f.title = "別題";
    return h.CheckAndStore(f) == CZDlgSysInput::CheckResult::kStored ? 1 : 0;
  };
  ASSERT_EQ(doc->SaveProjectAs(), 1);
  const std::string out = tmp / "Out/Sales2";
  EXPECT_EQ(Snapshot(Folder()), original);
  // After the save the window belongs to the copy, which starts without a change history and
  // without a version.
  EXPECT_EQ(doc->GetPathName(), out + "/Sales2.wqp");
  EXPECT_EQ(doc->GetNodeArray()->FindByKind(NODE_HISTORY), nullptr);
  EXPECT_EQ(doc->GetVersion(), "");
  std::string copied;
  ASSERT_TRUE(files::ReadFile(out + "/_work/ER.ERZ", copied));
  EXPECT_EQ(copied, "unopened diagram");
  ASSERT_TRUE(files::ReadFile(out + "/_work/" + setName + "/EMP.dat", copied));
  EXPECT_EQ(copied, datBytes);

  doc.reset();
  doc = CQuillmarkDoc::OpenProject(app, out + "/Sales2.wqp");
  ASSERT_TRUE(doc);
  EXPECT_EQ(app.GetSysInput().GetShortName(), "Sales2");
  EXPECT_EQ(app.GetSysInput().GetTitle(), "別題");
  EXPECT_EQ(doc->GetTableList()->GetSize(), 1);
}

TEST_F(FullProjectTest, SaveAsRefusalsWriteNothing) {
  Build();
  const auto original = Snapshot(Folder());
  // The two refusals come at different points: the question is cancelled first, then the dialog is
  // left without storing. After both, the files and the holder's short name are as before.
  prompts.QueueAnswer(PromptAnswer::kCancel);
  EXPECT_EQ(doc->SaveProjectAs(), 0);
  EXPECT_EQ(prompts.Records()[0].defaultButton, PromptAnswer::kCancel);
  EXPECT_EQ(prompts.LastText(), CQuillmarkDoc::kNotSaved);
  host.dialog = [](CZDlgSysInput&) { return 0; };
  EXPECT_EQ(doc->SaveProjectAs(), 0);
  EXPECT_EQ(prompts.LastText(), CQuillmarkDoc::kNotSaved);
  EXPECT_EQ(Snapshot(Folder()), original);
  EXPECT_EQ(app.GetSysInput().GetShortName(), "Sales");
}

// The project as the window holds it, one line a part: what a save under
// another name changes on its way and must give back when it does not
// complete.
std::string ProjectState(CQuillmarkDoc& doc, CZAppContext& app) {
  // Written as text, so that one comparison covers the document, the holder, the versions, the
  // histories, the nodes and the tables, and a difference can be read off by line.
  const CZDlgSysInput& h = app.GetSysInput();
  std::string s = "file " + doc.GetPathName() + " title " + doc.GetTitle() + " version " + doc.GetVersion() + "\n";
  s += "holder " + h.GetShortName() + " " + h.GetFileName() + " " + h.GetFolder() + " " + h.GetTitle() + " " +
       h.GetVersion() + (h.IsVersionFixed() ? " fixed" : "") + "\n";
  // The document's, the tree's and the node array's marks are separate; restoring one of them
  // would not restore the others.
  s += cp932::Format("marks %d %d %d\n", doc.IsModified(), doc.GetTreeChanged(), doc.GetNodeArray()->GetModified());
  CZVRKVersionList& versions = *doc.GetVersionList();
  for (int i = 0; i < versions.GetCount(); ++i)
    s += "version " + versions.GetAt(i)->GetName() + " " + versions.GetAt(i)->GetFolderName() +
         (versions.GetAt(i)->GetFixed() ? " fixed" : "") + "\n";
  s += cp932::Format("history %d %d\n", versions.GetHistoryList().GetCount(), versions.GetPullHistoryList().GetCount());
  for (int i = 0; i < doc.GetNodeArray()->GetSize(); ++i) {
    const CZVRKNode* n = doc.GetNodeArray()->GetAt(i);
    s += cp932::Format("node %d<%d kind %d order %d modified %d ", n->GetId(), n->GetParentId(), n->GetKind(),
                       n->GetOrder(), n->GetModified()) +
         n->GetName() + " " + n->GetFileName() + (n->GetDocument() ? " on screen" : "") + "\n";
  }
  for (int i = 0; i < doc.GetTableList()->GetSize(); ++i)
    s += "table " + doc.GetTableList()->GetAt(i)->GetFileName() +
         cp932::Format(" modified %d\n", doc.GetTableList()->GetAt(i)->GetModified());
  return s;
}

// Every entry below a folder, folders ending in "/".
std::set<std::string> Entries(const std::string& root, const std::string& rel = {}) {
  // Folders are listed along with files because an abandoned save could leave an empty one behind,
  // which a snapshot of file contents does not show. For a file at Sales2/_work/a the result is
  // Sales2/, Sales2/_work/ and Sales2/_work/a.
  std::set<std::string> out;
  for (const std::string& name : files::List(rel.empty() ? root : root + "/" + rel)) {
    const std::string r = rel.empty() ? name : rel + "/" + name;
    if (!files::FolderExists(root + "/" + r)) {
      out.insert(r);
      continue;
    }
    out.insert(r + "/");
    const std::set<std::string> below = Entries(root, r);
    out.insert(below.begin(), below.end());
  }
  return out;
}

// A screen open on a node, as the window's are.
struct OpenScreen : CZNodeDocument {
  // The flag belongs to the test, not to the screen, so it can be read after the screen has
  // deleted itself.
  CZVRKNode* node;
  bool* closed;
  OpenScreen(CZVRKNode* n, bool* c) : node(n), closed(c) { node->SetDocument(this); }
  void SetDocTitle(const std::string&) override {}
  // Detaches from the node before deleting itself, and does so just when the node still refers to
  // this screen. The object must come from new and may not be used after the call.
  void CloseDocument() override {
    *closed = true;
    if (node->GetDocument() == this) node->SetDocument(nullptr);
    delete this;
  }
};

TEST_F(FullProjectTest, SaveAsThatDoesNotCompleteLeavesTheProjectAsItWas) {
  // Two fixed versions, the second the current one, each with its
  // snapshot folder; both histories with records, both shown in the tree,
  // the change history on screen.
  Build();
  CZVRKVersionList& versions = *doc->GetVersionList();
  versions.FindVersion("初版")->SetFolderName("Sales_初版");
  versions.FindVersion("初版")->SetFixed(1);
  CZVRKVersion* second = versions.AddVersion("第2版", "Sales_第2版");
  second->SetFixed(1);
  // The current version is held in the holder, with its fixed flag, and in the document; both are
  // moved to the second version.
  app.GetSysInput().SetVersion("第2版");
  app.GetSysInput().SetVersionFixed(1);
  doc->SetVersion("第2版");
  versions.GetHistoryList().Add(versions.GetHistoryList().NewRecord(second));
  versions.GetPullHistoryList().Add(versions.GetPullHistoryList().NewRecord(second));
  CZVRKNode* history = doc->EnsureHistoryNode();
  ASSERT_NE(history, nullptr);
  ASSERT_NE(doc->AddChildNode(doc->GetNodeArray()->FindByKind(NODE_TBL_ROOT), NODE_HISTORY_PULL, "抽出"), nullptr);
  // The second save writes the records as paired by the first.
  ASSERT_EQ(doc->SaveProject(), 1);
  ASSERT_EQ(doc->SaveProject(), 1);
  const auto original = Snapshot(Folder());
  bool screenClosed = false;
  // Owned by nobody here: it deletes itself when the history node's screen is closed, which should
  // happen in the final, completed save and not before.
  new OpenScreen(history, &screenClosed);

  const std::string out = tmp / "Out";
  const std::string target = out + "/Sales2";
  host.dialog = [&](CZDlgSysInput& h) {
    CZDlgSysInput::Form f = h.BeginEdit();
    f.shortName = "Sales2";
    f.folder = out;
    f.title = "別題";
    return h.CheckAndStore(f) == CZDlgSysInput::CheckResult::kStored ? 1 : 0;
  };
  // These outlive the setup functions that fill them, so an obstacle lasts through the save and is
  // removed by the loop afterwards.
  std::unique_ptr<testsupport::FolderHeldElsewhere> held;
  std::unique_ptr<testsupport::LockedEntry> locked;
  const std::string full = std::string(CQuillmarkDoc::kWriteFailed);
  // Each case sets up its obstacle just before the save, gives the answers to later questions, and
  // lists the messages and the entries expected in the chosen folder. An empty list of entries
  // means that whatever the save created there has been removed again.
  struct Case {
    const char* what;
    std::function<void()> cause;
    std::vector<PromptAnswer> answers;  // after OK to dropping the history
    std::vector<std::string> told;      // after that question
    std::set<std::string> left;         // in the folder the user chose
  } cases[] = {
      {"a file where the project's folder must be",
       [&] { ASSERT_TRUE(files::WriteFileAtomic(target, "a file")); },
       {},
       {full + target + "\n" + files::FolderReasonText(EEXIST)},
       {"Sales2"}},
      {"the chosen folder refuses writing",
       [&] {
         // An immutable folder takes no new entries, so creating Sales2 in it fails with EPERM.
         locked = std::make_unique<testsupport::LockedEntry>(out, testsupport::LockedEntry::kImmutable);
       },
       {},
       {full + target + "\n" + files::FolderReasonText(EPERM)},
       {}},
      {"a file fails part way",
       [&] {
         files::SetWriteFaultErrno(ENOSPC);
         // Passes each write outside the new project and, inside it, those with another name than
         // CodeData.lst. Some files have been written by the time this one fails.
         files::SetWriteFaultHook([](const std::string& path) {
           return path.find("/Out/Sales2/") == std::string::npos || files::NamePart(path) != "CodeData.lst";
         });
       },
       {},
       {full + target + "/_work/CodeData.lst\n" + files::ReasonText(ENOSPC)},
       {}},
      {"another window saved there meanwhile, and the overwrite question is answered No",
       [&] {
         // Runs when the save takes the exclusive lock on the target folder, which is after the
         // target was chosen but before the files are put in place. The file written here is one
         // the save did not expect, so it has to ask; after No that file stays and nothing is
         // added to it.
         files::FolderLock::SetTakenHook([&](const std::string& folder, files::FolderLock::Mode mode) {
           if (folder == target && mode == files::FolderLock::Mode::kExclusive) {
             EXPECT_TRUE(files::WriteFileAtomic(target + "/_work/TBL_LIST.lst", "another project's"));
           }
         });
       },
       {PromptAnswer::kNo},
       {std::string(CQuillmarkDoc::kChangedElsewhere) + target + "/_work/TBL_LIST.lst" +
            CQuillmarkDoc::kOverwriteQuestion,
        CQuillmarkDoc::kNotSaved},
       {"Sales2/", "Sales2/_work/", "Sales2/_work/TBL_LIST.lst"}},
      {"another program holds the new folder, and waiting is stopped",
       [&] {
         ASSERT_TRUE(files::EnsureFolder(target));
         // Holds the folder from elsewhere; answering No to the busy message ends the waiting. The
         // folder existed before the save, so it has to stay.
         held = std::make_unique<testsupport::FolderHeldElsewhere>(target);
       },
       {PromptAnswer::kNo},
       {CQuillmarkDoc::kFolderBusy, CQuillmarkDoc::kNotSaved},
       {"Sales2/"}},
      {"another program holds the project's own folder, and waiting is stopped",
       [&] { held = std::make_unique<testsupport::FolderHeldElsewhere>(Folder()); },
       {PromptAnswer::kNo},
       {CQuillmarkDoc::kFolderBusy, CQuillmarkDoc::kNotRead + Folder(), CQuillmarkDoc::kNotSaved},
       {}},
      {"a project of that name is there already",
       [&] {
         ASSERT_TRUE(files::EnsureFolder(target));
         // A project file of the chosen name is already there. It must be left alone, and the user
         // is asked for another system name.
         ASSERT_TRUE(files::WriteFileAtomic(target + "/Sales2.wqp", "another project"));
       },
       {},
       {"指定されたフォルダ内に同じシステムがすでに登録されています。\nシステム名を変更してください。"},
       {"Sales2/", "Sales2/Sales2.wqp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case begins with an empty chosen folder, so the entries found afterwards come from that
    // case.
    files::DeleteTree(out);
    ASSERT_TRUE(files::EnsureFolder(out));
    // Touched but not changed: unsaved to the window, the same bytes saved.
    CZVRKTable* emp = doc->GetTableList()->GetAt(0);
    emp->SetModified(1);
    doc->GetNodeArray()->FindById(emp->GetNodeId())->SetModified(1);
    doc->SetModifiedFlag(1);
    const std::string before = ProjectState(*doc, app);
    c.cause();
    // Leaves out the case whose folder could not be locked. The lock object is dropped first, or
    // the next round would find it and skip as well.
    if (locked && !locked->Locked()) {
      locked.reset();
      continue;  // note: no folder can be made read-only for root here
    }
    prompts.Clear();
    // The first question is about dropping the history and is answered OK in each case, so that
    // the save gets as far as its obstacle.
    prompts.QueueAnswer(PromptAnswer::kOk);
    for (PromptAnswer a : c.answers) prompts.QueueAnswer(a);
    EXPECT_EQ(doc->SaveProjectAs(), 0);
    // The obstacles are removed before the checks, because the project is saved again below and a
    // held folder or a hook would stop that save too.
    held.reset();
    locked.reset();
    files::SetWriteFaultHook(nullptr);
    files::FolderLock::SetTakenHook(nullptr);

    std::vector<std::string> told = prompts.Messages();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), CQuillmarkDoc::kSaveAsQuestion);
    told.erase(told.begin());
    EXPECT_EQ(told, c.told);
    // The history nodes, the versions, the holder's names and the modified marks must be back,
    // although the save under another name had begun to change them.
    EXPECT_EQ(ProjectState(*doc, app), before);
    EXPECT_FALSE(screenClosed);
    EXPECT_TRUE(Snapshot(Folder()) == original) << "the project's folder changed";
    EXPECT_EQ(Entries(out), c.left);
    // The project goes on where it was: its next save writes what it
    // would have written before.
    ASSERT_EQ(doc->SaveProject(), 1);
    EXPECT_TRUE(Snapshot(Folder()) == original) << "the next save wrote another project";
  }

  // Completed, the history goes with its screen; the project left behind
  // keeps it.
  files::DeleteTree(out);
  prompts.Clear();
  ASSERT_EQ(doc->SaveProjectAs(), 1);
  EXPECT_TRUE(screenClosed);
  EXPECT_EQ(doc->GetNodeArray()->FindByKind(NODE_HISTORY), nullptr);
  EXPECT_EQ(doc->GetNodeArray()->FindByKind(NODE_HISTORY_PULL), nullptr);
  EXPECT_TRUE(Snapshot(Folder()) == original) << "the project's folder changed";
  doc.reset();
  // Opens the original project again, not the copy the window had moved to.
  Reopen();
  EXPECT_NE(doc->GetNodeArray()->FindByKind(NODE_HISTORY), nullptr);
  EXPECT_NE(doc->GetNodeArray()->FindByKind(NODE_HISTORY_PULL), nullptr);
  EXPECT_EQ(doc->GetVersionList()->FindVersion("第2版")->GetFolderName(), "Sales_第2版");
}

TEST_F(FullProjectTest, DiagramNotReadWholeIsLeftAsItsFileIs) {
  Build();
  doc.reset();
  const std::string path = Folder() + "/_work/ER.ERZ";
  std::string bytes;
  ASSERT_TRUE(files::ReadFile(path, bytes));
  // Six bytes short, the file can be read in part. The read returns 0, and the model remembers
  // that it is incomplete.
  const std::string damaged = bytes.substr(0, bytes.size() - 6);
  ASSERT_TRUE(files::WriteFileAtomic(path, damaged));
  Reopen();
  CZEREntityArray* model = doc->GetERList()->AddEntAry(6);
  EXPECT_EQ(model->SerializeFile(path, 1), 0);
  EXPECT_EQ(model->IsReadIncomplete(), 1);
  // The modified mark alone would make the save write the diagram. The incomplete read has to
  // weigh more, or the part that was not read would be lost.
  model->SetModified(1);
  prompts.Clear();
  ASSERT_TRUE(doc->SaveProject());
  std::string after;
  ASSERT_TRUE(files::ReadFile(path, after));
  EXPECT_EQ(after, damaged);
  ASSERT_FALSE(prompts.Messages().empty());
  EXPECT_EQ(prompts.Messages().back().rfind(CQuillmarkDoc::kNotWrittenBack, 0), 0u);
  EXPECT_NE(prompts.Messages().back().find("ER.ERZ"), std::string::npos);
}

}  // namespace

namespace {

// The file identity of every file below root, so that a test sees which
// files a save replaced.
std::map<std::string, ino_t> FileIds(const std::string& root, const std::string& rel = {}) {
  // A save that replaces a file by moving a new one over it gives the path a new inode, even when
  // the bytes are equal. That shows rewrites which a comparison of contents cannot.
  std::map<std::string, ino_t> out;
  const std::string here = rel.empty() ? root : root + "/" + rel;
  for (const std::string& name : files::List(here)) {
    const std::string r = rel.empty() ? name : rel + "/" + name;
    if (files::FolderExists(root + "/" + r)) {
      auto sub = FileIds(root, r);
      out.insert(sub.begin(), sub.end());
    } else {
      std::string native;
      struct stat st {};
      // The paths are in code page 932 and are converted for the system call. A path that cannot
      // be converted or examined is left out of the map.
      if (cp932::ToUtf8(root + "/" + r, native) && ::stat(native.c_str(), &st) == 0) out[r] = st.st_ino;
    }
  }
  return out;
}

std::set<std::string> Replaced(const std::map<std::string, ino_t>& before, const std::map<std::string, ino_t>& after) {
  // Reports files that are new or have another identity. A file that disappeared is not reported,
  // so the test using this also compares the number of files.
  std::set<std::string> out;
  for (const auto& [rel, id] : after) {
    auto it = before.find(rel);
    if (it == before.end() || it->second != id) out.insert(rel);
  }
  return out;
}

}  // namespace

TEST_F(FullProjectTest, SaveReplacesOnlyTheFilesWhoseBytesChange) {
  Build();
  AddTable("DEPT");
  AddTable("SALES");
  ASSERT_TRUE(doc->SaveProject());
  Reopen();

  // Reading and the first saves settle a few values (shared flags, the
  // code list's node); once settled, a save with nothing changed writes
  // nothing.
  ASSERT_TRUE(doc->SaveProject());
  // The save before this one settled the values; from here a repeated save must leave each file's
  // identity as it is.
  auto before = FileIds(Folder());
  ASSERT_TRUE(doc->SaveProject());
  EXPECT_EQ(Replaced(before, FileIds(Folder())), std::set<std::string>{});
  // Right after opening, only what reading changed: each definition's
  // last column id (reading a column advances it). Dictionaries, table
  // list, histories, diagram and data stay.
  Reopen();
  ASSERT_TRUE(doc->SaveProject());
  Reopen();
  // The identities are taken after the reopening and before the save, so the difference belongs to
  // that one save.
  before = FileIds(Folder());
  ASSERT_TRUE(doc->SaveProject());
  EXPECT_EQ(Replaced(before, FileIds(Folder())), (std::set<std::string>{"_work/DEPT", "_work/EMP", "_work/SALES"}));

  // One table changed: its definition file and nothing else.
  CZVRKTable* dept = nullptr;
  for (int i = 0; i < doc->GetTableList()->GetSize(); ++i)
    if (doc->GetTableList()->GetAt(i)->GetPhysicalName() == "DEPT") dept = doc->GetTableList()->GetAt(i);
  ASSERT_NE(dept, nullptr);
  dept->GetAttrAt(0)->SetRemarks("部門");
  // Marks the definition as changed after the remark is set, as an edit would.
  dept->SetModified(1);
  before = FileIds(Folder());
  ASSERT_TRUE(doc->SaveProject());
  EXPECT_EQ(Replaced(before, FileIds(Folder())), std::set<std::string>{"_work/DEPT"});
  // With one replaced file and the same number as before, no file was added or lost.
  EXPECT_EQ(FileIds(Folder()).size(), before.size());
}

TEST_F(FullProjectTest, SavesThatSkipUnchangedFilesGiveTheBytesOfAFullRewrite) {
  // The same steps twice, in the same folder: once with every file
  // written, once with unchanged files left alone.
  auto run = [&](bool skipUnchanged) {
    // The switch is process-wide. Both runs use the same folder and steps, so the way of writing
    // is the one thing that differs between the two snapshots.
    files::SetSkipUnchangedWrites(skipUnchanged);
    doc.reset();
    files::DeleteTree(Folder());
    Build();
    AddTable("DEPT")->GetAttrAt(0)->SetRemarks("初め");
    EXPECT_TRUE(doc->SaveProject());
    // One table changed, one renamed, a code table renamed, a row added.
    doc->GetTableList()->GetAt(0)->GetAttrAt(0)->SetRemarks("次");
    doc->GetTableList()->GetAt(0)->SetModified(1);
    for (int i = 0; i < doc->GetTableList()->GetSize(); ++i)
      if (doc->GetTableList()->GetAt(i)->GetPhysicalName() == "DEPT") doc->GetTableList()->GetAt(i)->SetPhysicalName("DIVISION");
    doc->GetCodeList()->GetAt(0)->SetName("区分");
    doc->GetDataList()->GetAt(0)->GetAt(0)->AddRow();
    EXPECT_TRUE(doc->SaveProject());
    // Includes a save from a reopened project, where the values in memory come from the files and
    // not from the steps above.
    Reopen();
    EXPECT_TRUE(doc->SaveProject());
    auto tree = Snapshot(Folder());
    doc.reset();
    return tree;
  };
  const auto full = run(false);
  const auto skipping = run(true);
  // Puts the switch back to skipping for the tests that follow.
  files::SetSkipUnchangedWrites(true);
  EXPECT_EQ(skipping, full);
  // Shows that the renamed table really reached the disk, so the equality above cannot come from
  // two runs that wrote nothing.
  EXPECT_TRUE(full.count("_work/DIVISION"));
}
