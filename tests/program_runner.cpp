#include "program_runner.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <pwd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace decktag::blackbox {

namespace {

int statusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return -1;
}

std::vector<char*> argvOf(const std::string& program,
                          const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// In the child: into the directory, then the program. Only calls that
// are safe after fork.
[[noreturn]] void execIn(const std::string& dir, std::vector<char*>& argv,
                         char** envp = environ) {
  if (chdir(dir.c_str()) != 0) _exit(126);
  execve(argv[0], argv.data(), envp);
  _exit(127);
}

// The entries as execve takes them, ended by a null.
std::vector<char*> envpOf(const std::vector<std::string>& environment) {
  std::vector<char*> envp;
  for (const std::string& entry : environment)
    envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  return envp;
}

// The user and group ids of nobody, looked up before the fork.
struct Identity {
  uid_t uid;
  gid_t gid;
};

Identity nobody() {
  const passwd* user = getpwnam("nobody");
  const group* users = getgrnam("nogroup");
  if (user == nullptr) throw std::runtime_error("no user nobody");
  return {user->pw_uid, users ? users->gr_gid : user->pw_gid};
}

// In the child, before exec. Only calls that are safe after fork.
void applySetup(const ChildSetup& setup,
                const std::optional<Identity>& identity) {
  // The program starts with its standard descriptors only, whatever the
  // test process holds open.
  for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) close(fd);
  auto limit = [](int resource, rlim_t value) {
    struct rlimit bounds = {value, value};
    if (setrlimit(resource, &bounds) != 0) _exit(125);
  };
  if (setup.fileSizeLimit) limit(RLIMIT_FSIZE, *setup.fileSizeLimit);
  if (setup.openFileLimit) limit(RLIMIT_NOFILE, *setup.openFileLimit);
  if (setup.addressSpaceLimit) limit(RLIMIT_AS, *setup.addressSpaceLimit);
  if (identity) {
    if (setgroups(0, nullptr) != 0 || setgid(identity->gid) != 0 ||
        setuid(identity->uid) != 0) {
      _exit(125);
    }
  }
  if (setup.traced && ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
    _exit(125);
  }
}

// Appends what comes from `fd` to `into`; false once it has ended.
bool readSomeInto(int fd, std::string& into) {
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<std::size_t>(n));
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

}  // namespace

// Both pipes are drained while the program runs, so that it never waits
// for the test to read.
struct StartedProgram::Capture {
  Capture(int outFd, int errFd) : out(outFd), err(errFd) {
    reader = std::thread([this] { drain(); });
  }
  ~Capture() {
    if (reader.joinable()) reader.join();
    close(out);
    close(err);
  }

  void drain() {
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string* into[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || fds[i].revents == 0) continue;
        if (!readSomeInto(fds[i].fd, *into[i])) {
          fds[i].fd = -1;
          --open;
        }
      }
    }
  }

  int out;
  int err;
  ProgramResult result;
  std::thread reader;
};

StartedProgram::StartedProgram(const std::string& program,
                               const std::vector<std::string>& args,
                               const std::string& dir,
                               const ChildSetup& setup) {
  int out[2];
  int err[2];
  // Close-on-exec, so that the program holds no descriptor but its
  // standard ones: the tests count on which descriptors are free.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe");
  }
  std::optional<Identity> identity;
  if (setup.asNobody && geteuid() == 0) identity = nobody();
  std::vector<char*> argv = argvOf(program, args);
  std::vector<char*> envp;
  if (setup.environment) envp = envpOf(*setup.environment);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    dup2(devNull, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    if (setup.standardOutputFile) {
      int file = open(setup.standardOutputFile->c_str(), O_WRONLY | O_CLOEXEC);
      if (file < 0) _exit(127);
      dup2(file, STDOUT_FILENO);
    }
    for (const ChildSetup::Redirection& to : setup.redirections) {
      const int mode = to.append ? O_APPEND : O_TRUNC;
      int file =
          open(to.path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | mode, 0644);
      if (file < 0) _exit(127);
      dup2(file, to.fd);
    }
    if (setup.standardOutputUnread) {
      int unread[2];
      if (pipe2(unread, O_CLOEXEC) != 0) _exit(127);
      close(unread[0]);
      dup2(unread[1], STDOUT_FILENO);
    }
    // From here on only standard output and error hold the pipes open:
    // a daemon that the program starts closes those, and must not keep
    // the reading waiting until it ends.
    applySetup(setup, identity);
    for (int fd : setup.closedDescriptors) close(fd);
    execIn(dir, argv, setup.environment ? envp.data() : environ);
  }
  close(out[1]);
  close(err[1]);
  capture_ = std::make_unique<Capture>(out[0], err[0]);
}

StartedProgram::~StartedProgram() {
  if (capture_) {
    kill(pid_, SIGKILL);
    wait();
  }
}

bool StartedProgram::endsWithin(int timeoutMs) const {
  // An ended child stays a zombie until it is waited for.
  return waitUntilState(pid_, 'Z', timeoutMs);
}

