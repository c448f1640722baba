#ifndef DECKTAG_TESTING_MEMORY_FILE_SYSTEM_H_
#define DECKTAG_TESTING_MEMORY_FILE_SYSTEM_H_

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/file_replacer.h"
#include "platform/file_system.h"

namespace decktag {

// A file system held in memory, for tests and fuzzing: files by exact
// name, with failures that can be planted on opens and writes. A file
// replaced whole is a new file under the old name; one whose size is
// limited keeps its old bytes when the new ones would pass the limit.
class MemoryFileSystem : public FileSystem, public FileReplacer {
 public:
  MemoryFileSystem();
  ~MemoryFileSystem() override;

  void addFile(const std::string& name, std::string bytes);
  // A name that stands for a device or a FIFO: it may not be replaced.
  void addDevice(const std::string& name);
  // Another name for an existing file, like a hard link.
  void addLink(const std::string& name, const std::string& existing);
  bool exists(const std::string& name) const;
  // The bytes of a file as they stand now.
  std::optional<std::string> contents(const std::string& name) const;
  // The identity an open of `name` gives its file; nothing when there
  // is no such file.
  std::optional<FileIdentity> identityOf(const std::string& name) const;

  // Every open of `name` fails with error `number`.
  void failOpen(const std::string& name, int number);
  // The `n`-th open from now on (1 for the next), of any file, for
  // reading or for writing, fails with error `number`.
  void failNthOpen(int n, int number);
  // Every replacement of `name` fails with error `number`, the system
  // telling of it in the words `systemCause`.
  void failReplace(const std::string& name, int number,
                   std::string systemCause);
  // Writes to `name` store at most `capacity` bytes in all; a write that
  // would pass it stores what fits and fails with error 61.
  void limitSize(const std::string& name, std::size_t capacity);

  // The `nth` write to `name` from now on (1 for the next) fails with
  // error `number` and stores nothing.
  void failWrite(const std::string& name, int nth, int number);
  // Every cut of `name`, at the first write-out or back to a whole
  // line, fails with error `number` and changes nothing.
  void failCut(const std::string& name, int number);

  // The next close of `name` after writing fails with error `number`,
  // and the file keeps only its first `kept` bytes, as when its last
  // bytes never reached the disk.
  void failClose(const std::string& name, int number, std::size_t kept);

  // How many files are open right now.
  int openFiles() const;

  PlatformResult<std::unique_ptr<InputFile>> openForReading(
      const std::string& name, OpenRole role) override;
  PlatformResult<std::unique_ptr<OutputFile>> openForWriting(
      const std::string& name,
      std::optional<FileIdentity> alreadyOpen) override;
  bool mayReplace(const std::string& path) override;
  ReplaceResult replace(const std::string& path, std::string_view bytes,
                        std::optional<FileIdentity> mustNotBe) override;

  struct Node;

 private:
  std::map<std::string, std::shared_ptr<Node>> files_;
  std::set<std::string> devices_;
  // The failure planted for an open, if any; counts every open.
  std::optional<PlatformError> plantedFailure(const std::string& name);

  std::map<std::string, PlatformError> openFailures_;
  std::map<std::string, ReplaceResult> replaceFailures_;
  std::map<int, PlatformError> nthOpenFailures_;
  int opensSoFar_ = 0;
  std::shared_ptr<int> openCount_;
  std::uint64_t nextInode_ = 1;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_MEMORY_FILE_SYSTEM_H_
