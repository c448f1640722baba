#include "platform/posix/temporary_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "platform/posix/end_signals.h"
#include "platform/posix/signal_handler.h"

namespace decktag {

namespace {

// The name the handler removes; only one temporary file is made at a
// time.
const char* volatile removeOnSignal = nullptr;

// The signal is blocked while its handler runs, so the raised one takes its default action on
// return.
extern "C" void removeAndEnd(int signal) {
  if (const char* name = removeOnSignal) ::unlink(name);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

std::vector<int> endSignals() {
  std::vector<int> signals = end_signals::breakSignals();
  const std::vector<int>& faults = end_signals::faultSignals();
  signals.insert(signals.end(), faults.begin(), faults.end());
  return signals;
}

// Holds the end signals back while it exists.
class HeldBack {
 public:
  HeldBack() {
    const sigset_t all = end_signals::allEndSignals();
    ::sigprocmask(SIG_BLOCK, &all, &old_);
  }
  ~HeldBack() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
  HeldBack(const HeldBack&) = delete;
  HeldBack& operator=(const HeldBack&) = delete;

 private:
  sigset_t old_;
};

}  // namespace

TemporaryFile::TemporaryFile(std::string pattern)
    : name_(std::move(pattern)),
      signals_(endSignals()),
      before_(signals_.size()) {
  HeldBack held;
  fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
  if (fd_ < 0) return;
  removeAtTheEnd_ = true;
  removeOnSignal = name_.c_str();
  for (std::size_t i = 0; i < signals_.size(); ++i) {
    installSignalHandler(signals_[i], removeAndEnd, &before_[i]);
  }
}

TemporaryFile::~TemporaryFile() {
  if (fd_ < 0) return;
  HeldBack held;
  if (removeAtTheEnd_) ::unlink(name_.c_str());
  removeOnSignal = nullptr;
  for (std::size_t i = 0; i < signals_.size(); ++i) {
    ::sigaction(signals_[i], &before_[i], nullptr);
  }
}

int TemporaryFile::renameTo(const std::string& target) {
  HeldBack held;
  if (::rename(name_.c_str(), target.c_str()) != 0) return errno;
  removeAtTheEnd_ = false;
  // From here on a signal ends the process without removing anything.
  removeOnSignal = nullptr;
  return 0;
}

}  // namespace decktag
