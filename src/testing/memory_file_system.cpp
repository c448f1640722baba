/*
 * Keeps files as byte strings in memory and opens them for reading and writing, with failures
 * where they were planted. A name leads to a shared node, which holds the bytes, the inode and
 * most planted failures; open files hold that node too, so a write shows at once in contents() and
 * to readers of the same node. The position belongs to the open file, not to the node. Opening
 * looks for a planted failure first, then for the name. Replacing puts a new node under the name
 * and leaves the old one as it was.
 */
#include "testing/memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/error_numbers.h"

namespace decktag {

struct MemoryFileSystem::Node {
  std::string bytes;
  std::uint64_t inode = 0;
  // No value means no limit.
  std::optional<std::size_t> capacity;
  // Stays set once used, so later cuts and cuts back fail as well.
  std::optional<PlatformError> cutFailure;
  // The write that fails, counted down, and how.
  int writesToFailure = 0;
  PlatformError writeFailure;
  // The close that fails, and the bytes the file keeps then.
  std::optional<PlatformError> closeFailure;
  std::size_t keptAtFailedClose = 0;
};

namespace {

// Counts one open file from its construction to its release or destruction, whichever comes first.
// A copy would count down without having counted up, so copying is barred. The shared pointer
// keeps the count alive for a file that outlives its file system.
class OpenCounter {
 public:
  explicit OpenCounter(std::shared_ptr<int> count) : count_(std::move(count)) {
    ++*count_;
  }
  ~OpenCounter() { release(); }
  OpenCounter(const OpenCounter&) = delete;
  OpenCounter& operator=(const OpenCounter&) = delete;
  void release() {
    if (count_) --*count_;
    // Dropping the pointer makes a second release do nothing, so a file closed and then destroyed
    // is counted down once.
    count_.reset();
  }

 private:
  std::shared_ptr<int> count_;
};

class MemoryInputFile : public InputFile {
 public:
  MemoryInputFile(std::shared_ptr<MemoryFileSystem::Node> node,
                  std::shared_ptr<int> count)
      : node_(std::move(node)), counter_(std::move(count)) {}

  PlatformResult<std::size_t> read(char* buffer, std::size_t size) override {
    PlatformResult<std::size_t> got = readAt(position_, buffer, size);
    // readAt leaves the position alone, so it moves on here, by the bytes got and not by the bytes
    // asked for.
    if (got.ok()) position_ += got.value();
    return got;
  }

  PlatformResult<std::size_t> readAt(std::uint64_t offset, char* buffer,
                                     std::size_t size) override {
    const std::string& bytes = node_->bytes;
    // Checked first, because the subtraction below would wrap around for an offset past the end.
    // Of 10 bytes, a read of 4 at offset 8 gets 2; at offset 10 it gets 0, which is no error.
    if (offset >= bytes.size()) return std::size_t{0};
    std::size_t n = std::min<std::size_t>(size, bytes.size() - offset);
    std::memcpy(buffer, bytes.data() + offset, n);
    return n;
  }

  // The first number is the same for every file here, so the inode alone tells files apart; linked
  // names share a node and so an identity.
  FileIdentity identity() const override { return {1, node_->inode}; }

  PlatformError close() override {
    counter_.release();
    return PlatformError::none();
  }

 private:
  std::shared_ptr<MemoryFileSystem::Node> node_;
  OpenCounter counter_;
  std::uint64_t position_ = 0;
};

class MemoryOutputFile : public OutputFile {
 public:
  MemoryOutputFile(std::shared_ptr<MemoryFileSystem::Node> node,
                   std::shared_ptr<int> count)
      : node_(std::move(node)), counter_(std::move(count)) {}

  PlatformError cut() override {
    if (node_->cutFailure) return *node_->cutFailure;
    // The file ends where writing stands: 16 earlier bytes with 2 written over their start become
    // those 2, and a cut before any write empties the file.
    node_->bytes.resize(position_);
    return PlatformError::none();
  }

