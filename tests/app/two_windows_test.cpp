// Two windows on one project: each is a project document of its own (with
// its own holder), as two program instances are. A save never writes over
// a file that the other changed since this window last read or wrote it
// without asking; No leaves every file as it is.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <functional>

#include "app/display_documents.h"
#include "app/project_document.h"
#include "er/editing_model.h"
#include "er/screen/er_diagram_document.h"
#include "history/version_list.h"
#include "model/code_tables.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/cp932.h"
#include "platform/file_ledger.h"
#include "platform/folder_transaction.h"
#include "platform/prompts_scripted.h"
#include "project_fakes.h"
#include "tests/test_support.h"

namespace {

// One program window: its application context and its open project.
struct Window {
  FakeHost host;
  CZAppContext app;
  std::unique_ptr<CQuillmarkDoc> doc;

  Window() { app.SetHost(&host); }
  ~Window() { doc.reset(); }
  bool Open(const std::string& path) {
    doc = CQuillmarkDoc::OpenProject(app, path);
    return doc != nullptr;
  }
  CZVRKTable* Table(const std::string& name) { return doc->GetTableList()->FindByName(name, 0); }
  // The table's name as the tree shows it.
  std::string Label(const std::string& table) { return doc->GetNodeArray()->FindById(Table(table)->GetNodeId())->GetName(); }
  // An edit of the table's first column as a screen makes it.
  void EditRemarks(const std::string& table, const std::string& remarks) {
    CZVRKTable* t = Table(table);
    t->GetAttrAt(0)->SetRemarks(remarks);
    t->SetModified(1);
    doc->GetNodeArray()->FindById(t->GetNodeId())->SetModified(1);
  }
  // A column added as the definition screen adds it.
  void AddColumn(const std::string& table, const std::string& column) {
    CZVRKTable* t = Table(table);
    fixture::AddColumn(*t, column, column, "VARCHAR2", "10");
    t->SetModified(1);
    doc->GetNodeArray()->FindById(t->GetNodeId())->SetModified(1);
  }
  std::vector<std::string> Columns(const std::string& table) {
    std::vector<std::string> names;
    for (int i = 0; i < Table(table)->GetAttrSize(); ++i) names.push_back(Table(table)->GetAttrAt(i)->GetPhysicalName());
    return names;
  }
};

// Scripted answers, and something done when a message with the text is
// shown (before it is answered).
class PromptsWithActions : public ScriptedPrompts {
 public:
  std::map<std::string, std::function<void()>> actions;
  using ScriptedPrompts::Message;
  PromptAnswer Message(const std::string& text, PromptButtons buttons, PromptAnswer defaultButton, PromptIcon icon,
                       const std::string& caption) override {
    if (auto it = actions.find(text); it != actions.end()) it->second();
    return ScriptedPrompts::Message(text, buttons, defaultButton, icon, caption);
  }
};

// A text of the program as a failure shows it.
std::string Readable(const std::string& text) {
  std::string utf8;
  return cp932::ToUtf8(text, utf8) ? utf8 : text;
}

double SecondsSince(const struct timespec& start) {
  struct timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec - start.tv_sec) + double(now.tv_nsec - start.tv_nsec) / 1e9;
}

class TwoWindowsTest : public ::testing::Test {
 protected:
  std::string Folder() const { return tmp / "Sales"; }
  std::string ProjectPath() const { return Folder() + "/Sales.wqp"; }
  std::string Work(const std::string& name) const { return Folder() + "/_work/" + name; }

  // The project EMP and DEPT with a code table, a data table of EMP with
  // rows and a diagram, written afresh by a first window that then closes;
  // a and b (closed first, if open) open it.
  void Build() {
    a.doc.reset();
    b.doc.reset();
    files::DeleteTree(Folder());
    Window first;
    CZDlgSysInput& h = first.app.GetSysInput();
    h.SetShortName("Sales");
    h.SetVersion("初版");
    h.SetFolder(Folder());
    first.doc = CQuillmarkDoc::NewProject(first.app);
    ASSERT_TRUE(first.doc);
    CQuillmarkDoc& doc = *first.doc;
    for (const char* name : {"EMP", "DEPT"}) {
      CZVRKTable* t = doc.GetTableList()->FindByNode(doc.NewTableNode());
      t->SetPhysicalName(name);
      fixture::AddColumn(*t, std::string(name) + "NO", "番号", "NUMBER", "4", 1, 1);
    }
    doc.GetCodeList()->FindByNode(doc.NewCodeTableNode())->AddItem();
    CZDataTable* dt = AddDataSetWithTable(doc, first.Table("EMP"));
    dt->SetRowsLoaded(1);
    dt->MatchColumns();
    dt->AddRow()->SetValue(0, "7369");
    CZEREntityArray* model = doc.GetERList()->AddEntAry(doc.GetNodeArray()->FindByKind(NODE_ER)->GetId());
    model->AddTableEntity(nullptr, first.Table("EMP"), 10, 10);
    model->SetModified(1);
    ASSERT_EQ(doc.SaveProject(), 1);
    first.doc.reset();
    ASSERT_TRUE(a.Open(ProjectPath()));
    ASSERT_TRUE(b.Open(ProjectPath()));
    prompts.Clear();
  }

  // The question a save asks, for these files, first telling what the
  // other side changed by name (one line each, when any).
  static std::string Question(const std::vector<std::string>& files, const std::vector<std::string>& told = {}) {
    std::string list, parts;
    for (const std::string& f : files) list += (list.empty() ? "" : "\n") + f;
    for (const std::string& line : told) parts += "　" + line + "\n";
    if (!parts.empty()) parts = CQuillmarkDoc::kOthersChanges + parts + "\n";
    return parts + CQuillmarkDoc::kChangedElsewhere + list + CQuillmarkDoc::kOverwriteQuestion;
  }