ProgramResult StartedProgram::wait() {
  int waitStatus = 0;
  struct rusage usage {};
  while (wait4(pid_, &waitStatus, 0, &usage) < 0 && errno == EINTR) {
  }
  // The pipes end once the program and every child it left have gone.
  capture_->reader.join();
  ProgramResult result = std::move(capture_->result);
  capture_.reset();
  result.status = statusOf(waitStatus);
  result.peakKib = usage.ru_maxrss;
  return result;
}

ProgramResult runProgram(const std::string& program,
                         const std::vector<std::string>& args,
                         const std::string& dir, const ChildSetup& setup) {
  return StartedProgram(program, args, dir, setup).wait();
}

ProgramResult runProgram(const std::string& program,
                         const std::vector<std::string>& args,
                         const std::string& dir,
                         const std::vector<std::string>& environment) {
  ChildSetup setup;
  setup.environment = environment;
  return runProgram(program, args, dir, setup);
}

namespace {

// The text of a /proc file of the process, empty once it is gone.
std::string procFile(pid_t pid, const char* name) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/" + name);
  return std::string((std::istreambuf_iterator<char>(file)), {});
}

}  // namespace

bool waitUntilCatching(pid_t pid, int signal, int timeoutMs) {
  return pollUntil(
      [&] {
        const std::string status = procFile(pid, "status");
        std::size_t at = status.find("SigCgt:\t");
        if (at == std::string::npos) return false;
        unsigned long long caught =
            std::stoull(status.substr(at + 8, 16), nullptr, 16);
        return (caught >> (signal - 1) & 1u) != 0;
      },
      timeoutMs);
}

namespace {

// Waits for the next stop of a traced program and takes it; an end is
// left to be waited for, so that its status is still there. The signal
// of the stop, or 0 once the program has ended.
int nextStop(pid_t pid) {
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(pid), &info,
                WEXITED | WSTOPPED | WNOWAIT) != 0) {
    if (errno != EINTR) return 0;
  }
  if (info.si_code != CLD_TRAPPED && info.si_code != CLD_STOPPED) return 0;
  int waitStatus = 0;
  if (waitpid(pid, &waitStatus, 0) != pid || !WIFSTOPPED(waitStatus)) {
    return 0;
  }
  return WSTOPSIG(waitStatus);
}

}  // namespace

