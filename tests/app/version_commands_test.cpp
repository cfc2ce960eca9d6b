// The version commands of the project document on a project in a temporary
// folder: creation of the change history, fixing a version into its
// snapshot folder, change of version, and what each refuses.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/project_document.h"
#include "history/excel/excel_export.h"
#include "history/version_list.h"
#include "model/table_definitions.h"
#include "platform/files.h"
#include "platform/prompts_scripted.h"
#include "project_fakes.h"
#include "tests/model/table_fixtures.h"

namespace {

// Each test drives the real document commands against fakes: prompts records the messages and
// supplies queued answers, host stands in for the dialog, the Excel run and the view hints. Most
// tests begin with NewSales and then call the commands in the order a user would: history
// creation, fixing, change of version. Results are checked in memory, in the recorded messages and
// in the files on disk.
class VersionCommandsTest : public ::testing::Test {
 protected:
  VersionCommandsTest() { app.SetHost(&host); }
  // The write fault hook is shared by the whole program, so it is cleared here even when a failed
  // assertion ended a test before its own reset. The document goes before the members declared
  // ahead of it, among them the app it was made from.
  ~VersionCommandsTest() override {
    files::SetWriteFaultHook(nullptr);
    doc.reset();
  }

  std::string Folder() const { return tmp / "Sales"; }
  // The snapshot folder lies inside the project folder, so whatever lists Folder() also sees the
  // snapshot's files.
  std::string Snap() const { return Folder() + "/Sales_1_2_0"; }
  CZDlgSysInput& Holder() { return app.GetSysInput(); }
  CZVRKHistoryList& History() { return doc->GetVersionList()->GetHistoryList(); }

  // "Sales" at version 1.2.0 with EMP (ID, NAME) and DEPT (CODE), saved.
  void NewSales() {
    // NewProject receives nothing but app, so the names, the version and the folder must be in its
    // holder before the call.
    CZDlgSysInput& h = Holder();
    h.SetShortName("Sales");
    h.SetTitle("販売管理");
    h.SetSubName("受注");
    h.SetAuthor("山田");
    h.SetVersion("1.2.0");
    h.SetFolder(Folder());
    h.GetDBInfo()->SetKind(1);
    h.GetDBInfo()->SetUser("scott");
    h.GetDBInfo()->SetPassword("tiger");
    doc = CQuillmarkDoc::NewProject(app);
    ASSERT_TRUE(doc);
    emp = AddTable("EMP", "社員");
    fixture::AddColumn(*emp, "ID", "番号", "NUMBER", "6", 1, 1);
    fixture::AddColumn(*emp, "NAME", "氏名", "VARCHAR2", "20");
    dept = AddTable("DEPT", "部署");
    fixture::AddColumn(*dept, "CODE", "部署コード", "CHAR", "4", 1, 1);
    ASSERT_EQ(doc->SaveProject(), 1);
  }
  CZVRKTable* AddTable(const std::string& physical, const std::string& logical) {
    CZVRKTable* t = doc->GetTableList()->FindByNode(doc->NewTableNode());
    t->SetPhysicalName(physical);
    t->SetLogicalName(logical);
    return t;
  }
  // The Excel history sheet of the automatic history, as data-file lines.
  std::vector<std::string> HistorySheetLines() {
    // Writes the first sheet to a string and cuts it at each CRLF. The search resumes two
    // characters on, past the CR and the LF, and text after the last CRLF would not be returned.
    CZVRKExcelCtrl ctrl;
    ctrl.BuildHistorySheet(&History());
    std::string file;
    ctrl.GetAt(0)->WriteTo(file);
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = file.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(file.substr(at, end - at));
    return lines;
  }

  // The history of the version, the version fixed, then the next version
  // given in the dialog.
  void FixAndGoOnTo(const std::string& next) {
    // The order matters: fixing is refused while the version has no history, and the dialog's
    // answer must be in place before OnHistChgVer, which opens the dialog during the call.
    doc->OnHistCreate();
    doc->OnHistFixVer();
    ASSERT_EQ(Holder().IsVersionFixed(), 1);
    AnswerDialogWithVersion(next);
    doc->OnHistChgVer();
  }
  // A table marked edited, as its screen marks it.
  void MarkEdited(CZVRKTable* t) {
    t->SetModified(1);
    t->GetNode()->SetModified(1);
  }