  // What window "A" does in a process of its own: opens the project, adds
  // a column to EMP and saves; killed at that step of the commit when kill
  // >= -1.
  [[noreturn]] void SaveInChild(int kill) {
    ScriptedPrompts quiet;
    Window w;
    if (!w.Open(ProjectPath())) ::_exit(2);
    w.AddColumn("EMP", "FROM_A");
    files::FolderTransaction::SetStepHook([kill](int step) {
      if (step == kill) ::kill(::getpid(), SIGKILL);
    });
    if (!w.doc->SaveProject()) ::_exit(3);
    ::_exit(0);
  }
  ::testing::AssertionResult RunChild(int kill) {
    const std::string end = testsupport::RunInChild([&] { SaveInChild(kill); });
    if (end == (kill < -1 ? "ended" : "killed")) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "child " << end;
  }
  void Lay(const std::map<std::string, std::string>& tree) {
    files::DeleteTree(Folder());
    for (const auto& [rel, bytes] : tree) {
      ASSERT_TRUE(files::CreateFolderTree(files::FolderPart(Folder() + "/" + rel)));
      ASSERT_TRUE(files::WriteFileAtomic(Folder() + "/" + rel, bytes));
    }
    ASSERT_TRUE(files::EnsureFolder(Folder() + "/_work/_checked"));
  }
  bool Staging() {
    for (const std::string& name : files::List(Folder()))
      if (name.rfind(".orvane", 0) == 0) return true;
    return false;
  }

  TempFolder tmp;
  PromptsWithActions prompts;
  Window a, b;
};

TEST_F(TwoWindowsTest, SecondSaveAsksAndNoLeavesTheFirstsFilesYesWritesItsOwn) {
  Build();
  b.EditRemarks("EMP", "from b");
  ASSERT_EQ(b.doc->SaveProject(), 1);
  EXPECT_TRUE(prompts.Messages().empty());
  const auto afterB = Snapshot(Folder());

  a.EditRemarks("EMP", "from a");
  prompts.QueueAnswer(PromptAnswer::kNo);
  EXPECT_EQ(a.doc->SaveProject(), 0);
  ASSERT_EQ(prompts.Records().size(), 2u);
  const std::string asked = Question({Work("EMP")}, {"変更されたテーブル：" + a.Label("EMP")});
  EXPECT_EQ(prompts.Records()[0].text, asked);
  EXPECT_EQ(prompts.Records()[0].buttons, PromptButtons::kYesNo);
  // Enter keeps the other window's work.
  EXPECT_EQ(prompts.Records()[0].defaultButton, PromptAnswer::kNo);
  // Nothing of the save is left, not even its staging folder.
  for (const std::string& name : files::List(Folder())) EXPECT_EQ(name.find(".orvane"), std::string::npos) << name;
  EXPECT_EQ(prompts.Records()[1].text, CQuillmarkDoc::kNotSaved);
  EXPECT_EQ(Snapshot(Folder()), afterB);
  // a's edit is still unsaved: closing asks.
  EXPECT_EQ(a.doc->GetNodeArray()->FindById(a.Table("EMP")->GetNodeId())->GetModified(), 1);

  // Yes: a's project is saved, as a's window shows it.
  prompts.Clear();
  prompts.QueueAnswer(PromptAnswer::kYes);
  ASSERT_EQ(a.doc->SaveProject(), 1);
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{asked}));
  Window c;
  ASSERT_TRUE(c.Open(ProjectPath()));
  EXPECT_EQ(c.Table("EMP")->GetAttrAt(0)->GetRemarks(), "from a");

  // And the other way round: b's next save asks in its turn.
  b.EditRemarks("DEPT", "b again");
  prompts.Clear();
  prompts.QueueAnswer(PromptAnswer::kNo);
  const auto afterA = Snapshot(Folder());
  EXPECT_EQ(b.doc->SaveProject(), 0);
  EXPECT_EQ(prompts.Messages().front(), Question({Work("EMP")}, {"変更されたテーブル：" + b.Label("EMP")}));
  EXPECT_EQ(Snapshot(Folder()), afterA);
}

