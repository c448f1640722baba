/*
 * Makes a randomly named directory for one test, reads and writes files in it by short name, and
 * removes it at the end. An empty path_ marks a directory that could not be made, so a test checks
 * ok() before it uses the other methods.
 */
#include "testing/scratch_directory.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace decktag {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error) return;
  std::random_device seed;
  std::mt19937_64 random(seed());
  // A name another test took already is passed over; creating the
  // directory is the test of whether the name is free.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate =
        base / ("decktag-" + std::to_string(random() % 1000000000));
    // Gives false for a directory that is already there, and the loop tries another name; after
    // 100 misses path_ stays empty.
    if (fs::create_directory(candidate, error)) {
      fs::permissions(candidate, fs::perms::owner_all,
                      fs::perm_options::replace, error);
      path_ = candidate.string();
      return;
    }
  }
}

ScratchDirectory::~ScratchDirectory() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

std::string ScratchDirectory::pathOf(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

void ScratchDirectory::write(std::string_view name,
                             std::string_view bytes) const {
  // Binary mode keeps line ends such as "\r\n" as given on every system.
  std::ofstream file(pathOf(name), std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> ScratchDirectory::read(std::string_view name) const {
  std::ifstream file(pathOf(name), std::ios::binary);
  if (!file) return std::nullopt;
  // One read of the whole file: some decks are tens of megabytes.
  std::ostringstream bytes;
  // An empty file sets the stream's fail bit here, but str() still gives an empty string, which
  // stays distinct from nothing.
  bytes << file.rdbuf();
  return std::move(bytes).str();
}

bool ScratchDirectory::exists(std::string_view name) const {
  std::error_code ignored;
  return fs::exists(pathOf(name), ignored);
}

void ScratchDirectory::makeDirectory(std::string_view name) const {
  // Makes missing parents as well, and accepts a directory that exists.
  fs::create_directories(pathOf(name));
}

std::set<std::string> ScratchDirectory::entries() const {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace decktag