  // A column without a name: the table fails its check.
  void Break(CZVRKTable* t) { t->AddAttr(1)->SetNo(t->GetAttrSize()); }

  // The project's own files (not scripts, checked copies or snapshots).
  std::map<std::string, std::string> ProjectFiles() {
    std::map<std::string, std::string> out;
    for (auto& [rel, bytes] : Snapshot(Folder())) {
      // A match at position 0 is a prefix test. "Sales_1_2_0/_work/EMP" is skipped by its "Sales_"
      // prefix, while "Sales.wqp" has a dot there and stays in. The checked copies and scripts are
      // left out because a refused fixing may still refresh them.
      if (rel.rfind("Sales_", 0) == 0 || rel.rfind("_work/_checked/", 0) == 0 || files::Extension(rel) == ".sql")
        continue;
      out[rel] = bytes;
    }
    return out;
  }

  // The system-information dialog as the user fills it: the version box.
  void AnswerDialogWithVersion(const std::string& version) {
    // The version is captured by value, since the dialog runs long after this call has returned.
    // The result is 1 only when the holder accepted and stored the form; any other outcome of the
    // check gives 0. The answer stays set for later dialogs until it is replaced.
    host.dialog = [version](CZDlgSysInput& h) {
      CZDlgSysInput::Form form = h.BeginEdit();
      form.version = version;
      form.kindIndex = 1;
      return h.CheckAndStore(form) == CZDlgSysInput::CheckResult::kStored ? 1 : 0;
    };
  }

  // Members are destroyed in reverse order, so the temporary folder, declared first, outlives
  // everything that works on files in it.
  TempFolder tmp;
  ScriptedPrompts prompts;
  FakeHost host;
  FakeTree tree;
  CZAppContext app;
  std::unique_ptr<CQuillmarkDoc> doc;
  CZVRKTable* emp = nullptr;
  CZVRKTable* dept = nullptr;
};

TEST(SnapshotFolderNameTest, DotsBecomeUnderscores) {
  // Only the version's dots are replaced: "S.A" with "2" gives "S.A_2", keeping the dot of the
  // short name. A trailing dot counts too, so "1.0表." ends in an underscore.
  const struct {
    const char *shortName, *version, *folder;
  } cases[] = {{"Sales", "1.2.0", "Sales_1_2_0"},
               {"Sales", "初版", "Sales_初版"},
               {"S.A", "2", "S.A_2"},
               {"表", "1.0表.", "表_1_0表_"}};
  for (const auto& c : cases)
    EXPECT_EQ(CQuillmarkDoc::MakeSnapshotFolderName(c.shortName, c.version), c.folder) << c.version;
}

TEST_F(VersionCommandsTest, SnapshotTakesCheckedDefinitionsAndLeavesOutUncheckedOnes) {
  NewSales();
  std::vector<std::string> failed;
  ASSERT_EQ(doc->GetTableList()->CheckAll(Folder(), failed), 1);
  // Read while DEPT still passes its check. The snapshot is later expected to hold exactly these
  // bytes instead of the broken definition.
  const std::string olderDept = fixture::TempProject().Read(Folder() + "/_work/_checked/DEPT");
  Break(dept);
  // BAD is added after CheckAll, so unlike DEPT it has no earlier checked copy to fall back on.
  // That is why the two broken tables end up in two different messages.
  CZVRKTable* bad = AddTable("BAD", "未完");
  Break(bad);
  ASSERT_EQ(doc->SaveProject(), 1);
  const auto before = ProjectFiles();

  // FixVersion is called directly here, not through OnHistFixVer, so the test itself sets the
  // folder name that the snapshot goes into.
  doc->GetVersionList()->FindVersion("1.2.0")->SetFolderName("Sales_1_2_0");
  ASSERT_EQ(doc->FixVersion("1.2.0"), 1);
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::string>{"次のテーブルは、チェックが未完了なので、対象外とします。\n未完\n"
                                     "次のテーブルは、現段階ではエラーなので、以前のチェック済みを利用します。\n部署"});

