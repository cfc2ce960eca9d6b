// A project whose table definition file cannot be read whole still opens:
// the file is named with its reason, the table keeps what was read, and
// nothing the program does afterwards writes over, moves or deletes the
// file, while the other tables are edited and saved as usual.
#include <gtest/gtest.h>

#include <functional>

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
    const std::string damaged = damage(bytes);
    EXPECT_TRUE(files::WriteFileAtomic(DeptFile(), damaged));
    prompts.Clear();
    Reopen();
    return damaged;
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

TEST_F(UnreadDefinitionTest, ProjectOpensNamingTheFileAndSavesTheOtherTablesLeavingItsBytes) {
  const size_t tag = 1 + 15;  // "TABLE_ATTRIBUTE" as an archive string
  struct Case {
    const char* what;
    std::function<std::string(const std::string&)> damage;
    std::string reason;
    int columns;  // what the table keeps
  } cases[] = {
      {"cut at its end", CutAtTheEnd, "ファイルの内容が壊れているか、途中で終わっています。", 3},
      {"cut in its names", [&](const std::string& b) { return b.substr(0, tag + 4 + 4 + 2); },
       "ファイルの内容が壊れているか、途中で終わっています。", 0},
      {"another tag", [&](const std::string& b) { return Str("TABLE_LIST") + b.substr(tag); },
       "ファイルが異なります。\n....ECODE(TABLE_ATTRIBUTE)", 0},
      {"an unknown record version", [&](const std::string& b) { return b.substr(0, tag) + I32(9) + b.substr(tag + 4); },
       "ファイルの内容が壊れているか、途中で終わっています。", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doc.reset();
    files::DeleteTree(Folder());
    const std::string damaged = Build(c.damage);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0], std::string(CQuillmarkDoc::kSomeFilesUnread) + DeptFile() + "\n　" + c.reason);
    CZVRKTable* dept = Table("DEPT");
    ASSERT_NE(dept, nullptr);
    EXPECT_EQ(dept->IsReadIncomplete(), 1);
    EXPECT_EQ(dept->GetReadError(), c.reason);
    EXPECT_EQ(dept->GetLogicalName(), "DEPT名");
    EXPECT_EQ(dept->GetAttrSize(), c.columns);
    EXPECT_EQ(Table("SALGRADE")->GetAttrSize(), 1);

    // Another table is edited and saved; the damaged file is named and
    // keeps its bytes.
    fixture::AddColumn(*Table("EMP"), "ENAME", "氏名", "VARCHAR2", "10");
    Table("EMP")->SetModified(1);
    prompts.Clear();
    ASSERT_EQ(doc->SaveProject(), 1);
    EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{std::string(CQuillmarkDoc::kNotWrittenBack) + "\n" + DeptFile()}));
    EXPECT_EQ(Bytes(DeptFile()), damaged);
    Reopen();
    EXPECT_EQ(Table("EMP")->GetAttrSize(), 2);
    EXPECT_EQ(Table("DEPT")->IsReadIncomplete(), 1);
    EXPECT_EQ(Bytes(DeptFile()), damaged);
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
