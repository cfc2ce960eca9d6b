/*
 * Starts a program with posix_spawn and collects its end with waitpid. Start converts the path and
 * arguments from CP932 to UTF-8, sets up signals and descriptors for the new process and stores
 * its pid in the Child. Wait turns the raw wait status into an ExitStatus and clears the pid, so
 * each successful Start is matched by one Wait. Run joins the two for callers that need nothing in
 * between.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/cp932.h"
#include "platform/files.h"

extern char** environ;

namespace process {

// The source is left at -1 so that only one Child refers to the process. A pid already held here
// is replaced, so Wait must have been called for it before.
Child& Child::operator=(Child&& other) noexcept {
  if (this != &other) {
    pid_ = other.pid_;
    other.pid_ = -1;
  }
  return *this;
}

namespace {

// The path (UTF-8, as the error texts are) and why it could not be run,
// in the user's language.
std::string RunFailure(const std::string& path, int err) {
  std::string reason;
  if (!cp932::ToUtf8(files::ReasonText(err), reason)) reason = std::strerror(err);
  return path + ": " + reason;
}

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Closes every spawn resource on the way out of Start.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  // Each flag is set only after its init call succeeded, because destroying an object that was
  // never initialised is undefined.
  bool actionsReady = false;
  bool attrReady = false;
  ~SpawnSetup() {
    if (actionsReady) posix_spawn_file_actions_destroy(&actions);
    if (attrReady) posix_spawnattr_destroy(&attr);
  }
};

}  // namespace

bool Start(const std::string& program, const std::vector<std::string>& args, Child& child,
           std::string* error) {
  child.pid_ = -1;
  std::string path;
  if (program.empty() || !cp932::ToUtf8(program, path)) {
    SetError(error, "program path cannot be converted: " + program);
    return false;
  }
  std::vector<std::string> argv{path};
  for (const std::string& a : args) {
    std::string u;
    if (!cp932::ToUtf8(a, u)) {
      SetError(error, "argument cannot be converted: " + a);
      return false;
    }
    // The new process receives C strings, so an argument "a", NUL, "b" would arrive there as just
    // "a".
    if (u.find('\0') != std::string::npos) {
      SetError(error, "argument holds a NUL character");
      return false;
    }
    argv.push_back(std::move(u));
  }
  if (::access(path.c_str(), X_OK) != 0) {
    SetError(error, RunFailure(path, errno));
    return false;
  }
  // These pointers lead into the strings of argv, which must stay unchanged until posix_spawn
  // returns. The null pointer ends the array.
  std::vector<char*> raw;
  raw.reserve(argv.size() + 1);
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);

  SpawnSetup setup;
  if (posix_spawn_file_actions_init(&setup.actions) != 0) {
    SetError(error, "posix_spawn_file_actions_init failed");
    return false;
  }
  setup.actionsReady = true;
  if (posix_spawnattr_init(&setup.attr) != 0) {
    SetError(error, "posix_spawnattr_init failed");
    return false;
  }
  setup.attrReady = true;
  // The child gets the default signal dispositions and mask, whatever the
  // toolkit set up in this process.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&setup.attr, &none);
  posix_spawnattr_setsigdefault(&setup.attr, &all);
  // Without these two flags posix_spawn ignores the mask and the signal set given above.
  posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // File actions run in the order they are added: descriptor 0 is replaced first, then everything
  // from 3 up is closed, which leaves 0, 1 and 2.
  posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
  // No handle of this process is handed on.
  posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);

  pid_t pid = -1;
  // posix_spawn returns the error number instead of setting errno, so rc is what the reason is
  // made from.
  int rc = posix_spawn(&pid, path.c_str(), &setup.actions, &setup.attr, raw.data(), environ);
  if (rc != 0) {
    SetError(error, RunFailure(path, rc));
    return false;
  }
  child.pid_ = pid;
  return true;
}

ExitStatus Wait(Child& child) {
  ExitStatus status;
  // This also catches a second Wait on the same Child, as the first one resets the pid.
  if (child.pid_ <= 0) {
    status.error = "the program was not started";
    return status;
  }
  int raw = 0;
  pid_t r;
  // A signal handled in this process can interrupt the wait before the child has ended; the call
  // is then repeated.
  do {
    r = ::waitpid(child.pid_, &raw, 0);
  } while (r < 0 && errno == EINTR);
  // Once the child is collected the system may give its pid to another process, so the number must
  // not be used again.
  child.pid_ = -1;
  if (r < 0) {
    status.error = std::string("waitpid: ") + std::strerror(errno);
    return status;
  }
  // A child that calls exit(3) gives kExited with 3; one killed by SIGKILL gives kSignaled with 9.
  if (WIFEXITED(raw)) {
    status.kind = ExitStatus::kExited;
    status.code = WEXITSTATUS(raw);
  } else if (WIFSIGNALED(raw)) {
    status.kind = ExitStatus::kSignaled;
    status.code = WTERMSIG(raw);
  }
  return status;
}

ExitStatus Run(const std::string& program, const std::vector<std::string>& args) {
  Child child;
  ExitStatus status;
  // On failure the kind is still kNotStarted and the reason is already in status.error.
  if (!Start(program, args, child, &status.error)) return status;
  return Wait(child);
}

}  // namespace process