  std::set<std::string> names;
  for (auto& [rel, bytes] : Snapshot(Snap())) names.insert(rel);
  // The whole set of names is compared, so an extra file fails the test as much as a lacking one.
  // BAD appears neither as a script nor as a definition.
  EXPECT_EQ(names, (std::set<std::string>{"Sales_1_2_0.wqp", "EMP.sql", "DEPT.sql", "_work/EMP", "_work/DEPT",
                                          "_work/TBL_LIST.lst", "_work/ATTRBasic.lst", "_work/ATTRTitle.lst",
                                          "_work/ATTRGroup.lst"}));
  EXPECT_TRUE(files::FolderExists(Snap() + "/_work/_checked"));
  std::string bytes;
  ASSERT_TRUE(files::ReadFile(Snap() + "/_work/EMP", bytes));
  EXPECT_EQ(bytes, fixture::TempProject().Read(Folder() + "/_work/_checked/EMP"));
  ASSERT_TRUE(files::ReadFile(Snap() + "/_work/DEPT", bytes));
  EXPECT_EQ(bytes, olderDept);
  // The open project is as it was.
  EXPECT_EQ(ProjectFiles(), before);
  // FixVersion by itself writes the snapshot but does not mark the version as fixed; the mark
  // appears when the command OnHistFixVer has run.
  EXPECT_EQ(doc->GetVersionList()->FindVersion("1.2.0")->GetFixed(), 0);
  // The addresses are compared, so a holder with equal contents would not pass.
  EXPECT_EQ(&app.GetCurrentSysInput(), &Holder());

  // The snapshot opens as a project of its own.
  CZAppContext other;
  // A second context keeps the snapshot's system information apart from the holder of the project
  // that is still open.
  FakeHost otherHost;
  other.SetHost(&otherHost);
  auto snap = CQuillmarkDoc::OpenProject(other, Snap() + "/Sales_1_2_0.wqp");
  ASSERT_TRUE(snap);
  CZDlgSysInput& h = other.GetSysInput();
  EXPECT_EQ(h.GetVersion(), "1.2.0");
  EXPECT_EQ(h.IsVersionFixed(), 0);
  // The snapshot does not carry everything over: title, database user and password are empty,
  // author and database kind are kept, and the short name becomes the folder name.
  EXPECT_EQ(h.GetTitle(), "");
  EXPECT_EQ(h.GetShortName(), "Sales_1_2_0");
  EXPECT_EQ(h.GetAuthor(), "山田");
  EXPECT_EQ(h.GetDBInfo()->GetKind(), 1);
  EXPECT_EQ(h.GetDBInfo()->GetUser(), "");
  EXPECT_EQ(h.GetDBInfo()->GetPassword(), "");
  ASSERT_EQ(snap->GetTableList()->GetSize(), 2);
  EXPECT_EQ(snap->GetTableList()->GetVersionText(), "1.2.0");
  CZVRKTable* snapDept = snap->GetTableList()->FindByName("DEPT", 0);
  ASSERT_NE(snapDept, nullptr);
  EXPECT_EQ(snapDept->GetAttrSize(), 1);  // the columns as last checked
}

TEST_F(VersionCommandsTest, FixingNeedsHistoryAndCleanTables) {
  NewSales();
  doc->OnHistFixVer();
  EXPECT_EQ(prompts.LastText(), "履歴データが存在しません、履歴を生成してから再度実行してください。");
  doc->OnHistCreate();
  Break(emp);
  Break(dept);
  // Drops the message about the lacking history, so the comparison below sees just what the second
  // attempt reports.
  prompts.Clear();
  doc->OnHistFixVer();
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"以下のテーブル定義にエラーがあり、確定できません\n社員\n部署"});
  EXPECT_EQ(Holder().IsVersionFixed(), 0);
  // The refusal comes before any result of a fixing: no folder name is recorded, no folder is made
  // and Excel is not started.
  EXPECT_EQ(doc->GetVersionList()->FindVersion("1.2.0")->GetFolderName(), "");
  EXPECT_FALSE(files::Exists(Snap()));
  EXPECT_EQ(host.excelRuns, 0);
}

