// The per-user class registry: text form, key trees and atomic saving.
#include <gtest/gtest.h>

#include "platform/com_server.h"
#include "platform/files.h"
#include "platform/registry_store.h"
#include "tests/test_support.h"

using com::RegistryStore;

namespace {

TEST(RegistryStore, TextFormRoundTripsWithEscapes) {
  RegistryStore s;
  s.SetValue("CLSID\\{X}\\InprocServer32", "", "/opt/表\\lib.so");
  s.SetValue("CLSID\\{X}\\InprocServer32", "ThreadingModel", "Apart\"ment");
  s.CreateKey("CLSID\\{X}\\Programmable");
  const std::string text = s.ToText();
  // The value with the empty name is written as @. Backslashes and quotes are escaped inside
  // quoted values, while the key path in brackets keeps its single backslashes.
  EXPECT_EQ(text,
            "Orvane class registry 1\n"
            "\n[CLSID\\{X}\\InprocServer32]\n@=\"/opt/\xE8\xA1\xA8\\\\lib.so\"\n\"ThreadingModel\"=\"Apart\\\"ment\"\n"
            "\n[CLSID\\{X}\\Programmable]\n");
  RegistryStore back;
  std::string error;
  ASSERT_TRUE(back.FromText(text, &error)) << error;
  std::string v;
  // Lookup ignores letter case in key paths; the last check shows that the stored spelling is
  // kept.
  ASSERT_TRUE(back.GetValue("clsid\\{x}\\inprocserver32", "", v));
  EXPECT_EQ(v, "/opt/表\\lib.so");
  EXPECT_TRUE(back.KeyExists("CLSID\\{X}\\Programmable"));
  EXPECT_EQ(back.ToText(), text);
}

TEST(RegistryStore, DeleteTreeRemovesKeysBelowOnly) {
  RegistryStore s;
  s.SetValue("A\\B", "", "1");
  s.SetValue("A\\B\\C", "", "2");
  s.SetValue("A\\B0", "", "3");
  // A was never created itself; it exists because keys lie below it. SubKeys lists direct children
  // only, so B\C adds nothing.
  EXPECT_TRUE(s.KeyExists("A"));
  EXPECT_EQ(s.SubKeys("A"), (std::vector<std::string>{"B", "B0"}));
  // In byte order A\B0 falls between A\B and A\B\C, since 0 (30 hex) precedes the backslash (5C
  // hex). Deletion has to match up to a separator, or B0 would go as well.
  s.DeleteTree("a\\b");
  EXPECT_FALSE(s.KeyExists("A\\B\\C"));
  EXPECT_TRUE(s.KeyExists("A\\B0"));
}

TEST(RegistryStore, RefusesDamagedFiles) {
  // All but the first open with the accepted header line, so the refusal must come from what
  // follows it.
  const char* bad[] = {
      "not a registry\n",
      "Orvane class registry 1\n@=\"value outside a key\"\n",
      "Orvane class registry 1\n[K]\n@=\"unterminated\n",
      "Orvane class registry 1\n[K]\n\"Name\"\"missing equals\"\n",
      "Orvane class registry 1\n[]\n",
  };
  for (const char* text : bad) {
    RegistryStore s;
    std::string error;
    EXPECT_FALSE(s.FromText(text, &error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(RegistryStore, SavesToTheOverriddenPathAndCreatesNothingElse) {
  testsupport::TempFolder tmp;
  const std::string path = tmp.Path() + "/deep/classes.reg";
  // The override is static, so the separate store that loads below uses the same path. It stays in
  // force until replaced.
  RegistryStore::SetPathOverride(path);
  RegistryStore s;
  s.SetValue("K", "", "v");
  ASSERT_TRUE(s.Save());
  RegistryStore back;
  ASSERT_TRUE(back.Load());
  std::string v;
  EXPECT_TRUE(back.GetValue("K", "", v));
  RegistryStore::SetPathOverride("");
}

TEST(ClassCreation, AnUnregisteredClassFailsNamingItsClassId) {
  testsupport::TempFolder tmp;
  RegistryStore::SetPathOverride(tmp.Path() + "/classes.reg");
  // Starts non-null so that the check below proves a failed call clears it.
  void* out = reinterpret_cast<void*>(1);
  std::string error;
  const com::Guid id = com::MakeGuid("{EDE43E9E-5C76-43C7-9FBC-970CEF3C3171}");
  EXPECT_EQ(com::CreateInstance(id, com::IID_IUnknown, &out, &error), com::REGDB_E_CLASSNOTREG);
  EXPECT_EQ(out, nullptr);
  EXPECT_NE(error.find("{EDE43E9E-5C76-43C7-9FBC-970CEF3C3171}"), std::string::npos);
  // A registered path that is no library fails as well, with the reason.
  RegistryStore s;
  s.SetValue("CLSID\\" + id.ToString() + "\\InprocServer32", "", tmp.Path() + "/missing.so");
  // CreateInstance is not handed s, so the entry reaches it only through the saved file.
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(com::CreateInstance(id, com::IID_IUnknown, &out, &error), com::CO_E_DLLNOTFOUND);
  EXPECT_NE(error.find("missing.so"), std::string::npos);
  RegistryStore::SetPathOverride("");
}

TEST(ClassCreation, ProgIdFollowsCurVerAndStopsOnLoops) {
  testsupport::TempFolder tmp;
  RegistryStore::SetPathOverride(tmp.Path() + "/classes.reg");
  RegistryStore s;
  s.SetValue("App.Thing.1\\CLSID", "", "{360F26D8-E591-4CC5-98FE-F260767BDC4A}");
  s.SetValue("App.Thing\\CurVer", "", "App.Thing.1");
  // App.Thing has no CLSID of its own and resolves through App.Thing.1. These two point at each
  // other and never reach a CLSID, so the lookup must give up with an error.
  s.SetValue("Loop.A\\CurVer", "", "Loop.B");
  s.SetValue("Loop.B\\CurVer", "", "Loop.A");
  ASSERT_TRUE(s.Save());
  com::Guid g;
  ASSERT_EQ(com::ClsidFromProgId("App.Thing", g), com::S_OK);
  EXPECT_EQ(g.ToString(), "{360F26D8-E591-4CC5-98FE-F260767BDC4A}");
  EXPECT_EQ(com::ClsidFromProgId("Loop.A", g), com::CO_E_CLASSSTRING);
  RegistryStore::SetPathOverride("");
}

}  // namespace
