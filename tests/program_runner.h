#ifndef DECKTAG_TESTS_PROGRAM_RUNNER_H_
#define DECKTAG_TESTS_PROGRAM_RUNNER_H_

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace decktag::blackbox {

struct ProgramResult {
  // The exit status, or 128 plus the signal that ended the process.
  int status = -1;
  std::string out;
  std::string err;
  // The peak resident memory of the process in KiB, as the system
  // counted it when the process was waited for.
  long peakKib = 0;
};

// What the child is given besides its arguments and directory, set up
// between fork and exec.
struct ChildSetup {
  // RLIMIT_FSIZE: no file can grow beyond this many bytes.
  std::optional<rlim_t> fileSizeLimit;
  // RLIMIT_NOFILE: file descriptors from this number up cannot be had.
  std::optional<rlim_t> openFileLimit;
  // RLIMIT_AS: no more than this many bytes of address space.
  std::optional<rlim_t> addressSpaceLimit;
  // When the tests run as root: run as the user nobody and the group
  // nogroup, without supplementary groups, so that permission bits hold.
  // Any other user is held by them already and runs as itself.
  bool asNobody = false;
  // Descriptors the child starts without, such as standard output.
  std::vector<int> closedDescriptors;
  // A file standard output is opened on for writing (such as /dev/full)
  // in place of the pipe the test reads; `out` stays empty then.
  std::optional<std::string> standardOutputFile;
  // Standard output or standard error (`fd` 1 or 2) opened on a file
  // in place of the pipe the test reads, as a shell's `>` (creating and
  // cutting the file) or `>>` (appending) would, the name taken as
  // given; `out` or `err` stays empty then.
  struct Redirection {
    int fd;
    std::string path;
    bool append = false;
  };
  std::vector<Redirection> redirections;
  // Standard output as a pipe whose reader has gone: every write to it
  // fails.
  bool standardOutputUnread = false;
  // Exactly these environment entries ("NAME=value") in place of the
  // test's own.
  std::optional<std::vector<std::string>> environment;
  // Traced by the test from its exec on, where it stops first: see
  // signalAtSystemCall().
  bool traced = false;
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
  // Whether the program ends within `timeoutMs`; wait() then returns at
  // once.
  bool endsWithin(int timeoutMs) const;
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

// Looks at `ready` every few milliseconds until it holds or the time is
// up; whether it held.
template <typename Ready>
bool pollUntil(Ready ready, int timeoutMs) {
  auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Waits until the process has a handler of `signal` in place, so that a
// signal sent then is the program's to handle; false when it has none
// within `timeoutMs` or has ended.
bool waitUntilCatching(pid_t pid, int signal, int timeoutMs);

// Holds a program started with ChildSetup::traced at every system
// call, its entry and its return, until `reached` holds at one of those
// stops; sends it `signal` there and lets it go, so that the signal
// comes before the program takes another step. False when the program
// ended first.
bool signalAtSystemCall(pid_t pid, int signal,
                        const std::function<bool()>& reached);

// The state letter of a process from /proc: 'S' while it sleeps, 'T'
// while it is stopped, '?' once it is gone.
char processState(pid_t pid);

// Waits until the process is in state `state`.
bool waitUntilState(pid_t pid, char state, int timeoutMs);

// The one child of a process, such as the program that a shell runs.
std::optional<pid_t> onlyChildOf(pid_t pid, int timeoutMs);

// Opens the writing end of a FIFO as soon as a reader has opened its
// end; -1 when none does within `timeoutMs`.
int openFifoWriter(const std::string& fifo, int timeoutMs);

// Waits until the reader has taken every byte written to the pipe and
// sleeps again, waiting for more.
bool waitUntilDrained(int pipe, pid_t reader, int timeoutMs);

// Another program holding a file with lockf(3), a record lock on all of
// it, until this is destroyed. Record locks belong to a process, and any
// close of the file by that process drops them: the holder is a process
// of its own, so that the test may read the file meanwhile.
class LockfHolder {
 public:
  explicit LockfHolder(const std::string& path);
  ~LockfHolder();
  LockfHolder(const LockfHolder&) = delete;
  LockfHolder& operator=(const LockfHolder&) = delete;

  // Whether the lock was taken.
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool held_ = false;
};

// What a program on a pseudo-terminal is given besides the terminal.
struct TerminalExtras {
  // Entries ("NAME=value") set in its environment.
  std::vector<std::string> environment;
  // A file standard error is written to, in place of the terminal.
  std::optional<std::string> standardErrorFile;
};

// The program running on a pseudo-terminal, 80 columns by 25 rows unless
// told otherwise.
class TerminalSession {
 public:
  enum class Input { kTerminal, kDevNull };

  // With Input::kDevNull only standard output and error are the
  // terminal. TERM is set to `term`, or unset when it is null; each of
  // `environment` ("NAME=value") is set besides.
  TerminalSession(const std::string& program,
                  const std::vector<std::string>& args, const std::string& dir,
                  Input input = Input::kTerminal, const char* term = "xterm",
                  int rows = 25, int columns = 80,
                  const TerminalExtras& extras = {});
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Reads what the program writes until `text` has appeared, from byte
  // `from` of the output on, or the time is up; true when it appeared.
  bool readUntil(std::string_view text, int timeoutMs, std::size_t from = 0);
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

  // The terminal's settings as the program sees them.
  termios modes() const;
  // Waits until the program has switched the terminal's line editing
  // off (`raw`) or back on; false when it did not within `timeoutMs`.
  bool waitUntilRaw(bool raw, int timeoutMs);
  // How many typed bytes the program has not read yet.
  int unreadInput() const;
  // Whether the terminal takes what the program writes now: not once
  // Ctrl-S has stopped it.
  bool takesOutput() const;
  // Closes the test's side of the terminal, as when the user's terminal
  // window is closed: the program hears of it by SIGHUP, and what it
  // writes to the terminal from then on fails.
  void hangUp();
  // Gives the terminal a new size; the program hears of it by SIGWINCH.
  void resize(int rows, int columns);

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