TEST_F(TwoWindowsTest, EveryKindOfFileTheOtherChangedIsAskedFor) {
  // The data table's rows, loaded as the records screen loads them.
  auto rows = [this](Window& w) {
    CZDataTable* dt = w.doc->GetDataList()->GetAt(0)->GetAt(0);
    files::FileLedger::Loading loading;
    EXPECT_EQ(dt->SerializeFile(1, Folder() + "/" + dt->GetStoredFile()), 1);
    return dt;
  };
  auto title = [](const std::string& text) {
    return [text](Window& w) {
      w.app.GetSysInput().SetTitle(text);
      w.doc->SetModifiedFlag(1);
    };
  };
  struct Case {
    const char* what;
    std::function<void(Window&)> inB, inA;
    std::function<std::vector<std::string>()> asked;  // relative to the project folder
    std::function<std::vector<std::string>()> told;   // what the question names before the files
    std::function<void()> before = nullptr;           // before b's edit
  } cases[] = {
      {"a definition", [](Window& w) { w.EditRemarks("DEPT", "b"); }, [](Window& w) { w.EditRemarks("DEPT", "a"); },
       [] { return std::vector<std::string>{"_work/DEPT"}; },
       [&] { return std::vector<std::string>{"変更されたテーブル：" + a.Label("DEPT")}; }},
      {"the code tables",
       [](Window& w) {
         w.doc->GetCodeList()->GetAt(0)->SetName("区分");
         w.doc->SetModifiedFlag(1);
       },
       [](Window& w) {
         w.doc->GetCodeList()->GetAt(0)->SetName("種別");
         w.doc->SetModifiedFlag(1);
       },
       [] { return std::vector<std::string>{"_work/CodeData.lst"}; },
       [&] {
         const int id = a.doc->GetCodeList()->GetAt(0)->GetNodeId();
         return std::vector<std::string>{"変更されたコードテーブル：" + a.doc->GetNodeArray()->FindById(id)->GetName()};
       }},
      // Nothing of the tree changed: the file alone is named.
      {"the project file", title("bの題"), title("aの題"), [] { return std::vector<std::string>{"Sales.wqp"}; },
       [] { return std::vector<std::string>{}; }},
      {"the rows of a data table",
       [&](Window& w) {
         rows(w)->GetRowAt(0)->SetValue(0, "7499");
         w.doc->SetModifiedFlag(1);
       },
       [&](Window& w) {
         w.doc->GetDataList()->GetAt(0)->GetAt(0)->GetRowAt(0)->SetValue(0, "7521");
         w.doc->SetModifiedFlag(1);
       },
       [this] { return std::vector<std::string>{a.doc->GetDataList()->GetAt(0)->GetAt(0)->GetStoredFile()}; },
       [&] { return std::vector<std::string>{"変更されたデータセット：" + a.doc->GetDataList()->GetAt(0)->GetName()}; },
       // a has the rows on screen before b saves its own.
       [&] { rows(a); }},
      // a renames the table whose file b changed: the old file would go.
      {"a definition that the other renames", [](Window& w) { w.EditRemarks("DEPT", "b"); },
       [](Window& w) {
         w.Table("DEPT")->SetPhysicalName("DEPT2");
         w.doc->SetModifiedFlag(1);
       },
       [] { return std::vector<std::string>{"_work/DEPT"}; },
       // The question names the table as the other window has it.
       [&] { return std::vector<std::string>{"変更されたテーブル：" + b.Label("DEPT")}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build();
    if (c.before) c.before();
    c.inB(b);
    ASSERT_EQ(b.doc->SaveProject(), 1);
    ASSERT_TRUE(prompts.Messages().empty());
    const auto afterB = Snapshot(Folder());
    c.inA(a);
    prompts.QueueAnswer(PromptAnswer::kNo);
    EXPECT_EQ(a.doc->SaveProject(), 0);
    std::vector<std::string> asked;
    for (const std::string& rel : c.asked()) asked.push_back(Folder() + "/" + rel);
    ASSERT_FALSE(prompts.Messages().empty());
    EXPECT_EQ(prompts.Messages()[0], Question(asked, c.told()));
    EXPECT_EQ(prompts.Records()[0].defaultButton, PromptAnswer::kNo);
    EXPECT_EQ(Snapshot(Folder()), afterB);
  }
}

TEST_F(TwoWindowsTest, OwnSavesAndFilesTheOtherLeftAsTheyWereAreNotAskedFor) {
  Build();
  // a saves twice: its own writes are no one else's.
  a.EditRemarks("EMP", "one");
  ASSERT_EQ(a.doc->SaveProject(), 1);
  a.EditRemarks("EMP", "two");
  ASSERT_EQ(a.doc->SaveProject(), 1);
  // b writes what a wrote (the file holds those bytes already) and moves
  // the diagram, which a never opened.
  b.EditRemarks("EMP", "two");
  CZEREntityArray* model = b.doc->GetERList()->AddEntAry(b.doc->GetNodeArray()->FindByKind(NODE_ER)->GetId());
  {
    files::FileLedger::Loading loading;
    ASSERT_EQ(model->SerializeFile(Work("ER.ERZ"), 1), 1);
  }
  model->MoveAll(20, 20);
  model->SetModified(1);
  ASSERT_EQ(b.doc->SaveProject(), 1);
  const std::string diagram = Snapshot(Folder()).at("_work/ER.ERZ");
  // a's next save writes DEPT; the diagram is none of its business.
  a.EditRemarks("DEPT", "three");
  ASSERT_EQ(a.doc->SaveProject(), 1);
  EXPECT_TRUE(prompts.Messages().empty()) << prompts.LastText();
  EXPECT_EQ(Snapshot(Folder()).at("_work/ER.ERZ"), diagram);
}

TEST_F(TwoWindowsTest, TheSameRenameInBothWindowsAsksNothing) {
  Build();
  for (Window* w : {&b, &a}) {
    w->Table("DEPT")->SetPhysicalName("DEPT2");
    w->doc->SetModifiedFlag(1);
    ASSERT_EQ(w->doc->SaveProject(), 1);
  }
  // b wrote what a writes, and the old file a would delete is gone.
  EXPECT_TRUE(prompts.Messages().empty()) << prompts.LastText();
  EXPECT_FALSE(files::Exists(Work("DEPT")));
  EXPECT_TRUE(files::FileExists(Work("DEPT2")));
  // a now knows those files as they are: its next edit asks nothing.
  a.EditRemarks("DEPT2", "a's");
  ASSERT_EQ(a.doc->SaveProject(), 1);
  EXPECT_TRUE(prompts.Messages().empty()) << prompts.LastText();
}

TEST_F(TwoWindowsTest, ClosingWithASaveThatIsRefusedKeepsTheProjectOpen) {
  Build();
  b.EditRemarks("EMP", "from b");
  ASSERT_EQ(b.doc->SaveProject(), 1);
  const auto afterB = Snapshot(Folder());
  a.EditRemarks("EMP", "from a");
  prompts.QueueAnswer(PromptAnswer::kYes);  // save before closing?
  prompts.QueueAnswer(PromptAnswer::kNo);   // write over b's file?
  EXPECT_EQ(a.doc->CheckCloseProject(), 0);
  EXPECT_EQ(prompts.Messages(),
            (std::vector<std::string>{CQuillmarkDoc::kCloseQuestion,
                                      Question({Work("EMP")}, {"変更されたテーブル：" + b.Label("EMP")}),
                                      CQuillmarkDoc::kNotSaved}));
  EXPECT_EQ(Snapshot(Folder()), afterB);
  EXPECT_EQ(a.doc->GetCloseConfirmed(), 0);
}

TEST_F(TwoWindowsTest, VersionIsNotFixedOverTheOthersSaveWithoutAsking) {
  Build();
  b.EditRemarks("EMP", "from b");
  ASSERT_EQ(b.doc->SaveProject(), 1);
  const auto afterB = Snapshot(Folder());
  CZVRKHistoryList& history = a.doc->GetVersionList()->GetHistoryList();
  history.Add(history.NewRecord(a.doc->GetVersionList()->FindVersion("初版")));
  prompts.QueueAnswer(PromptAnswer::kNo);
  a.doc->OnHistFixVer();
  ASSERT_FALSE(prompts.Messages().empty());
  // EMP is asked for (b's save wrote DEPT too: its column now links the
  // name entry it shares with EMP's).
  EXPECT_NE(prompts.Messages().front().find(CQuillmarkDoc::kChangedElsewhere), std::string::npos);
  EXPECT_NE(prompts.Messages().front().find(Work("EMP") + "\n"), std::string::npos);
  EXPECT_EQ(a.app.GetSysInput().IsVersionFixed(), 0);
  EXPECT_FALSE(files::Exists(Folder() + "/Sales_初版"));
  auto now = Snapshot(Folder());
  // The check leaves its checked copies; nothing else changed.
  std::erase_if(now, [](const auto& e) { return e.first.rfind("_work/_checked/", 0) == 0; });
  EXPECT_EQ(now, afterB);
}

TEST_F(TwoWindowsTest, SaveOfAWindowKilledAfterItsMarkIsNeverPutOverTheOthersLaterSave) {
  Build();
  a.doc.reset();
  b.doc.reset();
  const auto before = Snapshot(Folder());
  // A's save run to its end, to know what it writes.
  ASSERT_TRUE(RunChild(-2));
  const auto savedByA = Snapshot(Folder());
  ASSERT_NE(savedByA, before);

  for (PromptAnswer answer : {PromptAnswer::kYes, PromptAnswer::kNo}) {
    SCOPED_TRACE(answer == PromptAnswer::kYes ? "yes" : "no");
    Lay(before);
    ASSERT_TRUE(b.Open(ProjectPath()));
    // A is killed after its mark with one file put in place (the project
    // file goes last).
    ASSERT_TRUE(RunChild(1));
    ASSERT_TRUE(Staging());
    ASSERT_NE(Snapshot(Folder()), before);

    // B adds a column to EMP and a remark to DEPT and saves: A's save is
    // finished first, so that B sees all of A's files as another's.
    b.AddColumn("EMP", "FROM_B");
    b.EditRemarks("DEPT", "from b");
    prompts.Clear();
    prompts.QueueAnswer(PromptAnswer::kOk);  // A's save was finished
    prompts.QueueAnswer(answer);
    EXPECT_EQ(b.doc->SaveProject(), answer == PromptAnswer::kYes ? 1 : 0);
    ASSERT_GE(prompts.Records().size(), 2u);
    EXPECT_EQ(prompts.Records()[0].text, CQuillmarkDoc::kRolledForward + Folder());
    const ScriptedPrompts::Record& question = prompts.Records()[1];
    EXPECT_EQ(question.text.rfind(CQuillmarkDoc::kOthersChanges, 0), 0u) << Readable(question.text);
    // (A's save wrote DEPT's definition too: its column links the name
    // entry it shares with EMP's.)
    const std::string told = "\n　変更されたテーブル：" + b.Label("DEPT") + "、" + b.Label("EMP") + "\n\n";
    EXPECT_NE(question.text.find(told), std::string::npos) << Readable(question.text);
    EXPECT_NE(question.text.find(Work("EMP") + "\n"), std::string::npos);
    EXPECT_EQ(question.defaultButton, PromptAnswer::kNo);
    EXPECT_FALSE(Staging());
    const auto afterB = Snapshot(Folder());
    if (answer == PromptAnswer::kNo) {
      EXPECT_TRUE(afterB == savedByA) << "A's save is not whole";
    }
    b.doc.reset();

    // The next open finds nothing left to finish: every file is as the
    // last save wrote it (B's after Yes, A's after No).
    prompts.Clear();
    Window c;
    ASSERT_TRUE(c.Open(ProjectPath()));
    EXPECT_TRUE(prompts.Messages().empty()) << Readable(prompts.LastText());
    EXPECT_TRUE(Snapshot(Folder()) == afterB) << "the files changed at the open";
    if (answer == PromptAnswer::kYes) {
      EXPECT_EQ(c.Columns("EMP"), (std::vector<std::string>{"EMPNO", "FROM_B"}));
      EXPECT_EQ(c.Table("DEPT")->GetAttrAt(0)->GetRemarks(), "from b");
    } else {
      EXPECT_EQ(c.Columns("EMP"), (std::vector<std::string>{"EMPNO", "FROM_A"}));
      EXPECT_EQ(c.Table("DEPT")->GetAttrAt(0)->GetRemarks(), "");
    }
  }
}

TEST_F(TwoWindowsTest, FolderHeldByAnotherProgramStopsTheSaveWithinSecondsAndTouchesNothing) {
  Build();
  struct Case {
    const char* what;
    std::vector<PromptAnswer> answers;  // to each question whether to wait on
    bool saved;
  } cases[] = {
      {"stop waiting", {PromptAnswer::kNo}, false},
      // The holder lets go while the question is shown.
      {"wait on", {PromptAnswer::kYes}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Another program holds the folder's lock until told to let go.
    testsupport::FolderHeldElsewhere holder(Folder());
    ASSERT_TRUE(holder.Held());
    auto release = [&]() { holder.Release(); };

    const auto untouched = Snapshot(Folder());
    a.EditRemarks("EMP", std::string("edit: ") + c.what);
    prompts.Clear();
    for (PromptAnswer answer : c.answers) prompts.QueueAnswer(answer);
    if (c.saved) prompts.actions[CQuillmarkDoc::kFolderBusy] = release;
    struct timespec start;
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    EXPECT_EQ(a.doc->SaveProject(), c.saved ? 1 : 0);
    const double seconds = SecondsSince(start);
    prompts.actions.clear();
    ASSERT_FALSE(prompts.Records().empty());
    EXPECT_EQ(prompts.Records()[0].text, CQuillmarkDoc::kFolderBusy);
    EXPECT_EQ(prompts.Records()[0].buttons, PromptButtons::kYesNo);
    if (!c.saved) {
      // A few seconds, then the question; No leaves every file as it was
      // and the edit unsaved.
      EXPECT_GT(seconds, 2.0);
      EXPECT_LT(seconds, 10.0);
      EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{CQuillmarkDoc::kFolderBusy, CQuillmarkDoc::kNotSaved}));
      EXPECT_EQ(Snapshot(Folder()), untouched);
      EXPECT_EQ(a.doc->GetNodeArray()->FindById(a.Table("EMP")->GetNodeId())->GetModified(), 1);
      release();
      // Once the lock is free, the next save writes the edit.
      prompts.Clear();
      ASSERT_EQ(a.doc->SaveProject(), 1);
      EXPECT_TRUE(prompts.Messages().empty());
    } else {
      EXPECT_EQ(prompts.Messages().size(), 1u);
    }
    release();
    Window check;
    ASSERT_TRUE(check.Open(ProjectPath()));
    EXPECT_EQ(check.Table("EMP")->GetAttrAt(0)->GetRemarks(), std::string("edit: ") + c.what);
  }
}

TEST_F(TwoWindowsTest, OverwriteQuestionNamesWhatTheOtherAddedRemovedAndChanged) {
  Build();
  // b adds a table and a code table, deletes DEPT and renames the diagram.
  CZVRKTable* added = b.doc->GetTableList()->FindByNode(b.doc->NewTableNode());
  added->SetPhysicalName("ITEM");
  added->SetLogicalName("商品");
  fixture::AddColumn(*added, "ITEMNO", "商品番号", "NUMBER", "4", 1, 1);
  CZVRKNode* codeNode = b.doc->NewCodeTableNode();
  codeNode->SetName("区分");
  b.doc->GetCodeList()->FindByNode(codeNode)->SetName("区分");
  const std::string dept = b.Label("DEPT");
  ASSERT_EQ(b.doc->DeleteNode(b.doc->GetNodeArray()->FindById(b.Table("DEPT")->GetNodeId())), 1);
  b.doc->SetModifiedFlag(1);
  ASSERT_EQ(b.doc->SaveProject(), 1);
  ASSERT_TRUE(prompts.Messages().empty()) << Readable(prompts.LastText());

  // a changes EMP only: its save would take all of that back.
  a.EditRemarks("EMP", "from a");
  prompts.QueueAnswer(PromptAnswer::kNo);
  EXPECT_EQ(a.doc->SaveProject(), 0);
  ASSERT_FALSE(prompts.Records().empty());
  const ScriptedPrompts::Record& question = prompts.Records()[0];
  EXPECT_EQ(question.defaultButton, PromptAnswer::kNo);
  const std::string text = question.text;
  const std::string told = text.substr(0, text.find(CQuillmarkDoc::kChangedElsewhere));
  // (b's save wrote EMP's definition too: its column now links the name
  // entry it shares with the other tables'.)
  EXPECT_EQ(Readable(told), Readable(std::string(CQuillmarkDoc::kOthersChanges) + "　追加されたテーブル：商品 ( ITEM )\n" +
                                     "　削除されたテーブル：" + dept + "\n" + "　変更されたテーブル：" + a.Label("EMP") +
                                     "\n" + "　追加されたコードテーブル：区分\n\n"));
  // The files follow, as before.
  EXPECT_NE(text.find(Folder() + "/Sales.wqp"), std::string::npos);
  EXPECT_NE(text.find(Work("TBL_LIST.lst")), std::string::npos);
}

// A version command of one window stopped half way (as in a debugger)
// while the other window works on the same project.
class VersionCommandsOfTwoWindows : public TwoWindowsTest {
 protected:
  std::string Snap() const { return Folder() + "/Sales_初版"; }
  // Window "A" in a process of its own: opens the project, adds a column
  // to EMP and runs the command; it stops itself when it first writes the
  // file that stopAt picks. Returns its process id once it has stopped.
  pid_t RunStopped(std::function<void(CQuillmarkDoc&)> command, std::function<bool(const std::string&)> stopAt) {
    const pid_t child = ::fork();
    if (child == 0) {
      ScriptedPrompts quiet;
      Window w;
      if (!w.Open(ProjectPath())) ::_exit(2);
      w.AddColumn("EMP", "FROM_A");
      bool stopped = false;
      files::SetWriteFaultHook([&](const std::string& path) {
        if (!stopped && stopAt(path)) {
          stopped = true;
          ::raise(SIGSTOP);
        }
        return true;
      });
      command(*w.doc);
      ::_exit(stopped ? 0 : 4);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status)) return -1;
    return child;
  }
  ::testing::AssertionResult Finish(pid_t child) {
    ::kill(child, SIGCONT);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return ::testing::AssertionFailure() << "waitpid";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "status " << status;
  }
  // The columns of EMP as a project file gives them.
  std::vector<std::string> ColumnsIn(const std::string& project) {
    Window w;
    if (!w.Open(project)) return {"(not read)"};
    return w.Columns("EMP");
  }
};