TEST_F(VersionCommandsTest, FixThenChangeVersionThenNextHistoryAgainstTheSnapshot) {
  NewSales();
  doc->OnHistCreate();
  ASSERT_EQ(History().GetCount(), 1);
  EXPECT_EQ(History().GetAt(0)->GetDescription(), "初版発行");
  CZVRKNode* historyNode = doc->GetNodeArray()->FindByKind(NODE_HISTORY);
  ASSERT_NE(historyNode, nullptr);
  EXPECT_EQ(historyNode->GetName(), "変更履歴");
  // An ER diagram as last saved goes into the snapshot too.
  CZVRKNode* er = doc->GetNodeArray()->FindByKind(NODE_ER);
  ASSERT_TRUE(files::WriteFileAtomic(Folder() + "/_work/" + er->GetFileName(), "diagram"));

  // Emptied so that the last hint read below can only come from the fixing.
  host.hints.clear();
  doc->OnHistFixVer();
  EXPECT_EQ(Holder().IsVersionFixed(), 1);
  CZVRKVersion* fixed = doc->GetVersionList()->FindVersion("1.2.0");
  EXPECT_EQ(fixed->GetFixed(), 1);
  EXPECT_EQ(fixed->GetFolderName(), "Sales_1_2_0");
  EXPECT_EQ(host.excelRuns, 1);
  EXPECT_EQ(host.hints.back(), 0);
  EXPECT_TRUE(files::FileExists(Snap() + "/HISTORY_DATA.lst"));
  EXPECT_FALSE(files::Exists(Snap() + "/HISTORY_PULL.lst"));  // no history-extract node
  std::string copy;
  ASSERT_TRUE(files::ReadFile(Snap() + "/_work/" + er->GetFileName(), copy));
  EXPECT_EQ(copy, "diagram");
  EXPECT_TRUE(prompts.Messages().empty());
  EXPECT_FALSE(doc->GetTreeChanged());  // saved

  // A new version, an edit, and its history against the snapshot.
  AnswerDialogWithVersion("1.3.0");
  doc->OnHistChgVer();
  EXPECT_EQ(host.dialogModes.back(), CZDlgSysInput::kModeNewVersion);
  EXPECT_EQ(Holder().IsVersionFixed(), 0);
  EXPECT_EQ(doc->GetVersion(), "1.3.0");
  EXPECT_EQ(host.hints.back(), 0);
  // The snapshot of 1.2.0 still has NAME with size 20, so the comparison must report a change from
  // VARCHAR2(20) to VARCHAR2(40).
  emp->GetAttrAt(1)->SetSize("40");
  MarkEdited(emp);
  doc->OnHistCreate();
  ASSERT_EQ(History().GetCount(), 2);
  CZVRKHistoryData* change = History().GetAt(1);
  EXPECT_EQ(change->GetVersionName(), "1.3.0");
  EXPECT_EQ(change->GetDescription(), "EMP テーブル 項目変更 NAME(氏名)[VARCHAR2(20)] → NAME(氏名)[VARCHAR2(40)]");
  // The edit reached the project file before the comparison, and the
  // history after it.
  CZAppContext other;
  // Opened from disk in a context of its own, so the counts show what was saved and not what the
  // first document holds in memory.
  auto reopened = CQuillmarkDoc::OpenProject(other, Folder() + "/Sales.wqp");
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetVersionList()->GetHistoryList().GetCount(), 2);
  EXPECT_EQ(reopened->GetVersionList()->FindVersion("1.2.0")->GetFolderName(), "Sales_1_2_0");
}

