// The "DB_INFO" connection block and the sealing of its password.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "history/db_connection_block.h"
#include "history/password_protection.h"
#include "history_bytes.h"
#include "model/file_utilities.h"

namespace {

// Every test gets a TempFolder of its own as the root for configuration folders. The key path
// follows XDG_CONFIG_HOME, so pointing that variable at another subfolder stands for another user
// with another key.
class ConnectionBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With an empty path the configuration folder would become "/cfg" at the file system root, so
    // the test stops here.
    ASSERT_FALSE(dir_.path.empty());
    UseConfig("cfg");
  }
  // Only the variable changes; the folder itself is not created here. The last argument 1 lets a
  // later call replace the earlier value, which the tests that switch users depend on.
  void UseConfig(const std::string& name) { ::setenv("XDG_CONFIG_HOME", (dir_.path + "/" + name).c_str(), 1); }

  static std::string Write(CZDBConnectionInfo& info) {
    Archive ar = Archive::ForStore();
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_EQ(info.Serialize(ar), 1);
    return ar.Bytes();
  }
  static int Read(const std::string& bytes, CZDBConnectionInfo& info) {
    Archive ar = Archive::ForLoad(bytes);
    // The result is handed back unchecked, since some tests expect 0.
    return info.Serialize(ar);
  }
  static std::string Block(int version, const std::string& password) {
    // Field order of the block: tag, version, kind, host string, user, password. The password goes
    // in exactly as given, so version 1 makes a valid old block and version 2 makes one whose
    // password was never sealed.
    return HandBytes().Str("DB_INFO").I32(version).I32(1).Str("ORCL").Str("scott").Str(password).b;
  }

  TempFolder dir_;
};

