#ifndef DECKTAG_PLATFORM_MEMORY_FILE_SYSTEM_H_
#define DECKTAG_PLATFORM_MEMORY_FILE_SYSTEM_H_

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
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
  // Another name for an existing file, like a hard link.
  void addLink(const std::string& name, const std::string& existing);
  bool exists(const std::string& name) const;
  // The bytes of a file as they stand now.
  std::optional<std::string> contents(const std::string& name) const;

  // Every open of `name` fails with `error`.
  void failOpen(const std::string& name, RunError error);
  // Writes to `name` store at most `capacity` bytes in all; a write that
  // would pass it stores what fits and fails with error 61.
  void limitSize(const std::string& name, std::size_t capacity);

  // How many files are open right now.
  int openFiles() const;

  Result<std::unique_ptr<InputFile>> openForReading(const std::string& name,
                                                    OpenRole role) override;
  Result<std::unique_ptr<OutputFile>> openForWriting(
      const std::string& name,
      std::optional<FileIdentity> alreadyOpen) override;
  RunError replace(const std::string& path, std::string_view bytes,
                   std::optional<FileIdentity> mustNotBe) override;

  struct Node;

 private:
  std::map<std::string, std::shared_ptr<Node>> files_;
  std::map<std::string, RunError> openFailures_;
  std::shared_ptr<int> openCount_;
  std::uint64_t nextInode_ = 1;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_MEMORY_FILE_SYSTEM_H_