TEST_F(VersionCommandsTest, SnapshotFolderHeldByAnotherProgramIsNeitherReadNorWrittenUntilLetGo) {
  // A snapshot is a project of its own, which another window may have open
  // and be saving: the next version's history reads it, and a fixing
  // writes into it, only while no one else holds it.
  NewSales();
  // A failed ASSERT inside a helper returns from the helper alone. This wrapper makes the test
  // stop as well, before it works on a version that was never fixed.
  ASSERT_NO_FATAL_FAILURE(FixAndGoOnTo("1.3.0"));
  emp->GetAttrAt(1)->SetSize("40");
  MarkEdited(emp);
  const auto before = Snapshot(Folder());
  {
    // The folder is held until the end of this block; the same command is repeated after it and
    // must then succeed.
    testsupport::FolderHeldElsewhere held(Snap());
    ASSERT_TRUE(held.Held());
    prompts.Clear();
    // The busy message is a question. Answering No ends the command, which is why exactly one
    // message is expected.
    prompts.QueueAnswer(PromptAnswer::kNo);
    doc->OnHistCreate();
    EXPECT_EQ(prompts.Messages(), std::vector<std::string>{CQuillmarkDoc::kFolderBusy});
    EXPECT_EQ(History().GetCount(), 1);
    // Nothing was saved or written.
    EXPECT_TRUE(Snapshot(Folder()) == before);
    EXPECT_EQ(emp->GetModified(), 1);
  }
  prompts.Clear();
  doc->OnHistCreate();
  EXPECT_TRUE(prompts.Messages().empty()) << prompts.LastText();
  EXPECT_EQ(History().GetCount(), 2);

  // 1.3.0's folder stands already (left by an earlier attempt) and is held.
  const std::string next = Folder() + "/Sales_1_3_0";
  // The folder has to exist before it can be held. Being there already must not hinder the fixing
  // once it is released.
  ASSERT_TRUE(files::EnsureFolder(next));
  const auto unfixed = Snapshot(Folder());
  {
    testsupport::FolderHeldElsewhere held(next);
    ASSERT_TRUE(held.Held());
    prompts.Clear();
    prompts.QueueAnswer(PromptAnswer::kNo);
    doc->OnHistFixVer();
    EXPECT_EQ(prompts.Messages(), std::vector<std::string>{CQuillmarkDoc::kFolderBusy});
    EXPECT_EQ(Holder().IsVersionFixed(), 0);
    EXPECT_EQ(doc->GetVersionList()->FindVersion("1.3.0")->GetFolderName(), "");
    // (The check refreshed the checked copies; nothing else changed.)
    auto withoutChecked = [](auto all) {
      std::erase_if(all, [](const auto& e) { return e.first.rfind("_work/_checked/", 0) == 0; });
      return all;
    };
    EXPECT_TRUE(withoutChecked(Snapshot(Folder())) == withoutChecked(unfixed));
  }
  doc->OnHistFixVer();
  EXPECT_EQ(Holder().IsVersionFixed(), 1);
  EXPECT_TRUE(files::FileExists(next + "/Sales_1_3_0.wqp"));
}

TEST_F(VersionCommandsTest, SecondCreationAsksBeforeItReplaces) {
  NewSales();
  doc->OnHistCreate();
  ASSERT_EQ(History().GetCount(), 1);
  // The number of records is 1 both before and after a replacement, so the remark serves as the
  // marker: it survives the answer No and is gone after Yes.
  History().GetAt(0)->m_remarks = "最初";
  ASSERT_EQ(doc->SaveProject(), 1);
  const auto before = ProjectFiles();

  prompts.QueueAnswer(PromptAnswer::kNo);
  doc->OnHistCreate();
  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_EQ(prompts.Records()[0].text, "既に同じバージョンの履歴が設定されています、上書きしますか？");
  EXPECT_EQ(prompts.Records()[0].buttons, PromptButtons::kYesNo);
  EXPECT_EQ(prompts.Records()[0].defaultButton, PromptAnswer::kNo);
  // A warning, not the usual question mark.
  EXPECT_EQ(prompts.Records()[0].icon, PromptIcon::kWarning);
  EXPECT_EQ(History().GetAt(0)->m_remarks, "最初");
  EXPECT_EQ(ProjectFiles(), before);

  prompts.QueueAnswer(PromptAnswer::kYes);
  doc->OnHistCreate();
  ASSERT_EQ(History().GetCount(), 1);
  EXPECT_EQ(History().GetAt(0)->m_remarks, "");
}

