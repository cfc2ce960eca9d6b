// A project whose table definition file cannot be read whole still opens:
// the file is named with its reason, the table keeps what was read, and
// nothing the program does afterwards writes over, moves or deletes the
// file, while the other tables are edited and saved as usual.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

#include "app/project_document.h"
#include "er/editing_model.h"
#include "er/screen/er_diagram_document.h"
#include "history/version_list.h"
#include "model/file_utilities.h"
#include "model/table_definitions.h"
#include "model/test_data.h"
#include "platform/prompts_scripted.h"
#include "project_fakes.h"
#include "tests/test_support.h"

namespace {

using testsupport::I32;
using testsupport::Str;

class UnreadDefinitionTest : public ::testing::Test {
 protected:
  UnreadDefinitionTest() { app.SetHost(&host); }

  std::string Folder() const { return tmp / "Sales"; }
  std::string ProjectPath() const { return Folder() + "/Sales.wqp"; }
  std::string DeptFile() const { return Folder() + "/_work/DEPT"; }

  CZVRKTable* AddTable(const std::string& physical) {
    CZVRKTable* t = doc->GetTableList()->FindByNode(doc->NewTableNode());
    t->SetPhysicalName(physical);
    t->SetLogicalName(physical + "名");
    return t;
  }

  // EMP, DEPT with three columns and SALGRADE, saved; then DEPT's file is
  // damaged as given and the project opened again.
  std::string Build(const std::function<std::string(const std::string&)>& damage) {
    std::string damaged;
    BuildWith([&](const std::string& path, const std::string& bytes) {
      damaged = damage(bytes);
      EXPECT_TRUE(files::WriteFileAtomic(path, damaged));
    });
    return damaged;
  }

  // The same with DEPT's file damaged in place by the function.
  void BuildWith(const std::function<void(const std::string& path, const std::string& bytes)>& damage) {
    CZDlgSysInput& h = app.GetSysInput();
    h.SetShortName("Sales");
    h.SetVersion("初版");
    h.SetFolder(Folder());
    doc = CQuillmarkDoc::NewProject(app);
    EXPECT_TRUE(doc);
    fixture::AddColumn(*AddTable("EMP"), "EMPNO", "社員番号", "NUMBER", "4", 1, 1);
    CZVRKTable* dept = AddTable("DEPT");
    fixture::AddColumn(*dept, "DEPTNO", "部署番号", "NUMBER", "2", 1, 1);
    fixture::AddColumn(*dept, "DNAME", "部署名", "VARCHAR2", "14");
    fixture::AddColumn(*dept, "LOC", "所在地", "VARCHAR2", "13");
    fixture::AddColumn(*AddTable("SALGRADE"), "GRADE", "等級", "NUMBER", "1");
    EXPECT_EQ(doc->SaveProject(), 1);
    doc.reset();
    std::string bytes;
    EXPECT_TRUE(files::ReadFile(DeptFile(), bytes));
    damage(DeptFile(), bytes);
    prompts.Clear();
    Reopen();
  }

  void Reopen() {
    doc.reset();
    doc = CQuillmarkDoc::OpenProject(app, ProjectPath());
    ASSERT_TRUE(doc);
  }

  CZVRKTable* Table(const std::string& physical) { return doc->GetTableList()->FindByName(physical, 0); }

  std::string Bytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(files::ReadFile(path, bytes));
    return bytes;
  }

  static std::string CutAtTheEnd(const std::string& b) { return b.substr(0, b.size() - 2); }

  TempFolder tmp;
  ScriptedPrompts prompts;
  FakeHost host;
  CZAppContext app;
  std::unique_ptr<CQuillmarkDoc> doc;
};

// Where each column record of a definition file ends; [0] is where the
// first one begins.
std::vector<size_t> ColumnBounds(const std::string& bytes) {
  Archive ar = Archive::ForLoad(bytes);
  ar.ReadString();  // tag
  ar.ReadI32();     // version
  ar.ReadI32();     // node id
  for (int i = 0; i < 3; ++i) ar.ReadString();
  const int count = ar.ReadI32();
  ar.ReadI32();  // last column id
  std::vector<size_t> bounds{ar.Position()};
  CZVRKTableList scratch;
  for (int i = 0; i < count; ++i) {
    CZTableAttr column;
    column.SerializeRecord(ar, scratch.GetAttrBasicList(), scratch.GetAttrTitleList(), scratch.GetAttrTypeList());
    bounds.push_back(ar.Position());
  }
  return bounds;
}