TEST_F(VersionCommandsOfTwoWindows, FixingAtTheSameTimeWaitsForTheOtherAndNeverMixesTwoSnapshots) {
  Build();
  a.doc->OnHistCreate();
  ASSERT_TRUE(b.Open(ProjectPath()));
  a.doc.reset();
  // A stops while it writes the snapshot, the project folder held.
  const pid_t fixing = RunStopped([](CQuillmarkDoc& doc) { doc.OnHistFixVer(); },
                                  [this](const std::string& path) { return path == Snap() + "/_work/EMP"; });
  ASSERT_GT(fixing, 0);
  const auto midway = Snapshot(Folder());

  // B fixes too: after a few seconds it asks whether to wait on; No stops
  // it with nothing written and the version open.
  b.AddColumn("EMP", "FROM_B");
  prompts.Clear();
  prompts.QueueAnswer(PromptAnswer::kNo);
  b.doc->OnHistFixVer();
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{CQuillmarkDoc::kFolderBusy}));
  EXPECT_EQ(b.app.GetSysInput().IsVersionFixed(), 0);
  EXPECT_EQ(Snapshot(Folder()), midway);

  // A's snapshot is A's alone.
  ASSERT_TRUE(Finish(fixing));
  EXPECT_EQ(ColumnsIn(Snap() + "/Sales_初版.wqp"), (std::vector<std::string>{"EMPNO", "FROM_A"}));
  EXPECT_EQ(ColumnsIn(ProjectPath()), (std::vector<std::string>{"EMPNO", "FROM_A"}));
  const auto fixedByA = Snapshot(Folder());

  // B again: its project is saved first, and that asks before it writes
  // over A's; No fixes nothing.
  prompts.Clear();
  prompts.QueueAnswer(PromptAnswer::kNo);
  b.doc->OnHistFixVer();
  ASSERT_EQ(prompts.Messages().size(), 2u);
  EXPECT_NE(prompts.Messages()[0].find(CQuillmarkDoc::kChangedElsewhere), std::string::npos);
  EXPECT_EQ(prompts.Records()[0].defaultButton, PromptAnswer::kNo);
  EXPECT_EQ(prompts.Messages()[1], CQuillmarkDoc::kNotSaved);
  EXPECT_EQ(b.app.GetSysInput().IsVersionFixed(), 0);
  auto now = Snapshot(Folder());
  // (The check refreshed B's checked copies; nothing else changed.)
  std::erase_if(now, [](const auto& e) { return e.first.rfind("_work/_checked/", 0) == 0; });
  auto expected = fixedByA;
  std::erase_if(expected, [](const auto& e) { return e.first.rfind("_work/_checked/", 0) == 0; });
  EXPECT_EQ(now, expected);
}

