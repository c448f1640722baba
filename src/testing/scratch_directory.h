#ifndef DECKTAG_TESTING_SCRATCH_DIRECTORY_H_
#define DECKTAG_TESTING_SCRATCH_DIRECTORY_H_

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace decktag {

// A fresh directory under the system's temporary directory, open to
// its owner alone, for a test that works on real files; it is removed
// with everything in it when the test ends.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // Whether the directory could be made.
  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  // The full name of `name` inside the directory.
  std::string pathOf(std::string_view name) const;

  void write(std::string_view name, std::string_view bytes) const;
  // The bytes of a file, or nothing when it cannot be read.
  std::optional<std::string> read(std::string_view name) const;
  bool exists(std::string_view name) const;
  void makeDirectory(std::string_view name) const;
  // The names directly inside the directory.
  std::set<std::string> entries() const;

 private:
  std::string path_;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_SCRATCH_DIRECTORY_H_
