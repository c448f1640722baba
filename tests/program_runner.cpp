#include "program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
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

std::vector<std::string> currentEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry)
    environment.emplace_back(*entry);
  return environment;
}

void readAll(int fd, std::string& into) {
  char buffer[4096];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

}  // namespace

TempDir::TempDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "decktag-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary directory");
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::pathOf(const std::string& name) const {
  return path_ + "/" + name;
}

void TempDir::write(const std::string& name, std::string_view bytes) const {
  std::ofstream file(pathOf(name), std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> TempDir::read(const std::string& name) const {
  std::ifstream file(pathOf(name), std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

bool TempDir::exists(const std::string& name) const {
  return std::filesystem::exists(pathOf(name));
}

ProgramResult runProgram(const std::string& program,
                         const std::vector<std::string>& args,
                         const std::string& dir) {
  return runProgram(program, args, dir, currentEnvironment());
}

ProgramResult runProgram(const std::string& program,
                         const std::vector<std::string>& args,
                         const std::string& dir,
                         const std::vector<std::string>& environment) {
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
  std::vector<char*> argv = argvOf(program, args);
  std::vector<char*> envp = envpOf(environment);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    // Only standard output and error may hold the pipes open: a daemon
    // that the program starts closes those, and must not keep the
    // reading below waiting until it ends.
    close(out[0]);
    close(err[0]);
    close(out[1]);
    close(err[1]);
    execIn(dir, argv, envp.data());
  }
  close(out[1]);
  close(err[1]);
  ProgramResult result;
  // Standard error is read after standard output; the programs write
  // little to it, far less than a pipe holds.
  readAll(out[0], result.out);
  readAll(err[0], result.err);
  close(out[0]);
  close(err[0]);
  int waitStatus = 0;
  while (waitpid(pid, &waitStatus, 0) < 0 && errno == EINTR) {
  }
  result.status = statusOf(waitStatus);
  return result;
}

TerminalSession::TerminalSession(const std::string& program,
                                 const std::vector<std::string>& args,
                                 const std::string& dir, Input input) {
  std::vector<char*> argv = argvOf(program, args);
  struct winsize size = {};
  size.ws_row = 25;
  size.ws_col = 80;
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty");
  if (pid_ == 0) {
    setenv("TERM", "xterm", 1);
    if (input == Input::kDevNull) {
      int devNull = open("/dev/null", O_RDONLY);
      dup2(devNull, STDIN_FILENO);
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

bool TerminalSession::readUntil(std::string_view text, int timeoutMs) {
  auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (output_.find(text) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) return false;
    if (readSome(static_cast<int>(left)) == Read::kEnded) return false;
  }
  return true;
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