TEST_F(VersionCommandsOfTwoWindows, NoSaveComesBetweenTheSavesAndTheComparisonOfAHistoryCreation) {
  Build();
  ASSERT_TRUE(b.Open(ProjectPath()));
  a.doc.reset();
  // A stops while its history creation saves its project first.
  const pid_t creating =
      RunStopped([](CQuillmarkDoc& doc) { doc.OnHistCreate(); },
                 [](const std::string& path) { return path.find("/.orvane-save-") != std::string::npos; });
  ASSERT_GT(creating, 0);
  const auto midway = Snapshot(Folder());

  b.EditRemarks("DEPT", "from b");
  prompts.Clear();
  prompts.QueueAnswer(PromptAnswer::kNo);
  EXPECT_EQ(b.doc->SaveProject(), 0);
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{CQuillmarkDoc::kFolderBusy, CQuillmarkDoc::kNotSaved}));
  EXPECT_EQ(Snapshot(Folder()), midway);

  ASSERT_TRUE(Finish(creating));
  EXPECT_EQ(ColumnsIn(ProjectPath()), (std::vector<std::string>{"EMPNO", "FROM_A"}));
  Window check;
  ASSERT_TRUE(check.Open(ProjectPath()));
  EXPECT_EQ(check.doc->GetVersionList()->GetHistoryList().GetCount(), 1);
}