TEST_F(VersionCommandsTest, CreationAgainstAnUnfixedPreviousVersionChangesNothing) {
  NewSales();
  doc->OnHistCreate();
  AnswerDialogWithVersion("1.3.0");
  // The mark lets OnHistChgVer move on to 1.3.0 although no snapshot of 1.2.0 was written, so the
  // next creation has nothing to compare with.
  Holder().SetVersionFixed(1);  // fixed by hand, without a snapshot
  doc->OnHistChgVer();
  // Saved before the listing is taken, so that the change to 1.3.0 is already in the files and any
  // later difference would come from the refused creation.
  ASSERT_EQ(doc->SaveProject(), 1);
  const auto before = ProjectFiles();
  prompts.Clear();
  doc->OnHistCreate();
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::string>{"前バージョン(1.2.0)の確定データが読めないため、変更履歴を作成できません。\n" + Folder()});
  EXPECT_EQ(ProjectFiles(), before);
  EXPECT_EQ(History().GetCount(), 1);
}

TEST_F(VersionCommandsTest, BusyExcelOutputNeitherStopsNorUndoesTheFixing) {
  NewSales();
  doc->OnHistCreate();
  // Affects just the Excel output that follows the fixing: its message appears, yet the version
  // stays fixed and the snapshot stays in place.
  host.excelBusy = true;
  doc->OnHistFixVer();
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"現在出力中です、実行できません。"});
  EXPECT_EQ(Holder().IsVersionFixed(), 1);
  EXPECT_TRUE(files::FileExists(Snap() + "/Sales_1_2_0.wqp"));
}

TEST_F(VersionCommandsTest, FailedSnapshotFileLeavesTheVersionOpenAndTheProjectAsItWas) {
  NewSales();
  doc->OnHistCreate();
  // With a history-extract node in the project, the fixing also writes HISTORY_PULL.lst, which can
  // then be one of the failing targets.
  doc->AddChildNode(doc->GetNodeArray()->FindByKind(NODE_TBL_ROOT), NODE_HISTORY_PULL, "履歴抽出");
  ASSERT_EQ(doc->SaveProject(), 1);
  CZVRKNode* er = doc->GetNodeArray()->FindByKind(NODE_ER);
  ASSERT_TRUE(files::WriteFileAtomic(Folder() + "/_work/" + er->GetFileName(), "diagram"));
  const auto before = ProjectFiles();

  const std::vector<std::string> targets = {
      Snap() + "/_work/EMP",          Snap() + "/_work/DEPT",          Snap() + "/_work/" + er->GetFileName(),
      Snap() + "/HISTORY_DATA.lst",   Snap() + "/HISTORY_PULL.lst",    Snap() + "/_work/ATTRBasic.lst",
      Snap() + "/_work/ATTRTitle.lst", Snap() + "/_work/ATTRGroup.lst", Snap() + "/Sales_1_2_0.wqp",
      Snap() + "/_work/TBL_LIST.lst"};
  // The disk is full at that file: the message names it and says why.
  files::SetWriteFaultErrno(ENOSPC);
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    // Removes what the previous pass left behind, so each target fails in a snapshot that is built
    // from nothing.
    files::DeleteTree(Snap());
    prompts.Clear();
    // The hook answers false for one path and true for the rest, so the fixing gets as far as that
    // file and fails there. It is cleared right after the command.
    files::SetWriteFaultHook([target](const std::string& path) { return path != target; });
    doc->OnHistFixVer();
    files::SetWriteFaultHook(nullptr);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0], "バージョンの確定に失敗しました。\n" + target + "\n" + files::ReasonText(ENOSPC));
    EXPECT_EQ(prompts.Records()[0].icon, PromptIcon::kWarning);
    EXPECT_EQ(Holder().IsVersionFixed(), 0);
    // The version list, the holder, the current system information and the project files are each
    // checked, because a fixing that stops halfway must leave no trace in any of them.
    EXPECT_EQ(doc->GetVersionList()->FindVersion("1.2.0")->GetFixed(), 0);
    EXPECT_EQ(doc->GetVersionList()->FindVersion("1.2.0")->GetFolderName(), "");
    EXPECT_EQ(&app.GetCurrentSysInput(), &Holder());
    EXPECT_EQ(ProjectFiles(), before);
    EXPECT_EQ(host.excelRuns, 0);
  }
  files::SetWriteFaultErrno(EIO);

  // A file stands where each of the snapshot's folders would be made.
  for (const std::string& folder : {Snap(), Snap() + "/_work", Snap() + "/_work/_checked"}) {
    SCOPED_TRACE(folder);
    files::DeleteTree(Snap());
    // The folder around the blocking file must exist first. For "_work/_checked" that means making
    // the snapshot folder and its "_work"; for the snapshot folder itself the project folder is
    // already there.
    if (folder != Snap()) {
      ASSERT_TRUE(files::CreateFolderTree(files::FolderPart(folder)));
    }
    ASSERT_TRUE(files::WriteFileAtomic(folder, "not a folder"));
    prompts.Clear();
    doc->OnHistFixVer();
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0], "バージョンの確定に失敗しました。\n" + folder + "\n" + files::FolderReasonText(EEXIST));
    EXPECT_EQ(Holder().IsVersionFixed(), 0);
  }
  // The last pass left a file in the place of "_checked", which would make the final fixing fail
  // as well.
  files::DeleteTree(Snap());

  // Without a fault the same project fixes.
  doc->OnHistFixVer();
  EXPECT_EQ(Holder().IsVersionFixed(), 1);
  EXPECT_TRUE(files::FileExists(Snap() + "/HISTORY_PULL.lst"));
}