  PlatformError write(const char* data, std::size_t size) override {
    // With the count at 2, the first write goes through and the second fails, storing nothing; the
    // count then rests at 0 and later writes go through. It lies in the node, so opening the file
    // again does not restart it.
    if (node_->writesToFailure > 0 && --node_->writesToFailure == 0) {
      return node_->writeFailure;
    }
    std::size_t room = size;
    if (node_->capacity) {
      // With a capacity of 10 and the position at 8, a write of 4 stores 2, moves the position to
      // 10 and reports a full disk.
      room = *node_->capacity > position_ ? *node_->capacity - position_ : 0;
      room = std::min(room, size);
    }
    std::string& bytes = node_->bytes;
    // Only ever grows the file: earlier bytes past the write stay until a cut.
    if (bytes.size() < position_ + room) bytes.resize(position_ + room);
    std::memcpy(bytes.data() + position_, data, room);
    position_ += room;
    if (room < size) return PlatformError(error::kDiskFull);
    return PlatformError::none();
  }

  std::optional<std::uint64_t> size() override { return node_->bytes.size(); }

  PlatformError cutBack(std::uint64_t size) override {
    if (node_->cutFailure) return *node_->cutFailure;
    node_->bytes.resize(std::min<std::uint64_t>(size, node_->bytes.size()));
    position_ = static_cast<std::size_t>(size);
    return PlatformError::none();
  }

  FileIdentity identity() const override { return {1, node_->inode}; }

  // A planted failure fails the first close only, with the file cut to
  // what it keeps; the file stays open until the second.
  PlatformError close() override {
    if (std::optional<PlatformError> failure = node_->closeFailure) {
      node_->closeFailure.reset();
      // The smaller size is taken, as resize would otherwise pad a shorter file with NULs.
      node_->bytes.resize(
          std::min(node_->keptAtFailedClose, node_->bytes.size()));
      return *failure;
    }
    counter_.release();
    return PlatformError::none();
  }