// Opening and reading while another window saves: a second program
// instance stopped (as in a debugger) or killed inside its commit, a
// program holding the folder, two opens at once.
class ReadingWhileAnotherSaves : public TwoWindowsTest {
 protected:
  // Window "A" in a process of its own: opens the project, makes its edit
  // and saves; it stops itself at that step of its commit (0: its mark is
  // down and nothing of it is in place; 1: one file is). Returns its
  // process id once it has stopped.
  pid_t SaveStoppedAt(int step, const std::function<void(Window&)>& edit) {
    const pid_t child = ::fork();
    if (child == 0) {
      ScriptedPrompts quiet;
      Window w;
      if (!w.Open(ProjectPath())) ::_exit(2);
      edit(w);
      files::FolderTransaction::SetStepHook([step](int at) {
        if (at == step) ::raise(SIGSTOP);
      });
      ::_exit(w.doc->SaveProject() ? 0 : 3);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status)) return -1;
    return child;
  }
  // Lets the stopped process go on to its end, or kills it.
  static ::testing::AssertionResult Finish(pid_t child) {
    ::kill(child, SIGCONT);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return ::testing::AssertionFailure() << "waitpid";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "status " << status;
  }
  static void Kill(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
  }
  // A's edit: a column of EMP and a remark of DEPT, two files of one save.
  static void EditInA(Window& w) {
    w.AddColumn("EMP", "FROM_A");
    w.EditRemarks("DEPT", "from a");
  }
  // The files as A's save leaves them, from a run of it to its end (the
  // folder is laid back as it was).
  std::map<std::string, std::string> SavedByA() {
    const auto before = Snapshot(Folder());
    const pid_t child = SaveStoppedAt(0, EditInA);
    EXPECT_GT(child, 0);
    EXPECT_TRUE(Finish(child));
    const auto saved = Snapshot(Folder());
    Lay(before);
    return saved;
  }
  double Seconds(const std::function<void()>& run) {
    struct timespec start;
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    run();
    return SecondsSince(start);
  }
};

TEST_F(ReadingWhileAnotherSaves, OpenWhileAnotherWindowIsStoppedInItsCommitWaitsAsksAndReadsOneSaveWhole) {
  Build();
  a.doc.reset();
  b.doc.reset();
  const auto before = Snapshot(Folder());
  const auto savedByA = SavedByA();
  ASSERT_NE(savedByA, before);
  struct Case {
    const char* what;
    std::function<void(pid_t)> whileAsked;  // done to A while the open asks
    PromptAnswer answer;                    // to whether to wait on
    std::vector<std::string> told;          // after the question, when opened
  } cases[] = {
      {"A goes on to its end", [](pid_t pid) { EXPECT_TRUE(Finish(pid)); }, PromptAnswer::kYes, {}},
      {"A is killed: the open finishes its commit", Kill, PromptAnswer::kYes,
       {CQuillmarkDoc::kRolledForward + Folder()}},
      {"the open stops waiting", nullptr, PromptAnswer::kNo, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lay(before);
    // A stops after its mark with one file of its save in place.
    const pid_t saving = SaveStoppedAt(1, EditInA);
    ASSERT_GT(saving, 0);
    const auto midway = Snapshot(Folder());
    ASSERT_NE(midway, before);
    prompts.Clear();
    prompts.QueueAnswer(c.answer);
    if (c.whileAsked) prompts.actions[CQuillmarkDoc::kFolderBusy] = [&] { c.whileAsked(saving); };
    Window w;
    bool opened = false;
    const double seconds = Seconds([&] { opened = w.Open(ProjectPath()); });
    prompts.actions.clear();
    ASSERT_FALSE(prompts.Records().empty());
    EXPECT_EQ(prompts.Records()[0].text, CQuillmarkDoc::kFolderBusy);
    EXPECT_EQ(prompts.Records()[0].buttons, PromptButtons::kYesNo);
    // A few seconds of waiting before the question, never more.
    EXPECT_GT(seconds, 2.0);
    EXPECT_LT(seconds, 10.0);
    if (c.answer == PromptAnswer::kNo) {
      // Not opened, said so, and nothing of the folder touched.
      EXPECT_FALSE(opened);
      EXPECT_EQ(prompts.Messages(),
                (std::vector<std::string>{CQuillmarkDoc::kFolderBusy, CQuillmarkDoc::kNotOpened + ProjectPath()}));
      EXPECT_TRUE(Snapshot(Folder()) == midway) << "the folder changed";
      EXPECT_TRUE(Finish(saving));
      continue;
    }
    ASSERT_TRUE(opened) << Readable(prompts.LastText());
    std::vector<std::string> expected{CQuillmarkDoc::kFolderBusy};
    expected.insert(expected.end(), c.told.begin(), c.told.end());
    EXPECT_EQ(prompts.Messages(), expected);
    // A's save, whole: both of its edits, every file as it writes them.
    EXPECT_EQ(w.Columns("EMP"), (std::vector<std::string>{"EMPNO", "FROM_A"}));
    EXPECT_EQ(w.Table("DEPT")->GetAttrAt(0)->GetRemarks(), "from a");
    EXPECT_TRUE(Snapshot(Folder()) == savedByA) << "not A's save";
    EXPECT_FALSE(Staging());
  }
}

TEST_F(ReadingWhileAnotherSaves, OpenWhileAProgramHoldsTheFolderAsksWithinSecondsAndTouchesNothing) {
  Build();
  a.doc.reset();
  b.doc.reset();
  const auto savedByA = SavedByA();
  // A was killed after its mark: its commit is still to be finished, by
  // whoever next holds the folder.
  const pid_t saving = SaveStoppedAt(1, EditInA);
  ASSERT_GT(saving, 0);
  Kill(saving);
  ASSERT_TRUE(Staging());
  const auto untouched = Snapshot(Folder());

  testsupport::FolderHeldElsewhere held(Folder());
  ASSERT_TRUE(held.Held());
  prompts.QueueAnswer(PromptAnswer::kYes);  // wait on, once
  prompts.QueueAnswer(PromptAnswer::kNo);
  Window w;
  bool opened = true;
  const double seconds = Seconds([&] { opened = w.Open(ProjectPath()); });
  EXPECT_FALSE(opened);
  EXPECT_GT(seconds, 5.0);
  EXPECT_LT(seconds, 15.0);
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{CQuillmarkDoc::kFolderBusy, CQuillmarkDoc::kFolderBusy,
                                                          CQuillmarkDoc::kNotOpened + ProjectPath()}));
  EXPECT_EQ(prompts.Records()[0].defaultButton, PromptAnswer::kYes);
  // A's commit was not finished without the folder, nor anything made.
  EXPECT_TRUE(Snapshot(Folder()) == untouched) << "the folder changed";

  // Once the program lets go, the open finishes A's save and reads it.
  held.Release();
  prompts.Clear();
  Window again;
  ASSERT_TRUE(again.Open(ProjectPath()));
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{CQuillmarkDoc::kRolledForward + Folder()}));
  EXPECT_TRUE(Snapshot(Folder()) == savedByA) << "not A's save";
  EXPECT_EQ(again.Columns("EMP"), (std::vector<std::string>{"EMPNO", "FROM_A"}));
}

