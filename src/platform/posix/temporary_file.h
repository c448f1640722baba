#ifndef DECKTAG_PLATFORM_POSIX_TEMPORARY_FILE_H_
#define DECKTAG_PLATFORM_POSIX_TEMPORARY_FILE_H_

#include <signal.h>

#include <string>
#include <vector>

namespace decktag {

// A new file of a unique name that no signal leaves behind: while it
// exists under its own name, every signal that would end the process
// (end_signals.h) removes it first and then ends the process as the
// signal would have. The file is made, and given its final name, with
// those signals held back, so that no signal comes between the file and
// the note of its name. Everything it needs is allocated before the
// file is made, so that running out of memory cannot leave the file
// behind either: from the file's making to its removal or its rename,
// nothing is allocated.
class TemporaryFile {
 public:
  // Makes the file from `pattern`, whose last six characters are
  // XXXXXX, open for writing and closed on exec; the caller writes and
  // closes fd(). It is -1, and errno tells why, when the file could not
  // be made. Memory that runs out beforehand throws, with no file made.
  explicit TemporaryFile(std::string pattern);
  // Removes the file unless it was renamed, and puts the handlers of
  // the end signals back as they were.
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }
  const std::string& name() const { return name_; }

  // Gives the file the name `target`; 0, or the error code of the
  // rename, after which the file is still there under its own name.
  int renameTo(const std::string& target);

 private:
  std::string name_;
  // The end signals, and what each of them did before the file was
  // made, in the same order.
  std::vector<int> signals_;
  std::vector<struct sigaction> before_;
  int fd_ = -1;
  bool removeAtTheEnd_ = false;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_TEMPORARY_FILE_H_