// What a damaged entry is, to tell that nothing touched it: a small
// file's bytes, a large file's identity, size and times (not read), a
// folder's entries.
std::string Fingerprint(const std::string& path) {
  if (files::FolderExists(path)) {
    std::string list = "folder:";
    for (const std::string& name : files::List(path)) list += name + "/";
    return list;
  }
  files::FileStamp stamp;
  if (!files::StampOf(path, stamp)) return "missing";
  if (stamp.size > (1 << 20))
    return "large:" + std::to_string(stamp.ino) + ":" + std::to_string(stamp.size) + ":" +
           std::to_string(stamp.mtimeSec) + "." + std::to_string(stamp.mtimeNsec);
  std::string bytes;
  EXPECT_TRUE(files::ReadFile(path, bytes));
  return bytes;
}

TEST_F(UnreadDefinitionTest, ProjectOpensNamingTheFileAndSavesTheOtherTablesLeavingItsBytes) {
  const size_t tag = 1 + 15;  // "TABLE_ATTRIBUTE" as an archive string
  const std::string damaged = "ファイルの内容が壊れているか、途中で終わっています。";
  auto write = [](const std::string& bytes) {
    return [bytes](const std::string& path, const std::string&) { ASSERT_TRUE(files::WriteFileAtomic(path, bytes)); };
  };
  auto cut = [](std::function<size_t(const std::vector<size_t>&)> at) {
    return [at](const std::string& path, const std::string& b) {
      ASSERT_TRUE(files::WriteFileAtomic(path, b.substr(0, at(ColumnBounds(b)))));
    };
  };
  std::mt19937 random(47);
  std::string noise(2000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  struct Case {
    const char* what;
    std::function<void(const std::string& path, const std::string& bytes)> damage;
    std::string reason;
    int columns;  // what the table keeps: the columns read whole before the damage
  } cases[] = {
      {"cut at its end", [&](const std::string& p, const std::string& b) { write(CutAtTheEnd(b))(p, b); }, damaged, 3},
      {"cut inside the first column", cut([](const auto& c) { return c[0] + (c[1] - c[0]) / 2; }), damaged, 0},
      {"cut inside the third column", cut([](const auto& c) { return c[2] + (c[3] - c[2]) / 2; }), damaged, 2},
      {"cut in its names", [&](const std::string& p, const std::string& b) { write(b.substr(0, tag + 4 + 4 + 2))(p, b); },
       damaged, 0},
      {"another table's whole definition",
       [&](const std::string& p, const std::string&) { ASSERT_TRUE(files::CopyFile(Folder() + "/_work/EMP", p)); },
       "別のテーブル「EMP名 ( EMP )」の定義ファイルです。", 0},
      {"another tag", [&](const std::string& p, const std::string& b) { write(Str("TABLE_LIST") + b.substr(tag))(p, b); },
       "テーブル定義のファイルではありません（別の種類のファイルか、中身が壊れています）。", 0},
      {"random bytes", write(noise), "テーブル定義のファイルではありません（別の種類のファイルか、中身が壊れています）。",
       0},
      {"an unknown record version",
       [&](const std::string& p, const std::string& b) { write(b.substr(0, tag) + I32(9) + b.substr(tag + 4))(p, b); },
       damaged, 0},
      {"a folder",
       [&](const std::string& p, const std::string&) {
         ASSERT_TRUE(files::DeleteFile(p));
         ASSERT_TRUE(files::EnsureFolder(p));
         ASSERT_TRUE(files::WriteFileAtomic(p + "/memo.txt", "kept"));
       },
       "ファイルの代わりに同じ名前のフォルダがあります。", 0},
      {"a 1 GB sparse file",
       [&](const std::string& p, const std::string&) {
         ASSERT_TRUE(files::WriteFileAtomic(p, ""));
         ASSERT_EQ(::truncate(p.c_str(), off_t{1} << 30), 0);
       },
       "ファイルが大きすぎるため、読み込みませんでした（1,073,741,824 バイト）。", 0},
  };
  // The open's peak memory, in a process of its own.
  auto peakOfOpen = [&]() -> long {
    const pid_t pid = ::fork();
    if (pid == 0) {
      auto opened = CQuillmarkDoc::OpenProject(app, ProjectPath());
      ::_exit(opened ? 0 : 1);
    }
    int status = 0;
    struct rusage usage {};
    EXPECT_EQ(::wait4(pid, &status, 0, &usage), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return usage.ru_maxrss;  // KiB
  };
  Build([](const std::string& b) { return b; });
  doc.reset();
  const long undamagedPeak = peakOfOpen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doc.reset();
    files::DeleteTree(Folder());
    BuildWith(c.damage);
    const std::string before = Fingerprint(DeptFile());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0], std::string(CQuillmarkDoc::kSomeFilesUnread) + DeptFile() + "\n　" + c.reason);
    CZVRKTable* dept = Table("DEPT");
    ASSERT_NE(dept, nullptr);
    EXPECT_EQ(dept->IsReadIncomplete(), 1);
    EXPECT_EQ(dept->GetReadError(), c.reason);
    EXPECT_EQ(dept->GetLogicalName(), "DEPT名");
    EXPECT_EQ(dept->GetAttrSize(), c.columns);
    for (int i = 0; i < c.columns; ++i) EXPECT_EQ(dept->GetAttrAt(i)->GetPhysicalName(), (std::vector<std::string>{"DEPTNO", "DNAME", "LOC"}[i]));
    EXPECT_EQ(Table("SALGRADE")->GetAttrSize(), 1);
    EXPECT_EQ(Table("EMP")->GetAttrSize(), 1);
    // Whatever lies there, the open costs about what it costs undamaged.
    doc.reset();
    EXPECT_LT(peakOfOpen(), undamagedPeak + 32 * 1024);
    Reopen();

    // The other tables are edited and saved; the damaged file is named and
    // keeps its bytes.
    fixture::AddColumn(*Table("EMP"), "ENAME", "氏名", "VARCHAR2", "10");
    Table("EMP")->SetModified(1);
    fixture::AddColumn(*Table("SALGRADE"), "LOSAL", "下限", "NUMBER", "7");
    Table("SALGRADE")->SetModified(1);
    prompts.Clear();
    ASSERT_EQ(doc->SaveProject(), 1);
    EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{std::string(CQuillmarkDoc::kNotWrittenBack) + "\n" + DeptFile()}));
    EXPECT_EQ(Fingerprint(DeptFile()), before);
    Reopen();
    EXPECT_EQ(Table("EMP")->GetAttrSize(), 2);
    EXPECT_EQ(Table("SALGRADE")->GetAttrSize(), 2);
    EXPECT_EQ(Table("DEPT")->IsReadIncomplete(), 1);
    EXPECT_EQ(Table("DEPT")->GetAttrSize(), c.columns);
    EXPECT_EQ(Fingerprint(DeptFile()), before);
  }
}