// The records the change detection derives are what the Excel history
// sheet prints: names, logical names, type and size from their snapshots.
TEST_F(VersionCommandsTest, DerivedHistoryFillsTheExcelHistorySheet) {
  NewSales();
  ASSERT_NO_FATAL_FAILURE(FixAndGoOnTo("1.3.0"));
  emp->GetAttrAt(1)->SetSize("40");
  fixture::AddColumn(*dept, "NAME", "部署名", "VARCHAR2", "30", 1);
  CZIdxTable* idx = emp->GetIdxTableList().AddIdx();
  idx->SetNo(1);
  idx->SetIdxName("EMP");
  idx->AddKey(emp->GetAttrAt(1));
  AddTable("ITEM", "品目");
  // The two tables known from the snapshot are marked as edited. ITEM is new in 1.3.0 and is
  // expected as an added table without this mark.
  for (CZVRKTable* t : {emp, dept}) MarkEdited(t);
  doc->OnHistCreate();

  // The dates depend on the day the test runs, so they are taken from the records and not written
  // out.
  const std::string first = History().GetAt(0)->GetDate(), today = History().GetAt(1)->GetDate();
  auto ct = [](int row, const std::string& tag) {
    return "CT\t" + std::to_string(row) + "\tROW_LINE_COPY\t0\t0\t1\t" + tag + "\t" + tag;
  };
  // In a DT line the row comes first, then the number of cells, then pairs of column and text: row
  // 6 has 3 cells, "1" in column 2, EMP in 4 and 社員 in 8. A changed column takes two rows, the old
  // state in 8 and the new in 9. An added one also takes two, with the upper row 15 blank apart
  // from its number 2-1.
  EXPECT_EQ(HistorySheetLines(), (std::vector<std::string>{
                       "SH\tTMP変更履歴_NEW\t履歴一覧\t10",
                       "DT\t4\t3\t2\t" + first + "\t5\t1.2.0\t6\t初版発行",
                       "DT\t5\t3\t2\t" + today + "\t5\t1.3.0\t6\tバージョン 改定",
                       "DT\t6\t3\t2\t1\t4\tEMP\t8\t社員",
                       "DT\t8\t4\t2\t1-1\t4\tNAME\t6\t氏名\t8\tVARCHAR2(20)",
                       "DT\t9\t3\t4\tNAME\t6\t氏名\t8\tVARCHAR2(40)",
                       "DT\t11\t3\t2\t1_1\t4\tEMP_1\t6\tNAME",
                       "DT\t13\t3\t2\t2\t4\tDEPT\t8\t部署",
                       "DT\t15\t5\t2\t2-1\t4\t\t6\t\t8\t\t10\t",
                       "DT\t16\t4\t4\tNAME\t6\t部署名\t8\tVARCHAR2(30)\t10\t●",
                       "DT\t18\t3\t2\t3\t4\tITEM\t8\t品目",
                       ct(4, "VER_HEAD"),
                       ct(5, "VER_HEAD"),
                       ct(6, "TBL_ATT"),
                       ct(7, "TBL_HEAD"),
                       ct(8, "ATT_MOD_1"),
                       ct(9, "ATT_MOD_2"),
                       ct(10, "IDX_HEAD"),
                       ct(11, "IDX_ADD"),
                       ct(13, "TBL_ATT"),
                       ct(14, "TBL_HEAD"),
                       ct(15, "ATT_ADD_1"),
                       ct(16, "ATT_ADD_2"),
                       ct(18, "TBL_ADD"),
                   }));
}

