/*
 * Checks how a project's system information is loaded, stored and edited. The block tests pass an
 * archive to SerializeSysInfo, which reads or writes according to the archive's direction. The
 * dialog tests set a mode, take a form from BeginEdit or fill one by hand, and give it to
 * CheckAndStore, which stores it or refuses with a message and a control to focus. Rules that
 * depend on existing versions are tested on a real project in a temporary folder, because the
 * holder consults that project's version list.
 */
#include "app/system_info.h"

#include <gtest/gtest.h>

#include "app/project_document.h"
#include "history/version_list.h"
#include "model/file_utilities.h"
#include "platform/archive.h"
#include "platform/prompts_scripted.h"
#include "project_fakes.h"

namespace {

// A block as the given tag lays it out.
std::string Block(const std::string& tag) {
  // The archive carries no field names, so the values must stand in exactly the order in which
  // SerializeSysInfo reads them. A tag not named in the conditions below gets the short layout
  // without anything after it.
  Archive ar = Archive::ForStore();
  ar.WriteString(tag);
  // These two layouts add the title after the short name, and the fixed flag between the version
  // and the file name.
  if (tag == "V0004" || tag == "V0005") {
    for (const char* s : {"Sales", "販売管理", "受注", "山田", "2.0"}) ar.WriteString(s);
    ar.WriteI32(1);
    ar.WriteString("Sales.wqp");
    ar.WriteString("C:\\Work\\Sales");
  } else {
    for (const char* s : {"Sales", "受注", "山田", "2.0", "Sales.wqp", "C:\\Work\\Sales"}) ar.WriteString(s);
  }
  // This number has to be consumed, or the archive would not be at its end after loading. It does
  // not mark the version as fixed: the case table expects false for V0002.
  if (tag == "V0002") ar.WriteI32(1);
  if (tag == "V0003" || tag == "V0004" || tag == "V0005") {
    // The connection is a nested block with a tag of its own; the last of its three strings is the
    // password that the cases look for.
    ar.WriteString("DB_INFO");
    ar.WriteI32(1);
    ar.WriteI32(1);
    ar.WriteString("orcl");
    ar.WriteString("scott");
    ar.WriteString("tiger");
  }
  return ar.Bytes();
}

class SysInfoTest : public ::testing::Test {
 protected:
  TempFolder tmp;
  ScriptedPrompts prompts;
};

TEST_F(SysInfoTest, ReadsEveryBlockVersion) {
  // The flags tell what a tag's layout carries. Where one is false, the test expects the field's
  // default and not the value left in the holder.
  struct Case {
    const char* tag;
    bool title, fixed, connection;
  } cases[] = {{"V0001", false, false, false},
               {"V0002", false, false, false},
               {"V0003", false, false, true},
               {"V0004", true, true, true},
               {"V0005", true, true, true}};
  for (const Case& c : cases) {
    CZDlgSysInput h;
    // Left over from a project opened before.
    h.SetTitle("前の題");
    // Loading must reset what an old block lacks. For V0001 the title and password become empty,
    // the flag 0 and the kind Oracle, although all four were set differently here.
    h.SetVersionFixed(1);
    h.GetDBInfo()->SetPassword("old");
    h.GetDBInfo()->SetKind(-1);
    Archive ar = Archive::ForLoad(Block(c.tag));
    // The path given here wins over the stored folder: the block says C:\Work\Sales, but the
    // holder ends with /projects/moved, so a project can be moved and still find its files.
    ASSERT_EQ(h.SerializeSysInfo(ar, "/projects/moved/Sales.wqp"), 1) << c.tag;
    EXPECT_TRUE(ar.AtEnd()) << c.tag;
    EXPECT_EQ(h.GetShortName(), "Sales") << c.tag;
    EXPECT_EQ(h.GetSubName(), "受注") << c.tag;
    EXPECT_EQ(h.GetAuthor(), "山田") << c.tag;
    EXPECT_EQ(h.GetVersion(), "2.0") << c.tag;
    EXPECT_EQ(h.GetFileName(), "Sales.wqp") << c.tag;
    EXPECT_EQ(h.GetFolder(), "/projects/moved") << c.tag;
    EXPECT_EQ(h.GetTitle(), c.title ? "販売管理" : "") << c.tag;
    EXPECT_EQ(h.IsVersionFixed(), c.fixed ? 1 : 0) << c.tag;
    EXPECT_EQ(h.GetDBInfo()->GetKind(), kDBKindOracle) << c.tag;
    EXPECT_EQ(h.GetDBInfo()->GetPassword(), c.connection ? "tiger" : "") << c.tag;
  }
}

TEST_F(SysInfoTest, UnknownTagFailsWithFileError) {
  CZDlgSysInput h;
  CZUtil::ClearFileError();
  // The tag alone makes the load fail, and the error text has to name the class that refused it.
  Archive ar = Archive::ForLoad(Block("V0006"));
  EXPECT_EQ(h.SerializeSysInfo(ar), 0);
  EXPECT_NE(CZUtil::LastFileError().find("CZDlgSysInput"), std::string::npos);
}

TEST_F(SysInfoTest, WritesTheNewestBlockAndReadsItBack) {
  CZDlgSysInput h;
  h.SetShortName("Sales");
  h.SetTitle("販売管理");
  h.SetSubName("受注");
  h.SetAuthor("山田");
  h.SetVersion("2.0");
  h.SetVersionFixed(1);
  h.SetFileName("Sales.wqp");
  h.SetFolder("/w/Sales");
  h.GetDBInfo()->SetUser("scott");
  h.GetDBInfo()->SetPassword("tiger");
  Archive out = Archive::ForStore();
  ASSERT_EQ(h.SerializeSysInfo(out), 1);
  // The password must not stand in the stored bytes as plain text, although the second holder gets
  // it back below.
  EXPECT_EQ(out.Bytes().find("tiger"), std::string::npos);
  CZDlgSysInput back;
  Archive in = Archive::ForLoad(out.Bytes());
  // No path is passed this time, so the folder comes from the block itself.
  ASSERT_EQ(back.SerializeSysInfo(in), 1);
  EXPECT_EQ(back.GetTitle(), "販売管理");
  EXPECT_EQ(back.IsVersionFixed(), 1);
  EXPECT_EQ(back.GetFolder(), "/w/Sales");
  EXPECT_EQ(back.GetDBInfo()->GetPassword(), "tiger");
}

TEST_F(SysInfoTest, OkStepRefusesWithItsMessages) {
  ASSERT_TRUE(files::CreateFolderTree(tmp / "Work/Taken"));
  ASSERT_TRUE(files::WriteFileAtomic(tmp / "Work/Taken/Taken.wqp", "x"));
  // This form would be accepted as it stands. Each case spoils one thing in a copy of it, so the
  // refusal can only come from that change.
  CZDlgSysInput::Form good;
  good.shortName = "Sales";
  good.folder = tmp / "Work";
  good.version = "初版";
  good.kindIndex = 1;
  // The focus is the value CheckAndStore must hand back: the cases about the short name share
  // 1006, including the one for an existing project, those about the version share 1010, and the
  // others give 0.
  struct Case {
    const char* what;
    std::function<void(CZDlgSysInput::Form&)> change;
    const char* message;
    int focus;
  } cases[] = {
      {"no short name", [](auto& f) { f.shortName.clear(); }, "略称[ファイル名] (必須)が入力されていません。", 1006},
      {"no folder", [](auto& f) { f.folder.clear(); }, "保存先フォルダ (必須)が入力されていません。", 0},
      {"no version", [](auto& f) { f.version.clear(); }, "バージョンが入力されていません。", 1010},
      {"short name with a separator", [](auto& f) { f.shortName = "a/b"; },
       "略称[ファイル名] に使用できない文字が含まれています。", 1006},
      {"version with a separator", [](auto& f) { f.version = "../1"; }, "バージョン に使用できない文字が含まれています。",
       1010},
      {"no database", [](auto& f) { f.kindIndex = 0; }, "対象ＤＢが設定されていません。", 0},
      {"Access", [](auto& f) { f.kindIndex = 2; }, "現在はORACLEのみです。", 0},
      {"existing project", [](auto& f) { f.shortName = "Taken"; },
       "指定されたフォルダ内に同じシステムがすでに登録されています。\nシステム名を変更してください。", 1006},
  };
  for (const Case& c : cases) {
    CZDlgSysInput h;
    h.SetMode(CZDlgSysInput::kModeNewProject);
    CZDlgSysInput::Form f = good;
    c.change(f);
    prompts.Clear();
    // Starts at -1, a value no case expects, so that even an expected 0 shows that the call wrote
    // it.
    int focus = -1;
    EXPECT_EQ(h.CheckAndStore(f, &focus), CZDlgSysInput::CheckResult::kRefused) << c.what;
    EXPECT_EQ(prompts.LastText(), c.message) << c.what;
    EXPECT_EQ(focus, c.focus) << c.what;
    // A refusal must leave the holder untouched, not half filled.
    EXPECT_EQ(h.GetShortName(), "") << c.what;
  }
}

TEST_F(SysInfoTest, NewProjectGetsAFolderOfItsOwn) {
  // The second time with a trailing separator; the folder exists by then.
  const std::string folders[] = {tmp / "New/Place", tmp / "New/Place/"};
  // Both rounds must end in New/Place/Sales, without a doubled separator. The first creates
  // New/Place and gives one message; the second finds it and gives none. No project was saved in
  // between, so the same short name is not refused.
  for (int i = 0; i < 2; ++i) {
    CZDlgSysInput h;
    h.SetMode(CZDlgSysInput::kModeNewProject);
    CZDlgSysInput::Form f = h.BeginEdit();
    EXPECT_EQ(f.version, "初版");
    EXPECT_TRUE(f.kindEnabled);
    f.shortName = "Sales";
    f.folder = folders[i];
    prompts.Clear();
    ASSERT_EQ(h.CheckAndStore(f), CZDlgSysInput::CheckResult::kStored);
    EXPECT_EQ(h.GetFolder(), tmp / "New/Place/Sales");
    EXPECT_TRUE(files::FolderExists(tmp / "New/Place"));
    EXPECT_EQ(prompts.Messages().size(), i == 0 ? 1u : 0u);
  }
}

class SysInfoWithProjectTest : public SysInfoTest {
 protected:
  SysInfoWithProjectTest() {
    CZDlgSysInput& h = app.GetSysInput();
    h.SetShortName("Sales");
    h.SetVersion("1.0");
    h.SetFolder(tmp / "Sales");
    doc = CQuillmarkDoc::NewProject(app);
    versions = doc->GetVersionList();
    // The project begins with its current version 1.0, so the list now holds two names: the
    // current one and another that a new name can collide with.
    versions->AddVersion("2.0", {});
  }
  CZDlgSysInput& H() { return app.GetSysInput(); }