TEST_F(UnreadDefinitionTest, NothingWritesOverMovesOrDeletesTheFile) {
  const std::string damaged = Build(CutAtTheEnd);
  CZVRKTable* dept = Table("DEPT");
  const std::string work = Folder() + "/_work";

  // The check fails with the reason and leaves no checked copy; the SQL
  // output leaves the table out.
  std::string why;
  EXPECT_EQ(dept->CheckTable(Folder(), &why), 0);
  EXPECT_EQ(why, CZVRKTable::kUnreadDefinition);
  EXPECT_FALSE(files::Exists(work + "/_checked/DEPT"));
  prompts.Clear();
  ASSERT_EQ(CZFileUtil::WriteAllTableSql(1, Folder(), *doc->GetTableList()), 1);
  EXPECT_FALSE(files::Exists(Folder() + "/DEPT.sql"));
  EXPECT_NE(prompts.LastText().find(dept->GetLabel() + "：" + CZVRKTable::kUnreadDefinition), std::string::npos);
  // Its columns as read stay: the check read nothing again.
  EXPECT_EQ(dept->GetAttrSize(), 3);

  // Renamed, it keeps its file: no new file, the old one stays.
  dept->SetPhysicalName("DEPARTMENT");
  dept->SetLogicalName("部門");
  doc->GetNodeArray()->FindById(dept->GetNodeId())->SetModified(1);
  ASSERT_EQ(doc->SaveProject(), 1);
  EXPECT_EQ(Bytes(DeptFile()), damaged);
  EXPECT_FALSE(files::Exists(work + "/DEPARTMENT"));
  // Opened again, the names saved in the table list are the table's.
  Reopen();
  dept = Table("DEPARTMENT");
  ASSERT_NE(dept, nullptr);
  EXPECT_EQ(dept->GetLogicalName(), "部門");
  EXPECT_EQ(dept->GetFileName(), "DEPT");
  EXPECT_EQ(dept->IsReadIncomplete(), 1);

  // A new table of the file's name would share it: the save is refused.
  AddTable("DEPT");
  prompts.Clear();
  EXPECT_EQ(doc->SaveProject(), 0);
  EXPECT_EQ(prompts.LastText().rfind(std::string(CQuillmarkDoc::kWriteFailed) + DeptFile() + "\n", 0), 0u);
  doc->DeleteNode(doc->GetNodeArray()->FindById(Table("DEPT")->GetNodeId()));

  // Saved under another name, the project takes the file along as it is.
  host.dialog = [&](CZDlgSysInput& h) {
    CZDlgSysInput::Form f = h.BeginEdit();
    f.shortName = "Sales2";
    f.folder = tmp / "Out";
    return h.CheckAndStore(f) == CZDlgSysInput::CheckResult::kStored ? 1 : 0;
  };
  ASSERT_EQ(doc->SaveProjectAs(), 1);
  EXPECT_EQ(Bytes(tmp / "Out/Sales2/_work/DEPT"), damaged);
  EXPECT_EQ(Bytes(DeptFile()), damaged);
}

