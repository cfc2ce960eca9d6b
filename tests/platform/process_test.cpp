/*
 * Runs a small shell script as a child process and checks what reached it and how its end was
 * reported. Every test gets a fresh folder with the script in it; the script records its arguments
 * and descriptors in files next to itself, and the tests read those after Run returns. Its first
 * argument also chooses how it ends.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"

namespace {

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/orv_process_XXXXXX";
    // mkdtemp rewrites the X characters in place, so the template must be a writable array.
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    // The fake program writes each argument on a line of its own, then the
    // numbers of its open descriptors, and exits with the code in $EXIT_CODE
    // of its first argument when that is a number.
    program_ = root_ + "/fake prog";
    // The script finds its folder through $0, so that has to carry the path. $$ is the script's
    // own shell, so the list shows its descriptors, not those of ls.
    std::string script =
        "#!/bin/sh\n"
        "out=\"$(dirname \"$0\")/args.txt\"\n"
        ": > \"$out\"\n"
        "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n"
        "ls /proc/$$/fd > \"$(dirname \"$0\")/fds.txt\"\n"
        "case \"$1\" in [0-9]*) exit \"$1\";; kill) kill -TERM $$;; esac\n"
        "exit 0\n";
    ASSERT_TRUE(files::WriteFileAtomic(program_, script));
    ASSERT_EQ(::chmod(program_.c_str(), 0755), 0);
  }
  void TearDown() override { files::DeleteTree(root_); }

  std::string Read(const std::string& name) {
    std::string bytes;
    files::ReadFile(root_ + "/" + name, bytes);
    return bytes;
  }

  std::string root_;
  std::string program_;
};

TEST_F(ProcessTest, ArgumentsArriveUnchangedAndNoShellInterpretsThem) {
  // Texts a shell would expand, split or run; "表" ends in the byte 5C.
  std::vector<std::string> args{"0", "a b", "\"quoted\"", "$(touch " + root_ + "/pwned)", "x;y|z", "表", ""};
  process::ExitStatus st = process::Run(program_, args);
  ASSERT_EQ(st.kind, process::ExitStatus::kExited) << st.error;
  EXPECT_TRUE(st.Succeeded());
  // The closing empty argument must survive too: it shows as the blank line at the end.
  EXPECT_EQ(Read("args.txt"), "0\na b\n\"quoted\"\n$(touch " + root_ + "/pwned)\nx;y|z\n\xe8\xa1\xa8\n\n");
  EXPECT_FALSE(files::Exists(root_ + "/pwned"));
}

TEST_F(ProcessTest, ExitStatusIsReported) {
  struct Case {
    std::string arg;
    process::ExitStatus::Kind kind;
    // Exit code for kExited, signal number for kSignaled.
    int code;
    bool ok;
  } cases[] = {
      {"0", process::ExitStatus::kExited, 0, true},
      {"3", process::ExitStatus::kExited, 3, false},
      {"255", process::ExitStatus::kExited, 255, false},
      {"kill", process::ExitStatus::kSignaled, SIGTERM, false},
  };
  for (const Case& c : cases) {
    process::ExitStatus st = process::Run(program_, {c.arg});
    EXPECT_EQ(st.kind, c.kind) << c.arg;
    EXPECT_EQ(st.code, c.code) << c.arg;
    EXPECT_EQ(st.Succeeded(), c.ok) << c.arg;
  }
}

TEST_F(ProcessTest, MissingOrNotExecutableProgramIsNotStarted) {
  process::Child child;
  std::string error;
  EXPECT_FALSE(process::Start(root_ + "/missing", {}, child, &error));
  EXPECT_FALSE(child.IsStarted());
  EXPECT_NE(error.find("missing"), std::string::npos);

  // A valid script, so only the missing execute bit can stop it.
  ASSERT_TRUE(files::WriteFileAtomic(root_ + "/plain", "#!/bin/sh\nexit 0\n"));
  ::chmod((root_ + "/plain").c_str(), 0644);
  process::ExitStatus st = process::Run(root_ + "/plain", {});
  EXPECT_EQ(st.kind, process::ExitStatus::kNotStarted);
  EXPECT_FALSE(st.error.empty());
  EXPECT_FALSE(st.Succeeded());

  process::Child never;
  EXPECT_EQ(process::Wait(never).kind, process::ExitStatus::kNotStarted);
}

TEST_F(ProcessTest, ChildGetsNoInheritedDescriptors) {
  // A descriptor opened without close-on-exec must not reach the child.
  int fd = ::open(program_.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // dup2 leaves close-on-exec off on the copy, so 57 would stay open across exec by itself.
  ASSERT_EQ(::dup2(fd, 57), 57);
  ::close(fd);
  process::ExitStatus st = process::Run(program_, {"0"});
  ::close(57);
  ASSERT_TRUE(st.Succeeded()) << st.error;
  // The added newline lets the search match whole lines: 57 is found even on the first line, and
  // 157 is not mistaken for it.
  std::string fds = "\n" + Read("fds.txt");
  EXPECT_EQ(fds.find("\n57\n"), std::string::npos) << fds;
}

}  // namespace