// DEPT deleted in 1.3.0 and made again in 1.4.0: the deletion is the last
// record of 1.3.0, the new table the first of 1.4.0. In the sheet the new
// DEPT is a table of its own, numbered after the deleted one.
TEST_F(VersionCommandsTest, TableDeletedAndMadeAgainIsNumberedAnewInTheNextVersion) {
  NewSales();
  ASSERT_NO_FATAL_FAILURE(FixAndGoOnTo("1.3.0"));
  // Deleted while 1.3.0 is open, so the history created inside the next FixAndGoOnTo records the
  // deletion under 1.3.0, before 1.4.0 begins.
  ASSERT_EQ(doc->DeleteNode(dept->GetNode()), 1);
  ASSERT_NO_FATAL_FAILURE(FixAndGoOnTo("1.4.0"));
  // dept still pointed at the deleted table and must be set anew before it is used again.
  dept = AddTable("DEPT", "部署");
  fixture::AddColumn(*dept, "CODE", "部署コード", "CHAR", "4", 1, 1);
  MarkEdited(dept);
  doc->OnHistCreate();
  ASSERT_EQ(History().GetCount(), 3);
  EXPECT_EQ(History().GetAt(1)->GetDescription(), "DEPT(部署) テーブル削除");
  EXPECT_EQ(History().GetAt(2)->GetDescription(), "DEPT(部署) テーブル新規作成");

  std::vector<std::string> deptRows;
  for (const std::string& line : HistorySheetLines())
    if (line.find("\tDEPT\t") != std::string::npos) deptRows.push_back(line);
  // The deleted DEPT has number 1 in row 6 and the new one number 2 in row 9, though name and
  // logical name are equal.
  EXPECT_EQ(deptRows,
            (std::vector<std::string>{"DT\t6\t3\t2\t1\t4\tDEPT\t8\t部署", "DT\t9\t3\t2\t2\t4\tDEPT\t8\t部署"}));
}

TEST_F(VersionCommandsTest, SystemInformationTakesTheNewVersionName) {
  NewSales();
  AnswerDialogWithVersion("1.2.1");
  // The same dialog answer acts differently here than in OnHistChgVer: that command adds a version
  // and keeps the old one, while this one renames the current version, so 1.2.0 can no longer be
  // found.
  doc->OnSysinfo();
  EXPECT_EQ(host.dialogModes.back(), CZDlgSysInput::kModeSysInfo);
  EXPECT_EQ(doc->GetVersion(), "1.2.1");
  EXPECT_NE(doc->GetVersionList()->FindVersion("1.2.1"), nullptr);
  EXPECT_EQ(doc->GetVersionList()->FindVersion("1.2.0"), nullptr);  // renamed
}

}  // namespace