TEST_F(ConnectionBlockTest, PlainVersionOneIsReadAndWrittenBackSealed) {
  CZDBConnectionInfo info;
  ASSERT_EQ(Read(Block(1, "tiger"), info), 1);
  EXPECT_EQ(info.GetKind(), 1);
  EXPECT_EQ(info.GetHostString(), "ORCL");
  EXPECT_EQ(info.GetUser(), "scott");
  EXPECT_EQ(info.GetPassword(), "tiger");

  const std::string written = Write(info);
  // The expected head stops before the password, as the sealed text differs from one write to the
  // next and cannot be compared with fixed bytes.
  const std::string head = HandBytes().Str("DB_INFO").I32(2).I32(1).Str("ORCL").Str("scott").b;
  EXPECT_EQ(written.substr(0, head.size()), head);
  EXPECT_EQ(written.find("tiger"), std::string::npos);
  EXPECT_NE(written, Write(info));  // a fresh nonce every time

  CZDBConnectionInfo back;
  ASSERT_EQ(Read(written, back), 1);
  EXPECT_EQ(back.GetPassword(), "tiger");
  EXPECT_EQ(back.GetUser(), "scott");

  // The key is the user's alone.
  struct stat st;
  // The key file exists by now because the writes above had a non-empty password to seal. The mask
  // 0777 drops the file type bits from st_mode.
  ASSERT_EQ(::stat(password_protection::KeyFilePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);
  ASSERT_EQ(::stat((dir_.path + "/cfg/orvane").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A password that cannot be opened does not fail the load: Serialize still returns 1, the other
// fields are kept and only the password comes back empty.
TEST_F(ConnectionBlockTest, PasswordThatCannotBeOpenedReadsEmpty) {
  CZDBConnectionInfo info;
  info.SetKind(1);
  info.SetUser("scott");
  info.SetPassword("tiger");
  const std::string written = Write(info);
  // The sealed field is the last text of the block.
  const size_t sealedAt = written.rfind("ORVPW1:");
  // Must stop the test on failure, because the position is used as an index just below.
  ASSERT_NE(sealedAt, std::string::npos);

  std::string altered = written;
  // The prefix has 7 characters, so offset 12 is the sixth character after it. Choosing between A
  // and B makes sure that the character really changes while the prefix stays intact.
  altered[sealedAt + 12] = altered[sealedAt + 12] == 'A' ? 'B' : 'A';
  std::string notSealed = Block(2, "tiger");
  // The other user has a key of their own.
  UseConfig("other");
  std::string unused;
  // Called only for its side effect of making a key under "other". The first case then fails on a
  // wrong key and not on an absent one.
  ASSERT_TRUE(password_protection::Protect("x", unused));

  struct Case {
    const char* name;
    std::string bytes;
    const char* config;
  };
  for (const Case& c : {Case{"another user's key", written, "other"}, Case{"altered", altered, "cfg"},
                        Case{"plain text in version 2", notSealed, "cfg"}}) {
    SCOPED_TRACE(c.name);
    // The altered and the unsealed block are read under "cfg", where the right key lies, so the
    // key cannot be the reason for their empty password.
    UseConfig(c.config);
    CZDBConnectionInfo back;
    ASSERT_EQ(Read(c.bytes, back), 1);
    EXPECT_EQ(back.GetPassword(), "");
    EXPECT_EQ(back.GetUser(), "scott");
  }
}

// An empty password is stored as an empty string without sealing, so the whole block can be
// compared byte for byte and no key file appears. A new object has kind -1.
TEST_F(ConnectionBlockTest, EmptyPasswordNeedsNoKey) {
  CZDBConnectionInfo info;
  EXPECT_EQ(info.GetKind(), -1);
  const std::string written = Write(info);
  EXPECT_EQ(written, HandBytes().Str("DB_INFO").I32(2).I32(-1).Str("").Str("").Str("").b);
  EXPECT_FALSE(files::Exists(password_protection::KeyFilePath()));
}

TEST_F(ConnectionBlockTest, NoKeyMeansNoSave) {
  // A plain file where the configuration folder should be: no key can be
  // made, and the password is never written in clear instead.
  ASSERT_TRUE(files::WriteFileAtomic(dir_.path + "/blocked", "x"));
  UseConfig("blocked");
  CZDBConnectionInfo info;
  info.SetPassword("tiger");
  // The Write helper is not used here, as it expects success and passes no error string.
  Archive ar = Archive::ForStore();
  std::string error;
  EXPECT_EQ(info.Serialize(ar, &error), 0);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find("tiger"), std::string::npos);
  // The archive may already hold the fields before the password, so even the bytes of a failed
  // save are searched for the clear text.
  EXPECT_EQ(ar.Bytes().find("tiger"), std::string::npos);
}

TEST_F(ConnectionBlockTest, WrongTagAndUnknownVersion) {
  CZDBConnectionInfo info;
  CZUtil::ClearFileError();
  // The tag differs in its last letter only. The message names the expected tag DB_INFO, not the
  // one that was read.
  EXPECT_EQ(Read(HandBytes().Str("DB_INFX").I32(2).b, info), 0);
  EXPECT_EQ(CZUtil::LastFileError(), "ファイルが異なります。\n....ECODE(DB_INFO)");
  // The file error outlives the call that set it. Without this second clearing, the check below
  // would see the message of the wrong tag and could not show that an unknown version leaves none.
  CZUtil::ClearFileError();
  EXPECT_EQ(Read(Block(3, "tiger"), info), 0);
  EXPECT_EQ(CZUtil::LastFileError(), "");
  // The same object went through both failed reads, and the "tiger" of the version 3 block was not
  // taken over.
  EXPECT_EQ(info.GetPassword(), "");
}

TEST_F(ConnectionBlockTest, KeyLocation) {
  UseConfig("x");
  EXPECT_EQ(password_protection::KeyFilePath(), dir_.path + "/x/orvane/connection.key");
  // A relative XDG_CONFIG_HOME is not used.
  ::setenv("XDG_CONFIG_HOME", "relative", 1);
  const char* home = std::getenv("HOME");
  // The value is copied before HOME is changed, since setenv may invalidate the pointer that
  // getenv returned.
  const std::string oldHome = home ? home : "";
  ::setenv("HOME", dir_.path.c_str(), 1);
  EXPECT_EQ(password_protection::KeyFilePath(), dir_.path + "/.config/orvane/connection.key");
  ::setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(ConnectionBlockTest, CopyTakesAllFourFields) {
  CZDBConnectionInfo a, b;
  // Each value differs from what a new object holds (-1 and empty texts), so a field that CopyFrom
  // left out would show.
  a.SetKind(1);
  a.SetHostString("H");
  a.SetUser("U");
  a.SetPassword("P");
  b.CopyFrom(a);
  EXPECT_EQ(b.GetKind(), 1);
  EXPECT_EQ(b.GetHostString(), "H");
  EXPECT_EQ(b.GetUser(), "U");
  EXPECT_EQ(b.GetPassword(), "P");
}

}  // namespace
