// Starting other programs. A program is always started with an argument
// vector, never through a shell, so no text given to it (file names chosen
// by the user included) can change what is run.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace process {

// How a program ended.
struct ExitStatus {
  enum Kind {
    kNotStarted,  // the program could not be started (error holds why)
    kExited,      // it ended by itself; code holds its exit code
    kSignaled,    // it was ended by a signal; code holds the signal number
  };
  Kind kind = kNotStarted;
  int code = 0;
  std::string error;

  // True only for a program that ended by itself with exit code 0.
  bool Succeeded() const { return kind == kExited && code == 0; }
};

// A started program. Not copyable; Wait must be called once for every
// started child, else it stays a zombie until the program ends.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  Child(Child&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
  Child& operator=(Child&& other) noexcept;
  ~Child() = default;

  bool IsStarted() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

 private:
  friend bool Start(const std::string&, const std::vector<std::string>&, Child&, std::string*);
  friend ExitStatus Wait(Child&);
  pid_t pid_ = -1;
};

// Starts `program` (a path, CP932) with the arguments `args` (CP932; the
// program's own name is put in front of them). The child inherits standard
// output and error but no other open file, and reads standard input from
// /dev/null. False with the reason in *error when the program does not
// exist, is not executable, or a text cannot be converted.
bool Start(const std::string& program, const std::vector<std::string>& args, Child& child,
           std::string* error = nullptr);

// Waits without a time limit for the child to end and returns how it ended.
// A child that was never started gives kNotStarted.
ExitStatus Wait(Child& child);

// Start and Wait in one.
ExitStatus Run(const std::string& program, const std::vector<std::string>& args);

}  // namespace process