  CZAppContext app;
  // Declared after app and therefore destroyed before it, as the document was created on that
  // context. The versions pointer below leads into the document and is valid only as long as it
  // lives.
  std::unique_ptr<CQuillmarkDoc> doc;
  CZVRKVersionList* versions = nullptr;
};

TEST_F(SysInfoWithProjectTest, VersionCheckByMode) {
  // A new version must differ from the previous one, so 1.0 is refused and 3.0 allowed. System
  // information may keep the current 1.0 but not take 2.0, which belongs to another entry. Saving
  // under a new name accepts even an existing version.
  H().SetPrevVersion("1.0");
  EXPECT_EQ(H().IsVersionAllowed(CZDlgSysInput::kModeNewVersion, "1.0"), 0);
  EXPECT_EQ(H().IsVersionAllowed(CZDlgSysInput::kModeNewVersion, "3.0"), 1);
  EXPECT_EQ(H().IsVersionAllowed(CZDlgSysInput::kModeSysInfo, "1.0"), 1);
  EXPECT_EQ(H().IsVersionAllowed(CZDlgSysInput::kModeSysInfo, "2.0"), 0);
  EXPECT_EQ(H().IsVersionAllowed(CZDlgSysInput::kModeSaveAs, "2.0"), 1);
}

TEST_F(SysInfoWithProjectTest, NewVersionThatExistsAsksFirst) {
  H().SetMode(CZDlgSysInput::kModeNewVersion);
  CZDlgSysInput::Form f = H().BeginEdit();
  EXPECT_FALSE(f.shortNameEnabled);
  EXPECT_FALSE(f.folderEnabled);
  // The form shows the parent of the project's folder, here tmp for tmp/Sales, because the short
  // name forms the last part.
  EXPECT_EQ(f.folder, tmp.Path());
  f.version = "2.0";
  prompts.QueueAnswer(PromptAnswer::kNo);
  int focus = 0;
  EXPECT_EQ(H().CheckAndStore(f, &focus), CZDlgSysInput::CheckResult::kRefused);
  // Yes deletes the version's history: Enter keeps it.
  EXPECT_EQ(prompts.Records().back().defaultButton, PromptAnswer::kNo);
  EXPECT_EQ(focus, 1010);
  EXPECT_EQ(H().GetVersion(), "1.0");
  prompts.QueueAnswer(PromptAnswer::kYes);
  EXPECT_EQ(H().CheckAndStore(f), CZDlgSysInput::CheckResult::kStored);
  EXPECT_EQ(H().GetVersion(), "2.0");
  EXPECT_EQ(H().GetFolder(), tmp / "Sales");  // the folder box cannot change it
  // The existing 2.0 is replaced, not doubled: the count stays at two, and the new entry stands
  // last.
  EXPECT_EQ(versions->GetCount(), 2);
  EXPECT_EQ(versions->GetAt(1)->GetName(), "2.0");
}

TEST_F(SysInfoWithProjectTest, SystemInformationRenamesTheCurrentVersion) {
  H().SetMode(CZDlgSysInput::kModeSysInfo);
  CZDlgSysInput::Form f = H().BeginEdit();
  EXPECT_EQ(f.version, "1.0");
  f.version = "1.1";
  f.title = "販売";
  ASSERT_EQ(H().CheckAndStore(f), CZDlgSysInput::CheckResult::kStored);
  // The current entry takes the new name in place of the old one; had a version been added
  // instead, 1.0 would still be found.
  EXPECT_FALSE(versions->HasVersion("1.0"));
  EXPECT_TRUE(versions->HasVersion("1.1"));
  EXPECT_EQ(H().GetTitle(), "販売");
}

TEST_F(SysInfoWithProjectTest, FixedVersionLocksTheIdentity) {
  H().SetVersionFixed(1);
  H().SetMode(CZDlgSysInput::kModeSysInfo);
  CZDlgSysInput::Form f = H().BeginEdit();
  EXPECT_FALSE(f.identityEnabled);
  EXPECT_FALSE(f.versionEnabled);
  EXPECT_FALSE(f.kindEnabled);
  H().SetMode(CZDlgSysInput::kModeNewVersion);
  // A fixed version locks the version box only for system information. It must stay open in this
  // mode, since a new version needs a name of its own.
  EXPECT_TRUE(H().BeginEdit().versionEnabled);
}

}  // namespace