TEST_F(UnreadDefinitionTest, DataTableOfTheTableKeepsItsColumnsAndCells) {
  Build([](const std::string& b) { return b; });
  // Test data of DEPT's three columns, saved while the file was whole.
  CZDataTable* dt = AddDataSetWithTable(*doc, Table("DEPT"));
  dt->SetRowsLoaded(1);
  dt->MatchColumns();
  CZDataItemList* row = dt->AddRow();
  for (int i = 0; i < 3; ++i) row->SetValue(i, "v" + std::to_string(i));
  ASSERT_EQ(doc->SaveProject(), 1);
  const std::string datFile = Folder() + "/" + dt->GetStoredFile();
  doc.reset();
  ASSERT_TRUE(files::WriteFileAtomic(DeptFile(), Str("TABLE_ATTRIBUTE") + I32(1)));

  Reopen();
  const std::string before = Bytes(datFile);
  dt = doc->GetDataList()->GetAt(0)->GetAt(0);
  ASSERT_EQ(dt->GetTable(), Table("DEPT"));
  ASSERT_EQ(dt->SerializeFile(1, datFile), 1);
  // A screen or an insert matches the columns before it shows or sends
  // them: against nothing, the cells would go at the save.
  dt->MatchColumns();
  EXPECT_EQ(dt->GetAttrSDList().CountLiveColumns(), 3);
  doc->GetNodeArray()->FindById(dt->GetNodeId())->SetModified(1);
  ASSERT_EQ(doc->SaveProject(), 1);
  EXPECT_EQ(Bytes(datFile), before);
}