 private:
  std::shared_ptr<MemoryFileSystem::Node> node_;
  OpenCounter counter_;
  std::size_t position_ = 0;
};

}  // namespace

MemoryFileSystem::MemoryFileSystem() : openCount_(std::make_shared<int>(0)) {}
MemoryFileSystem::~MemoryFileSystem() = default;

// A name already taken gets a fresh node and inode; open files and other links keep the old node.
void MemoryFileSystem::addFile(const std::string& name, std::string bytes) {
  auto node = std::make_shared<Node>();
  node->bytes = std::move(bytes);
  node->inode = nextInode_++;
  files_[name] = node;
}

void MemoryFileSystem::addDevice(const std::string& name) {
  devices_.insert(name);
}

void MemoryFileSystem::addLink(const std::string& name,
                               const std::string& existing) {
  // The existing name must be there, or at() throws std::out_of_range.
  files_[name] = files_.at(existing);
}

bool MemoryFileSystem::exists(const std::string& name) const {
  return files_.count(name) != 0;
}

std::optional<std::string> MemoryFileSystem::contents(
    const std::string& name) const {
  auto it = files_.find(name);
  if (it == files_.end()) return std::nullopt;
  return it->second->bytes;
}

void MemoryFileSystem::failReplace(const std::string& name, int number,
                                   std::string systemCause) {
  replaceFailures_[name] = {PlatformError(number), std::move(systemCause)};
}

std::optional<FileIdentity> MemoryFileSystem::identityOf(
    const std::string& name) const {
  auto it = files_.find(name);
  if (it == files_.end()) return std::nullopt;
  return FileIdentity{1, it->second->inode};
}

void MemoryFileSystem::failOpen(const std::string& name, int number) {
  openFailures_[name] = PlatformError(number);
}

void MemoryFileSystem::failNthOpen(int n, int number) {
  // Counted from now: after 2 opens, an n of 1 fails the third.
  nthOpenFailures_[opensSoFar_ + n] = PlatformError(number);
}

std::optional<PlatformError> MemoryFileSystem::plantedFailure(
    const std::string& name) {
  // Failed opens count too. The count only rises, so a failure planted by number strikes once,
  // while one planted by name strikes at every open that gets that far.
  ++opensSoFar_;
  if (auto it = nthOpenFailures_.find(opensSoFar_);
      it != nthOpenFailures_.end()) {
    return it->second;
  }
  if (auto it = openFailures_.find(name); it != openFailures_.end()) {
    return it->second;
  }
  return std::nullopt;
}

void MemoryFileSystem::limitSize(const std::string& name,
                                 std::size_t capacity) {
  if (!exists(name)) addFile(name, "");
  files_[name]->capacity = capacity;
}

void MemoryFileSystem::failWrite(const std::string& name, int nth, int number) {
  if (!exists(name)) addFile(name, "");
  files_[name]->writesToFailure = nth;
  files_[name]->writeFailure = PlatformError(number);
}

void MemoryFileSystem::failCut(const std::string& name, int number) {
  if (!exists(name)) addFile(name, "");
  files_[name]->cutFailure = PlatformError(number);
}

void MemoryFileSystem::failClose(const std::string& name, int number,
                                 std::size_t kept) {
  if (!exists(name)) addFile(name, "");
  files_[name]->closeFailure = PlatformError(number);
  files_[name]->keptAtFailedClose = kept;
}

int MemoryFileSystem::openFiles() const { return *openCount_; }

PlatformResult<std::unique_ptr<InputFile>> MemoryFileSystem::openForReading(
    const std::string& name, OpenRole role) {
  if (std::optional<PlatformError> failure = plantedFailure(name)) {
    return *failure;
  }
  auto it = files_.find(name);
  if (it == files_.end()) {
    // As on a disk: only a missing card deck is "File not found".
    return PlatformError(role == OpenRole::kCardDeck
                             ? error::kFileNotFound
                             : error::kPathFileAccessError);
  }
  return std::unique_ptr<InputFile>(
      std::make_unique<MemoryInputFile>(it->second, openCount_));
}

PlatformResult<std::unique_ptr<OutputFile>> MemoryFileSystem::openForWriting(
    const std::string& name, std::optional<FileIdentity> alreadyOpen) {
  if (std::optional<PlatformError> failure = plantedFailure(name)) {
    return *failure;
  }
  auto it = files_.find(name);
  if (it != files_.end() && alreadyOpen &&
      FileIdentity{1, it->second->inode} == *alreadyOpen) {
    return PlatformError(error::kFileAlreadyOpen);
  }
  if (it == files_.end()) {
    addFile(name, "");
    it = files_.find(name);
  }
  return std::unique_ptr<OutputFile>(
      std::make_unique<MemoryOutputFile>(it->second, openCount_));
}

bool MemoryFileSystem::mayReplace(const std::string& path) {
  return devices_.count(path) == 0;
}

ReplaceResult MemoryFileSystem::replace(const std::string& path,
                                        std::string_view bytes,
                                        std::optional<FileIdentity> mustNotBe) {
  if (!mayReplace(path))
    return {PlatformError(error::kPathFileAccessError), ""};
  if (auto it = replaceFailures_.find(path); it != replaceFailures_.end()) {
    return it->second;
  }
  // Looked up here and not through plantedFailure, so that a replace does not count as an open.
  if (auto it = openFailures_.find(path); it != openFailures_.end()) {
    return {it->second, ""};
  }
  auto it = files_.find(path);
  std::optional<std::size_t> capacity;
  if (it != files_.end()) {
    if (mustNotBe && FileIdentity{1, it->second->inode} == *mustNotBe) {
      return {PlatformError(error::kFileAlreadyOpen), ""};
    }
    capacity = it->second->capacity;
  }
  // Checked before anything is stored, so a replace that does not fit leaves the earlier contents
  // whole.
  if (capacity && bytes.size() > *capacity) {
    return {PlatformError(error::kDiskFull), ""};
  }
  addFile(path, std::string(bytes));
  // The new node starts without planted failures; only the size limit is carried over.
  files_[path]->capacity = capacity;
  return {};
}

}  // namespace decktag