bool signalAtSystemCall(pid_t pid, int signal,
                        const std::function<bool()>& reached) {
  // The first stop is the one after the exec.
  if (nextStop(pid) == 0) return false;
  // A system call stop is told from a signal by the bit 0x80.
  ptrace(PTRACE_SETOPTIONS, pid, nullptr,
         reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
  int passOn = 0;
  for (;;) {
    if (ptrace(PTRACE_SYSCALL, pid, nullptr,
               reinterpret_cast<void*>(static_cast<long>(passOn))) != 0) {
      return false;
    }
    const int stoppedBy = nextStop(pid);
    if (stoppedBy == 0) return false;
    // A signal of the program's own is handed on when it goes on.
    passOn = stoppedBy == (SIGTRAP | 0x80) ? 0 : stoppedBy;
    if (passOn == 0 && reached()) break;
  }
  // Sent while the program is held, the signal waits for it; once let
  // go, the program takes it before its next instruction.
  kill(pid, signal);
  return ptrace(PTRACE_DETACH, pid, nullptr, nullptr) == 0;
}

char processState(pid_t pid) {
  const std::string stat = procFile(pid, "stat");
  std::size_t close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size()
             ? '?'
             : stat[close + 2];
}

bool waitUntilState(pid_t pid, char state, int timeoutMs) {
  return pollUntil([&] { return processState(pid) == state; }, timeoutMs);
}

std::optional<pid_t> onlyChildOf(pid_t pid, int timeoutMs) {
  const std::string task = "task/" + std::to_string(pid) + "/children";
  std::string children;
  if (!pollUntil(
          [&] {
            children = procFile(pid, task.c_str());
            return !children.empty();
          },
          timeoutMs)) {
    return std::nullopt;
  }
  return static_cast<pid_t>(std::stol(children));
}

int openFifoWriter(const std::string& fifo, int timeoutMs) {
  int fd = -1;
  pollUntil(
      [&] {
        fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return fd >= 0;
      },
      timeoutMs);
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool waitUntilDrained(int pipe, pid_t reader, int timeoutMs) {
  return pollUntil(
             [&] {
               int unread = 0;
               return ioctl(pipe, FIONREAD, &unread) == 0 && unread == 0;
             },
             timeoutMs) &&
         waitUntilState(reader, 'S', timeoutMs);
}

LockfHolder::LockfHolder(const std::string& path) {
  int ready[2];
  int release[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return;
  if (pipe2(release, O_CLOEXEC) != 0) {
    close(ready[0]);
    close(ready[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(ready[0]);
    close(release[1]);
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    char held = fd >= 0 && lockf(fd, F_TLOCK, 0) == 0 ? 'y' : 'n';
    (void)!write(ready[1], &held, 1);
    // Holds the lock until the test closes its end.
    (void)!read(release[0], &held, 1);
    _exit(0);
  }
  close(ready[1]);
  close(release[0]);
  release_ = release[1];
  char held = 'n';
  held_ = pid_ > 0 && read(ready[0], &held, 1) == 1 && held == 'y';
  close(ready[0]);
}

LockfHolder::~LockfHolder() {
  if (release_ >= 0) close(release_);
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

TerminalSession::TerminalSession(const std::string& program,
                                 const std::vector<std::string>& args,
                                 const std::string& dir, Input input,
                                 const char* term, int rows, int columns,
                                 const TerminalExtras& extras) {
  std::vector<char*> argv = argvOf(program, args);
  // Copies putenv keeps, made before the fork.
  std::vector<std::vector<char>> entries;
  for (const std::string& entry : extras.environment) {
    entries.emplace_back(entry.c_str(), entry.c_str() + entry.size() + 1);
  }
  struct winsize size = {};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty");
  if (pid_ == 0) {
    if (term) {
      setenv("TERM", term, 1);
    } else {
      unsetenv("TERM");
    }
    for (std::vector<char>& entry : entries) putenv(entry.data());
    if (input == Input::kDevNull) {
      int devNull = open("/dev/null", O_RDONLY);
      dup2(devNull, STDIN_FILENO);
    }
    if (extras.standardErrorFile) {
      int file = open(extras.standardErrorFile->c_str(),
                      O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(file, STDERR_FILENO);
    }
    execIn(dir, argv);
  }
}

TerminalSession::~TerminalSession() {
  if (!status_) {
    kill(pid_, SIGKILL);
    int waitStatus = 0;
    waitpid(pid_, &waitStatus, 0);
  }
  close(master_);
}

TerminalSession::Read TerminalSession::readSome(int timeoutMs) {
  struct pollfd fd = {master_, POLLIN, 0};
  int ready = poll(&fd, 1, timeoutMs);
  if (ready == 0 || (ready < 0 && errno == EINTR)) return Read::kNothingYet;
  char buffer[4096];
  ssize_t n = read(master_, buffer, sizeof buffer);
  // Once the program has ended and every byte is read, the master side
  // reports an error (EIO) instead of the end of the file.
  if (n <= 0) return Read::kEnded;
  output_.append(buffer, static_cast<std::size_t>(n));
  return Read::kData;
}

bool TerminalSession::readUntil(std::string_view text, int timeoutMs,
                                std::size_t from) {
  auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (output_.find(text, from) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) return false;
    if (readSome(static_cast<int>(left)) == Read::kEnded) return false;
  }
  return true;
}

namespace {

// The program's side of the terminal, opened anew for one look: the test
// holds no descriptor of it that would keep it open after the program.
class SlaveSide {
 public:
  explicit SlaveSide(int master)
      : fd_(open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error("cannot open the terminal");
  }
  ~SlaveSide() { close(fd_); }
  SlaveSide(const SlaveSide&) = delete;
  SlaveSide& operator=(const SlaveSide&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

termios TerminalSession::modes() const {
  termios modes{};
  if (tcgetattr(SlaveSide(master_).fd(), &modes) != 0) {
    throw std::runtime_error("cannot read the terminal's settings");
  }
  return modes;
}

bool TerminalSession::takesOutput() const {
  const SlaveSide slave(master_);
  struct pollfd fd = {slave.fd(), POLLOUT, 0};
  return poll(&fd, 1, 0) == 1 && (fd.revents & POLLOUT) != 0;
}

int TerminalSession::unreadInput() const {
  int unread = 0;
  if (ioctl(SlaveSide(master_).fd(), FIONREAD, &unread) != 0) {
    throw std::runtime_error("cannot look at the terminal's input");
  }
  return unread;
}

bool TerminalSession::waitUntilRaw(bool raw, int timeoutMs) {
  return pollUntil([&] { return ((modes().c_lflag & ICANON) == 0) == raw; },
                   timeoutMs);
}

void TerminalSession::hangUp() {
  close(master_);
  master_ = -1;
}

void TerminalSession::resize(int rows, int columns) {
  struct winsize size = {};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (ioctl(master_, TIOCSWINSZ, &size) != 0) {
    throw std::runtime_error("cannot resize the terminal");
  }
}

void TerminalSession::type(std::string_view keys) {
  if (::write(master_, keys.data(), keys.size()) !=
      static_cast<ssize_t>(keys.size())) {
    throw std::runtime_error("cannot type at the terminal");
  }
}

bool TerminalSession::running() {
  if (status_) return false;
  int waitStatus = 0;
  if (waitpid(pid_, &waitStatus, WNOHANG) == pid_) {
    status_ = statusOf(waitStatus);
    return false;
  }
  return true;
}

int TerminalSession::wait(int timeoutMs) {
  auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (running()) {
    if (std::chrono::steady_clock::now() > deadline) return -1;
    readSome(20);
  }
  // Whatever the program wrote last is still waiting on the master side.
  while (readSome(100) == Read::kData) {
  }
  return *status_;
}

}  // namespace decktag::blackbox