TEST_F(UnreadDefinitionTest, DiagramShowingTheTableIsNotSavedOverItsFile) {
  Build([](const std::string& b) { return b; });
  // A diagram with DEPT, saved while the definition was whole.
  CZVRKNode* erNode = doc->GetNodeArray()->FindByKind(NODE_ER);
  CZEREntityArray* model = doc->GetERList()->AddEntAry(erNode->GetId());
  ASSERT_NE(model->AddTableEntity(nullptr, Table("DEPT"), 10, 10), nullptr);
  model->SetModified(1);
  ASSERT_EQ(doc->SaveProject(), 1);
  const std::string erFile = Folder() + "/_work/" + erNode->GetFileName();
  const std::string diagram = Bytes(erFile);
  doc.reset();
  ASSERT_TRUE(files::WriteFileAtomic(DeptFile(), CutAtTheEnd(Bytes(DeptFile()))));

  Reopen();
  CZDspERDrowDoc screen;
  erNode = doc->GetNodeArray()->FindByKind(NODE_ER);
  screen.AttachNode(erNode, doc->GetERList(), Folder());
  EXPECT_EQ(screen.GetLoadError(), std::string(CZDspERDrowDoc::kUnreadTables) + "\n" + DeptFile());
  screen.GetModel()->SetModified(1);
  prompts.Clear();
  ASSERT_EQ(doc->SaveProject(), 1);
  EXPECT_EQ(Bytes(erFile), diagram);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_NE(prompts.Messages()[0].find(erFile), std::string::npos);

  // What was left alone on purpose keeps nothing unsaved: an edit since
  // the save is asked about, and once saved, closing asks nothing.
  Table("EMP")->SetModified(1);
  doc->GetNodeArray()->FindById(Table("EMP")->GetNodeId())->SetModified(1);
  prompts.Clear();
  prompts.QueueAnswer(PromptAnswer::kCancel);
  EXPECT_EQ(doc->CheckCloseProject(), 0);
  EXPECT_EQ(prompts.Messages().size(), 1u);
  ASSERT_EQ(doc->SaveProject(), 1);
  EXPECT_EQ(Bytes(erFile), diagram);
  prompts.Clear();
  EXPECT_EQ(doc->CheckCloseProject(), 1);
  EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(UnreadDefinitionTest, ChangeHistoryIsNotMadeFromAnUnreadDefinition) {
  Build(CutAtTheEnd);
  // A second version against a fixed first one.
  CZVRKVersionList* versions = doc->GetVersionList();
  versions->FindVersion("初版")->SetFolderName("Sales_初版");
  ASSERT_TRUE(files::CreateFolderTree(Folder() + "/Sales_初版/_work"));
  for (const char* f : {"TBL_LIST.lst", "EMP", "SALGRADE", "ATTRBasic.lst", "ATTRTitle.lst", "ATTRGroup.lst"})
    ASSERT_TRUE(files::CopyFile(Folder() + "/_work/" + f, Folder() + "/Sales_初版/_work/" + f));
  versions->AddVersion("2.0", "");
  const int before = versions->GetHistoryList().GetCount();
  prompts.Clear();
  EXPECT_EQ(versions->CreateVersionHistory(1, Folder(), "2.0"), 0);
  EXPECT_EQ(prompts.LastText(), "現在のテーブル定義が読めないため、変更履歴を作成できません。\n" + DeptFile());
  EXPECT_EQ(versions->GetHistoryList().GetCount(), before);
}

TEST_F(UnreadDefinitionTest, MissingDefinitionIsNamedAndSavedAgainFromWhatTheTableHolds) {
  doc.reset();
  Build([](const std::string& b) { return b; });
  doc.reset();
  ASSERT_TRUE(files::DeleteFile(DeptFile()));
  prompts.Clear();
  Reopen();
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{std::string(CQuillmarkDoc::kSomeFilesUnread) + DeptFile() +
                                                          "\n　" + files::ReasonText(ENOENT)}));
  EXPECT_EQ(Table("DEPT")->IsReadIncomplete(), 0);
  EXPECT_EQ(Table("DEPT")->GetAttrSize(), 0);
  prompts.Clear();
  ASSERT_EQ(doc->SaveProject(), 1);
  EXPECT_TRUE(prompts.Messages().empty());
  EXPECT_TRUE(files::FileExists(DeptFile()));
}

}  // namespace

