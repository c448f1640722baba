#ifndef DECKTAG_TESTS_PROGRAM_RUNNER_H_
#define DECKTAG_TESTS_PROGRAM_RUNNER_H_

#include <sys/resource.h>
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace decktag::blackbox {

struct ProgramResult {
  // The exit status, or 128 plus the signal that ended the process.
  int status = -1;
  std::string out;
  std::string err;
};

// What the child is given besides its arguments and directory, set up
// between fork and exec.
struct ChildSetup {
  // RLIMIT_FSIZE: no file can grow beyond this many bytes.
  std::optional<rlim_t> fileSizeLimit;
  // RLIMIT_NOFILE: file descriptors from this number up cannot be had.
  std::optional<rlim_t> openFileLimit;
  // When the tests run as root: run as the user nobody and the group
  // nogroup, without supplementary groups, so that permission bits hold.
  // Any other user is held by them already and runs as itself.
  bool asNobody = false;
  // Descriptors the child starts without, such as standard output.
  std::vector<int> closedDescriptors;
  // Exactly these environment entries ("NAME=value") in place of the
  // test's own.
  std::optional<std::vector<std::string>> environment;
};

// The program started in `dir` with standard input from /dev/null and
// standard output and error captured while it runs.
class StartedProgram {
 public:
  StartedProgram(const std::string& program,
                 const std::vector<std::string>& args, const std::string& dir,
                 const ChildSetup& setup = {});
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  pid_t pid() const { return pid_; }
  // Waits for the end of the program and hands over what it wrote.
  ProgramResult wait();

 private:
  struct Capture;

  pid_t pid_ = -1;
  std::unique_ptr<Capture> capture_;
};

// Runs the program as StartedProgram does and waits for it to end.
ProgramResult runProgram(const std::string& program,
                         const std::vector<std::string>& args,
                         const std::string& dir, const ChildSetup& setup = {});
// The same with exactly these environment entries ("NAME=value") in
// place of the test's own.
ProgramResult runProgram(const std::string& program,
                         const std::vector<std::string>& args,
                         const std::string& dir,
                         const std::vector<std::string>& environment);

// The program running on a pseudo-terminal of 80 columns by 25 rows.
class TerminalSession {
 public:
  enum class Input { kTerminal, kDevNull };

  // With Input::kDevNull only standard output and error are the
  // terminal. TERM is set to `term`, or unset when it is null.
  TerminalSession(const std::string& program,
                  const std::vector<std::string>& args, const std::string& dir,
                  Input input = Input::kTerminal, const char* term = "xterm");
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Reads what the program writes until `text` has appeared or the time
  // is up; true when it appeared.
  bool readUntil(std::string_view text, int timeoutMs);
  // Types `keys` at the terminal.
  void type(std::string_view keys);
  // True while the process has not ended.
  bool running();
  // Reads until the process has ended; its exit status as for
  // ProgramResult, or -1 when it did not end in time.
  int wait(int timeoutMs);

  pid_t pid() const { return pid_; }
  // Everything the program wrote to the terminal so far.
  const std::string& output() const { return output_; }

 private:
  enum class Read { kData, kNothingYet, kEnded };
  // Reads what comes within `timeoutMs`.
  Read readSome(int timeoutMs);

  pid_t pid_ = -1;
  int master_ = -1;
  std::optional<int> status_;
  std::string output_;
};

}  // namespace decktag::blackbox

#endif  // DECKTAG_TESTS_PROGRAM_RUNNER_H_
