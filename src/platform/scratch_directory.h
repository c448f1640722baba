#ifndef DECKTAG_PLATFORM_SCRATCH_DIRECTORY_H_
#define DECKTAG_PLATFORM_SCRATCH_DIRECTORY_H_

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <string_view>

namespace decktag {

// A fresh directory for a test that works on real files, removed with
// everything in it when the test ends.
class ScratchDirectory {
 public:
  // A name of its own under the temporary directory: a directory that
  // is already there is never taken.
  ScratchDirectory() {
    std::error_code failed;
    const std::filesystem::path temporary =
        std::filesystem::temp_directory_path(failed);
    if (failed) return;
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::filesystem::path candidate =
          temporary / ("decktag-" + std::to_string(random() % 1000000000));
      if (std::filesystem::create_directory(candidate, failed)) {
        // Other users of the machine have no business in it.
        std::filesystem::permissions(candidate,
                                     std::filesystem::perms::owner_all, failed);
        path_ = candidate.string();
        return;
      }
    }
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  // The full name of `name` inside the directory.
  std::string operator/(std::string_view name) const {
    return path_ + "/" + std::string(name);
  }

  void write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(*this / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string read(std::string_view name) const {
    std::ifstream in(*this / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void makeDirectory(std::string_view name) const {
    std::filesystem::create_directories(*this / name);
  }
  // The names directly inside the directory.
  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::string path_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_SCRATCH_DIRECTORY_H_