TEST_F(ReadingWhileAnotherSaves, TwoOpensAtOnceDoNotWaitForEachOtherAndASaveWaitsForBoth) {
  Build();
  a.doc.reset();
  // A opens the project in a process of its own and stops in the middle
  // of its open, the folder held for reading.
  const pid_t opening = ::fork();
  ASSERT_GE(opening, 0);
  if (opening == 0) {
    ScriptedPrompts quiet;
    files::FolderLock::SetTakenHook([](const std::string&, files::FolderLock::Mode mode) {
      if (mode == files::FolderLock::Mode::kShared) ::raise(SIGSTOP);
    });
    Window w;
    ::_exit(w.Open(ProjectPath()) && w.Columns("EMP").size() == 1 ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(opening, &status, WUNTRACED), opening);
  ASSERT_TRUE(WIFSTOPPED(status));

  // Another open reads beside it at once, asking nothing.
  Window c;
  bool opened = false;
  EXPECT_LT(Seconds([&] { opened = c.Open(ProjectPath()); }), 1.5);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(prompts.Messages().empty()) << Readable(prompts.LastText());

  // A save waits for the open under way, a few seconds, then asks; No
  // leaves every file as it is.
  const auto untouched = Snapshot(Folder());
  b.EditRemarks("EMP", "from b");
  prompts.QueueAnswer(PromptAnswer::kNo);
  EXPECT_EQ(b.doc->SaveProject(), 0);
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{CQuillmarkDoc::kFolderBusy, CQuillmarkDoc::kNotSaved}));
  EXPECT_TRUE(Snapshot(Folder()) == untouched) << "the folder changed";

  // A's open goes on and reads the project; then the save goes through.
  EXPECT_TRUE(Finish(opening));
  prompts.Clear();
  EXPECT_EQ(b.doc->SaveProject(), 1);
  EXPECT_TRUE(prompts.Messages().empty()) << Readable(prompts.LastText());
}

