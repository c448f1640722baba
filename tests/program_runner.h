#ifndef DECKTAG_TESTS_PROGRAM_RUNNER_H_
#define DECKTAG_TESTS_PROGRAM_RUNNER_H_

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace decktag::blackbox {

// A fresh directory under the system's temporary directory, removed
// with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string pathOf(const std::string& name) const;

  void write(const std::string& name, std::string_view bytes) const;
  // The bytes of a file, or nothing when it does not exist.
  std::optional<std::string> read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};

struct ProgramResult {
  // The exit status, or 128 plus the signal that ended the process.
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program in `dir` with standard input from /dev/null and
// standard output and error captured, and waits for it to end.
ProgramResult runProgram(const std::string& program,
                         const std::vector<std::string>& args,
                         const std::string& dir);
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
  // terminal.
  TerminalSession(const std::string& program,
                  const std::vector<std::string>& args, const std::string& dir,
                  Input input = Input::kTerminal);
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