namespace {

// The other files the open reads, judged by the same rule: anything in
// their place is named as what it is, a file too large is not read, and
// another file's whole content is not taken for theirs. The open does
// without the lists (named, kept, the rest saves); it cannot do without
// the project file, the table list and the dictionaries (named with the
// reason, nothing written).
TEST_F(UnreadDefinitionTest, OtherFilesTheOpenReadsAreJudgedTheSameWay) {
  struct File {
    const char* rel;
    const char* kind;
    bool optional;
  } projectFiles[] = {
      {"_work/CodeData.lst", "コード表", true},       {"_work/DataList.lst", "テストデータ一覧", true},
      {"HISTORY_DATA.lst", "変更履歴", true},          {"_work/TBL_LIST.lst", "テーブル一覧", false},
      {"_work/ATTRBasic.lst", "項目辞書", false},      {"Sales.wqp", "プロジェクト", false},
  };
  struct Damage {
    const char* what;
    std::function<void(const std::string& path)> apply;
    std::function<std::string(const File&)> reason;
  } damages[] = {
      {"a folder",
       [](const std::string& p) {
         files::DeleteFile(p);
         ASSERT_TRUE(files::EnsureFolder(p));
       },
       [](const File&) { return files::KindReasonText(files::EntryKind::kFolder); }},
      {"a 1 GB sparse file",
       [](const std::string& p) {
         ASSERT_TRUE(files::WriteFileAtomic(p, ""));
         ASSERT_EQ(::truncate(p.c_str(), off_t{1} << 30), 0);
       },
       [](const File&) { return files::TooLargeText(uint64_t{1} << 30); }},
      {"a table definition",
       [&](const std::string& p) { ASSERT_TRUE(files::CopyFile(Folder() + "/_work/EMP", p)); },
       [](const File& f) { return std::string(f.kind) + "のファイルではありません（別の種類のファイルか、中身が壊れています）。"; }},
  };
  for (const File& f : projectFiles) {
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(f.rel) + ": " + d.what);
      doc.reset();
      files::DeleteTree(Folder());
      Build([](const std::string& b) { return b; });
      doc.reset();
      const std::string path = Folder() + "/" + f.rel;
      d.apply(path);
      const std::string before = Fingerprint(path);
      prompts.Clear();
      doc = CQuillmarkDoc::OpenProject(app, ProjectPath());
      if (!f.optional) {
        EXPECT_EQ(doc, nullptr);
        EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{std::string(CQuillmarkDoc::kReadFailed) + "\n" + path +
                                                                "\n" + d.reason(f)}));
        EXPECT_EQ(Fingerprint(path), before);
        continue;
      }
      ASSERT_TRUE(doc);
      EXPECT_EQ(prompts.Messages(),
                (std::vector<std::string>{std::string(CQuillmarkDoc::kSomeFilesUnread) + path + "\n　" + d.reason(f)}));
      fixture::AddColumn(*Table("EMP"), "ENAME", "氏名", "VARCHAR2", "10");
      Table("EMP")->SetModified(1);
      prompts.Clear();
      ASSERT_EQ(doc->SaveProject(), 1);
      EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{std::string(CQuillmarkDoc::kNotWrittenBack) + "\n" + path}));
      EXPECT_EQ(Fingerprint(path), before);
      Reopen();
      EXPECT_EQ(Table("EMP")->GetAttrSize(), 2);
    }
  }
}

TEST_F(UnreadDefinitionTest, AFolderInADiagramFilesPlaceIsNamedAndLeftAlone) {
  Build([](const std::string& b) { return b; });
  CZVRKNode* erNode = doc->GetNodeArray()->FindByKind(NODE_ER);
  CZEREntityArray* model = doc->GetERList()->AddEntAry(erNode->GetId());
  ASSERT_NE(model->AddTableEntity(nullptr, Table("EMP"), 10, 10), nullptr);
  model->SetModified(1);
  ASSERT_EQ(doc->SaveProject(), 1);
  const std::string erFile = Folder() + "/_work/" + erNode->GetFileName();
  doc.reset();
  ASSERT_TRUE(files::DeleteFile(erFile));
  ASSERT_TRUE(files::EnsureFolder(erFile));
  ASSERT_TRUE(files::WriteFileAtomic(erFile + "/memo.txt", "kept"));
  const std::string before = Fingerprint(erFile);

  Reopen();
  CZDspERDrowDoc screen;
  erNode = doc->GetNodeArray()->FindByKind(NODE_ER);
  screen.AttachNode(erNode, doc->GetERList(), Folder());
  EXPECT_EQ(screen.GetLoadError(), files::KindReasonText(files::EntryKind::kFolder));
  screen.GetModel()->SetModified(1);
  fixture::AddColumn(*Table("EMP"), "ENAME", "氏名", "VARCHAR2", "10");
  Table("EMP")->SetModified(1);
  prompts.Clear();
  ASSERT_EQ(doc->SaveProject(), 1);
  EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{std::string(CQuillmarkDoc::kNotWrittenBack) + "\n" + erFile}));
  EXPECT_EQ(Fingerprint(erFile), before);
  prompts.Clear();
  EXPECT_EQ(doc->CheckCloseProject(), 1);
  EXPECT_TRUE(prompts.Messages().empty());
}

}  // namespace