TEST_F(ReadingWhileAnotherSaves, DiagramAndRowsReadAfterTheOpenAreNeverReadHalfCommitted) {
  Build();
  a.doc.reset();
  b.doc.reset();
  // A moves the diagram and changes the first row of EMP's data table.
  auto moveAndChange = [this](Window& w) {
    CZEREntityArray* model = w.doc->GetERList()->AddEntAry(w.doc->GetNodeArray()->FindByKind(NODE_ER)->GetId());
    CZDataTable* dt = w.doc->GetDataList()->GetAt(0)->GetAt(0);
    {
      files::FileLedger::Loading loading;
      model->SerializeFile(Work("ER.ERZ"), 1);
      dt->SerializeFile(1, Folder() + "/" + dt->GetStoredFile());
    }
    model->MoveAll(20, 20);
    model->SetModified(1);
    dt->GetRowAt(0)->SetValue(0, "7499");
    w.doc->SetModifiedFlag(1);
  };
  // A diagram as its model writes it.
  int written = 0;
  auto bytesOf = [&](CZEREntityArray& model) {
    const std::string path = tmp / ("diagram" + std::to_string(++written) + ".ERZ");
    std::string bytes;
    EXPECT_EQ(model.SerializeFile(path, 0), 1);
    EXPECT_TRUE(files::ReadFile(path, bytes));
    return bytes;
  };
  auto diagramIn = [&](const std::string& path) {
    CZEREntityArray model;
    EXPECT_EQ(model.SerializeFile(path, 1), 1);
    return bytesOf(model);
  };
  const auto before = Snapshot(Folder());
  const std::string oldDiagram = diagramIn(Work("ER.ERZ"));
  // What the screens read in window B (opened before A saved): 1 with the
  // diagram's bytes or the first row's value, 0 when nothing was read.
  auto readDiagram = [&](std::string& got) {
    CZVRKNode* node = b.doc->GetNodeArray()->FindByKind(NODE_ER);
    CZDspERDrowDoc screen;
    if (!screen.AttachNode(node, b.doc->GetERList(), Folder(), [&] { return b.doc->HoldFolderForReading(); })) {
      EXPECT_EQ(b.doc->GetERList()->FindEntAry(node->GetId()), nullptr) << "an empty diagram stays behind";
      return 0;
    }
    got = bytesOf(*screen.GetModel());
    return 1;
  };
  auto readRows = [&](std::string& got) {
    CZDataTable* dt = b.doc->GetDataList()->GetAt(0)->GetAt(0);
    CZDspDTAttrDoc screen;
    if (!screen.AttachNode(dt->GetNode(), b.doc->GetDataList(), Folder())) {
      EXPECT_EQ(dt->GetRowsLoaded(), 0) << "rows stand for the file's";
      return 0;
    }
    got = dt->GetRowAt(0)->GetValue(0);
    return 1;
  };
  struct Case {
    const char* what;
    bool rows;  // else the diagram
    std::function<void(pid_t)> whileAsked;
    PromptAnswer answer;
    std::vector<std::string> told;  // after the question
  } cases[] = {
      {"a diagram, A going on to its end", false, [](pid_t pid) { EXPECT_TRUE(Finish(pid)); }, PromptAnswer::kYes, {}},
      {"a data table's rows, A killed", true, Kill, PromptAnswer::kYes, {CQuillmarkDoc::kRolledForward + Folder()}},
      {"a data table's rows, not waited for", true, nullptr, PromptAnswer::kNo, {CQuillmarkDoc::kNotRead + Folder()}},
      {"a diagram, not waited for", false, nullptr, PromptAnswer::kNo, {CQuillmarkDoc::kNotRead + Folder()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lay(before);
    ASSERT_TRUE(b.Open(ProjectPath()));
    // A stops right after its mark: its save counts as made, and nothing
    // of it is in place yet.
    const pid_t saving = SaveStoppedAt(0, moveAndChange);
    ASSERT_GT(saving, 0);
    const auto midway = Snapshot(Folder());
    prompts.Clear();
    prompts.QueueAnswer(c.answer);
    if (c.whileAsked) prompts.actions[CQuillmarkDoc::kFolderBusy] = [&] { c.whileAsked(saving); };
    std::string got;
    int read = 0;
    const double seconds = Seconds([&] { read = c.rows ? readRows(got) : readDiagram(got); });
    prompts.actions.clear();
    EXPECT_GT(seconds, 2.0);
    EXPECT_LT(seconds, 10.0);
    std::vector<std::string> expected{CQuillmarkDoc::kFolderBusy};
    expected.insert(expected.end(), c.told.begin(), c.told.end());
    EXPECT_EQ(prompts.Messages(), expected);
    if (c.answer == PromptAnswer::kNo) {
      EXPECT_EQ(read, 0);
      EXPECT_TRUE(Snapshot(Folder()) == midway) << "the folder changed";
      EXPECT_TRUE(Finish(saving));
    } else {
      // What A's save put there, not what stood there before it.
      ASSERT_EQ(read, 1);
      if (c.rows) {
        EXPECT_EQ(got, "7499");
      } else {
        EXPECT_NE(got, oldDiagram);
        EXPECT_EQ(got, diagramIn(Work("ER.ERZ")));
      }
      EXPECT_FALSE(Staging());
    }
    b.doc.reset();
  }
}

TEST_F(ReadingWhileAnotherSaves, OtherReadsOfTheFolderWaitForAProgramHoldingItAndNoReadsNothing) {
  struct Case {
    const char* what;
    std::function<void()> before;  // with the folder free, window a open
    std::function<void()> run;     // with the folder held
    std::vector<PromptAnswer> answers;
    std::vector<std::string> asked;
    std::function<void()> check;   // after
  } cases[] = {
      {"a definition missing at the open, saved since by another window",
       [&] {
         std::string bytes;
         ASSERT_TRUE(files::ReadFile(Work("DEPT"), bytes));
         a.doc.reset();
         ASSERT_TRUE(files::DeleteFile(Work("DEPT")));
         ASSERT_TRUE(a.Open(ProjectPath()));
         ASSERT_TRUE(files::WriteFileAtomic(Work("DEPT"), bytes));
       },
       [&] { EXPECT_EQ(a.Table("DEPT")->EnsureDetails(Folder()), 0); },
       {PromptAnswer::kNo},
       {CQuillmarkDoc::kFolderBusy, CQuillmarkDoc::kNotRead + Folder()},
       [&] {
         EXPECT_EQ(a.Table("DEPT")->GetAttrSize(), 0);
         // Read once the folder is free.
         EXPECT_EQ(a.Table("DEPT")->EnsureDetails(Folder()), 1);
         EXPECT_EQ(a.Columns("DEPT"), std::vector<std::string>{"DEPTNO"});
       }},
      {"deleting the tables, a diagram never opened showing one of them", nullptr,
       [&] { EXPECT_EQ(a.doc->DeleteNode(a.doc->GetNodeArray()->FindByKind(NODE_TBL_ROOT)), 1); },
       {PromptAnswer::kOk, PromptAnswer::kNo},
       // One question for the whole deletion.
       {"下位にドキュメントが存在します。\n全て削除してもよろしいですか？", CQuillmarkDoc::kFolderBusy, CQuillmarkDoc::kNotRead + Folder()},
       [&] {
         EXPECT_EQ(a.doc->GetTableList()->GetSize(), 0);
         // The diagram is left as its file is.
         const int er = a.doc->GetNodeArray()->FindByKind(NODE_ER)->GetId();
         EXPECT_EQ(a.doc->GetERList()->FindEntAry(er), nullptr);
       }},
      {"saving under another name", [&] { ASSERT_TRUE(files::EnsureFolder(tmp / "Out")); },
       [&] {
         a.host.dialog = [&](CZDlgSysInput& h) {
           CZDlgSysInput::Form f = h.BeginEdit();
           f.shortName = "Sales2";
           f.folder = tmp / "Out";
           return h.CheckAndStore(f) == CZDlgSysInput::CheckResult::kStored ? 1 : 0;
         };
         EXPECT_EQ(a.doc->SaveProjectAs(), 0);
       },
       {PromptAnswer::kOk, PromptAnswer::kNo},
       {CQuillmarkDoc::kSaveAsQuestion, CQuillmarkDoc::kFolderBusy, CQuillmarkDoc::kNotRead + Folder(),
        CQuillmarkDoc::kNotSaved},
       [&] {
         EXPECT_FALSE(files::Exists(tmp / "Out/Sales2"));
         EXPECT_EQ(a.doc->GetPathName(), ProjectPath());
         EXPECT_EQ(a.app.GetSysInput().GetShortName(), "Sales");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build();
    if (c.before) c.before();
    const auto untouched = Snapshot(Folder());
    {
      testsupport::FolderHeldElsewhere held(Folder());
      ASSERT_TRUE(held.Held());
      prompts.Clear();
      for (PromptAnswer answer : c.answers) prompts.QueueAnswer(answer);
      c.run();
      EXPECT_EQ(prompts.Messages(), c.asked);
      EXPECT_TRUE(Snapshot(Folder()) == untouched) << "the folder changed";
    }
    c.check();
  }
}

}  // namespace
