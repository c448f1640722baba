#ifndef DECKTAG_LSP_FOLDER_FILE_SYSTEM_H_
#define DECKTAG_LSP_FOLDER_FILE_SYSTEM_H_

#include <string>

#include "native/native_paths.h"
#include "platform/file_system.h"

namespace decktag {

// A file system seen from a folder as the working directory: a relative
// name is taken inside the folder, as decktag started in that folder
// takes it. The server runs for every deck at once, so it cannot change
// its own working directory for one.
class FolderFileSystem : public FileSystem {
 public:
  FolderFileSystem(FileSystem& files, std::string folder,
                   PathConventions conventions = kNativePaths)
      : files_(files), folder_(std::move(folder)), conventions_(conventions) {}

  // The name under which `name` is opened.
  std::string nameInFolder(const std::string& name) const;

  PlatformResult<std::unique_ptr<InputFile>> openForReading(
      const std::string& name, OpenRole role) override;
  PlatformResult<std::unique_ptr<OutputFile>> openForWriting(
      const std::string& name,
      std::optional<FileIdentity> alreadyOpen) override;

 private:
  FileSystem& files_;
  std::string folder_;
  PathConventions conventions_;
};

}  // namespace decktag

#endif  // DECKTAG_LSP_FOLDER_FILE_SYSTEM_H_
